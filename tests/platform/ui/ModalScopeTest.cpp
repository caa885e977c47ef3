/*
 * A press on a window opens a message box from inside the press handler, and two actions handed to
 * ModalScope in the meantime must wait until that handler has returned. With no modal element
 * open, such an action runs inside the WhenNoneOpen call itself. The shared log records the order
 * of events, which is what the tests compare.
 */
#include "platform/ui/ModalScope.h"

#include "WidgetHarness.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv::ui {
namespace {

// A window whose press asks a question, as a canvas handler does, and
// notes what happened around it.
class AskingWindow : public Window {
public:
    // Destroying here, while this class's part of the object still exists, keeps virtual calls
    // made during teardown reaching its overrides.
    ~AskingWindow() override { Destroy(); }
    std::vector<std::string>& log;
    explicit AskingWindow(std::vector<std::string>& log_) : log(log_) {}

protected:
    void OnLButtonDown(uint32_t, gfx::Point) override {
        MessageBox(this, "Continue?");
        log.push_back("the handler goes on after the question");
    }
};

class ModalScopeTest : public ::testing::Test, public test::WidgetHarness {
protected:
    std::vector<std::string> log;
    AskingWindow window{log};
};

TEST_F(ModalScopeTest, WithNothingOpenAnActionRunsAtOnce) {
    ModalScope::WhenNoneOpen([this] { log.push_back("ran"); });
    EXPECT_EQ(log, std::vector<std::string>{"ran"});
}

TEST_F(ModalScopeTest, AnActionPutOffWhileAnElementRunsWaitsForItsCallerToReturn) {
    ASSERT_TRUE(window.Create(nullptr, {100, 100, 500, 400}, Style::Visible));
    DispatchPending();
    backend.Click(window.ClientToScreen({50, 50}));
    // The step runs inside the message box's own loop, so the press handler is still on the stack.
    // Return then answers the question.
    Then([this] {
        ModalScope::WhenNoneOpen([this] { log.push_back("the put-off action"); });
        ModalScope::WhenNoneOpen([this] { log.push_back("the second one"); });
        log.push_back("asked during the question");
        backend.Key(Vk::Return);
    });
    DispatchPending();
    // Closing the box is not enough to release the actions: the handler's own line comes before
    // them, and they then run in the order they were put off.
    EXPECT_EQ(log, (std::vector<std::string>{"asked during the question",
                                             "the handler goes on after the question",
                                             "the put-off action", "the second one"}));
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_TRUE(backend.Errors().empty());
}

} // namespace
} // namespace pv::ui
