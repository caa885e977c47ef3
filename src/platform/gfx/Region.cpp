#include "platform/gfx/Region.h"

#include <algorithm>

namespace pv::gfx {

namespace {

// Held rectangles are compared with a new one only while there are this
// few of them, so that adding stays cheap for regions of many small parts.
constexpr std::size_t kAbsorbScanLimit = 32;

// Both normalised and not empty.
bool Covers(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

Region::Region(const Rect& r) {
    AddRect(r);
}

Region Region::FromPolygon(std::span<const Point> points, FillMode mode) {
    Region r;
    r.AddPolygon(points, mode);
    return r;
}

void Region::Grow(const Rect& r) {
    box_ = IsEmpty() ? r : box_.Union(r);
}

void Region::AddRect(const Rect& r) {
    Rect n = r.Normalized();
    if (n.IsEmpty())
        return;
    if (!IsEmpty() && Covers(n, box_)) {
        rects_.clear();
        polygons_.clear();
    } else if (rects_.size() <= kAbsorbScanLimit) {
        if (std::any_of(rects_.begin(), rects_.end(),
                        [&](const Rect& held) { return Covers(held, n); }))
            return;
        std::erase_if(rects_, [&](const Rect& held) { return Covers(n, held); });
    }
    Grow(n);
    rects_.push_back(n);
}

void Region::AddPolygon(std::span<const Point> points, FillMode mode) {
    PolygonScan scan(points, mode);
    if (scan.Bounds().IsEmpty())
        return;
    Rect limit = scan.Bounds();
    Grow(limit);
    polygons_.push_back({std::move(scan), limit});
}

void Region::Union(const Region& other) {
    if (other.IsEmpty())
        return;
    for (const Rect& part : other.rects_)
        AddRect(part);
    Grow(other.box_);
    polygons_.insert(polygons_.end(), other.polygons_.begin(), other.polygons_.end());
}

Region Region::Intersect(const Rect& r) const {
    Rect n = r.Normalized();
    Region out;
    for (const Rect& part : rects_)
        out.AddRect(part.Intersect(n));
    for (const PolygonPart& part : polygons_) {
        Rect limit = part.limit.Intersect(n);
        if (limit.IsEmpty())
            continue;
        out.Grow(limit);
        out.polygons_.push_back({part.shape, limit});
    }
    return out;
}

bool Region::Contains(Point p) const {
    if (!box_.Contains(p))
        return false;
    for (const Rect& r : rects_)
        if (r.Contains(p))
            return true;
    for (const PolygonPart& part : polygons_)
        if (part.limit.Contains(p) && part.shape.Contains(p))
            return true;
    return false;
}

void Region::Offset(int32_t dx, int32_t dy) {
    if (IsEmpty())
        return;
    for (Rect& r : rects_)
        r = r.Offset(dx, dy);
    for (PolygonPart& part : polygons_) {
        part.shape.Offset({dx, dy});
        part.limit = part.limit.Offset(dx, dy);
    }
    box_ = box_.Offset(dx, dy);
}

} // namespace pv::gfx
