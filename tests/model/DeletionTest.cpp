/*
 * Follows shapes out of the model by way of the selection, a node's menu command and a direct
 * call. The first two ask through a message box, whose answer a test sets beforehand on the
 * harness, and go ahead only on Yes. Afterwards the tests look for leftovers in the shape list,
 * the id registry, the selection, the menu target and the painted canvas. New shapes get ids from
 * 101 upwards in each harness, which is why the tests can name them by number.
 */
#include "ModelHarness.h"

#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Message.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using test::ModelHarness;

constexpr const char* kDeleteSelectedQuestion =
    "This will delete all the selected objects.\n\nDo you want to continue ?";

class DeletionTest : public ::testing::Test {
protected:
    std::vector<int32_t> ShapeIds() {
        std::vector<int32_t> ids;
        for (const auto& shape : model.GetModelData().Shapes())
            ids.push_back(shape->GetId());
        return ids;
    }
    // The shape is put in the selection and also told about it. DeleteSelected goes by the list,
    // as the test that only calls Add shows.
    void Select(Shape& shape) {
        model.GetSelection().Add(&shape);
        shape.Notify(NotifySelect, {});
    }
    // The node's menu command, as the menu-owner window passes it on.
    void SendNodeCommand(Shape& node, uint32_t command) {
        // The command carries only its number, so the node it is meant for has to be set as the
        // target first.
        model.GetHiddenWindow().SetTarget(&node);
        model.GetHiddenWindow().Send(ui::Msg::Command, ui::MakeCommandParam(command));
        ui::DispatchPending();
    }

    ModelHarness harness;
    ModelMgr& model = harness.model;
};

TEST_F(DeletionTest, DeleteSelectedAsksEvenWithNothingSelected) {
    model.CreateTask({0, 0});
    model.CreateTask({120, 0});
    // Even with Yes as the answer, both tasks stay, because nothing is selected.
    harness.AnswerBox(ui::IDYES);
    model.DeleteSelected(Confirm::Yes);
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, kDeleteSelectedQuestion);
    EXPECT_TRUE(harness.boxes[0].stopIcon);
    EXPECT_EQ(harness.boxes[0].defaultAnswer, ui::IDNO);
    EXPECT_EQ(harness.boxes[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(ShapeIds(), (std::vector<int32_t>{101, 102}));
}

// Each case has a screen of its own.
TEST(DeletionAnswersTest, DeleteSelectedDeletesOnlyOnYes) {
    struct Case {
        int32_t answer;
        std::vector<int32_t> left;
    };
    // Shapes 101 and 103 are selected, so Yes leaves only 102, while No leaves all three.
    const Case cases[] = {{ui::IDNO, {101, 102, 103}}, {ui::IDYES, {102}}};
    for (const Case& c : cases) {
        // A new harness for each row starts the ids at 101 again and the box count at zero.
        ModelHarness fresh;
        ModelMgr& m = fresh.model;
        GenericState& a = m.CreateTask({0, 0});
        m.CreateTask({120, 0});
        InitialState& start = m.CreateStart({240, 0});
        m.GetSelection().Add(&a);
        m.GetSelection().Add(&start);
        fresh.AnswerBox(c.answer);
        m.DeleteSelected(Confirm::Yes);
        std::vector<int32_t> left;
        for (const auto& shape : m.GetModelData().Shapes())
            left.push_back(shape->GetId());
        EXPECT_EQ(left, c.left) << "answer " << c.answer;
        EXPECT_EQ(fresh.boxes.size(), 1u);
        // No keeps the selection as well as the shapes.
        EXPECT_EQ(m.GetSelection().IsEmpty(), c.answer == ui::IDYES);
    }
}

TEST_F(DeletionTest, AnEmptyDiagramIsNotAsked) {
    // An answer is ready, but with no shapes in the diagram no box may come up to use it.
    harness.AnswerBox(ui::IDYES);
    model.DeleteSelected(Confirm::Yes);
    EXPECT_TRUE(harness.boxes.empty());
}

TEST_F(DeletionTest, DeletedShapesLeaveListRegistrySelectionAndMenuTarget) {
    GenericState& task = model.CreateTask({0, 0});
    FinalState& end = model.CreateEnd({120, 0});
    Select(task);
    Select(end);
    // The menu window keeps a pointer to its target, which would dangle if deletion did not clear
    // it.
    model.GetHiddenWindow().SetTarget(&task);
    // Confirm::No deletes without a box, so no answer is set.
    model.DeleteSelected(Confirm::No);
    EXPECT_TRUE(ShapeIds().empty());
    EXPECT_EQ(model.Lookup(101), nullptr);
    EXPECT_EQ(model.Lookup(102), nullptr);
    EXPECT_EQ(model.RegisteredCount(), 0u);
    EXPECT_TRUE(model.GetSelection().IsEmpty());
    EXPECT_EQ(model.GetHiddenWindow().GetTarget(), nullptr);
}

TEST(DeletionAnswersTest, TheNodeMenuDeleteAsksAndDeletesOnYesOnly) {
    struct Case {
        int32_t answer;
        bool deleted;
    };
    const Case cases[] = {{ui::IDNO, false}, {ui::IDYES, true}};
    for (const Case& c : cases) {
        ModelHarness fresh;
        GenericState& task = fresh.model.CreateTask({0, 0});
        fresh.model.GetHiddenWindow().SetTarget(&task);
        fresh.AnswerBox(c.answer);
        // Nothing is dispatched afterwards, so the question and the deletion have to be finished
        // when Send returns.
        fresh.model.GetHiddenWindow().Send(ui::Msg::Command,
                                           ui::MakeCommandParam(State::kDeleteCommand));
        ASSERT_EQ(fresh.boxes.size(), 1u);
        EXPECT_EQ(fresh.boxes[0].text, "Please confirm deletion");
        EXPECT_TRUE(fresh.boxes[0].stopIcon);
        EXPECT_EQ(fresh.boxes[0].defaultAnswer, ui::IDNO);
        EXPECT_EQ(fresh.model.GetModelData().IsEmpty(), c.deleted) << "answer " << c.answer;
        // Looked up by id, because the task reference is no longer valid once the node is deleted.
        EXPECT_EQ(fresh.model.Lookup(101) == nullptr, c.deleted);
    }
}

TEST_F(DeletionTest, StartAndEndNodesDeleteThemselvesToo) {
    InitialState& start = model.CreateStart({0, 0});
    FinalState& end = model.CreateEnd({60, 0});
    // Each command raises a box of its own, so an answer is set before each one.
    harness.AnswerBox(ui::IDYES);
    SendNodeCommand(start, State::kDeleteCommand);
    harness.AnswerBox(ui::IDYES);
    SendNodeCommand(end, State::kDeleteCommand);
    EXPECT_EQ(harness.boxes.size(), 2u);
    EXPECT_TRUE(model.GetModelData().IsEmpty());
}

TEST_F(DeletionTest, ADeletedNodeIsGoneFromTheCanvas) {
    GenericState& task = model.CreateTask({60, 60});
    // Painting waits in the message queue, so it has to run before the window is captured, here
    // and again after the deletion.
    ui::DispatchPending();
    const gfx::Bitmap withTask = harness.backend.CaptureWindow(harness.view);
    // Shows that the task was really painted; otherwise an all-white canvas later would prove
    // nothing.
    EXPECT_NE(withTask.GetPixel(100, 80), gfx::kWhite);
    model.DeleteShape(task);
    ui::DispatchPending();
    const gfx::Bitmap after = harness.backend.CaptureWindow(harness.view);
    const std::vector<gfx::Color> pixels = after.Pixels();
    // The whole window is compared, not just the one pixel, so that no remnant of an edge or label
    // goes unnoticed.
    EXPECT_TRUE(
        std::all_of(pixels.begin(), pixels.end(), [](gfx::Color c) { return c == gfx::kWhite; }));
}

} // namespace
} // namespace pv
