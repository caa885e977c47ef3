/*
 * Checks that a model's nodes are written as a DATA block and read back from one, and that a block
 * which cannot be read leaves the model as it was. Written gives the block as text, its opening
 * line included, while ReadBlock starts after that line, so a round trip must cut the line off
 * first. Tests that look at nodes they have read call AttachAll before they look them up by id.
 * The last test checks the Factory, which makes an empty node from a class name.
 */
#include "support/TestView.h"

#include "model/DiagramStream.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ReadError.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pv {
namespace {

using test::TestView;

std::string Written(const ModelMgr& model) {
    std::ostringstream text;
    DiagramStream stream(text);
    model.GetModelData().Write(stream);
    return text.str();
}

// Reads a DATA block whose opening line has been read already.
void ReadBlock(ModelMgr& model, const std::string& text) {
    std::istringstream in(text);
    DiagramStream stream(in);
    model.GetModelData().Read(stream);
}

// The message of the read's failure, or "" when it succeeded.
std::string ReadFailure(ModelMgr& model, const std::string& text) {
    try {
        ReadBlock(model, text);
    } catch (const ReadError& e) {
        return e.what();
    }
    return "";
}

TEST(ModelDataTest, AnEmptyModelWritesOnlyTheDataLines) {
    TestView view;
    EXPECT_EQ(Written(view.Model()), "BEGIN DATA\nEND DATA\n");
}

// What a host sees after opening an empty control and creating one task
// from the canvas menu before any menu was shown (at client point 0, 0).
TEST(ModelDataTest, ATaskCreatedInAnEmptyModelWritesItsRecord) {
    TestView view;
    const GenericState& task = view.Model().CreateTask({0, 0});
    // A record is a line with the class and id, then id and layer, the rectangle, the name and,
    // for a task, its type. The name is taken from the node, so the test does not depend on how
    // new tasks are named.
    EXPECT_EQ(Written(view.Model()), "BEGIN DATA\n"
                                     "BEGIN GenericState 101\n"
                                     "101 10\n"
                                     "0 0 13 15\n" +
                                         task.GetName() +
                                         "\n"
                                         "SEND_DOC\n"
                                         "END DATA\n");
}

// The spaces around the name and the task type unknown to the catalogue must come through
// unchanged, as reading may neither trim nor replace them. The four nodes get the ids 101 to 104,
// so the end node is 104 and the reader goes on with 105.
TEST(ModelDataTest, NodesOfEveryKindRoundTrip) {
    TestView view;
    view.Model().CreateStart({60, 60});
    view.Model().CreateTask({180, 30}).SetName("  Send the offer  ");
    GenericState& odd = view.Model().CreateTask({300, 30});
    odd.SetTaskType("NOT_IN_THE_CATALOGUE");
    view.Model().CreateEnd({360, 30});
    const std::string text = Written(view.Model());

    TestView reader;
    ReadBlock(reader.Model(), text.substr(text.find('\n') + 1));
    reader.Model().AttachAll();
    EXPECT_EQ(Written(reader.Model()), text);
    EXPECT_EQ(reader.Model().GetModelData().Size(), 4u);
    auto* end = dynamic_cast<FinalState*>(reader.Model().Lookup(104));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetConnectionPoint({1, SideLeft}), (gfx::Point{60, 7}));
    EXPECT_EQ(reader.Model().NextId(), 105);
}

// The id in the record counts, not the one on its BEGIN line: 250 rather than 7. Lines between
// records that open none are passed over, and spaces or tabs in any number part the numbers. New
// ids follow the highest one read, not the last: 251, although 120 came after 250.
TEST(ModelDataTest, IdsAndRecordsAreTakenAsRead) {
    TestView view;
    ReadBlock(view.Model(), "BEGIN GenericState 7\n"
                            "250 10\n"
                            "30 5 43 20\n"
                            "Task with spaces\n"
                            "MANUAL\n"
                            "a line that is no record\n"
                            "END of something else\n"
                            "BEGIN InitialState 0\n"
                            "120 10\n"
                            "10   10\t14 14\n"
                            "InitialState\n"
                            "END DATA\n");
    view.Model().AttachAll();
    auto* task = dynamic_cast<GenericState*>(view.Model().Lookup(250));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetRect(), gfx::Rect(30, 5, 43, 20));
    EXPECT_EQ(task->GetName(), "Task with spaces");
    EXPECT_EQ(task->GetTaskType(), "MANUAL");
    EXPECT_NE(dynamic_cast<InitialState*>(view.Model().Lookup(120)), nullptr);
    EXPECT_EQ(view.Model().CreateTask({0, 0}).GetId(), 251);
}

TEST(ModelDataTest, BadBlocksFailAndLeaveNothingHalfRead) {
    const std::string task = "BEGIN GenericState 101\n101 10\n0 0 13 15\nTask1\nSEND_DOC\n";
    struct Case {
        const char* name;
        std::string text;
    };
    // Blank lines fail, although other text between records is passed over. The coordinate
    // -1000001 lies one past the lowest that is allowed. Several cases hold a complete first
    // record, so the failure comes when a node has already been read.
    const Case cases[] = {
        {"nothing", ""},
        {"no closing line", task},
        {"empty line between records", task + "\n" + task + "END DATA\n"},
        {"line of spaces", task + "   \nEND DATA\n"},
        {"unknown class", task + "BEGIN Shape 102\n102 10\nEND DATA\n"},
        {"lower-case class", "BEGIN genericstate 101\n101 10\n0 0 13 15\nT\nSEND_DOC\nEND DATA\n"},
        {"not a number", "BEGIN GenericState 101\n101 ten\n0 0 13 15\nT\nSEND_DOC\nEND DATA\n"},
        {"layer out of range", "BEGIN InitialState 1\n1 40000\n0 0 4 4\nI\nEND DATA\n"},
        {"coordinate too large", "BEGIN InitialState 1\n1 10\n0 0 4 2000000000\nI\nEND DATA\n"},
        {"coordinate too small", "BEGIN InitialState 1\n1 10\n-1000001 0 4 4\nI\nEND DATA\n"},
        {"record cut short", "BEGIN GenericState 101\n101 10\n0 0"},
    };
    for (const Case& c : cases) {
        TestView view;
        // This node is in the model before the read and has the id 101, like the task in the
        // blocks. Comparing its address below shows that it is the one that stayed, and not a node
        // from the failed block.
        GenericState& kept = view.Model().CreateTask({0, 0});
        EXPECT_EQ(ReadFailure(view.Model(), c.text), "Invalid File") << c.name;
        // Fatal, because front() on an empty list below would be undefined.
        ASSERT_EQ(view.Model().GetModelData().Size(), 1u) << c.name;
        EXPECT_EQ(view.Model().GetModelData().Shapes().front().get(), &kept) << c.name;
        EXPECT_TRUE(view.Model().GetModelData().IsComplete()) << c.name;
    }
}

// Both limits are inclusive: a million either way is read, while one less than the lowest fails
// above.
TEST(ModelDataTest, TheLargestCoordinatesAllowedAreRead) {
    TestView view;
    EXPECT_EQ(ReadFailure(view.Model(),
                          "BEGIN InitialState 1\n1 10\n-1000000 -1000000 1000000 1000000\nI\n"
                          "END DATA\n"),
              "");
}

// A node fresh from the factory belongs to no model: it has id 0, no view and no registry, and
// only its layer is set. Names must match exactly, so a different case or a trailing space gives
// null.
TEST(FactoryTest, MakesTheNodeKindsByClassName) {
    Factory factory;
    for (const char* name : {"GenericState", "InitialState", "FinalState"}) {
        std::unique_ptr<Shape> shape = factory.Create(name);
        ASSERT_NE(shape, nullptr) << name;
        EXPECT_EQ(shape->GetClassName(), name);
        EXPECT_EQ(shape->GetId(), 0);
        EXPECT_EQ(shape->GetView(), nullptr);
        EXPECT_EQ(shape->GetRegistry(), nullptr);
        EXPECT_EQ(shape->GetLayer(), Shape::kNodeLayer);
    }
    for (const char* name : {"", "State", "genericstate", "GenericState ", "RectShape"})
        EXPECT_EQ(factory.Create(name), nullptr) << '"' << name << '"';
}

} // namespace
} // namespace pv
