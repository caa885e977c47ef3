/*
 * Keeps a rubber line on screen by redrawing: a second drawing of the same line removes it, so
 * anchor must stay unchanged during a drag.
 */
#include "model/PointTracker.h"

#include "platform/gfx/DeviceContext.h"

namespace pv {

namespace {

void DrawLine(gfx::DeviceContext& dc, gfx::Point from, gfx::Point to) {
    dc.MoveTo(from);
    dc.LineTo(to);
}

} // namespace

bool PointTracker::OnTrackRelease(gfx::Point, gfx::DeviceContext& dc) {
    Erase(dc);
    return true;
}

void PointTracker::OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) {
    if (showLine) {
        FeedbackPen pen(dc);
        if (drawn)
            DrawLine(dc, anchor, current);
        DrawLine(dc, anchor, point);
        drawn = true;
    }
    // Set only after the old line is removed, which needs the previous end; kept up without a line
    // too.
    current = point;
}

void PointTracker::OnTrackCancel(gfx::DeviceContext& dc) {
    Erase(dc);
}

void PointTracker::Erase(gfx::DeviceContext& dc) {
    // With no line on screen, drawing here would leave one behind.
    if (!drawn || !showLine)
        return;
    FeedbackPen pen(dc);
    DrawLine(dc, anchor, current);
    drawn = false;
}

} // namespace pv
