#pragma once

// A rectangle shape with connection points: the base of every node.

#include "model/Connectable.h"
#include "model/RectShape.h"

namespace pv {

class ConnectableRectShape : public RectShape, public Connectable {
public:
    // Also repaints the 3 pixels around the client rectangle, where the
    // selection handles reach.
    void Invalidate() override;
    // Lays out the connection points, creates the tracker and repaints.
    void OnAttached() override;
    // Lays out the connection points again.
    void OnRectChanged(const gfx::Rect& oldRect, RectChange change) override;
    // Lays out the connection points of the rectangle taken.
    void Restore(DiagramStream& stream) override;
    // Rebuilds the connection-point map from the rectangle; each node kind
    // defines its points.
    virtual void LayoutConnectionPoints();

    int32_t GetId() const override { return Shape::GetId(); }
    bool IsSelected() const override { return Shape::IsSelected(); }
    ViewServices* GetView() const override { return Shape::GetView(); }

protected:
    ConnectableRectShape(int32_t id_, ViewServices* view_, const gfx::Rect& rect_, int16_t layer_)
        : RectShape(id_, view_, rect_, layer_) {}
    ConnectableRectShape() = default;
};

} // namespace pv
