/*
 * Checks how a task's name and type are edited, by double click and by menu command. The fixture
 * puts a function in place of the view's task dialog: it notes what the dialog was opened with and
 * then answers from `answer`, so a test sets that first, triggers the edit and looks at the task.
 */
#include "ModelHarness.h"

#include "model/GenericState.h"
#include "model/InitialState.h"
#include "platform/ui/Message.h"

#include <gtest/gtest.h>

#include <optional>

namespace pv {
namespace {

using test::ModelHarness;

class EditPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.view.taskDialog = [this](std::string& name, std::string& taskType) {
            opened.push_back(name + "/" + taskType);
            // Returning false means Cancel, and both strings are left as they came. On true the
            // new values go back through the references.
            if (!answer)
                return false;
            name = answer->first;
            taskType = answer->second;
            return true;
        };
    }
    // Two clicks at one point make the double click. The pending messages are dispatched before
    // the checks look at the task.
    void DoubleClick(gfx::Point at) {
        harness.backend.Click(at);
        harness.backend.Click(at);
        ui::DispatchPending();
    }

    ModelHarness harness;
    ModelMgr& model = harness.model;
    // What the dialog was opened with, each time.
    std::vector<std::string> opened;
    // The user's entries and Save; none for Cancel.
    std::optional<std::pair<std::string, std::string>> answer;
};

TEST_F(EditPropertiesTest, ADoubleClickOnATaskEditsItsNameAndType) {
    GenericState& task = model.CreateTask({60, 60});
    task.SetName("Mailing");
    answer = {"Follow up", "MANUAL"};
    DoubleClick({80, 80});
    EXPECT_EQ(opened, (std::vector<std::string>{"Mailing/SEND_DOC"}));
    EXPECT_EQ(task.GetName(), "Follow up");
    EXPECT_EQ(task.GetTaskType(), "MANUAL");
    // Without connectors a type change asks nothing.
    EXPECT_TRUE(harness.boxes.empty());
}

TEST_F(EditPropertiesTest, CancelChangesNothing) {
    GenericState& task = model.CreateTask({60, 60});
    task.SetName("Mailing");
    DoubleClick({80, 80});
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(task.GetName(), "Mailing");
    EXPECT_EQ(task.GetTaskType(), "SEND_DOC");
}

TEST_F(EditPropertiesTest, TheSameTypeAgainOnlyRenames) {
    GenericState& task = model.CreateTask({60, 60});
    answer = {"Renamed", "SEND_DOC"};
    // Drops what creating the task invalidated, so a match below comes from the edit.
    harness.view.invalidated.clear();
    DoubleClick({80, 80});
    EXPECT_EQ(task.GetName(), "Renamed");
    EXPECT_EQ(task.GetTaskType(), "SEND_DOC");
    // The node is repainted with its new name.
    EXPECT_NE(std::find(harness.view.invalidated.begin(), harness.view.invalidated.end(),
                        harness.view.ModelToClient(task.GetRect()).Inflate(3)),
              harness.view.invalidated.end());
}

TEST_F(EditPropertiesTest, ThePropertiesCommandOpensTheDialogToo) {
    GenericState& task = model.CreateTask({60, 60});
    answer = {"From the menu", "RECV"};
    // The command goes to the hidden window's target, so the target must be set first.
    model.GetHiddenWindow().SetTarget(&task);
    model.GetHiddenWindow().Send(ui::Msg::Command, ui::MakeCommandParam(32768));
    EXPECT_EQ(task.GetName(), "From the menu");
    EXPECT_EQ(task.GetTaskType(), "RECV");
}

TEST_F(EditPropertiesTest, StartNodesHaveNoProperties) {
    model.CreateStart({60, 60});
    // The dialog would be noted in `opened` if it came up, whatever the answer.
    answer = {"x", "MANUAL"};
    DoubleClick({70, 70});
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace pv
