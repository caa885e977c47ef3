#pragma once

// A window of the headless screen whose presses start a tracker, and the
// hands that drive it: a press, moves and an ending queued as a person
// makes them, and steps that run when the tracker's loop waits for input
// (to look at the screen mid-gesture). The window is the test canvas of
// the model, at the screen's origin, so client and screen points coincide.

#include "support/TestView.h"

#include "model/BaseTracker.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/QueuedSteps.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace pv::test {

// Runs `tracker` from every press and keeps its answer.
class TrackerView : public TestView {
public:
    BaseTracker* tracker = nullptr;
    std::optional<bool> answer;

protected:
    void OnLButtonDown(uint32_t, gfx::Point) override {
        if (tracker)
            answer = tracker->Track(*this);
    }
};

class TrackerTest : public ::testing::Test {
protected:
    TrackerTest() {
        view.Open();
        ui::DispatchPending();
        clean = Screen();
    }

    std::vector<gfx::Color> Screen() const { return backend.CaptureWindow(view).Pixels(); }
    gfx::Color Pixel(gfx::Point p) const { return backend.CaptureWindow(view).GetPixel(p.x, p.y); }
    // The points whose pixels differ from the screen before the gesture.
    std::vector<gfx::Point> Changed() const {
        const gfx::Bitmap shot = backend.CaptureWindow(view);
        std::vector<gfx::Point> changed;
        for (int32_t y = 0; y < shot.Height(); ++y) {
            for (int32_t x = 0; x < shot.Width(); ++x) {
                if (shot.GetPixel(x, y) != clean[y * shot.Width() + x])
                    changed.push_back({x, y});
            }
        }
        return changed;
    }

    // Runs when the tracker's loop next waits with no input queued.
    void Then(std::function<void()> step) { steps.Then(std::move(step)); }

    // A press at `from` that starts the tracker, then moves through `path`;
    // the gesture goes on with what the steps queue. After a pause, so that
    // the press does not make a double click.
    void PressAndMove(BaseTracker& tracker, gfx::Point from,
                      std::initializer_list<gfx::Point> path) {
        view.tracker = &tracker;
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.MoveTo(from);
        backend.LeftDown();
        for (gfx::Point p : path)
            backend.MoveTo(p);
    }
    // Lets the queued input and the steps run to their end.
    void Run() { ui::DispatchPending(); }

    ui::headless::HeadlessBackend backend{{640, 480}};
    TrackerView view;
    std::vector<gfx::Color> clean;

private:
    pv::test::QueuedSteps steps{backend};
};

} // namespace pv::test
