#pragma once

// What every control of a dialog shares: its options from the template, the
// dialog's font, the focus mark, and notifications to the parent as command
// messages (the control's id and a notification code, the control as
// source), as on the platform.

#include "platform/gfx/Font.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"

#include <string_view>

namespace pv::ui {

class Dialog;

class DialogControl : public Window {
public:
    explicit DialogControl(ControlStyle style = ControlStyle::None);

    // Creates the control as a visible child of `parent`, `rect` in the
    // parent's client pixels. False when the parent has no window or the
    // control exists already.
    virtual bool CreateControl(Window& parent, const gfx::Rect& rect, int32_t id,
                               std::string_view text);

    ControlStyle GetControlStyle() const { return style_; }
    bool IsTabStop() const { return Has(style_, ControlStyle::TabStop); }
    // Enabled, shown (its parent may still be hidden) and a tab stop: Tab
    // may move the focus here.
    bool CanTabInto() const;

    void SetFont(const gfx::Font& font);
    const gfx::Font& GetFont() const { return font_; }

    bool HasFocus() const;
    // The dialog moved the focus here with Tab or when it opened.
    virtual void OnTabbedInto() {}

protected:
    // The dialog the control sits in, or null.
    Dialog* GetDialog() const;
    // Sends the parent a command: the control's id, `code`, the control.
    void Notify(uint32_t code);

    void OnSetFocus(Window* previous) override;
    void OnKillFocus(Window* next) override;

private:
    ControlStyle style_;
    gfx::Font font_;
};

} // namespace pv::ui
