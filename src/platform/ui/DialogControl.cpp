/*
 * Gives dialog controls their common behaviour on top of Window: creation as a visible child, the
 * test whether Tab may enter, and reports to the parent. A focus change repaints the control first
 * and then tells the enclosing dialog, if there is one.
 */
#include "platform/ui/DialogControl.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogLook.h"

namespace pv::ui {

DialogControl::DialogControl(ControlStyle style_)
    : style(style_), font(DialogLook::DefaultFont()) {}

bool DialogControl::CreateControl(Window& parent_, const gfx::Rect& rect, int32_t id_,
                                  std::string_view text_) {
    return Create(&parent_, rect, Style::Child | Style::Visible, id_, text_);
}

bool DialogControl::CanTabInto() const {
    return IsTabStop() && HasStyle(Style::Visible) && IsEnabled();
}

void DialogControl::SetFont(const gfx::Font& font_) {
    font = font_;
    Invalidate();
}

bool DialogControl::HasFocus() const {
    return IsCreated() && ui::GetFocus() == this;
}

Dialog* DialogControl::GetDialog() const {
    // Gives null when the parent is missing or is another kind of window, so callers test the
    // result before using it.
    return dynamic_cast<Dialog*>(GetParent());
}

void DialogControl::Notify(uint32_t code) {
    if (Window* parent_ = GetParent())
        parent_->Send(Msg::Command, MakeCommandParam(static_cast<uint32_t>(GetDlgCtrlID()), code),
                      static_cast<intptr_t>(GetHandle().Value()));
}

void DialogControl::OnSetFocus(Window*) {
    Invalidate();
    if (Dialog* dialog = GetDialog())
        dialog->OnFocusMoved();
}

void DialogControl::OnKillFocus(Window*) {
    Invalidate();
    if (Dialog* dialog = GetDialog())
        dialog->OnFocusMoved();
}

} // namespace pv::ui
