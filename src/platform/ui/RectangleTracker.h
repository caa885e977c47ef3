#pragma once

// The framework's rectangle tracker: a rectangle in a window's client pixels
// shown with a selection frame and sizing handles, which the user moves (by
// its body) or sizes (by a handle) with the left button held.
//
// Handles are numbered 0 to 7: the corners clockwise from the top-left,
// then the middles of the sides clockwise from the top. Only the handles
// whose bit is set in GetHandleMask are offered; the body is Middle.
//
// Track runs a nested loop with the pointer captured. On every move it
// computes the rectangle the pointer asks for, lets AdjustRect change it,
// and shows it as a drag rectangle drawn in not-XOR (drawing it again
// erases it). A release that leaves the rectangle changed completes the
// move; a release where it started, Escape, a right press, the
// loss of the capture and the end of input cancel it. The feedback is
// erased either way. Track is safe when the window or the tracker itself
// goes away while it runs.

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Lifetime.h"

#include <cstdint>
#include <memory>

namespace pv::ui {

class Window;

class RectangleTracker {
public:
    enum Handle : int {
        None = -1,
        TopLeft = 0,
        TopRight = 1,
        BottomRight = 2,
        BottomLeft = 3,
        Top = 4,
        Right = 5,
        Bottom = 6,
        Left = 7,
        Middle = 8,
    };

    RectangleTracker() = default;
    explicit RectangleTracker(const gfx::Rect& r) : rect(r) {}
    virtual ~RectangleTracker() = default;
    RectangleTracker(const RectangleTracker&) = delete;
    RectangleTracker& operator=(const RectangleTracker&) = delete;

    // In the window's client pixels.
    gfx::Rect rect;
    int32_t handleSize = 7;

    // The frame and the offered handles.
    void Draw(gfx::DeviceContext& dc) const;
    // The square of handle 0 to 7 inside the rectangle's corner or side;
    // empty for any other number.
    gfx::Rect GetHandleRect(int handle) const;
    // The offered handle at p, else Middle inside the rectangle, else None.
    int HitTest(gfx::Point p) const;

    // Shows `r` as the drag rectangle in not-XOR after erasing the one shown
    // before; an empty `r` only erases.
    virtual void DrawTrackerRect(const gfx::Rect& r, gfx::DeviceContext& dc);
    // The client pixels that DrawTrackerRect(r) changes, with a pixel to
    // spare: a device context clipped to it draws the same and presents no
    // more than that.
    gfx::Rect TrackerRectArea(const gfx::Rect& r) const;

    // Tracks the pointer from `point` (client pixels of `window`): a point
    // on an offered handle sizes, one on the body moves. True when the
    // button was released with the rectangle changed; `rect` then holds the
    // result. False when the point hits nothing (nothing happens), when the
    // release leaves the rectangle as it started, or when cancelled (`rect`
    // is as it started). With allowInvert false the rectangle stays
    // normalised.
    bool Track(Window& window, gfx::Point point, bool allowInvert = false);

    // Called with every rectangle the pointer asks for, before it is shown.
    virtual void AdjustRect(int handle, gfx::Rect& r);
    // Called when tracking changed `rect`, with the one it had before.
    virtual void OnChangedRect(const gfx::Rect& old);
    // Bit n offers handle n. All eight by default.
    virtual uint32_t GetHandleMask() const;

private:
    gfx::Rect lastDrag;
    // Lets Track notice that the tracker was deleted during its loop.
    Lifetime lifetime;
    bool dragShown = false;
};

} // namespace pv::ui
