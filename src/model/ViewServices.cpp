/*
 * Converts coordinates between pixels, model units and drawing units in 64-bit whole numbers and
 * clamps the results to 32 bits. Conversions that need the zoom or the scroll origin fetch it once
 * per call, so a point's or rectangle's coordinates all use the same value. The scroll origin is
 * already rounded to model units when it is added or subtracted. That origin and the label sizes
 * are cached here, and each cache checks its own inputs on use.
 */
#include "model/ViewServices.h"

#include <cstdlib>
#include <limits>

namespace pv {

namespace {

int32_t Saturate(int64_t v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

// nearest(v / divisor) with halves away from zero; divisor > 0. In whole
// numbers, as the floating-point division would give it: for v >= 0 it is
// floor(v / divisor + 1/2) = floor((2v + divisor) / (2 divisor)), and the
// negative side mirrors it.
int32_t DivideNearest(int32_t v, int32_t divisor) {
    const int64_t twice = 2 * int64_t{divisor};
    // Rounds the magnitude because integer division truncates toward zero. With divisor 6, 8 gives
    // (16 + 6) / 12 = 1, 9 gives 24 / 12 = 2, and -9 gives -2. Widening before abs matters for the
    // lowest int32_t, whose magnitude does not fit in 32 bits.
    const int64_t magnitude = (2 * std::abs(int64_t{v}) + divisor) / twice;
    return Saturate(v < 0 ? -magnitude : magnitude);
}

int32_t Multiply(int32_t v, int32_t factor) {
    // Widening one operand makes the product 64-bit, where two 32-bit factors cannot overflow, so
    // the clamp sees the exact value.
    return Saturate(int64_t{v} * factor);
}

int32_t Add(int32_t a, int32_t b) {
    return Saturate(int64_t{a} + b);
}

int32_t Subtract(int32_t a, int32_t b) {
    return Saturate(int64_t{a} - b);
}

} // namespace

void ViewServices::InvalidateArea(const gfx::Rect& first, const gfx::Rect& second) {
    InvalidateArea(first);
    InvalidateArea(second);
}

int32_t ViewServices::Zoom() const {
    int32_t zoom = GetZoom();
    return zoom > 0 ? zoom : kDefaultZoom;
}

// Asked for every point a connector's region is built from, so the
// division is done again only when the scroll position or zoom changed.
gfx::Point ViewServices::ScrollOrigin() const {
    const gfx::Point scroll = GetScrollPosition();
    const int32_t zoom = Zoom();
    // originZoom starts at 0, which Zoom() never returns, so the first call computes the origin
    // whatever the scroll position.
    if (zoom != originZoom || scroll != originScroll) {
        origin = {DivideNearest(scroll.x, zoom), DivideNearest(scroll.y, zoom)};
        originScroll = scroll;
        originZoom = zoom;
    }
    return origin;
}

gfx::Size ViewServices::LabelExtent(std::string_view text,
                                    const std::function<gfx::Size()>& measure) {
    // The map is keyed by text alone, so its sizes hold for one font only and must go when the
    // font changes.
    if (const gfx::Font& font = GetLabelFont(); !(font == measuredFont)) {
        labelExtents.clear();
        measuredFont = font;
    }
    if (auto found = labelExtents.find(text); found != labelExtents.end())
        return found->second;
    const gfx::Size extent = measure();
    labelExtents.emplace(std::string(text), extent);
    return extent;
}

int32_t ViewServices::PixelsToModel(int32_t v) const {
    return DivideNearest(v, Zoom());
}

gfx::Point ViewServices::PixelsToModel(gfx::Point p) const {
    const int32_t zoom = Zoom();
    return {DivideNearest(p.x, zoom), DivideNearest(p.y, zoom)};
}

gfx::Rect ViewServices::PixelsToModel(const gfx::Rect& r) const {
    const int32_t zoom = Zoom();
    return {DivideNearest(r.left, zoom), DivideNearest(r.top, zoom), DivideNearest(r.right, zoom),
            DivideNearest(r.bottom, zoom)};
}

// Undoes PixelsToModel only to the nearest unit: at zoom 6, pixel 8 becomes 1 and comes back as 6.
int32_t ViewServices::ModelToPixels(int32_t v) const {
    return Multiply(v, Zoom());
}

gfx::Point ViewServices::ModelToPixels(gfx::Point p) const {
    const int32_t zoom = Zoom();
    return {Multiply(p.x, zoom), Multiply(p.y, zoom)};
}

gfx::Rect ViewServices::ModelToPixels(const gfx::Rect& r) const {
    const int32_t zoom = Zoom();
    return {Multiply(r.left, zoom), Multiply(r.top, zoom), Multiply(r.right, zoom),
            Multiply(r.bottom, zoom)};
}

int32_t ViewServices::ModelToDrawing(int32_t v) {
    return Multiply(v, kUnitScale);
}

gfx::Point ViewServices::ModelToDrawing(gfx::Point p) {
    return {ModelToDrawing(p.x), ModelToDrawing(p.y)};
}

gfx::Rect ViewServices::ModelToDrawing(const gfx::Rect& r) {
    return {ModelToDrawing(r.TopLeft()), ModelToDrawing(r.BottomRight())};
}

gfx::Point ViewServices::AddScrollOffset(gfx::Point p) const {
    gfx::Point origin_ = ScrollOrigin();
    return {Add(p.x, origin_.x), Add(p.y, origin_.y)};
}

gfx::Rect ViewServices::AddScrollOffset(const gfx::Rect& r) const {
    const gfx::Point origin_ = ScrollOrigin();
    return {Add(r.left, origin_.x), Add(r.top, origin_.y), Add(r.right, origin_.x),
            Add(r.bottom, origin_.y)};
}

// Exactly reverses AddScrollOffset while scroll and zoom stay the same, unless a sum was clamped.
gfx::Point ViewServices::SubtractScrollOffset(gfx::Point p) const {
    gfx::Point origin_ = ScrollOrigin();
    return {Subtract(p.x, origin_.x), Subtract(p.y, origin_.y)};
}

gfx::Rect ViewServices::SubtractScrollOffset(const gfx::Rect& r) const {
    const gfx::Point origin_ = ScrollOrigin();
    return {Subtract(r.left, origin_.x), Subtract(r.top, origin_.y), Subtract(r.right, origin_.x),
            Subtract(r.bottom, origin_.y)};
}

} // namespace pv
