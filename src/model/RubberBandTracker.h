#pragma once

// The tracker of a rubber band: a rectangle from the press point to the
// pointer, drawn in not-XOR with the grey dash-dot-dot pen of all tracker
// feedback, so that drawing it again erases it. The band follows every
// move and the release; the creator reads it after Track.

#include "model/BaseTracker.h"

namespace pv {

class RubberBandTracker : public BaseTracker {
public:
    explicit RubberBandTracker(gfx::Point press) : anchor(press), current(press) {}

    // The band between the press and the last place of the pointer (the
    // release, once released), normalised, in client pixels; empty when
    // the pointer never left a line through the press point.
    gfx::Rect GetBand() const;
    // The button was released (with or without a band), rather than the
    // gesture cancelled.
    bool WasReleased() const { return released; }

protected:
    // Erases the band; true when it has an area, which a press and release
    // at one place does not.
    bool OnTrackRelease(gfx::Point point, gfx::DeviceContext& dc) override;
    void OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) override;
    void OnTrackCancel(gfx::DeviceContext& dc) override;

private:
    void Erase(gfx::DeviceContext& dc);

    const gfx::Point anchor;
    gfx::Point current;
    bool released = false;
};

} // namespace pv
