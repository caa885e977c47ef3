#pragma once

// A region: a union of rectangles and polygons in device pixels, for hit
// testing and clipping. Point tests are half-open, like Rect::Contains; a
// polygon covers the pixels whose centres it encloses (PolygonScan).
// Point tests first check the bounding box, then each part's own box, so a
// region of a handful of rectangles and one triangle tests in a few
// comparisons.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/PolygonScan.h"

#include <span>
#include <vector>

namespace pv::gfx {

class Region {
public:
    // The empty region: contains nothing, bounding box (0, 0, 0, 0).
    Region() = default;
    // The rectangle, normalised first; an empty rectangle adds nothing.
    explicit Region(const Rect& r);

    static Region FromPolygon(std::span<const Point> points, FillMode mode = FillMode::Winding);

    // Union. Adding a rectangle or a polygon that memory cannot hold leaves
    // the region as it was; a Union cut short by it holds part of `other`.
    // Empty rectangles and polygons of fewer than 3 points or no
    // area add nothing. A rectangle inside one already held adds nothing,
    // and one that covers held rectangles (or the whole region) replaces
    // them: an area invalidated over and over, as the whole canvas is when
    // thousands of shapes are deleted one by one, stays one rectangle.
    void AddRect(const Rect& r);
    void AddPolygon(std::span<const Point> points, FillMode mode = FillMode::Winding);
    void Union(const Region& other);
    // AddRect, or when memory runs out, the region becomes one rectangle
    // around everything it held and r, kept in the room it has: a
    // region that has room for one rectangle (Reserve) always takes it.
    // For update regions, where more area painted is only slower.
    void Cover(const Rect& r) noexcept;
    // Empties the region; its room stays.
    void Clear() noexcept;
    // Room for `rects` rectangles, so that adding them allocates nothing.
    void Reserve(std::size_t rects_);

    // The part of the region inside r (r normalised first).
    Region Intersect(const Rect& r) const;

    // PtInRegion: half-open containment.
    bool Contains(Point p) const;
    bool IsEmpty() const { return rects.empty() && polygons.empty(); }
    // Smallest rectangle around every part, a polygon counting with the box
    // of its points; (0, 0, 0, 0) when empty.
    const Rect& BoundingBox() const { return box; }
    // True when the region is exactly its bounding box (one rectangle or
    // none), which lets clipping skip per-pixel tests.
    bool IsRectangle() const { return polygons.empty() && rects.size() <= 1; }

    void Offset(int32_t dx, int32_t dy);

    // A polygon part, clipped to `limit`: it covers its pixels inside limit.
    struct PolygonPart {
        PolygonScan shape;
        Rect limit;
    };
    const std::vector<Rect>& Rects() const { return rects; }
    const std::vector<PolygonPart>& Polygons() const { return polygons; }

private:
    void Grow(const Rect& r);

    std::vector<Rect> rects;
    std::vector<PolygonPart> polygons;
    Rect box;
};

} // namespace pv::gfx
