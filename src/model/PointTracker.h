#pragma once

// The tracker of a point: a rubber line from a fixed anchor to the pointer,
// or no feedback at all without the line. The creator sets anchor and
// current (client pixels) before Track; afterwards current holds the last
// position a pointer move reported, as the callback left it, or the start
// when the pointer did not move. The release point itself is not kept.

#include "model/BaseTracker.h"

namespace pv {

enum class RubberLine { Hide, Show };

class PointTracker : public BaseTracker {
public:
    explicit PointTracker(RubberLine showLine_, Callback callback_ = {})
        : BaseTracker(std::move(callback_)), showLine(showLine_ == RubberLine::Show) {}

    gfx::Point anchor;
    gfx::Point current;

protected:
    // Erases the line; always true.
    bool OnTrackRelease(gfx::Point point, gfx::DeviceContext& dc) override;
    // Moves the line's end to the point.
    void OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) override;
    void OnTrackCancel(gfx::DeviceContext& dc) override;

private:
    void Erase(gfx::DeviceContext& dc);

    const bool showLine;
};

} // namespace pv
