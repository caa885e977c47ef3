#pragma once

// A push button. A click (press and release over it, the pointer captured
// in between), or Space while it has the focus, sends the parent kClicked.
// The button that Enter would press is drawn with a heavy accent border.

#include "platform/ui/DialogControl.h"

namespace pv::ui {

class Button : public DialogControl {
public:
    static constexpr uint32_t kClicked = 0;

    using DialogControl::DialogControl;

    // Sends kClicked as a click does; nothing while disabled.
    void Click();
    // The template made it the dialog's default button.
    bool IsTemplateDefault() const { return Has(GetControlStyle(), ControlStyle::DefaultButton); }
    // Enter would press it now: the dialog's default, or the focused button.
    bool IsDefaultNow() const;

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;
    void OnMouseMove(uint32_t flags, gfx::Point point) override;
    void OnLButtonUp(uint32_t flags, gfx::Point point) override;
    void OnCaptureChanged(Window* next) override;
    void OnKeyDown(uint32_t vk) override;
    void OnKeyUp(uint32_t vk) override;
    void OnKillFocus(Window* next) override;

private:
    void SetPressed(bool pressed_);

    bool pressed = false;  // drawn pushed in
    bool tracking = false; // the left button went down on it and is still down
    bool spaceDown = false;
};

} // namespace pv::ui
