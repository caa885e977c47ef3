#pragma once

// The native picture of one of our custom cursors. Our cursor pictures are
// black ink on white paper, as the platform's monochrome cursors are, with
// no transparency of their own; a native cursor needs one. The paper turns
// transparent, and the ink keeps a one-pixel white rim so that it shows on
// dark backgrounds too. A picture that already has transparent pixels is
// taken as it is.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <vector>

namespace pv::ui::gtk {

struct CursorImage {
    int32_t width = 0;
    int32_t height = 0;
    // Premultiplied 0xAARRGGBB pixels, row by row (cairo's ARGB32).
    std::vector<uint32_t> pixels;
    // Within the picture.
    gfx::Point hotSpot;

    // Empty for a null picture.
    static CursorImage FromPicture(const gfx::Bitmap& picture, gfx::Point hotSpot_);
    bool IsEmpty() const { return pixels.empty(); }
};

} // namespace pv::ui::gtk
