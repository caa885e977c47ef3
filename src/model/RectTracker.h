#pragma once

// The rectangle tracker of a rectangle shape: the framework's tracker,
// whose dragged rectangle the shape adjusts (clamped, snapped, with feedback
// for the rest of the selection) and whose only handle is the top-left one.

#include "platform/ui/RectangleTracker.h"

namespace pv {

class RectShape;

class RectTracker : public ui::RectangleTracker {
public:
    // Starts with an empty rectangle.
    // How far outside its rectangle the frame and the handles that the
    // tracker draws may reach.
    static constexpr int32_t kFrameMargin = 1;

    explicit RectTracker(RectShape& shape_) : shape(shape_) {}

    // The shape's AdjustTrackRect.
    void AdjustRect(int handle, gfx::Rect& r) override;
    // The shape's GetHandleMask.
    uint32_t GetHandleMask() const override;

private:
    RectShape& shape;
};

} // namespace pv
