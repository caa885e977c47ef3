/*
 * Answers geometry questions from one optional client-pixel region, going through the view where
 * model units are involved. Without a region the queries give empty or false results. SetRegion
 * and TakeRegion change it first and call BoundsChanged afterwards.
 */
#include "model/ComplexShape.h"

#include "model/ViewServices.h"

namespace pv {

gfx::Point ComplexShape::GetExtent() const {
    if (!region || !view)
        return {};
    const gfx::Rect& box = region->BoundingBox();
    return {view->PixelsToModel(box.right), view->PixelsToModel(box.bottom)};
}

bool ComplexShape::HitTest(gfx::Point clientPoint) const {
    return region && region->Contains(clientPoint);
}

bool ComplexShape::HitTestModel(gfx::Point point) const {
    return HitTest(point);
}

bool ComplexShape::IsWithin(const gfx::Rect& modelRect) const {
    if (!region || !view)
        return false;
    const gfx::Rect client = view->ModelToClient(modelRect);
    const gfx::Rect& box = region->BoundingBox();
    // Right and bottom edges are exclusive: a box whose right is 100 is not within a client
    // rectangle ending at 100.
    return client.Contains(box.TopLeft()) && client.Contains(box.BottomRight());
}

void ComplexShape::Invalidate() {
    if (region && view)
        view->InvalidateArea(region->BoundingBox());
}

gfx::Rect ComplexShape::GetBoundingRect() const {
    if (!region || !view)
        return {};
    return view->ClientToModel(region->BoundingBox());
}

HitBounds ComplexShape::GetHitBounds() const {
    if (!region)
        return {HitBounds::Space::Nowhere, {}};
    return {HitBounds::Space::Client, region->BoundingBox()};
}

void ComplexShape::SetRegion(HitArea replacement) {
    region = std::move(replacement);
    BoundsChanged();
}

std::optional<HitArea> ComplexShape::TakeRegion() {
    std::optional<HitArea> taken = std::move(region);
    // Moving from an optional leaves it engaged, so without this the shape would still answer from
    // a moved-from region.
    region.reset();
    BoundsChanged();
    return taken;
}

} // namespace pv
