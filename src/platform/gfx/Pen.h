#pragma once

// A pen: how lines and outlines are stroked. A value: copying a pen copies
// its attributes, so a selected pen can never dangle.

#include "platform/gfx/Color.h"

#include <cstdint>

namespace pv::gfx {

enum class PenStyle { Solid, DashDotDot, Null };

class Pen {
public:
    // The default pen: solid black, width 0.
    constexpr Pen() = default;
    // Width 0 strokes one device pixel whatever the mapping; a width >= 1
    // is in logical units and scales with the mapping (at least one pixel).
    // A negative width is taken as 0.
    constexpr Pen(PenStyle style_, int32_t width_, Color color_)
        : style(style_), width(width_ < 0 ? 0 : width_), color(color_) {}

    // The pen that draws nothing.
    static constexpr Pen Null() { return Pen(PenStyle::Null, 0, kBlack); }

    constexpr PenStyle Style() const { return style; }
    constexpr int32_t Width() const { return width; }
    constexpr Color GetColor() const { return color; }
    constexpr bool IsNull() const { return style == PenStyle::Null; }

    constexpr bool operator==(const Pen&) const = default;

private:
    PenStyle style = PenStyle::Solid;
    int32_t width = 0;
    Color color = kBlack;
};

} // namespace pv::gfx
