#include "model/RectShape.h"

#include "model/CollectableList.h"
#include "model/DiagramStream.h"
#include "model/DrawingResources.h"
#include "model/EditRecorder.h"
#include "model/ReadError.h"
#include "model/RectTracker.h"
#include "model/ShapeJournal.h"
#include "model/ViewServices.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <limits>

namespace pv {

namespace {

// Runs draw on a device context of the view's window clipped to `area`
// (client pixels), obtained for the purpose and released after; nothing
// while the view has no window.
template <class Draw> void OnWindowDC(ViewServices* view, const gfx::Rect& area, Draw draw) {
    ui::Window* window = view ? view->GetWindow() : nullptr;
    if (!window || !window->IsCreated())
        return;
    ui::ClientDC dc(*window, area);
    draw(dc);
}

} // namespace

RectShape::RectShape(int32_t id_, ViewServices* view_, const gfx::Rect& rect_, int16_t layer_)
    : Shape(id_, view_, layer_), rect(rect_.Normalized()) {}

RectShape::RectShape() = default;

RectShape::~RectShape() = default;

void RectShape::Write(DiagramStream& stream) const {
    Shape::Write(stream);
    stream.WriteInt(rect.left);
    stream.WriteText(" ");
    stream.WriteInt(rect.top);
    stream.WriteText(" ");
    stream.WriteInt(rect.right);
    stream.WriteText(" ");
    stream.WriteInt(rect.bottom);
    stream.EndLine();
}

void RectShape::Read(DiagramStream& stream) {
    Shape::Read(stream);
    gfx::Rect read;
    read.left = stream.ReadInt();
    read.top = stream.ReadInt();
    read.right = stream.ReadInt();
    read.bottom = stream.ReadInt();
    stream.SkipLine();
    for (int32_t v : {read.left, read.top, read.right, read.bottom}) {
        if (v < -kCoordinateLimit || v > kCoordinateLimit)
            throw ReadError(kInvalidFile);
    }
    rect = read;
    BoundsChanged();
}

void RectShape::Draw(gfx::DeviceContext&) {
    if (!IsSelected())
        return;
    RectTracker* frame = Tracker();
    if (!frame)
        return;
    frame->rect = GetClientRect();
    // The frame and handles lie inside the rectangle.
    OnWindowDC(view, frame->rect.Normalized().Inflate(1),
               [&](gfx::DeviceContext& dc) { frame->Draw(dc); });
}

bool RectShape::HitTest(gfx::Point clientPoint) const {
    return view && GetClientRect().Contains(clientPoint);
}

bool RectShape::HitTestModel(gfx::Point modelPoint) const {
    return rect.Inflate(2).Contains(modelPoint);
}

// Computed wide, so that a rectangle at the edge of the coordinates grows
// without overflowing.
HitBounds RectShape::GetHitBounds() const {
    const gfx::Rect r = rect.Normalized();
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return {HitBounds::Space::Model,
            {clamp(int64_t{r.left} - 2), clamp(int64_t{r.top} - 2), clamp(int64_t{r.right} + 2),
             clamp(int64_t{r.bottom} + 2)}};
}

bool RectShape::IsWithin(const gfx::Rect& modelRect) const {
    return modelRect.Contains(rect.TopLeft()) && modelRect.Contains(rect.BottomRight());
}

void RectShape::Invalidate() {
    if (view)
        view->InvalidateArea(GetClientRect());
}

void RectShape::OnLButtonDown(uint32_t, gfx::Point clientPoint) {
    ui::Window* window = view ? view->GetWindow() : nullptr;
    RectTracker* dragged = window ? Tracker() : nullptr;
    if (!dragged)
        return;
    CollectableList& selection = view->GetSelection();
    if (!selection.Contains(this)) {
        selection.Add(this);
        ShowHandles(Handles::Show);
    }
    const ui::Watched alive = Watch();
    const bool moved = dragged->Track(*window, clientPoint);
    if (alive.IsGone())
        return;
    if (moved)
        EndDrag(view->ClientToModel(dragged->rect));
    selection.NotifyAll(NotifyEndDrag, {}, this);
}

void RectShape::EndDrag(const gfx::Rect& result) {
    // A rectangle left where it was is no move: nothing else may change, and
    // above all no connector may let go of a node that stays behind.
    if (result == rect)
        return;
    if (result.Width() != rect.Width() || result.Height() != rect.Height()) {
        ResizeRectTo(result);
        return;
    }
    MoveSelection(view->GetSelection(), result.TopLeft() - rect.TopLeft());
}

// A move that memory runs out for halfway is taken back whole, so every
// shape is where it was.
void RectShape::MoveSelection(CollectableList& selection, gfx::Point offset) {
    ShapeJournal journal;
    journal.KeepMoveOf(selection);
    try {
        selection.NotifyAll(NotifyMove, offset, this);
        selection.NotifyAll(NotifyEndDrag, {}, this);
        MoveBy(offset);
        selection.NotifyAll(NotifyMoveDone, offset, nullptr);
    } catch (...) {
        journal.Restore();
        selection.NotifyAll(NotifyEndDrag, {}, this);
        throw;
    }
}

bool RectShape::OnSetCursor(ui::Window*, uint32_t, uint32_t) {
    const DrawingResources& resources = DrawingResources::Instance();
    ui::SetCursor(IsSelected() ? resources.selectedShapeCursor : resources.shapeCursor);
    return true;
}

void RectShape::OnAttached() {
    EnableTracker();
}

void RectShape::Notify(NotifyCode code, gfx::Point offset) {
    switch (code) {
    case NotifyDeselect:
        ShowHandles(Handles::Hide);
        break;
    case NotifySelect:
        ShowHandles(Handles::Show);
        break;
    case NotifyMove:
        MoveBy(offset);
        break;
    case NotifyMoveDone:
        if (!heldShort)
            return;
        heldShort = false;
        OnRectChanged(rect, RectChange::HeldShort);
        break;
    case NotifyDragFeedback: {
        RectTracker* frame = view ? Tracker() : nullptr;
        if (!frame)
            return;
        gfx::Rect feedback = view->ModelToPixels(rect.Offset(offset));
        ClampTrackRect(feedback);
        frame->rect = feedback;
        // Each shape of a drag draws its own feedback: only its area is
        // presented, not the whole view's once per shape.
        OnWindowDC(view, frame->TrackerRectArea(feedback),
                   [&](gfx::DeviceContext& dc) { frame->DrawTrackerRect(feedback, dc); });
        break;
    }
    case NotifyEndDrag: {
        RectTracker* frame = Tracker();
        if (!frame)
            return;
        OnWindowDC(view, frame->TrackerRectArea({}),
                   [&](gfx::DeviceContext& dc) { frame->DrawTrackerRect({}, dc); });
        // The feedback moved the rectangle; a later press must find the
        // tracker where the shape is.
        if (IsSelected())
            frame->rect = GetClientRect();
        break;
    }
    }
}

void RectShape::AdjustTrackRect(int, gfx::Rect& clientRect) {
    ClampTrackRect(clientRect);
    const gfx::Rect m = view->PixelsToModel(clientRect);
    if (m.Width() != rect.Width() || m.Height() != rect.Height())
        return;
    view->GetSelection().NotifyAll(NotifyDragFeedback, m.TopLeft() - rect.TopLeft(), this);
}

uint32_t RectShape::GetHandleMask() const {
    return 1;
}

void RectShape::OnRectChanged(const gfx::Rect&, RectChange) {}

void RectShape::ShowHandles(Handles handles) {
    RectTracker* frame = view ? Tracker() : nullptr;
    if (!frame)
        return;
    // The tracker draws a frame as well as its handles, so the whole of it
    // is repainted; repainting the handles alone would leave the frame of a
    // deselected shape on the screen.
    const gfx::Rect client = GetClientRect();
    frame->rect = handles == Handles::Show ? client : gfx::Rect{};
    view->InvalidateArea(client.Inflate(RectTracker::kFrameMargin));
}

void RectShape::MoveRectTo(const gfx::Rect& r) {
    if (r == rect)
        return;
    gfx::Rect moved = r.Normalized();
    if (moved.left < 1)
        moved = moved.Offset(1 - moved.left, 0);
    if (moved.top < 1)
        moved = moved.Offset(0, 1 - moved.top);
    // Nor further than a diagram text may place it, so that it reads back.
    if (moved.right > kCoordinateLimit)
        moved = moved.Offset(kCoordinateLimit - moved.right, 0);
    if (moved.bottom > kCoordinateLimit)
        moved = moved.Offset(0, kCoordinateLimit - moved.bottom);
    SetRect(moved, RectChange::Moved);
}

void RectShape::MoveBy(gfx::Point offset) {
    const gfx::Rect wanted = rect.Offset(offset);
    MoveRectTo(wanted);
    heldShort = rect != wanted;
}

void RectShape::ResizeRectTo(const gfx::Rect& r) {
    if (r == rect)
        return;
    SetRect(r.Normalized(), RectChange::Resized);
}

void RectShape::SetRect(const gfx::Rect& r, RectChange change) {
    NoteChange(EditKind::Place);
    const gfx::Rect old = rect;
    rect = r;
    BoundsChanged();
    ExtentChanged();
    OnRectChanged(old, change);
    if (view)
        view->InvalidateArea(view->ModelToClient(old), GetClientRect());
}

void RectShape::ClampTrackRect(gfx::Rect& clientRect) const {
    const gfx::Point minimum = view->ModelToPixels(gfx::Point{1, 1} - view->ScrollOrigin());
    if (clientRect.left < minimum.x)
        clientRect.left = minimum.x;
    if (clientRect.top < minimum.y)
        clientRect.top = minimum.y;
    clientRect.right = clientRect.left + view->ModelToPixels(rect.Width());
    clientRect.bottom = clientRect.top + view->ModelToPixels(rect.Height());
    auto snap = [&](int32_t& v) { v = view->ModelToPixels(view->PixelsToModel(v)); };
    snap(clientRect.left);
    snap(clientRect.top);
    snap(clientRect.right);
    snap(clientRect.bottom);
}

gfx::Rect RectShape::GetClientRect() const {
    return view ? view->ModelToClient(rect) : rect;
}

RectTracker* RectShape::Tracker() {
    if (!tracker && trackerEnabled)
        tracker = std::make_unique<RectTracker>(*this);
    return tracker.get();
}

} // namespace pv
