/*
 * Checks the hidden child window that takes menu commands and passes them to one target shape, and
 * the context menus it shows for shapes. The first tests send command messages straight to the
 * window and look at what a probe shape received. The menu tests go the whole way: a step queued
 * on the harness waits for the menu, notes its items and clicks one, and the chosen command then
 * acts on the shape. That step, and the answer to a confirmation box, must be queued before the
 * menu is opened.
 */
#include "ModelHarness.h"
#include "ProbeShape.h"

#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/Transition.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Message.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using test::ModelHarness;
using test::ProbeShape;

class HiddenWindowTest : public ::testing::Test {
protected:
    void Command(uint32_t id) { hidden.Send(ui::Msg::Command, ui::MakeCommandParam(id)); }

    ModelHarness harness;
    HiddenWindow& hidden = harness.model.GetHiddenWindow();
    ProbeShape probe{500, &harness.view, Shape::kNodeLayer, {}};
};

TEST_F(HiddenWindowTest, IsAnInvisibleChildOfTheCanvasMadeOnAttach) {
    ASSERT_TRUE(hidden.IsCreated());
    EXPECT_EQ(hidden.GetParent(), &harness.view);
    EXPECT_TRUE(hidden.IsChild());
    EXPECT_FALSE(hidden.HasStyle(ui::Style::Visible));
    EXPECT_EQ(hidden.GetDlgCtrlID(), 1234);
    // The window covers 10 by 10 pixels at the canvas's own origin, compared in screen
    // coordinates.
    EXPECT_EQ(hidden.GetWindowRect(), harness.view.ClientToScreen(gfx::Rect(0, 0, 10, 10)));
    EXPECT_EQ(hidden.GetWindowText(), "");
    EXPECT_EQ(harness.view.GetDlgItem(1234), &hidden);
    // Attaching again keeps the one window.
    harness.model.AttachAll();
    EXPECT_EQ(harness.view.Children().size(), 1u);
}

TEST_F(HiddenWindowTest, PassesShapeMenuCommandsToItsTarget) {
    struct Case {
        uint32_t sent;
        std::vector<uint32_t> received;
    };
    // 32768 reaches the shape as 32837, the other commands that get through keep their number, and
    // 32769 and 32873 are not passed on at all.
    const Case cases[] = {
        {32837, {32837}}, {32768, {32837}}, {32793, {32793}},
        {32791, {32791}}, {32769, {}},      {32873, {}},
    };
    hidden.SetTarget(&probe);
    for (const Case& c : cases) {
        // The probe collects commands, so each case has to start from an empty list.
        probe.commands.clear();
        Command(c.sent);
        EXPECT_EQ(probe.commands, c.received) << c.sent;
    }
}

TEST_F(HiddenWindowTest, WithoutATargetCommandsGoNowhere) {
    Command(32793);
    hidden.SetTarget(&probe);
    // One command is sent before a target was ever set and one after it was forgotten. Neither may
    // reach the probe.
    hidden.ForgetTarget(probe);
    Command(32837);
    EXPECT_TRUE(probe.commands.empty());
    EXPECT_EQ(hidden.GetTarget(), nullptr);
}

TEST_F(HiddenWindowTest, ForgettingAnotherShapeKeepsTheTarget) {
    ProbeShape other{501, &harness.view, Shape::kNodeLayer, {}};
    hidden.SetTarget(&probe);
    hidden.ForgetTarget(other);
    EXPECT_EQ(hidden.GetTarget(), &probe);
}

// A shape's context menu, opened at a screen point and answered by a click
// on one of its items.
class ShapeMenuTest : public ::testing::Test {
protected:
    // Counts the times the dialog opens and answers as Cancel, so choosing Properties leaves the
    // task unchanged.
    void SetUp() override {
        harness.view.taskDialog = [this](std::string&, std::string&) {
            ++taskDialogs;
            return false;
        };
    }
    // When a menu waits, notes its items ("-" for a separator) and clicks
    // the one showing `item`.
    void ChooseWhenOpen(std::string item) {
        // The step runs after this function has returned, so it captures `item` by value.
        harness.Then([this, item] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            if (!menu)
                return;
            for (size_t i = 0; i < menu->ItemCount(); ++i)
                shown.push_back(menu->IsSeparator(i) ? "-" : menu->ItemText(i));
            const int32_t index = menu->FindItem(item);
            // FindItem gives a negative index for a missing item. Stopping here keeps that index
            // from being used to find a place to click.
            ASSERT_GE(index, 0) << item;
            harness.backend.Click(menu->ItemScreenRect(index).Center());
        });
    }
    // The menu of `shape`, opened for it as the model manager opens it.
    void OpenMenu(Shape& shape) {
        // The target must be set before the menu is asked for, because without one no menu shows.
        hidden.SetTarget(&shape);
        hidden.ShowShapeMenu(shape, {200, 200});
        ui::DispatchPending();
    }
    // Compares addresses only and never looks into `shape`, so it can also be asked about a shape
    // that has been deleted.
    bool Holds(const Shape* shape) {
        for (const auto& held : model.GetModelData().Shapes()) {
            if (held.get() == shape)
                return true;
        }
        return false;
    }

    ModelHarness harness;
    ModelMgr& model = harness.model;
    HiddenWindow& hidden = model.GetHiddenWindow();
    std::vector<std::string> shown;
    int taskDialogs = 0;
};

TEST_F(ShapeMenuTest, ATaskNodeShowsItsMenuAndGetsTheChosenCommand) {
    GenericState& task = model.CreateTask({60, 60});
    ChooseWhenOpen("Properties...");
    OpenMenu(task);
    EXPECT_EQ(shown, (std::vector<std::string>{"Properties...", "-", "Delete"}));
    EXPECT_EQ(taskDialogs, 1);

    // `shown` adds up over menus, so it is emptied before the second one.
    shown.clear();
    ChooseWhenOpen("Delete");
    harness.AnswerBox(ui::IDYES);
    OpenMenu(task);
    EXPECT_EQ(shown, (std::vector<std::string>{"Properties...", "-", "Delete"}));
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, "Please confirm deletion");
    EXPECT_EQ(harness.boxes[0].defaultAnswer, ui::IDNO);
    EXPECT_TRUE(model.GetModelData().IsEmpty());
    // Deleting the task also clears the target, so no later command can go to a shape that is
    // gone.
    EXPECT_EQ(hidden.GetTarget(), nullptr);
}

TEST_F(ShapeMenuTest, AConnectorShowsItsOwnMenu) {
    GenericState& source = model.CreateTask({60, 60});
    GenericState& target = model.CreateTask({240, 60});
    Transition* connector = model.Connect(source, &target, {2, SideRight}, {2, SideLeft}, {});
    ASSERT_NE(connector, nullptr);
    ChooseWhenOpen("Delete");
    harness.AnswerBox(ui::IDYES);
    OpenMenu(*connector);
    EXPECT_EQ(shown, (std::vector<std::string>{"Properties", "-", "Delete"}));
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, "Please confirm deletion");
    // Deleting the connector leaves both tasks in the model and takes it out of the source's
    // outgoing list.
    EXPECT_FALSE(Holds(connector));
    EXPECT_EQ(model.GetModelData().Size(), 2u);
    EXPECT_TRUE(source.GetOutgoing().empty());
}

TEST_F(ShapeMenuTest, StartAndEndNodesHaveNoMenu) {
    InitialState& start = model.CreateStart({60, 60});
    FinalState& end = model.CreateEnd({240, 60});
    // A menu that opened would run this step.
    ChooseWhenOpen("Delete");
    OpenMenu(start);
    OpenMenu(end);
    EXPECT_TRUE(shown.empty());
    // The queued step finds no open menu and returns without a click, which must not leave an
    // error in the backend either.
    EXPECT_TRUE(harness.backend.Errors().empty());
    EXPECT_TRUE(Holds(&start));
    EXPECT_TRUE(Holds(&end));
}

TEST_F(ShapeMenuTest, WithoutATargetNoMenuShows) {
    GenericState& task = model.CreateTask({60, 60});
    ChooseWhenOpen("Properties...");
    // Calls the window directly, because OpenMenu would set the target.
    hidden.ShowShapeMenu(task, {200, 200});
    ui::DispatchPending();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(taskDialogs, 0);
}

} // namespace
} // namespace pv
