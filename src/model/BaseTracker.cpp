/*
 * Runs a drag gesture as a nested message loop and sets up the drawing state for its feedback.
 * Track takes the capture, then handles messages until release, Escape, loss of the capture or the
 * end of input. Moves and the outcome go to the derived class through the OnTrack methods, and
 * only OnTrackRelease can make the answer true.
 */
#include "model/BaseTracker.h"

#include "model/DrawingResources.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

namespace pv {

// The state is saved before the three settings below change it, so the destructor's Restore undoes
// them all.
BaseTracker::FeedbackPen::FeedbackPen(gfx::DeviceContext& dc_) : dc(dc_), saved(dc_.Save()) {
    dc.SetRasterOp(gfx::RasterOp::NotXorPen);
    dc.SelectPen(DrawingResources::Instance().greyDashPen);
    dc.SelectBrush(gfx::Brush::Null());
}

BaseTracker::FeedbackPen::~FeedbackPen() {
    dc.Restore(saved);
}

bool BaseTracker::Track(ViewServices& view) {
    ui::Window* window = view.GetWindow();
    if (!window || !window->IsCreated())
        return false;
    // The loop keeps the window's handle, not the window: a message it
    // dispatches may destroy the window.
    const ui::WindowHandle handle = window->GetHandle();
    window->SetCapture();
    // Pending painting is done before any feedback is drawn; a repaint over a not-XOR figure would
    // make the erasing pass draw it again.
    window->UpdateWindow();
    ui::ModalScope scope("a tracker");

    ui::Message msg;
    while (ui::GetMessage(msg)) {
        ui::Window* w = handle.Get();
        if (!w || ui::GetCapture() != w)
            return false;
        switch (msg.message) {
        case ui::Msg::MouseMove: {
            gfx::Point point = ui::PointFromParam(msg.lParam);
            if (callback)
                callback(point);
            // The callback may run any code, even code that destroys the window, so the handle is
            // asked again before a device context is made.
            if (!(w = handle.Get()))
                return false;
            ui::ClientDC dc(*w);
            OnTrackMove(point, dc);
            break;
        }
        case ui::Msg::LButtonUp: {
            ui::ReleaseCapture();
            ui::ClientDC dc(*w);
            return OnTrackRelease(ui::PointFromParam(msg.lParam), dc);
        }
        case ui::Msg::KeyDown:
            if (msg.wParam == ui::Vk::Escape) {
                ui::ReleaseCapture();
                ui::ClientDC dc(*w);
                OnTrackCancel(dc);
                return false;
            }
            ui::DispatchMessage(msg);
            break;
        default:
            ui::DispatchMessage(msg);
            break;
        }
    }
    // No more input will come: the gesture ends as if cancelled, unless the
    // capture has gone meanwhile.
    ui::Window* w = handle.Get();
    if (!w || ui::GetCapture() != w)
        return false;
    ui::ReleaseCapture();
    ui::ClientDC dc(*w);
    OnTrackCancel(dc);
    return false;
}

} // namespace pv
