#pragma once

// Which pixels a polygon covers. A pixel (x, y) is inside when its centre
// (x + 0.5, y + 0.5) is inside the polygon under the fill rule, so an
// axis-aligned rectangular polygon covers exactly the half-open rectangle.
// Both the raster fill of polygons and polygon regions use this, so a
// filled polygon and its region agree pixel for pixel.

#include "platform/gfx/Geometry.h"

#include <span>
#include <vector>

namespace pv::gfx {

enum class FillMode {
    Alternate, // inside where a ray crosses the outline an odd number of times
    Winding,   // inside where the outline winds around the point at least once
};

class PolygonScan {
public:
    // The polygon is closed implicitly (last point back to the first).
    // Fewer than 3 points give a polygon that covers nothing.
    PolygonScan(std::span<const Point> points_, FillMode mode_);

    // Smallest rectangle holding every covered pixel candidate (the points'
    // bounding box); empty when the polygon covers nothing.
    const Rect& Bounds() const { return bounds; }
    FillMode Mode() const { return mode; }
    const std::vector<Point>& Points() const { return points; }

    bool Contains(Point pixel) const;
    // Whether the outline through the points encloses the pixel's centre,
    // as Contains tests within the bounds; allocates nothing.
    static bool Encloses(std::span<const Point> points_, FillMode mode_, Point pixel);
    void Offset(Point d);

    // Calls visit(x0, x1) for each run of covered pixels [x0, x1) on row y,
    // left to right.
    template <typename Visit> void ForEachSpan(int32_t y, Visit&& visit) const {
        RowSpans(y, spans);
        for (size_t i = 0; i + 1 < spans.size(); i += 2)
            visit(spans[i], spans[i + 1]);
    }

private:
    // Covered runs of row y as [x0, x1) pairs, sorted.
    void RowSpans(int32_t y, std::vector<int32_t>& out) const;

    std::vector<Point> points;
    FillMode mode;
    Rect bounds;
    mutable std::vector<int32_t> spans;
};

} // namespace pv::gfx
