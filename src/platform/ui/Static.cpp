/*
 * Draws a label straight over its parent's pixels, so a changed text has to be repainted from the
 * parent up.
 */
#include "platform/ui/Static.h"

#include "platform/ui/DialogLook.h"
#include "platform/ui/WindowDC.h"

namespace pv::ui {

void Static::SetText(std::string_view text_) {
    SetWindowText(text_);
    // The parent repaints the background under the old text first.
    if (Window* parent_ = GetParent(); parent_ && IsChild())
        parent_->Invalidate(parent_->ScreenToClient(GetWindowRect()));
    else
        Invalidate();
}

WindowClass Static::GetWindowClass() const {
    WindowClass c;
    // With a null brush OnEraseBkgnd fills nothing, which keeps the parent's pixels under the
    // text.
    c.background = gfx::Brush::Null();
    return c;
}

void Static::OnPaint() {
    PaintDC dc(*this);
    dc.SelectFont(GetFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(IsEnabled() ? DialogLook::Text : DialogLook::DisabledText);
    gfx::Rect r = GetClientRect();
    // The centred form is a single line and does not wrap.
    gfx::TextFormat format = Has(GetControlStyle(), ControlStyle::CenterVertically)
                                 ? gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter
                                 : gfx::TextFormat::WordBreak;
    dc.DrawText(GetWindowText(), r, format);
}

} // namespace pv::ui
