/*
 * Turns mouse and Space input into clicks and paints the button to match. Both kinds of press set
 * the pressed look through SetPressed and end in Click, which notifies the parent only while the
 * button exists and is enabled. The tracking flag belongs to the mouse press and spaceDown to the
 * key press, so each can be cancelled on its own.
 */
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
    // Without a dialog around it, the template style decides.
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
    dc.FillSolidRect(r, pressed ? DialogLook::ButtonPressed : DialogLook::ButtonFace);
    if (IsDefaultNow() && IsEnabled())
        DialogLook::DrawFrame(dc, r, DialogLook::Accent, 2);
    else
        DialogLook::DrawFrame(dc, r, DialogLook::Border);
    dc.SelectFont(GetFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(IsEnabled() ? DialogLook::Text : DialogLook::DisabledText);
    // The caption moves one pixel right and down while the button is pressed.
    gfx::Rect text_ = r.Offset(pressed ? 1 : 0, pressed ? 1 : 0);
    dc.DrawText(GetWindowText(), text_,
                gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
    if (HasFocus())
        DialogLook::DrawFocusMark(dc, r.Inflate(-4));
}

void Button::OnLButtonDown(uint32_t, gfx::Point) {
    // Moving the focus can run code that destroys this button, so the watch is checked before any
    // member is touched again.
    const Watched self = Watch();
    SetFocus();
    if (self.IsGone())
        return;
    SetCapture();
    tracking = true;
    SetPressed(true);
}

void Button::OnMouseMove(uint32_t, gfx::Point point) {
    // Dragging off the button raises it and dragging back presses it again; tracking stays on
    // throughout.
    if (tracking)
        SetPressed(GetClientRect().Contains(point));
}

void Button::OnLButtonUp(uint32_t, gfx::Point point) {
    if (!tracking)
        return;
    bool inside = GetClientRect().Contains(point);
    tracking = false;
    SetPressed(false);
    if (GetCapture() == this)
        ReleaseCapture();
    // Comes last, after the press state and the capture are cleared, so nothing here touches the
    // button once the parent has been notified.
    if (inside)
        Click();
}

void Button::OnCaptureChanged(Window*) {
    // Losing the capture cancels the press: a later release finds tracking off and sends no click.
    tracking = false;
    SetPressed(false);
}

void Button::OnKeyDown(uint32_t vk) {
    if (vk != Vk::Space)
        return;
    spaceDown = true;
    SetPressed(true);
}

void Button::OnKeyUp(uint32_t vk) {
    // A release counts only if Space went down here and the focus was not lost in between.
    if (vk != Vk::Space || !spaceDown)
        return;
    spaceDown = false;
    SetPressed(false);
    Click();
}

void Button::OnKillFocus(Window* next) {
    spaceDown = false;
    // A mouse press keeps its look, since the release or the loss of the capture ends it.
    if (!tracking)
        SetPressed(false);
    DialogControl::OnKillFocus(next);
}

void Button::SetPressed(bool pressed_) {
    if (pressed == pressed_)
        return;
    pressed = pressed_;
    Invalidate();
}

} // namespace pv::ui
