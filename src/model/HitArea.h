#pragma once

// The area a connector is hit in, in client pixels: rectangles (its
// segments, its middle handle, its label) and one triangle (its arrow
// head). Tests as a gfx::Region of the same parts does, a rectangle being
// half-open and the triangle covering the pixels whose centres it winds
// around, but held in less: the rectangles at their exact count in one
// allocation, the triangle's corners in place. A diagram holds one area for
// each of its connectors.

#include "platform/gfx/Geometry.h"

#include <array>
#include <cstddef>
#include <vector>

namespace pv {

class HitArea {
public:
    using Triangle = std::array<gfx::Point, 3>;

    // Room for `count` rectangles, so that adding them allocates nothing.
    void Reserve(std::size_t count) { rects.reserve(count); }
    // The rectangle, normalised; an empty one adds nothing.
    void AddRect(const gfx::Rect& r);
    // The area's triangle: it takes one at most. A triangle that encloses
    // nothing (its corners on one line) adds nothing.
    void AddTriangle(const Triangle& corners);

    bool Contains(gfx::Point p) const;
    // The smallest rectangle around every part, the triangle counting with
    // the box of its corners; (0, 0, 0, 0) when empty.
    const gfx::Rect& BoundingBox() const { return box; }

private:
    void Grow(const gfx::Rect& r);
    bool TriangleContains(gfx::Point p) const;

    std::vector<gfx::Rect> rects;
    gfx::Rect box;
    // All corners at one point while there is none.
    Triangle triangle{};
};

} // namespace pv
