#pragma once

// A tracker follows the pointer while the left button is held, shows its
// feedback in not-XOR with the grey dash-dot-dot pen (drawing a figure twice
// erases it) and reports where the pointer was released. One lives for one
// gesture: its creator sets it up, Track runs it to its end, and it goes.
//
// Track captures the pointer for the view's window and runs a nested loop
// on the thread's queue:
//   - pointer move: the callback may change the point, then OnTrackMove
//     redraws the feedback there;
//   - left release: the capture is released and OnTrackRelease erases the
//     feedback and decides the answer;
//   - Escape: the capture is released, OnTrackCancel erases the feedback,
//     the answer is false;
//   - the capture lost (or the window gone): the answer is false and the
//     feedback stays until the next repaint;
//   - the end of all input: as Escape;
//   - anything else is dispatched to its window unchanged.
// Each feedback call gets a device context of the view's window made for
// that message alone.

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <functional>

namespace pv {

namespace gfx {
class DeviceContext;
}

class ViewServices;

class BaseTracker {
public:
    // Called with the pointer position (client pixels) on every move, before
    // the feedback is redrawn; it may move the point. The callback carries
    // whatever owner it needs.
    using Callback = std::function<void(gfx::Point& point)>;

    explicit BaseTracker(Callback callback_ = {}) : callback(std::move(callback_)) {}
    virtual ~BaseTracker() = default;
    BaseTracker(const BaseTracker&) = delete;
    BaseTracker& operator=(const BaseTracker&) = delete;

    // The release's answer, or false when cancelled, when the capture was
    // lost and when the view has no window.
    bool Track(ViewServices& view);

    // The feedback is on the screen.
    bool IsDrawn() const { return drawn; }

protected:
    virtual bool OnTrackRelease(gfx::Point point, gfx::DeviceContext& dc) = 0;
    virtual void OnTrackMove(gfx::Point point, gfx::DeviceContext& dc) = 0;
    virtual void OnTrackCancel(gfx::DeviceContext& dc) = 0;

    // While it lives, dc draws in not-XOR with the grey dash-dot-dot pen;
    // it puts dc's state back when it goes.
    class FeedbackPen {
    public:
        explicit FeedbackPen(gfx::DeviceContext& dc_);
        ~FeedbackPen();
        FeedbackPen(const FeedbackPen&) = delete;
        FeedbackPen& operator=(const FeedbackPen&) = delete;

    private:
        gfx::DeviceContext& dc;
        int32_t saved;
    };

    bool drawn = false;

private:
    Callback callback;
};

} // namespace pv
