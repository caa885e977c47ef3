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
    explicit DialogControl(ControlStyle style_ = ControlStyle::None);

    // Creates the control as a visible child of `parent`, `rect` in the
    // parent's client pixels. False when the parent has no window or the
    // control exists already.
    virtual bool CreateControl(Window& parent_, const gfx::Rect& rect, int32_t id_,
                               std::string_view text_);

    ControlStyle GetControlStyle() const { return style; }
    bool IsTabStop() const { return Has(style, ControlStyle::TabStop); }
    // Enabled, shown (its parent may still be hidden) and a tab stop: Tab
    // may move the focus here.
    bool CanTabInto() const;

    void SetFont(const gfx::Font& font_);
    const gfx::Font& GetFont() const { return font; }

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
    ControlStyle style;
    gfx::Font font;
};

} // namespace pv::ui
