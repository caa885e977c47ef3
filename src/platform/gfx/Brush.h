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

    constexpr bool IsNull() const { return null; }
    // Meaningless for the null brush.
    constexpr Color GetColor() const { return color; }

    constexpr bool operator==(const Brush&) const = default;

private:
    constexpr Brush(bool null_, Color c) : null(null_), color(c) {}

    bool null = false;
    Color color = kWhite;
};

} // namespace pv::gfx
