#pragma once

// What the widget tests share: a headless screen, a person's next moves
// queued as steps that run when a nested loop waits for input (a step
// looks at what is open and queues the input that answers it), and an
// owner window that records the commands it receives.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/QueuedSteps.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Window.h"

#include <functional>
#include <vector>

namespace pv::ui::test {

class WidgetHarness {
public:
    // Runs when a loop next waits with no input queued.
    void Then(std::function<void()> step) { steps.Then(std::move(step)); }
    size_t StepsLeft() const { return steps.Left(); }

    // A click in the middle of a screen rectangle.
    void ClickIn(const gfx::Rect& screen) { backend.Click(screen.Center()); }

    headless::HeadlessBackend backend{{1024, 768}};

private:
    pv::test::QueuedSteps steps{backend};
};

// A top-level window that notes the commands it gets, and whether a popup
// menu was still open when each came.
class OwnerWindow : public Window {
public:
    ~OwnerWindow() override { Destroy(); }

    struct Received {
        uint32_t id;
        uint32_t code;
        bool menuOpen;
    };
    std::vector<Received> commands;
    int presses = 0;
    int paints = 0;

protected:
    bool OnCommand(uint32_t id_, uint32_t code, Window*) override {
        commands.push_back({id_, code, MenuWindow::Open() != nullptr});
        return true;
    }
    void OnLButtonDown(uint32_t, gfx::Point) override { ++presses; }
    void OnPaint() override {
        ++paints;
        Window::OnPaint();
    }
};

} // namespace pv::ui::test
