/*
 * Changes which shapes are selected and moves the selected nodes as a group. Select-all and the
 * rubber band both gather a list first and pass it to SelectShapes, which skips shapes already
 * selected. The selection list is changed before the shape is told of it. A move is limited once
 * for the whole group and then sent to its members.
 */
#include "model/ModelMgr.h"

#include "model/RectShape.h"
#include "model/RubberBandTracker.h"
#include "model/Shape.h"
#include "model/ViewServices.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <optional>

namespace pv {

namespace {

// The smallest top-left and the largest bottom-right corner of the
// selected nodes; none without one.
struct NodeSpan {
    gfx::Point least;
    gfx::Point most;
};

std::optional<NodeSpan> SelectedNodes(const CollectableList& selection) {
    std::optional<NodeSpan> span;
    for (Collectable* member : selection.Snapshot()) {
        // Members that are not a RectShape have no say in the limits, though MoveSelection still
        // notifies them.
        const auto* node = dynamic_cast<const RectShape*>(member);
        if (!node)
            continue;
        const gfx::Rect& r = node->GetRect();
        if (!span) {
            span = NodeSpan{r.TopLeft(), r.BottomRight()};
            continue;
        }
        span->least = {std::min(span->least.x, r.left), std::min(span->least.y, r.top)};
        span->most = {std::max(span->most.x, r.right), std::max(span->most.y, r.bottom)};
    }
    return span;
}

// The step along one axis that keeps [least, most] within [1, limit]; a
// node already beyond a bound is not pushed back by a step away from it.
int32_t WithinBounds(int32_t step, int32_t least, int32_t most) {
    // With least 5 a step of -10 is cut to -4. With least -3 the lower bound is 0, so a step of
    // -10 becomes 0 while +2 passes. The sums are made in 64 bits, as 1 - least could overflow 32.
    const int64_t lowest = std::min<int64_t>(0, int64_t{1} - least);
    const int64_t highest = std::max<int64_t>(0, int64_t{RectShape::kCoordinateLimit} - most);
    return static_cast<int32_t>(std::clamp<int64_t>(step, lowest, highest));
}

} // namespace

void ModelMgr::SelectAll() {
    std::vector<Shape*> shapes;
    shapes.reserve(modelData.Size());
    for (const ShapeSlot& slot : modelData.Shapes())
        shapes.push_back(slot.get());
    SelectShapes(shapes);
}

void ModelMgr::SelectByBand(uint32_t flags, gfx::Point clientPoint) {
    const bool adding = (flags & ui::KeyFlag::Shift) != 0;
    if (!adding)
        ClearSelection();
    RubberBandTracker band(clientPoint);
    // Without Shift the selection is already gone here, so a cancelled band does not bring it
    // back.
    if (!band.Track(view)) {
        // A release without a band is a click on empty canvas, which clears
        // the selection whatever keys are held.
        if (adding && band.WasReleased())
            ClearSelection();
        return;
    }
    SelectShapes(ShapesWithin(view.ClientToModel(band.GetBand())));
}

std::vector<Shape*> ModelMgr::ShapesWithin(const gfx::Rect& modelRect) const {
    std::vector<Shape*> within;
    for (const ShapeSlot& slot : modelData.Shapes()) {
        if (slot->IsWithin(modelRect))
            within.push_back(slot.get());
    }
    return within;
}

void ModelMgr::ToggleSelected(Shape& shape) {
    if (shape.IsSelected()) {
        selection.Remove(&shape);
        shape.Notify(NotifyDeselect, {});
        return;
    }
    selection.Add(&shape);
    shape.Notify(NotifySelect, {});
}

void ModelMgr::SelectShapes(const std::vector<Shape*>& shapes) {
    if (shapes.empty())
        return;
    ui::Window* window = view.GetWindow();
    if (window)
        window->SetRedraw(false);
    for (Shape* shape : shapes) {
        if (shape->IsSelected())
            continue;
        selection.Add(shape);
        shape->Notify(NotifySelect, {});
    }
    if (window) {
        // Redraw must come back on before the invalidation, so that one repaint shows the whole
        // change.
        window->SetRedraw(true);
        window->Invalidate(ui::Erase::Yes);
    }
}

void ModelMgr::MoveSelection(gfx::Point offset) {
    const std::optional<NodeSpan> span = SelectedNodes(selection);
    if (!span)
        return;
    // One step serves all nodes, which keeps their distances: with left edges at 3 and 50, a step
    // of -10 moves both by -2.
    offset = {WithinBounds(offset.x, span->least.x, span->most.x),
              WithinBounds(offset.y, span->least.y, span->most.y)};
    // A step cut to nothing sends neither the move nor the end of a drag.
    if (offset == gfx::Point())
        return;
    selection.NotifyAll(NotifyMove, offset, nullptr);
    selection.NotifyAll(NotifyEndDrag, {}, nullptr);
}

} // namespace pv
