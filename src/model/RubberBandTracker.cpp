/*
 * Tracks a rectangle between a fixed press point and the moving pointer, erasing the old outline
 * before each new one.
 */
#include "model/RubberBandTracker.h"

#include "platform/gfx/DeviceContext.h"

namespace pv {

gfx::Rect RubberBandTracker::GetBand() const {
    const gfx::Rect band = gfx::Rect(anchor, current).Normalized();
    return band.IsEmpty() ? gfx::Rect() : band;
}

bool RubberBandTracker::OnTrackRelease(gfx::Point point, gfx::DeviceContext& dc) {
    // Erase redraws the band from `current`, so it must run before `current` changes; otherwise
    // the old outline would stay on screen.
    Erase(dc);
    current = point;
    released = true;
    return !GetBand().IsEmpty();
}

void RubberBandTracker::OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) {
    Erase(dc);
    current = point;
    const gfx::Rect band = GetBand();
    if (band.IsEmpty())
        return;
    FeedbackPen pen(dc);
    dc.Rectangle(band);
    drawn = true;
}

void RubberBandTracker::OnTrackCancel(gfx::DeviceContext& dc) {
    Erase(dc);
}

void RubberBandTracker::Erase(gfx::DeviceContext& dc) {
    if (!drawn)
        return;
    FeedbackPen pen(dc);
    dc.Rectangle(GetBand());
    drawn = false;
}

} // namespace pv
