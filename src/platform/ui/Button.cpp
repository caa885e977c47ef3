#include "platform/ui/Button.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/WindowDC.h"

namespace pv::ui {

void Button::Click() {
    if (IsCreated() && IsEnabled())
        Notify(kClicked);
}

bool Button::IsDefaultNow() const {
    const Dialog* dialog = GetDialog();
    return dialog ? dialog->GetDefaultButton() == this : IsTemplateDefault();
}

WindowClass Button::GetWindowClass() const {
    WindowClass c;
    c.background = gfx::Brush::Solid(DialogLook::Face);
    return c;
}

void Button::OnPaint() {
    PaintDC dc(*this);
    gfx::Rect r = GetClientRect();
    dc.FillSolidRect(r, pressed_ ? DialogLook::ButtonPressed : DialogLook::ButtonFace);
    if (IsDefaultNow() && IsEnabled())
        DialogLook::DrawFrame(dc, r, DialogLook::Accent, 2);
    else
        DialogLook::DrawFrame(dc, r, DialogLook::Border);
    dc.SelectFont(GetFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(IsEnabled() ? DialogLook::Text : DialogLook::DisabledText);
    gfx::Rect text = r.Offset(pressed_ ? 1 : 0, pressed_ ? 1 : 0);
    dc.DrawText(GetWindowText(), text,
                gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
    if (HasFocus())
        DialogLook::DrawFocusMark(dc, r.Inflate(-4));
}

void Button::OnLButtonDown(uint32_t, gfx::Point) {
    const Watched self = Watch();
    SetFocus();
    if (self.IsGone())
        return;
    SetCapture();
    tracking_ = true;
    SetPressed(true);
}

void Button::OnMouseMove(uint32_t, gfx::Point point) {
    if (tracking_)
        SetPressed(GetClientRect().Contains(point));
}

void Button::OnLButtonUp(uint32_t, gfx::Point point) {
    if (!tracking_)
        return;
    bool inside = GetClientRect().Contains(point);
    tracking_ = false;
    SetPressed(false);
    if (GetCapture() == this)
        ReleaseCapture();
    if (inside)
        Click();
}

void Button::OnCaptureChanged(Window*) {
    tracking_ = false;
    SetPressed(false);
}

void Button::OnKeyDown(uint32_t vk) {
    if (vk != Vk::Space)
        return;
    spaceDown_ = true;
    SetPressed(true);
}

void Button::OnKeyUp(uint32_t vk) {
    if (vk != Vk::Space || !spaceDown_)
        return;
    spaceDown_ = false;
    SetPressed(false);
    Click();
}

void Button::OnKillFocus(Window* next) {
    spaceDown_ = false;
    if (!tracking_)
        SetPressed(false);
    DialogControl::OnKillFocus(next);
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    Invalidate();
}

} // namespace pv::ui
