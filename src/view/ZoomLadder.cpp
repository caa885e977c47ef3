/*
 * Picks zoom values by scanning kZoomLadder, which must stay in ascending order for the first
 * match to be the right one.
 */
#include "view/ZoomLadder.h"

#include <algorithm>

namespace pv {

int16_t ZoomInFrom(int32_t zoom) {
    for (int16_t step : kZoomLadder) {
        if (step > zoom)
            return step;
    }
    return kZoomLadder.back();
}

int16_t ZoomOutFrom(int32_t zoom) {
    for (auto it = kZoomLadder.rbegin(); it != kZoomLadder.rend(); ++it) {
        if (*it < zoom)
            return *it;
    }
    return kZoomLadder.front();
}

int16_t WithinLadder(int32_t zoom) {
    return static_cast<int16_t>(std::clamp<int32_t>(zoom, kZoomLadder.front(), kZoomLadder.back()));
}

int16_t FitZoom(gfx::Size size, gfx::Size room) {
    for (auto it = kZoomLadder.rbegin(); it != kZoomLadder.rend(); ++it) {
        // The products are 64-bit to avoid overflow. 100 by 50 units in 900 by 600 pixels give 8,
        // since 10 needs 1000 across.
        if (int64_t{size.cx} * *it <= room.cx && int64_t{size.cy} * *it <= room.cy)
            return *it;
    }
    return kZoomLadder.front();
}

} // namespace pv
