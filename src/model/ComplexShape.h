#pragma once

// A shape whose area is a region of the view's window, in client pixels,
// rather than a rectangle in model units. The subclass builds the region and
// replaces it whenever its drawing changes; hit tests, extents and
// invalidation all go through it. Before the first region is built the
// shape has no area: it is hit by nothing, lies within nothing and
// invalidates nothing.

#include "model/HitArea.h"
#include "model/Shape.h"

#include <optional>

namespace pv {

class ComplexShape : public Shape {
public:
    // The right and bottom of the region's box in model units, without the
    // scroll origin; (0, 0) without a region.
    gfx::Point GetExtent() const override;
    bool HitTest(gfx::Point clientPoint) const override;
    // Tests the point as it is against the region, as HitTest does.
    bool HitTestModel(gfx::Point point) const override;
    // Both the top-left and the bottom-right corner of the region's box lie
    // in the model rectangle shown in client pixels (right and bottom edges
    // exclusive).
    bool IsWithin(const gfx::Rect& modelRect) const override;
    // Repaints the region's box, with erase.
    void Invalidate() override;
    // The region's box in model units; empty without a region.
    gfx::Rect GetBoundingRect() const override;
    // The region's box in client pixels; nowhere without a region.
    HitBounds GetHitBounds() const override;

    // None until the subclass first builds it.
    const HitArea* GetRegion() const { return region ? &*region : nullptr; }

protected:
    ComplexShape(int32_t id_, ViewServices* view_, int16_t layer_) : Shape(id_, view_, layer_) {}
    ComplexShape() = default;

    // Replace the region, or take it away; the spatial index follows.
    void SetRegion(HitArea replacement);
    std::optional<HitArea> TakeRegion();

private:
    // Held in the shape itself, so that a hit test that misses reads no
    // memory beyond the shape.
    std::optional<HitArea> region;
};

} // namespace pv
