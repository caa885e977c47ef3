/*
 * Computes, draws and drags a scroll bar that lives inside a window. Measure divides the bar into
 * arrows, track and thumb; drawing, hit testing and dragging all start from its result, so the
 * thumb on the screen is the one the pointer hits. Its lengths run along the bar from the bar's
 * own start, which lets one calculation serve both directions. Track itself changes `trackPos` but
 * not `pos`: the window has to take over the position when it gets the scroll messages, or the
 * thumb returns to `pos` after the drag.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/SysColor.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>

namespace pv::ui {

int32_t ScrollBar::SetInfo(int32_t min, int32_t max, int32_t page, int32_t pos) {
    info.min = min;
    // The order matters: the page is limited by the range, and Clamp needs the final range and
    // page. A `max` below `min` leaves the single position `min`.
    info.max = std::max(min, max);
    int64_t range = static_cast<int64_t>(info.max) - info.min + 1;
    info.page = static_cast<int32_t>(std::clamp<int64_t>(page, 0, range));
    info.pos = Clamp(pos);
    // A handler may change the range during a drag, so the tracked position is brought back into
    // it as well.
    info.trackPos = Clamp(info.trackPos);
    return info.pos;
}

int32_t ScrollBar::SetPos(int32_t pos) {
    int32_t previous = info.pos;
    info.pos = Clamp(pos);
    return previous;
}

int32_t ScrollBar::MaxPos() const {
    // The last page ends at `max`: with a range of 0 to 99 and a page of 25 the highest position
    // is 75. Without a page it is `max` itself. The result is at least `min`, which std::clamp in
    // Clamp needs.
    int64_t top = static_cast<int64_t>(info.max) - (info.page > 0 ? info.page - 1 : 0);
    return static_cast<int32_t>(std::max<int64_t>(top, info.min));
}

int32_t ScrollBar::Clamp(int32_t pos) const {
    return std::clamp(pos, info.min, MaxPos());
}

ScrollBar::Span ScrollBar::Measure(const gfx::Rect& bar, Bar which) const {
    const bool vertical = which == Bar::Vert;
    int32_t length = vertical ? bar.Height() : bar.Width();
    int32_t thickness = vertical ? bar.Width() : bar.Height();
    Span s{};
    // A bar too short for two square arrows gives each one half: at length 20 and thickness 16 the
    // arrows are 10 long and no track is left.
    s.arrow = std::max(0, std::min(thickness, length / 2));
    s.trackStart = s.arrow;
    s.trackLength = std::max(0, length - 2 * s.arrow);
    // A `thumbLength` of 0 tells the callers that there is no thumb, either because nothing
    // scrolls or because the track is too short for one.
    if (MaxPos() <= info.min || s.trackLength < Metrics::MinThumbSize)
        return s;
    int64_t range = static_cast<int64_t>(info.max) - info.min + 1;
    // The thumb takes the page's share of the track. A bar 200 long and 16 thick has a track of
    // 168, so a page of 25 in a range of 100 gives 42, unless the minimum size is larger. Without
    // a page the thumb is as long as the bar is thick.
    int64_t thumb = info.page > 0 ? s.trackLength * static_cast<int64_t>(info.page) / range
                                  : static_cast<int64_t>(thickness);
    s.thumbLength =
        static_cast<int32_t>(std::clamp<int64_t>(thumb, Metrics::MinThumbSize, s.trackLength));
    return s;
}

int32_t ScrollBar::ThumbStart(const Span& s) const {
    int64_t span = static_cast<int64_t>(MaxPos()) - info.min;
    // During a drag the thumb follows the pointer, whether or not the window has taken over the
    // position.
    int32_t pos = tracking ? info.trackPos : info.pos;
    int64_t free = s.trackLength - s.thumbLength;
    // With the track of 168 and the thumb of 42 above, 126 pixels are free. Position 25 of 75 lies
    // 42 pixels into them, and the arrow's 16 make the start 58.
    return s.trackStart + static_cast<int32_t>(span > 0 ? free * (pos - info.min) / span : 0);
}

gfx::Rect ScrollBar::ThumbRect(const gfx::Rect& bar, Bar which) const {
    const bool vertical = which == Bar::Vert;
    Span s = Measure(bar, which);
    if (s.thumbLength == 0)
        return {};
    int32_t start = ThumbStart(s);
    if (vertical)
        return {bar.left, bar.top + start, bar.right, bar.top + start + s.thumbLength};
    return {bar.left + start, bar.top, bar.left + start + s.thumbLength, bar.bottom};
}

int32_t ScrollBar::PosFromThumbStart(const gfx::Rect& bar, Bar which, int32_t thumbStart) const {
    Span s = Measure(bar, which);
    int64_t free = s.trackLength - s.thumbLength;
    // With no room to move, the pointer says nothing about the position, so the current one stays.
    // This also keeps the division below from dividing by zero.
    if (s.thumbLength == 0 || free <= 0)
        return info.pos;
    int64_t offset = std::clamp<int64_t>(thumbStart - s.trackStart, 0, free);
    int64_t span = static_cast<int64_t>(MaxPos()) - info.min;
    // The reverse of ThumbStart, rounded to the nearest position by adding half the divisor. With
    // 126 free pixels and 75 positions, offset 42 gives 25 and offset 43, which is 25.6, gives 26.
    return Clamp(static_cast<int32_t>(info.min + (offset * span + free / 2) / free));
}

ScrollBar::Part ScrollBar::HitPart(const gfx::Rect& bar, Bar which, gfx::Point p) const {
    const bool vertical = which == Bar::Vert;
    if (!bar.Contains(p))
        return Part::None;
    Span s = Measure(bar, which);
    int32_t along = vertical ? p.y - bar.top : p.x - bar.left;
    int32_t length = vertical ? bar.Height() : bar.Width();
    // The arrows are tested before the thumb, so they still answer when nothing scrolls, while the
    // track then gives None.
    if (along < s.arrow)
        return Part::LineUp;
    if (along >= length - s.arrow)
        return Part::LineDown;
    if (s.thumbLength == 0)
        return Part::None;
    int32_t thumbStart = ThumbStart(s);
    if (along < thumbStart)
        return Part::PageUp;
    if (along >= thumbStart + s.thumbLength)
        return Part::PageDown;
    return Part::Thumb;
}

namespace {

// A small filled triangle pointing away from the bar's middle.
void DrawArrow(gfx::DeviceContext& dc, const gfx::Rect& box, bool vertical, bool towardStart,
               gfx::Color color) {
    gfx::Point c = box.Center();
    // `d` turns the triangle round: for the start arrow of a vertical bar the tip lies 2 pixels
    // above the centre and the base 2 below.
    int32_t d = towardStart ? -1 : 1;
    std::array<gfx::Point, 3> points;
    if (vertical)
        points = {gfx::Point(c.x - 4, c.y - 2 * d), gfx::Point(c.x + 4, c.y - 2 * d),
                  gfx::Point(c.x, c.y + 2 * d)};
    else
        points = {gfx::Point(c.x - 2 * d, c.y - 4), gfx::Point(c.x - 2 * d, c.y + 4),
                  gfx::Point(c.x + 2 * d, c.y)};
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, color));
    dc.SelectBrush(gfx::Brush::Solid(color));
    dc.Polygon(points);
}

void DrawButton(gfx::DeviceContext& dc, const gfx::Rect& box, gfx::Color face) {
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, SysColor::ButtonShadow));
    dc.SelectBrush(gfx::Brush::Solid(face));
    dc.Rectangle(box);
}

} // namespace

void ScrollBar::Draw(gfx::DeviceContext& dc, const gfx::Rect& bar, Bar which) const {
    const bool vertical = which == Bar::Vert;
    if (bar.IsEmpty())
        return;
    int32_t saved = dc.Save();
    Span s = Measure(bar, which);
    dc.FillSolidRect(bar, SysColor::ScrollBar);
    bool scrolls = MaxPos() > info.min;
    // Grey arrows show that there is nowhere to scroll.
    gfx::Color arrow = scrolls ? SysColor::ButtonText : SysColor::GrayText;
    gfx::Rect first = vertical ? gfx::Rect(bar.left, bar.top, bar.right, bar.top + s.arrow)
                               : gfx::Rect(bar.left, bar.top, bar.left + s.arrow, bar.bottom);
    gfx::Rect last = vertical ? gfx::Rect(bar.left, bar.bottom - s.arrow, bar.right, bar.bottom)
                              : gfx::Rect(bar.right - s.arrow, bar.top, bar.right, bar.bottom);
    DrawButton(dc, first, SysColor::ButtonFace);
    DrawButton(dc, last, SysColor::ButtonFace);
    DrawArrow(dc, first, vertical, true, arrow);
    DrawArrow(dc, last, vertical, false, arrow);
    gfx::Rect thumb = ThumbRect(bar, which);
    if (!thumb.IsEmpty())
        DrawButton(dc, thumb, SysColor::ScrollThumb);
    dc.Restore(saved);
}

// The drag of a bar's part. A press on an arrow or a page area sends its
// code once (there is no auto-repeat: we have no timers); a press on the
// thumb follows the pointer with ThumbTrack until the release, which sends
// ThumbPosition. Every press ends with EndScroll. Pointer messages belong
// to the bar while it runs; anything else is dispatched.
void ScrollBar::Track(Window& window, Bar bar, gfx::Point screenPoint) {
    bool vertical = bar == Bar::Vert;
    uint32_t message = vertical ? Msg::VScroll : Msg::HScroll;
    const Watched gone = window.Watch();
    // The bar's rectangle is in window coordinates, so the screen point is converted to them, not
    // to client pixels.
    gfx::Point inWindow = screenPoint - window.GetWindowRect().TopLeft();
    gfx::Rect barRect = window.GetScrollBarRect(bar);
    Part part = window.BarOf(bar).HitPart(barRect, bar, inWindow);
    if (part == Part::None)
        return;

    // Indexed by the value of Part, so the order must follow that enumeration. The zeros are not
    // sent: None has returned above, and a press on the thumb skips the Send below.
    static constexpr std::array<uint32_t, 6> codes = {
        0, ScrollCode::LineUp, ScrollCode::PageUp, 0, ScrollCode::PageDown, ScrollCode::LineDown};
    int32_t grab = 0;
    if (part == Part::Thumb) {
        ScrollBar& sb = window.BarOf(bar);
        gfx::Rect thumb = sb.ThumbRect(barRect, bar);
        // The distance from the thumb's start to the pointer is kept through the drag; without it
        // the thumb would jump to put its start under the pointer.
        grab = vertical ? inWindow.y - thumb.top : inWindow.x - thumb.left;
        // Set before tracking is switched on, because ThumbStart then reads `trackPos` and would
        // show the value of an earlier drag.
        sb.SetTrackPos(sb.Info().pos);
        sb.SetTracking(true);
    }
    window.SetCapture();
    ModalScope scope("a scroll bar");
    if (part != Part::Thumb)
        window.Send(message, MakeScrollParam(codes[static_cast<size_t>(part)], 0));

    Message msg;
    Window* w = &window;
    // The Send above may already have destroyed the window, so it is tested before the first wait
    // and again after each one.
    while (!gone.IsGone() && GetMessage(msg)) {
        if (gone.IsGone() || GetCapture() != w)
            break;
        if (msg.message == Msg::LButtonUp) {
            if (part == Part::Thumb)
                w->Send(message,
                        MakeScrollParam(ScrollCode::ThumbPosition, w->BarOf(bar).Info().trackPos));
            break;
        }
        if (msg.message == Msg::MouseMove && part == Part::Thumb) {
            // Mouse messages carry client pixels; adding the client area's origin gives window
            // coordinates like those of the bar.
            gfx::Point p = PointFromParam(msg.lParam) + w->clientRect.TopLeft();
            // The rectangle and the bar are fetched anew on each move, as a handler may have
            // changed the layout or the range.
            gfx::Rect r = w->GetScrollBarRect(bar);
            int32_t along = vertical ? p.y - r.top : p.x - r.left;
            ScrollBar& sb = w->BarOf(bar);
            int32_t pos = sb.PosFromThumbStart(r, bar, along - grab);
            // Moves that stay within one position send nothing, so the window gets ThumbTrack only
            // for a new position.
            if (pos != sb.Info().trackPos) {
                sb.SetTrackPos(pos);
                w->MarkFrameDirty();
                w->Send(message, MakeScrollParam(ScrollCode::ThumbTrack, pos));
            }
            continue;
        }
        bool pointer = msg.message >= Msg::MouseMove && msg.message <= Msg::RButtonUp;
        if (pointer)
            continue;
        DispatchMessage(msg);
        if (gone.IsGone() || GetCapture() != w)
            break;
    }
    // A window that is gone gets no further message, not even EndScroll.
    if (gone.IsGone())
        return;
    // Tracking ends before EndScroll, so a handler of that message already sees the bar at its
    // real position and the capture released. A drag cut short by loss of the capture also comes
    // through here, without a ThumbPosition.
    w->BarOf(bar).SetTracking(false);
    w->MarkFrameDirty();
    if (GetCapture() == w)
        ReleaseCapture();
    w->Send(message, MakeScrollParam(ScrollCode::EndScroll, 0));
}

} // namespace pv::ui
