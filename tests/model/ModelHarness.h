#pragma once

// A person at the headless screen with a canvas open: input is queued as a
// person makes it, and answers to boxes that open in nested loops are steps
// that run when such a loop waits (a step looks at what is open and queues
// the input that answers it). The canvas sits at the screen's origin
// without a frame, so client and screen points coincide.

#include "support/TestView.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/QueuedSteps.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

#include <functional>
#include <string>
#include <vector>

namespace pv::test {

class ModelHarness {
public:
    ModelHarness() {
        view.Open();
        ui::DispatchPending();
    }

    // Runs when a nested loop next waits with no input queued.
    void Then(std::function<void()> step) { steps.Then(std::move(step)); }

    // A message box seen by AnswerBox.
    struct Box {
        std::string text;
        bool stopIcon = false;
        int32_t defaultAnswer = 0;
        std::vector<std::string> buttons;
    };

    // When a message box is waiting, notes it and clicks the button that
    // gives `answer` (IDYES, IDNO, IDOK).
    void AnswerBox(int32_t answer) {
        Then([this, answer] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            if (!box)
                return;
            Box seen{box->Text(), box->HasStopIcon(), box->DefaultAnswer(), {}};
            for (const auto& button : box->Buttons()) {
                seen.buttons.push_back(button.label);
                if (button.id == answer)
                    backend.Click(button.screenRect.Center());
            }
            boxes.push_back(seen);
        });
    }

    // A press at `from`, moves through `path` and a release at the last;
    // after a pause, so that the press does not make a double click.
    void Drag(gfx::Point from, std::initializer_list<gfx::Point> path) {
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.MoveTo(from);
        backend.LeftDown();
        for (gfx::Point p : path)
            backend.MoveTo(p);
        backend.LeftUp();
        ui::DispatchPending();
    }
    // A click, after a pause that keeps it from making a double click.
    void Click(gfx::Point at) {
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.Click(at);
        ui::DispatchPending();
    }

    ui::headless::HeadlessBackend backend{{1024, 768}};
    TestView view;
    ModelMgr& model = view.Model();
    std::vector<Box> boxes;

private:
    pv::test::QueuedSteps steps{backend};
};

} // namespace pv::test
