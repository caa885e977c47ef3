/*
 * Runs a nested message loop that holds the capture from the press to the left release, then
 * decides by the release point whether to send Msg::Close. Other messages are dispatched meanwhile
 * and may destroy the window, so it is looked up by its handle after each wait.
 */
#include "platform/ui/CloseBox.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/Window.h"

namespace pv::ui {

namespace {

bool OnCloseBox(const Window& window, gfx::Point clientPoint) {
    const gfx::Point screen = window.ClientToScreen(clientPoint);
    // The box's rectangle counts from the window's top-left corner, so both sides are compared in
    // screen coordinates.
    return window.GetCloseBoxRect().Offset(window.GetWindowRect().TopLeft()).Contains(screen);
}

} // namespace

// Pointer messages belong to the box until the release; anything else is
// dispatched as it comes.
void TrackCloseBox(Window& window) {
    const WindowHandle handle = window.GetHandle();
    window.SetCapture();
    ModalScope scope("a close box");
    bool released = false;
    gfx::Point at;
    Message msg;
    while (GetMessage(msg)) {
        Window* w = handle.Get();
        if (!w || GetCapture() != w)
            break;
        if (msg.message == Msg::LButtonUp) {
            released = true;
            at = PointFromParam(msg.lParam);
            break;
        }
        const bool pointer = msg.message >= Msg::MouseMove && msg.message <= Msg::RButtonUp;
        if (!pointer)
            DispatchMessage(msg);
    }
    Window* w = handle.Get();
    if (!w)
        return;
    // The capture goes before Msg::Close is sent, so the close handlers start with the pointer
    // free.
    if (GetCapture() == w)
        ReleaseCapture();
    if (released && OnCloseBox(*w, at))
        w->Send(Msg::Close);
}

} // namespace pv::ui
