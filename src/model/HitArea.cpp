#include "model/HitArea.h"

#include "platform/gfx/PolygonScan.h"

#include <algorithm>

namespace pv {

void HitArea::AddRect(const gfx::Rect& r) {
    const gfx::Rect n = r.Normalized();
    if (n.IsEmpty())
        return;
    Grow(n);
    rects.push_back(n);
}

void HitArea::AddTriangle(const Triangle& corners) {
    const gfx::PolygonScan scan(corners, gfx::FillMode::Winding);
    if (scan.Bounds().IsEmpty())
        return;
    triangle = corners;
    Grow(scan.Bounds());
}

bool HitArea::Contains(gfx::Point p) const {
    if (!box.Contains(p))
        return false;
    for (const gfx::Rect& r : rects) {
        if (r.Contains(p))
            return true;
    }
    return TriangleContains(p);
}

// As a region grows: the first part's box, then the union with each
// further part's.
void HitArea::Grow(const gfx::Rect& r) {
    const bool empty = rects.empty() && triangle == Triangle{};
    box = empty ? r : box.Union(r);
}

// As the triangle's scan would answer, without making one: a hit test
// allocates nothing.
bool HitArea::TriangleContains(gfx::Point p) const {
    const auto [left, right] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
    const auto [top, bottom] = std::minmax({triangle[0].y, triangle[1].y, triangle[2].y});
    if (!gfx::Rect{left, top, right, bottom}.Contains(p))
        return false;
    return gfx::PolygonScan::Encloses(triangle, gfx::FillMode::Winding, p);
}

} // namespace pv
