#include "platform/gfx/Region.h"

#include <algorithm>
#include <new>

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

// The room is made first, so that nothing changes when it cannot be.
void Region::AddRect(const Rect& r) {
    Rect n = r.Normalized();
    if (n.IsEmpty())
        return;
    if (!IsEmpty() && Covers(n, box_)) {
        if (rects_.capacity() == 0)
            rects_.reserve(4);
        rects_.clear();
        polygons_.clear();
    } else if (rects_.size() <= kAbsorbScanLimit) {
        if (std::any_of(rects_.begin(), rects_.end(),
                        [&](const Rect& held) { return Covers(held, n); }))
            return;
        if (rects_.size() == rects_.capacity())
            rects_.reserve(std::max<std::size_t>(4, rects_.size() * 2));
        std::erase_if(rects_, [&](const Rect& held) { return Covers(n, held); });
    } else if (rects_.size() == rects_.capacity()) {
        rects_.reserve(rects_.size() * 2);
    }
    Grow(n);
    rects_.push_back(n);
}

void Region::Cover(const Rect& r) noexcept {
    try {
        AddRect(r);
    } catch (const std::bad_alloc&) {
        const Rect n = r.Normalized();
        const Rect all = IsEmpty() ? n : box_.Union(n);
        polygons_.clear();
        rects_.clear();
        if (rects_.capacity() == 0)
            return;
        rects_.push_back(all);
        box_ = all;
    }
}

void Region::Clear() noexcept {
    rects_.clear();
    polygons_.clear();
    box_ = Rect();
}

void Region::Reserve(std::size_t rects) {
    rects_.reserve(rects);
}

void Region::AddPolygon(std::span<const Point> points, FillMode mode) {
    PolygonScan scan(points, mode);
    if (scan.Bounds().IsEmpty())
        return;
    Rect limit = scan.Bounds();
    const Rect box = IsEmpty() ? limit : box_.Union(limit);
    polygons_.push_back({std::move(scan), limit});
    box_ = box;
}

void Region::Union(const Region& other) {
    if (other.IsEmpty())
        return;
    for (const Rect& part : other.rects_)
        AddRect(part);
    polygons_.insert(polygons_.end(), other.polygons_.begin(), other.polygons_.end());
    Grow(other.box_);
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
