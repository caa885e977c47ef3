#pragma once

// A shape with a bounding rectangle in model units, selected and dragged
// with a rectangle tracker. Its client rectangle is the rectangle with the
// scroll origin subtracted, times the zoom. Every hit test is half-open.

#include "model/Shape.h"

#include <memory>

namespace pv {

class CollectableList;
class RectTracker;

// Whether OnRectChanged follows a move (the size kept) or a resize, or
// comes after a group move in which the canvas's bounds held the shape short
// of the selection's offset (its selected connectors moved by all of it).
enum class RectChange { Moved, Resized, HeldShort };
enum class Handles { Hide, Show };

class RectShape : public Shape {
public:
    // The largest coordinate a rectangle read from text may have, far
    // beyond the 500 x 500 canvas; larger values are refused so that no
    // move, hit test or layout can overflow.
    static constexpr int32_t kCoordinateLimit = 1'000'000;

    ~RectShape() override;

    void Write(DiagramStream& stream) const override;
    // Takes the rectangle as read; a coordinate beyond kCoordinateLimit
    // throws "Invalid File".
    void Read(DiagramStream& stream) override;
    // The selection frame when selected, drawn by the tracker on a device
    // context of the view's window; `dc` itself is not used.
    void Draw(gfx::DeviceContext& dc) override;
    gfx::Point GetExtent() const override { return rect.BottomRight(); }
    bool HitTest(gfx::Point clientPoint) const override;
    // The rectangle grown by 2 model units on every side.
    bool HitTestModel(gfx::Point modelPoint) const override;
    // Both corners of the rectangle lie in modelRect, so a shape whose right
    // or bottom edge is on modelRect's is not within.
    bool IsWithin(const gfx::Rect& modelRect) const override;
    void Invalidate() override;
    gfx::Rect GetBoundingRect() const override { return rect; }
    // The rectangle, normalised, grown as HitTestModel grows it.
    HitBounds GetHitBounds() const override;
    // Selects the shape if needed and drags the selection with the tracker.
    void OnLButtonDown(uint32_t flags, gfx::Point clientPoint) override;
    // The selected-shape cursor when selected, else the shape cursor.
    bool OnSetCursor(ui::Window* window, uint32_t hitTestCode, uint32_t message) override;
    void OnAttached() override;
    void Notify(NotifyCode code, gfx::Point offset) override;

    // Called by the tracker on every pointer move: clamps and snaps the
    // dragged client rectangle, then shows the other selected shapes where
    // they would go.
    virtual void AdjustTrackRect(int handle, gfx::Rect& clientRect);
    // Only the top-left handle (bit 0) is offered.
    virtual uint32_t GetHandleMask() const;
    virtual void OnRectChanged(const gfx::Rect& oldRect, RectChange change);
    // Repaints the selection frame with its handles; Hide also empties the
    // tracker's rectangle.
    virtual void ShowHandles(Handles handles);

    // Moves to r (normalised), kept at model coordinates of at least 1 and
    // at most kCoordinateLimit with its size unchanged. Nothing when r is
    // the current rectangle.
    void MoveRectTo(const gfx::Rect& r);
    // Sets r (normalised) as it is, also below 1.
    void ResizeRectTo(const gfx::Rect& r);
    // MoveRectTo the rectangle moved by offset, noting whether a bound held
    // the shape short of it for the NotifyMoveDone that ends a group move.
    void MoveBy(gfx::Point offset);
    // Keeps a dragged client rectangle at model point (1, 1) or further
    // right and down, gives it the shape's size and snaps it to whole model
    // units.
    void ClampTrackRect(gfx::Rect& clientRect) const;

    const gfx::Rect& GetRect() const { return rect; }
    gfx::Rect GetClientRect() const;
    // The tracker, once it has been needed (see Tracker); none before.
    RectTracker* GetTracker() const { return tracker.get(); }

    // Keeps and puts back the state an edit changes.
    friend class ShapeJournal;

protected:
    RectShape(int32_t id_, ViewServices* view_, const gfx::Rect& rect_, int16_t layer_);
    RectShape();

    // From now on the shape has a tracker, made at its first use: most
    // nodes of a large diagram are never selected or dragged.
    void EnableTracker() { trackerEnabled = true; }

    gfx::Rect rect;

private:
    // The tracker once enabled, made here on its first use; none before.
    RectTracker* Tracker();
    void SetRect(const gfx::Rect& r, RectChange change);
    // The end of a drag that the tracker completed, with the rectangle it
    // left in model units.
    void EndDrag(const gfx::Rect& result);
    // Moves the selection by the offset of the drag.
    void MoveSelection(CollectableList& selection, gfx::Point offset);

    std::unique_ptr<RectTracker> tracker;
    bool trackerEnabled = false;
    bool heldShort = false;
};

} // namespace pv
