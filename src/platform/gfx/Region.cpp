/*
 * Keeps a set of rectangles and polygon scans plus one bounding box that is updated as parts are
 * added, and answers point tests against them. Rectangles enter through AddRect, which drops or
 * replaces covered ones; polygons are appended without such a check. IsEmpty looks at the two
 * lists and not at the box, so the box counts only while a part is held.
 */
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

// Call this before the first part is stored: on an empty region the old box is ignored and r
// becomes the box.
void Region::Grow(const Rect& r) {
    box = IsEmpty() ? r : box.Union(r);
}

// The room is made first, so that nothing changes when it cannot be.
void Region::AddRect(const Rect& r) {
    Rect n = r.Normalized();
    if (n.IsEmpty())
        return;
    // A region holding only polygons has no rectangle storage yet, so room is made before anything
    // is cleared. After the clearing, Grow starts the box afresh from n.
    if (!IsEmpty() && Covers(n, box)) {
        if (rects.capacity() == 0)
            rects.reserve(4);
        rects.clear();
        polygons.clear();
    } else if (rects.size() <= kAbsorbScanLimit) {
        if (std::any_of(rects.begin(), rects.end(),
                        [&](const Rect& held) { return Covers(held, n); }))
            return;
        // Growing before the erase means the push_back below cannot fail after held rectangles are
        // gone.
        if (rects.size() == rects.capacity())
            rects.reserve(std::max<std::size_t>(4, rects.size() * 2));
        std::erase_if(rects, [&](const Rect& held) { return Covers(n, held); });
    } else if (rects.size() == rects.capacity()) {
        rects.reserve(rects.size() * 2);
    }
    Grow(n);
    rects.push_back(n);
}

void Region::Cover(const Rect& r) noexcept {
    try {
        AddRect(r);
    } catch (const std::bad_alloc&) {
        // AddRect makes its room before changing anything, so the box still spans the old parts
        // here and must be read before the lists are cleared.
        const Rect n = r.Normalized();
        const Rect all = IsEmpty() ? n : box.Union(n);
        polygons.clear();
        rects.clear();
        if (rects.capacity() == 0)
            return;
        rects.push_back(all);
        box = all;
    }
}

void Region::Clear() noexcept {
    rects.clear();
    polygons.clear();
    box = Rect();
}

void Region::Reserve(std::size_t rects_) {
    rects.reserve(rects_);
}

void Region::AddPolygon(std::span<const Point> points, FillMode mode) {
    PolygonScan scan(points, mode);
    if (scan.Bounds().IsEmpty())
        return;
    Rect limit = scan.Bounds();
    // The new box is stored only after push_back has succeeded.
    const Rect box_ = IsEmpty() ? limit : box.Union(limit);
    polygons.push_back({std::move(scan), limit});
    box = box_;
}

void Region::Union(const Region& other) {
    if (other.IsEmpty())
        return;
    for (const Rect& part : other.rects)
        AddRect(part);
    polygons.insert(polygons.end(), other.polygons.begin(), other.polygons.end());
    Grow(other.box);
}

Region Region::Intersect(const Rect& r) const {
    Rect n = r.Normalized();
    Region out;
    for (const Rect& part : rects)
        out.AddRect(part.Intersect(n));
    // The shape is copied whole and only its limit shrinks; Contains tests both, which gives the
    // clipped polygon without cutting its edges.
    for (const PolygonPart& part : polygons) {
        Rect limit = part.limit.Intersect(n);
        if (limit.IsEmpty())
            continue;
        out.Grow(limit);
        out.polygons.push_back({part.shape, limit});
    }
    return out;
}

bool Region::Contains(Point p) const {
    if (!box.Contains(p))
        return false;
    for (const Rect& r : rects)
        if (r.Contains(p))
            return true;
    for (const PolygonPart& part : polygons)
        if (part.limit.Contains(p) && part.shape.Contains(p))
            return true;
    return false;
}

void Region::Offset(int32_t dx, int32_t dy) {
    if (IsEmpty())
        return;
    for (Rect& r : rects)
        r = r.Offset(dx, dy);
    // Shape, limit and box must move by the same amount, since Contains consults all three.
    for (PolygonPart& part : polygons) {
        part.shape.Offset({dx, dy});
        part.limit = part.limit.Offset(dx, dy);
    }
    box = box.Offset(dx, dy);
}

} // namespace pv::gfx
