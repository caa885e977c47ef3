#pragma once

// The tracker of one straight segment of a connector, dragged across its
// own direction. It shows the three-piece path anchor 1 -> moving point 1
// -> moving point 2 -> anchor 2. For a vertical segment (both anchors with
// the same x) the moving points take the pointer's x and keep the anchors'
// y; for a horizontal one they take the pointer's y and keep the anchors'
// x. The creator sets the anchors and the moving points (client pixels)
// before Track; after a release the moving points are where it left them.

#include "model/BaseTracker.h"

namespace pv {

class LineTracker : public BaseTracker {
public:
    explicit LineTracker(Callback callback_ = {}) : BaseTracker(std::move(callback_)) {}

    gfx::Point anchor1;
    gfx::Point anchor2;
    gfx::Point moving1;
    gfx::Point moving2;

protected:
    // Takes the moving points for the release point and erases the path;
    // false when the segment would stay where it started.
    bool OnTrackRelease(gfx::Point point, gfx::DeviceContext& dc) override;
    void OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) override;
    void OnTrackCancel(gfx::DeviceContext& dc) override;

private:
    struct MovingPoints {
        gfx::Point first;
        gfx::Point second;
    };
    MovingPoints MovingPointsFor(gfx::Point point) const;
    void DrawPath(gfx::DeviceContext& dc) const;
};

} // namespace pv
