#pragma once

// The zoom values a person steps through on the canvas (pixels per model
// unit), and the choice of one of them for a diagram that should fit a
// window. A zoom that is not on the ladder (a diagram text may carry any)
// steps to the nearest value in the direction asked.

#include "platform/gfx/Geometry.h"

#include <array>
#include <cstdint>

namespace pv {

inline constexpr std::array<int16_t, 11> kZoomLadder{1, 2, 3, 4, 6, 8, 10, 12, 16, 20, 24};
// Actual size: one model unit is 6 pixels, one drawing unit one pixel.
inline constexpr int16_t kActualSizeZoom = 6;

// The smallest ladder value above `zoom`; the top of the ladder when there
// is none (`zoom` is at or above it).
int16_t ZoomInFrom(int32_t zoom);
// The largest ladder value below `zoom`; the bottom of the ladder when there
// is none.
int16_t ZoomOutFrom(int32_t zoom);
// `zoom` kept within the ladder's range.
int16_t WithinLadder(int32_t zoom);
// The largest ladder value at which `size` (model units) fits in `room`
// (pixels) on both axes; the bottom of the ladder when even that is too
// large.
int16_t FitZoom(gfx::Size size, gfx::Size room);

} // namespace pv
