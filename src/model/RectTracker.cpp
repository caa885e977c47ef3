/*
 * Passes the tracker's rectangle adjustments and handle mask queries on to its shape.
 */
#include "model/RectTracker.h"

#include "model/RectShape.h"

namespace pv {

void RectTracker::AdjustRect(int handle, gfx::Rect& r) {
    shape.AdjustTrackRect(handle, r);
}

uint32_t RectTracker::GetHandleMask() const {
    return shape.GetHandleMask();
}

} // namespace pv
