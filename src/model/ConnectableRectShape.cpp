/*
 * Lays out the connection points anew on attaching, on a rectangle change and on a restore,
 * through the virtual LayoutConnectionPoints.
 */
#include "model/ConnectableRectShape.h"

#include "model/ViewServices.h"

namespace pv {

void ConnectableRectShape::Invalidate() {
    if (view)
        view->InvalidateArea(GetClientRect().Inflate(3));
}

void ConnectableRectShape::OnAttached() {
    LayoutConnectionPoints();
    EnableTracker();
    Invalidate();
}

void ConnectableRectShape::OnRectChanged(const gfx::Rect& oldRect, RectChange change) {
    RectShape::OnRectChanged(oldRect, change);
    LayoutConnectionPoints();
}

void ConnectableRectShape::Restore(DiagramStream& stream) {
    // The base goes first, so that the layout sees the restored rectangle.
    RectShape::Restore(stream);
    LayoutConnectionPoints();
}

void ConnectableRectShape::LayoutConnectionPoints() {}

} // namespace pv
