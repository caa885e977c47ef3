#pragma once

// A standard scroll bar of a window (its HScroll or VScroll style): the
// range, page and position it shows, its geometry, drawing and the drag of
// its parts. The bar does not move by itself: a press on an arrow or a page
// area, or a drag of the thumb, sends the window scroll messages with the
// standard codes, and the window decides the new position.

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>

namespace pv::ui {

class Window;

enum class Bar { Horz, Vert };

struct ScrollInfo {
    int32_t min = 0;
    int32_t max = 100; // inclusive
    int32_t page = 0;  // 0: no page; the thumb is then square
    int32_t pos = 0;
    int32_t trackPos = 0; // where the thumb is while it is dragged

    bool operator==(const ScrollInfo&) const = default;
};

class ScrollBar {
public:
    // The parts of a bar, from the top (or left) end.
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

    const ScrollInfo& Info() const { return info; }
    // Sets range, page and position, keeping max >= min, page within
    // 0..range and the position within the range. Returns the position.
    int32_t SetInfo(int32_t min, int32_t max, int32_t page, int32_t pos);
    // Clamps into the range; returns the previous position.
    int32_t SetPos(int32_t pos);
    void SetTrackPos(int32_t pos) { info.trackPos = Clamp(pos); }
    void SetTracking(bool tracking_) { tracking = tracking_; }
    // The largest position: max - page + 1 with a page, max without, never
    // below min.
    int32_t MaxPos() const;
    int32_t Clamp(int32_t pos) const;

    // Geometry inside `bar`, the rectangle of the bar `which` (which way it
    // runs is never guessed from the rectangle's shape).
    Part HitPart(const gfx::Rect& bar, Bar which, gfx::Point p) const;
    // Empty when the bar has no room for a thumb or nothing to scroll.
    gfx::Rect ThumbRect(const gfx::Rect& bar, Bar which) const;
    // The position that puts the thumb's leading edge at `thumbStart`
    // (pixels along the bar, from the bar's own origin).
    int32_t PosFromThumbStart(const gfx::Rect& bar, Bar which, int32_t thumbStart) const;

    void Draw(gfx::DeviceContext& dc, const gfx::Rect& bar, Bar which) const;

    // Runs the press on `part` of `bar` of `window`: sends the scroll code
    // at once (line or page) or follows the thumb with ThumbTrack, then
    // ThumbPosition and EndScroll at the release. Holds the capture and
    // runs a nested loop until the button comes up, the capture is lost or
    // input ends. Safe when the window is destroyed meanwhile.
    static void Track(Window& window, Bar bar, gfx::Point screenPoint);

private:
    struct Span {
        int32_t arrow;      // length of each arrow button
        int32_t trackStart; // track between the arrows
        int32_t trackLength;
        int32_t thumbLength; // 0: no thumb
    };
    Span Measure(const gfx::Rect& bar, Bar which) const;
    int32_t ThumbStart(const Span& s) const;

    ScrollInfo info;
    bool tracking = false;
};

} // namespace pv::ui
