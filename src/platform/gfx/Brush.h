#pragma once

// A brush: how rectangles and polygons are filled. A value, like Pen.

#include "platform/gfx/Color.h"

namespace pv::gfx {

class Brush {
public:
    // The default brush is the stock white one.
    constexpr Brush() = default;

    static constexpr Brush Solid(Color c) { return Brush(false, c); }
    static constexpr Brush White() { return Brush(false, kWhite); }
    // The stock grey brush, RGB(128, 128, 128).
    static constexpr Brush Grey() { return Brush(false, kGrey); }
    // The brush that fills nothing.
    static constexpr Brush Null() { return Brush(true, kBlack); }

    constexpr bool IsNull() const { return null_; }
    // Meaningless for the null brush.
    constexpr Color GetColor() const { return color_; }

    constexpr bool operator==(const Brush&) const = default;

private:
    constexpr Brush(bool null, Color c) : null_(null), color_(c) {}

    bool null_ = false;
    Color color_ = kWhite;
};

} // namespace pv::gfx
