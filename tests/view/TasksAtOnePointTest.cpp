// Tasks made one after another at one point: each is drawn at once over
// what the canvas shows, with the connectors over it again, instead of the
// repaint of its area, which would draw every task stacked there. What is
// shown must be exactly what a repaint of the whole canvas shows.

#include "CanvasHarness.h"

#include "model/Connectable.h"
#include "model/EndableState.h"
#include "model/StartableState.h"
#include "model/Transition.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Message.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pv::test {
namespace {

using gfx::Point;

class TasksAtOnePointTest : public CanvasHarness {
protected:
    // The view's pixels as the screen shows them.
    std::vector<uint32_t> Shown() {
        const gfx::Bitmap shown = backend.CaptureWindow(view);
        return {shown.Data(), shown.Data() + shown.Width() * shown.Height()};
    }
    // The canvas menu at `at`, its "Create Task", then `more` tasks by the
    // host's command, which places them at the menu's point. True when no
    // task left a repaint waiting.
    bool CreateAt(Point at, int more) {
        Then([this] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr);
            const int32_t item = menu->FindItem("Create Task");
            ASSERT_GE(item, 0) << "the canvas menu did not open";
            backend.Click(menu->ItemScreenRect(item).Center());
        });
        RightClick(at);
        bool drawnAtOnce = true;
        for (int i = 0; i < more; ++i) {
            ui::SendMessage(view.GetHandle(), ui::Msg::Command,
                            ui::MakeCommandParam(LayoutMgr::ID_CREATE_TASK));
            drawnAtOnce = drawnAtOnce && view.GetUpdateRegion().IsEmpty();
            ui::DispatchPending();
        }
        return drawnAtOnce;
    }
    // What a repaint of the whole canvas shows.
    std::vector<uint32_t> Repainted() {
        view.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
        return Shown();
    }
};

TEST_F(TasksAtOnePointTest, EachIsShownAsARepaintOfTheWholeCanvasShowsIt) {
    const struct {
        const char* kind;
        std::function<void()> before;
    } rows[] = {
        {"an empty canvas", [] {}},
        {"a connector across the point",
         [this] {
             GenericState& from = Model().CreateTask({30, 290});
             GenericState& to = Model().CreateTask({480, 290});
             const EndableState& target = to;
             Model().Connect(from, &to, from.StartableState::GetConnectionPointKey(),
                             target.GetConnectionPointKey(), {});
         }},
        {"a selected task the new ones overlap",
         [this] {
             Click(view.ModelToClient(Model().CreateTask({310, 310}).GetRect().Center()));
         }},
        {"a scrolled view at zoom 12",
         [this] {
             view.SetZoom(12);
             view.ScrollToPosition({60, 90});
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        Model().GetModelData().DeleteAll();
        view.SetZoom(6);
        view.ScrollToPosition({0, 0});
        row.before();
        ui::DispatchPending();
        EXPECT_TRUE(CreateAt({300, 300}, 6));
        const std::vector<uint32_t> shown = Shown();
        EXPECT_EQ(shown, Repainted());
    }
}

// Anything else waiting to be repainted leaves the task to the repaint.
TEST_F(TasksAtOnePointTest, ATaskIsLeftToTheRepaintWhenMoreWaits) {
    EXPECT_TRUE(CreateAt({300, 300}, 2));
    view.Invalidate({0, 0, 10, 10}, ui::Erase::Yes);
    ui::SendMessage(view.GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(LayoutMgr::ID_CREATE_TASK));
    EXPECT_FALSE(view.GetUpdateRegion().IsEmpty());
    ui::DispatchPending();
    const std::vector<uint32_t> shown = Shown();
    EXPECT_EQ(shown, Repainted());
}

} // namespace
} // namespace pv::test
