// The connector's side of pointer editing: the handle drags, the snap of a
// dragged target end to the connection point under it, the handle cursors,
// and the outline shown while a selection is dragged.

#include "model/Transition.h"

#include "model/CollectableList.h"
#include "model/ConnectionPointMark.h"
#include "model/DrawingResources.h"
#include "model/EditRecorder.h"
#include "model/EndableState.h"
#include "model/LineTracker.h"
#include "model/PointTracker.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

namespace pv {

using gfx::Point;

namespace {

// The key a lookup starts from: EndableNodeAt stores it before looking at the node, so the
// caller's key has a defined value even when nothing lies under the point.
constexpr ConnectionPointKey kNoKey{0xFFFF, 0xFFFF};

// The view's window when it exists.
ui::Window* CanvasOf(const ViewServices* view) {
    // A window object that is not created yet counts as no window, so callers need to test only
    // the pointer before opening a device context.
    ui::Window* window = view ? view->GetWindow() : nullptr;
    return window && window->IsCreated() ? window : nullptr;
}

// The node under the client point that connectors may enter and that
// accepts the point, with the key it gives; none otherwise.
EndableState* EndableNodeAt(ViewServices& view, Point client, ConnectionPointKey& key) {
    // The cast gives null both for no shape and for a node that connectors may not enter.
    auto* node = dynamic_cast<EndableState*>(view.FindShapeAt(client, Shape::kNodeLayer));
    key = kNoKey;
    if (!node ||
        !node->HitTestConnection(ViewServices::ModelToDrawing(view.ClientToModel(client)), key))
        return nullptr;
    return node;
}

} // namespace

// The first handle under the point decides the drag, which runs to its end inside this call. The
// position is kept in dragSegment because OnDrag, called from the tracker's loop, reads it to tell
// a tail drag from the others.
void Transition::OnLButtonDown(uint32_t, Point clientPoint) {
    if (!view || route.Empty())
        return;
    if (!IsSelected()) {
        view->GetSelection().Add(this);
        view->BringToFront(*this);
    }
    // Cleared first, so that a press off every handle leaves no earlier segment marked as pressed.
    dragSegment = kNoSegment;
    const std::size_t tail = route.Count() - 1;
    for (std::size_t position = 0; position <= tail; ++position) {
        if (!HandleRect(route.Segments()[position]).Contains(clientPoint))
            continue;
        dragSegment = position;
        // Taken before the drag because its nested loop may delete the connector; once it is gone,
        // no member, view included, may be touched.
        const ui::Watched alive = Watch();
        if (position == tail)
            ReconnectTarget(tail, clientPoint);
        else if (position != 0)
            DragSegment(position, clientPoint);
        if (alive.IsGone())
            return;
        // Reached however the drag ended, so a cancelled one leaves no square on the canvas.
        if (ui::Window* window = CanvasOf(view)) {
            ui::ClientDC dc(*window);
            EraseHighlight(dc);
        }
        return;
    }
}

// The route stays untouched while the pointer moves. Only a release over a node that accepts the
// point attaches the target and moves the tail; a release elsewhere keeps the old target.
void Transition::ReconnectTarget(std::size_t tail, Point clientPoint) {
    const LinkEnds ends = DragPositionsOf(route.Tail(), view->ClientToModel(clientPoint));
    PointTracker tracker(RubberLine::Show, DragCallback());
    tracker.anchor = ToClient(ends.end);
    tracker.current = tracker.anchor;
    const ui::Watched alive = Watch();
    // The order matters: dragSegment may be read only while the connector exists. EditRoute resets
    // it, so a route edited during the loop ends the drag here instead of using a stale position.
    if (!tracker.Track(*view) || alive.IsGone() || dragSegment != tail)
        return;
    const Point released = tracker.current;
    // Done while the route is still the old one, so that RouteChanged repaints the area it really
    // covered.
    RebuildRegion();
    ConnectionPointKey key;
    EndableState* node = EndableNodeAt(*view, released, key);
    if (!node)
        return;
    AttachTarget(*node, key);
    const Point p = node->GetConnectionPoint(key);
    // The tail ends at the connection point and starts one unit outside it: for a top point at
    // (10, 5) it runs from (10, 4) to (10, 5).
    EditRoute([&](Route& edited) { edited.Tail()->MoveEnds(StepOutward(p, key.side), p); });
    RouteChanged();
}

void Transition::DragSegment(std::size_t position, Point clientPoint) {
    const LinkEnds ends =
        DragPositionsOf(route.Segments()[position], view->ClientToModel(clientPoint));
    LineTracker tracker(DragCallback());
    tracker.anchor1 = tracker.moving1 = ToClient(ends.start);
    tracker.anchor2 = tracker.moving2 = ToClient(ends.end);
    const ui::Watched alive = Watch();
    if (!tracker.Track(*view) || alive.IsGone() || dragSegment != position)
        return;
    // Noted only after a completed drag, so a cancelled one records no edit, and before the route
    // is changed.
    NoteChange(EditKind::Route);
    RebuildRegion();
    const Point to = view->ClientToModel(tracker.moving1);
    // The position still fits, since the edited chain is assigned from the same segments and the
    // check above ruled out a change during the loop.
    EditRoute([&](Route& edited) { edited.At(position)->MoveTo(to); });
    RouteChanged();
}

std::function<void(Point&)> Transition::DragCallback() {
    // The tracker's loop may delete the connector; the pointer then moves
    // on unchanged.
    return [this, alive = Watch()](Point& point) {
        if (!alive.IsGone())
            OnDrag(point);
    };
}

void Transition::OnDrag(Point& clientPoint) {
    ui::Window* window = CanvasOf(view);
    if (!window)
        return;
    ui::ClientDC dc(*window);
    // With five segments the tail is at 4, and 4 + 1 equals the count. kNoSegment needs its own
    // test: adding 1 wraps it to 0, the count of an empty route.
    if (dragSegment != kNoSegment && dragSegment + 1 == route.Count()) {
        ConnectionPointKey key;
        if (EndableState* node = EndableNodeAt(*view, clientPoint, key)) {
            clientPoint = ConnectionPointMark::Centre(ToClient(node->GetConnectionPoint(key)), key);
            ShowHighlight(clientPoint, dc);
            return;
        }
    }
    // The round trip drops fractions of a model unit: at two pixels per unit, the point moves in
    // steps of two pixels.
    clientPoint = view->ModelToPixels(view->PixelsToModel(clientPoint));
    EraseHighlight(dc);
}

bool Transition::OnSetCursor(ui::Window*, uint32_t, uint32_t) {
    const DrawingResources& resources = DrawingResources::Instance();
    const ui::Cursor* cursor = &resources.shapeCursor;
    ui::Window* window = CanvasOf(view);
    if (window && IsSelected() && !route.Empty()) {
        // The cursor position is in screen coordinates, while the handle squares are in client
        // pixels.
        const Point point = window->ScreenToClient(ui::GetCursorPos());
        for (const RouteRecord& r : route.Segments()) {
            if (!HandleRect(r).Contains(point))
                continue;
            switch (r.kind) {
            case LinkKind::VLink:
                cursor = &resources.westEastCursor;
                break;
            case LinkKind::HLink:
                cursor = &resources.northSouthCursor;
                break;
            case LinkKind::TailLink:
                cursor = &resources.endHandleCursor;
                break;
            // The head keeps the shape cursor, as pressing its handle starts no drag.
            case LinkKind::HeadLink:
                break;
            }
            // Stops at the first handle hit, in the same order as OnLButtonDown, so the cursor
            // matches the drag a press would start.
            break;
        }
    }
    ui::SetCursor(*cursor);
    return true;
}

// Only the outline changes on screen: the white brush leaves the inside
// as it is in not-XOR.
void Transition::ShowHighlight(Point centre, gfx::DeviceContext& dc) {
    const gfx::Rect square = ConnectionPointMark::Square(centre);
    gfx::Rect& highlightRect = Feedback().highlightRect;
    // Needed for correctness: drawing the same square again in not-XOR would erase it.
    if (square == highlightRect)
        return;
    const int32_t saved = dc.Save();
    dc.SetRasterOp(gfx::RasterOp::NotXorPen);
    dc.SelectPen(DrawingResources::Instance().redPen);
    dc.SelectBrush(gfx::Brush::White());
    // A second drawing in not-XOR restores the pixels, which removes the old square before the new
    // one appears.
    if (!highlightRect.IsEmpty())
        dc.Rectangle(highlightRect);
    dc.Rectangle(square);
    dc.Restore(saved);
    highlightRect = square;
}

// Must draw with the same pen, brush and mode as ShowHighlight, or traces remain. Calling it with
// no square shown does nothing.
void Transition::EraseHighlight(gfx::DeviceContext& dc) {
    if (!feedback || feedback->highlightRect.IsEmpty())
        return;
    gfx::Rect& highlightRect = feedback->highlightRect;
    const int32_t saved = dc.Save();
    dc.SetRasterOp(gfx::RasterOp::NotXorPen);
    dc.SelectPen(DrawingResources::Instance().redPen);
    dc.SelectBrush(gfx::Brush::White());
    dc.Rectangle(highlightRect);
    dc.Restore(saved);
    highlightRect = {};
}

void Transition::ShowMoveOutline(Point offset) {
    ui::Window* window = CanvasOf(view);
    if (!window || route.Empty())
        return;
    // The offset is the drag's less the scroll origin, so this is the drag
    // in pixels.
    const Point displacement = view->ModelToPixels(offset + view->ScrollOrigin());
    DragImage& dragImage = Feedback().dragImage;
    // The route is recorded once, at the first feedback; later calls only show that picture at a
    // new displacement.
    if (!dragImage.IsShown()) {
        gfx::RecordingDC recorder;
        DrawRoute(recorder, &DrawingResources::Instance().greyDashPen);
        dragImage.SetPicture(recorder.Close());
    }
    ui::ClientDC dc(*window);
    dragImage.ShowAt(displacement, dc);
}

void Transition::EndMoveOutline() {
    if (!feedback || !feedback->dragImage.IsShown())
        return;
    DragImage& dragImage = feedback->dragImage;
    ui::Window* window = CanvasOf(view);
    if (!window) {
        // Nothing shows the outline any more.
        dragImage = DragImage();
        return;
    }
    ui::ClientDC dc(*window);
    dragImage.End(dc);
}

const DragImage& Transition::GetDragImage() const {
    // One idle image serves every connector without feedback, so asking does not allocate any.
    static const DragImage idle;
    return feedback ? feedback->dragImage : idle;
}

Transition::DragFeedback& Transition::Feedback() {
    if (!feedback)
        feedback = std::make_unique<DragFeedback>();
    return *feedback;
}

} // namespace pv
