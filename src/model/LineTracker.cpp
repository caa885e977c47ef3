/*
 * Shows a dragged segment by drawing its path once to display it and again to erase it, with
 * `drawn` telling whether one is on screen.
 */
#include "model/LineTracker.h"

#include "platform/gfx/DeviceContext.h"

#include <array>

namespace pv {

LineTracker::MovingPoints LineTracker::MovingPointsFor(gfx::Point point) const {
    // Anchors (10, 5) and (10, 25) with the pointer at (14, 9) give (14, 5) and (14, 25).
    if (anchor1.x == anchor2.x)
        return {{point.x, anchor1.y}, {point.x, anchor2.y}};
    return {{anchor1.x, point.y}, {anchor2.x, point.y}};
}

void LineTracker::DrawPath(gfx::DeviceContext& dc) const {
    const std::array<gfx::Point, 4> path{anchor1, moving1, moving2, anchor2};
    dc.Polyline(path);
}

bool LineTracker::OnTrackRelease(gfx::Point point, gfx::DeviceContext& dc) {
    const MovingPoints next = MovingPointsFor(point);
    // Must run before the moving points change, since erasing repeats the exact path last drawn.
    if (drawn) {
        FeedbackPen pen(dc);
        DrawPath(dc);
        drawn = false;
    }
    moving1 = next.first;
    moving2 = next.second;
    return moving1 != anchor1 || moving2 != anchor2;
}

void LineTracker::OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) {
    FeedbackPen pen(dc);
    if (drawn)
        DrawPath(dc);
    const MovingPoints next = MovingPointsFor(point);
    moving1 = next.first;
    moving2 = next.second;
    drawn = true;
    DrawPath(dc);
}

void LineTracker::OnTrackCancel(gfx::DeviceContext& dc) {
    // With no path showing, drawing here would leave one behind.
    if (!drawn)
        return;
    FeedbackPen pen(dc);
    DrawPath(dc);
    drawn = false;
}

} // namespace pv
