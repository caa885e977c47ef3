/*
 * Moves or sizes a rectangle with the pointer. Track drives it: HitTest picks the handle, Dragged
 * derives a new rectangle from the one at the press, AdjustRect may change that, and
 * DrawTrackerRect replaces the outline on the screen. `dragShown` and `lastDrag` record the
 * outline now visible; they must match the pixels, because the outline is erased by drawing it a
 * second time. Overrides and dispatched messages may destroy the tracker or the window, so Track
 * watches the lifetime of both.
 */
#include "platform/ui/RectangleTracker.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/SysColor.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

namespace pv::ui {

namespace {

// The rectangle that dragging `handle` of `start` by `d` asks for.
gfx::Rect Dragged(const gfx::Rect& start, int handle, gfx::Point d) {
    // A corner moves two edges and a side one. Dragging TopLeft of {10, 10, 50, 40} by (5, -3)
    // gives {15, 7, 50, 40}. The result may be inverted when an edge passes its opposite; Track
    // decides whether that stays.
    gfx::Rect r = start;
    bool left = handle == RectangleTracker::TopLeft || handle == RectangleTracker::BottomLeft ||
                handle == RectangleTracker::Left;
    bool right = handle == RectangleTracker::TopRight || handle == RectangleTracker::BottomRight ||
                 handle == RectangleTracker::Right;
    bool top = handle == RectangleTracker::TopLeft || handle == RectangleTracker::TopRight ||
               handle == RectangleTracker::Top;
    bool bottom = handle == RectangleTracker::BottomLeft ||
                  handle == RectangleTracker::BottomRight || handle == RectangleTracker::Bottom;
    if (handle == RectangleTracker::Middle)
        return start.Offset(d);
    if (left)
        r.left += d.x;
    if (right)
        r.right += d.x;
    if (top)
        r.top += d.y;
    if (bottom)
        r.bottom += d.y;
    return r;
}

} // namespace

gfx::Rect RectangleTracker::GetHandleRect(int handle) const {
    gfx::Rect r = rect.Normalized();
    int32_t s = handleSize;
    // Centres the side handles: with a left edge of 10, a width of 40 and a handle size of 7, cx
    // is 10 + 33 / 2 = 26.
    int32_t cx = r.left + (r.Width() - s) / 2;
    int32_t cy = r.top + (r.Height() - s) / 2;
    switch (handle) {
    case TopLeft:
        return {r.left, r.top, r.left + s, r.top + s};
    case TopRight:
        return {r.right - s, r.top, r.right, r.top + s};
    case BottomRight:
        return {r.right - s, r.bottom - s, r.right, r.bottom};
    case BottomLeft:
        return {r.left, r.bottom - s, r.left + s, r.bottom};
    case Top:
        return {cx, r.top, cx + s, r.top + s};
    case Right:
        return {r.right - s, cy, r.right, cy + s};
    case Bottom:
        return {cx, r.bottom - s, cx + s, r.bottom};
    case Left:
        return {r.left, cy, r.left + s, cy + s};
    default:
        return {};
    }
}

int RectangleTracker::HitTest(gfx::Point p) const {
    uint32_t mask = GetHandleMask();
    // Corners have the lower numbers and are tried first, so they win where squares overlap in a
    // small rectangle. The body comes last; inside the rectangle, the place of a handle that the
    // mask leaves out counts as body.
    for (int h = TopLeft; h <= Left; ++h)
        if ((mask & (1u << h)) && GetHandleRect(h).Contains(p))
            return h;
    return rect.Normalized().Contains(p) ? Middle : None;
}

void RectangleTracker::Draw(gfx::DeviceContext& dc) const {
    gfx::Rect r = rect.Normalized();
    if (r.IsEmpty())
        return;
    int32_t saved = dc.Save();
    dc.SetRasterOp(gfx::RasterOp::CopyPen);
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, SysColor::Highlight));
    dc.SelectBrush(gfx::Brush::Null());
    dc.Rectangle(r);
    uint32_t mask = GetHandleMask();
    for (int h = TopLeft; h <= Left; ++h)
        if (mask & (1u << h))
            dc.FillSolidRect(GetHandleRect(h), SysColor::Highlight);
    dc.Restore(saved);
}

void RectangleTracker::DrawTrackerRect(const gfx::Rect& r, gfx::DeviceContext& dc) {
    int32_t saved = dc.Save();
    dc.SetRasterOp(gfx::RasterOp::NotXorPen);
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, gfx::kBlack));
    dc.SelectBrush(gfx::Brush::Null());
    // Repeating the old outline with the same pen and raster operation restores the pixels below
    // it.
    if (dragShown)
        dc.Rectangle(lastDrag);
    gfx::Rect next = r.Normalized();
    dragShown = !next.IsEmpty();
    if (dragShown) {
        dc.Rectangle(next);
        lastDrag = next;
    }
    dc.Restore(saved);
}

gfx::Rect RectangleTracker::TrackerRectArea(const gfx::Rect& r) const {
    // `lastDrag` keeps its old value after an erase, so it counts only while `dragShown` is set.
    const gfx::Rect shown = dragShown ? lastDrag : gfx::Rect{};
    return shown.Union(r.Normalized()).Inflate(1);
}

// The default accepts the rectangle as asked. An override edits it in place, and Track goes on
// with the edited one.
void RectangleTracker::AdjustRect(int, gfx::Rect&) {}

void RectangleTracker::OnChangedRect(const gfx::Rect&) {}

uint32_t RectangleTracker::GetHandleMask() const {
    return 0xFF;
}

// The loop's states: tracking until the release (completed when the
// rectangle changed), Escape or a
// right press (cancelled), or the capture's loss or the end of input
// (cancelled, the window may be gone). Other messages are dispatched as they
// come. After every wait the tracker and the window are checked first.
bool RectangleTracker::Track(Window& window, gfx::Point point, bool allowInvert) {
    int handle = HitTest(point);
    if (handle == None || !window.IsCreated())
        return false;
    // Both watches are taken before the first call that can run other code. `gone` has to be asked
    // before members or the window are used again.
    const Watched self = lifetime.Watch();
    const Watched windowGone = window.Watch();
    auto gone = [&] { return self.IsGone() || windowGone.IsGone(); };
    gfx::Rect start = rect;
    window.SetCapture();
    window.UpdateWindow();
    ModalScope scope("a tracker");

    bool completed = false;
    Message msg;
    while (GetMessage(msg)) {
        if (gone() || GetCapture() != &window)
            break;
        if (msg.message == Msg::LButtonUp) {
            completed = true;
            break;
        }
        if ((msg.message == Msg::KeyDown && msg.wParam == Vk::Escape) ||
            msg.message == Msg::RButtonDown)
            break;
        if (msg.message != Msg::MouseMove) {
            DispatchMessage(msg);
            if (gone() || GetCapture() != &window)
                break;
            continue;
        }
        // The distance is taken from the press and applied to `start`, not to the last rectangle,
        // so changes made by AdjustRect do not add up from move to move.
        gfx::Rect next = Dragged(start, handle, PointFromParam(msg.lParam) - point);
        if (!allowInvert)
            next = next.Normalized();
        AdjustRect(handle, next);
        if (gone())
            break;
        // The first move goes on even if the rectangle is unchanged, so that an outline appears.
        if (next == rect && dragShown)
            continue;
        gfx::Rect old = rect;
        rect = next;
        if (rect != old)
            OnChangedRect(old);
        if (gone())
            break;
        // The area is computed before DrawTrackerRect replaces `lastDrag`; that way the clip holds
        // both the outline to erase and the new one.
        ClientDC dc(window, TrackerRectArea(rect));
        DrawTrackerRect(rect, dc);
    }

    if (!windowGone.IsGone() && GetCapture() == &window)
        ReleaseCapture();
    // `rect` and `dragShown` are members, so a deleted tracker has to leave before they are
    // touched.
    if (self.IsGone())
        return false;
    if (!windowGone.IsGone()) {
        ClientDC dc(window, TrackerRectArea({}));
        DrawTrackerRect({}, dc);
    } else {
        // No window is left to erase in, but the flag must fall, or the next drag would start by
        // drawing a stale outline.
        dragShown = false;
    }
    // A release that leaves the rectangle where it started moved nothing.
    if (!completed || rect == start) {
        // The old rectangle returns without a call to OnChangedRect; the caller learns of it from
        // the false result.
        rect = start;
        return false;
    }
    return true;
}

} // namespace pv::ui
