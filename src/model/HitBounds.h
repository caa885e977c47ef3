#pragma once

// What the spatial index (ShapeIndex.h) knows of a shape, and what a hit
// test asks it.

#include "platform/gfx/Geometry.h"

#include <cstdint>

namespace pv {

// Where a shape's hit tests can succeed: nowhere, within a half-open box in
// model units or in client pixels, or anywhere (a shape that does not say).
struct HitBounds {
    enum class Space : uint8_t { Nowhere, Model, Client, Anywhere };
    Space space = Space::Anywhere;
    gfx::Rect box;

    bool operator==(const HitBounds&) const = default;
};

// What one hit test is asked: a box in model units that every rectangle hit
// there meets, and the point that regions are tested against.
struct HitProbe {
    // The one-unit box of a point; none at the largest coordinate, where no
    // half-open box holds the point.
    static gfx::Rect PointBox(gfx::Point p);

    gfx::Rect model;
    gfx::Point client;
};

} // namespace pv
