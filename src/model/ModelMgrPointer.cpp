#include "model/ModelMgr.h"

#include "model/EndableState.h"
#include "model/GenericState.h"
#include "model/PointTracker.h"
#include "model/Shape.h"
#include "model/StartableState.h"
#include "model/ViewServices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"

#include <algorithm>

namespace pv {

namespace {

// The key a connection-point test starts from; a node that accepts the
// point replaces it.
constexpr ConnectionPointKey kNoKey{0xFFFF, 0xFFFF};

bool SameShape(const Shape* a, const Shape* b) {
    return a && a == b;
}

} // namespace

bool ModelMgr::OnLButtonDown(uint32_t flags, gfx::Point clientPoint) {
    Shape* shape = TopShapeAt(clientPoint);
    if (!shape) {
        SelectByBand(flags, clientPoint);
        return false;
    }
    if (flags & ui::KeyFlag::Control) {
        ToggleSelected(*shape);
        return true;
    }
    if (shape->IsSelected()) {
        if (flags & ui::KeyFlag::Shift) {
            selection.Remove(shape);
            shape->Notify(NotifyDeselect, {});
        } else {
            shape->OnLButtonDown(flags, clientPoint);
        }
        return true;
    }
    // The connect gesture runs a nested loop, in which the pressed shape
    // may be deleted.
    const ui::Watched alive = shape->Watch();
    if (TryConnect(clientPoint) || alive.IsGone())
        return true;
    ClearSelection();
    selection.Add(shape);
    shape->Notify(NotifySelect, {});
    return true;
}

bool ModelMgr::TryConnect(gfx::Point clientPoint) {
    if (!view.GetOverPort())
        return false;
    PointTracker tracker(RubberLine::Show);
    tracker.anchor = clientPoint;
    tracker.current = clientPoint;
    if (!tracker.Track(view))
        return true;
    const gfx::Point end = tracker.current;

    // The nodes are looked up only now: the tracker's loop may have changed
    // the model.
    auto* source = dynamic_cast<StartableState*>(HitTestLayer(clientPoint, Shape::kNodeLayer));
    if (!source)
        return false;
    ConnectionPointKey sourceKey = kNoKey;
    ConnectionPointKey targetKey = kNoKey;
    if (!source->HitTestConnection(ViewServices::ModelToDrawing(view.ClientToModel(clientPoint)),
                                   sourceKey))
        return false;

    Shape* found = HitTestLayer(end, Shape::kNodeLayer);
    EndableState* target = dynamic_cast<EndableState*>(found);
    if (!target || !target->HitTestConnection(ViewServices::ModelToDrawing(view.ClientToModel(end)),
                                              targetKey)) {
        // A release back on the start node it began on makes nothing.
        if (found && !target && SameShape(found, source))
            return false;
        // Kept at model coordinates of at least 1, as a moved node is.
        const gfx::Point at = NewNodePosition({end.x, end.y - 24});
        GenericState& task = CreateTaskAt({std::max(at.x, 1), std::max(at.y, 1)});
        target = &task;
        targetKey = static_cast<EndableState&>(task).GetConnectionPointKey();
    }
    if (SameShape(target, source))
        return false;
    Connect(*source, target, sourceKey, targetKey, end);
    return true;
}

bool ModelMgr::OnLButtonDblClk(uint32_t flags, gfx::Point clientPoint) {
    Shape* shape = TopShapeAt(clientPoint);
    if (!shape)
        return false;
    shape->OnLButtonDblClk(flags, clientPoint);
    return true;
}

bool ModelMgr::OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage) {
    // Shapes are in the canvas's client pixels, whichever window asks.
    ui::Window* canvas = view.GetWindow();
    if (!canvas)
        return false;
    Shape* shape = TopShapeAt(canvas->ScreenToClient(ui::GetCursorPos()));
    return shape && shape->OnSetCursor(window, hitCode, mouseMessage);
}

bool ModelMgr::OnContextMenu(ui::Window*, gfx::Point clientPoint) {
    Shape* shape = TopShapeAt(clientPoint);
    if (!shape)
        return false;
    selection.Add(shape);
    shape->Notify(NotifySelect, {});
    hiddenWindow.SetTarget(shape);
    if (ui::Window* canvas = view.GetWindow())
        hiddenWindow.ShowShapeMenu(*shape, canvas->ClientToScreen(clientPoint));
    return true;
}

} // namespace pv
