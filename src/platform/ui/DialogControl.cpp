#include "platform/ui/DialogControl.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogLook.h"

namespace pv::ui {

DialogControl::DialogControl(ControlStyle style)
    : style_(style), font_(DialogLook::DefaultFont()) {}

bool DialogControl::CreateControl(Window& parent, const gfx::Rect& rect, int32_t id,
                                  std::string_view text) {
    return Create(&parent, rect, Style::Child | Style::Visible, id, text);
}

bool DialogControl::CanTabInto() const {
    return IsTabStop() && HasStyle(Style::Visible) && IsEnabled();
}

void DialogControl::SetFont(const gfx::Font& font) {
    font_ = font;
    Invalidate();
}

bool DialogControl::HasFocus() const {
    return IsCreated() && ui::GetFocus() == this;
}

Dialog* DialogControl::GetDialog() const {
    return dynamic_cast<Dialog*>(GetParent());
}

void DialogControl::Notify(uint32_t code) {
    if (Window* parent = GetParent())
        parent->Send(Msg::Command, MakeCommandParam(static_cast<uint32_t>(GetDlgCtrlID()), code),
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
