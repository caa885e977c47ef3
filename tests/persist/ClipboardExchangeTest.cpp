// Reading clipboard blocks: what a paste makes of the blocks that may be on
// the clipboard under our format, whoever wrote them.

#include "support/TestView.h"

#include "model/GenericState.h"
#include "model/Transition.h"
#include "persist/ClipboardExchange.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv {
namespace {

using test::TestView;

constexpr const char* kCannotPaste =
    "The data from clipboard cannot be pasted. May be that dependant objects are not copied.";

// Builds one task record. The id stands in it twice, on the BEGIN line and again before the layer
// number 10, and the rectangle is 13 wide and 15 high from the given left edge: Node(6, "B", 40)
// yields "40 10 53 25".
std::string Node(int32_t id, const std::string& name, int32_t left = 10) {
    const std::string n = std::to_string(id);
    return "BEGIN GenericState " + n + "\n" + n + " 10\n" + std::to_string(left) + " 10 " +
           std::to_string(left + 13) + " 25\n" + name + "\nSEND_DOC\n";
}

// Built by count because the literal "\0" taken as a C string has no characters; appending this
// string really adds one zero byte.
const std::string kZero(1, '\0');

class ClipboardExchangeTest : public ::testing::Test {
protected:
    ClipboardExchangeTest() {
        // A person who reads every message box and presses its first button.
        backend.SetInputSource([this] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            if (!box)
                return false;
            boxes.push_back(box->Text());
            backend.Click(box->Buttons().front().screenRect.Center());
            return true;
        });
    }

    // The bytes go in by iterator range, so zero bytes inside the block are kept and none is added
    // at the end; the cases with and without a closing zero depend on that. Emptying first drops
    // what the previous case left.
    static void PutBlock(const std::string& bytes) {
        ui::Clipboard::Open(nullptr);
        ui::Clipboard::Empty();
        ui::Clipboard::SetData(ui::Clipboard::RegisterFormat("SMART_STATE_FORMAT"),
                               {bytes.begin(), bytes.end()});
        ui::Clipboard::Close();
    }
    // A shape that is no GenericState appears under its class name instead of being left out, so a
    // connector that should not have been pasted shows up in the comparison.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& shape : view.Model().GetModelData().Shapes()) {
            const auto* node = dynamic_cast<const GenericState*>(shape.get());
            names.push_back(node ? node->GetName() : std::string(shape->GetClassName()));
        }
        return names;
    }

    ui::headless::HeadlessBackend backend;
    TestView view{{640, 480}};
    std::vector<std::string> boxes;
};

// Reading stops at the first record that cannot be read and keeps those before it, without a
// message box, since something was pasted. The record after an unknown class is therefore lost: A
// is pasted, Ellipse stops the reading, and C is not reached. The cut connector stops it too,
// because its route has a segment of kind 2 but no closing one of kind 3.
TEST_F(ClipboardExchangeTest, ReadsTheRecordsReadCompletelyAndAlwaysStops) {
    const struct {
        const char* name;
        std::string block;
        std::vector<std::string> pasted;
    } cases[] = {
        {"two records", Node(5, "A") + Node(6, "B", 40) + kZero, {"A", "B"}},
        {"lines before a record are passed over", "hello there\n" + Node(5, "A") + kZero, {"A"}},
        {"a number that cannot be read",
         Node(5, "A") + "BEGIN GenericState 6\n6 10\n40 ten 53 25\nB\nSEND_DOC\n" + kZero,
         {"A"}},
        {"an id that cannot be read",
         Node(5, "A") + "BEGIN GenericState 6\nsix 10\n40 10 53 25\nB\nSEND_DOC\n" + kZero,
         {"A"}},
        {"no zero byte at the end", Node(5, "A") + Node(6, "B", 40), {"A", "B"}},
        {"what follows the zero byte", Node(5, "A") + kZero + Node(6, "B", 40) + kZero, {"A"}},
        {"a class the factory does not know",
         Node(5, "A") + "BEGIN Ellipse 6\n6 10\n" + Node(7, "C", 70) + kZero,
         {"A"}},
        {"a record cut short", Node(5, "A") + "BEGIN GenericState 6\n6 10\n40 10" + kZero, {"A"}},
        {"a connector record cut short",
         Node(5, "A") + "BEGIN Transition 6\n6 40\n0 0 0 0\n5 0\n2 2 4 2\n2 1 1 2 1 \n" + kZero,
         {"A"}},
        {"an id met before", Node(5, "A") + Node(5, "B", 40) + kZero, {"A"}},
        {"a layer that is never drawn",
         Node(5, "A") + "BEGIN GenericState 6\n6 7\n40 10 53 25\nB\nSEND_DOC\n" + kZero,
         {"A"}},
        {"a line too long to pass over",
         Node(5, "A") + "BEGIN GenericState 6" + std::string(300, ' ') + "\n" + Node(7, "C", 70),
         {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so shapes and boxes of the case before must go first.
        view.Model().GetModelData().DeleteAll();
        boxes.clear();
        PutBlock(c.block);
        Paste(view.Model());
        EXPECT_EQ(Names(), c.pasted);
        EXPECT_TRUE(boxes.empty());
        EXPECT_TRUE(view.Model().GetPasteList().empty());
    }
    EXPECT_TRUE(backend.Errors().empty());
}

// Here no record is pasted at all. A block of no bytes passes silently, while one that has bytes
// but yields no record brings up one box. The valid node B behind the unknown class does not help,
// as reading has stopped by then.
TEST_F(ClipboardExchangeTest, ABlockWithNothingReadableSaysSo) {
    const struct {
        const char* name;
        std::string block;
        std::vector<std::string> boxes;
    } cases[] = {
        {"an empty block", "", {}},
        {"a zero byte only", kZero, {kCannotPaste}},
        {"text without records", "just words\n" + kZero, {kCannotPaste}},
        {"an unknown class first",
         "BEGIN Ellipse 5\n5 10\n" + Node(6, "B") + kZero,
         {kCannotPaste}},
        {"a first record cut short", "BEGIN GenericState 5\n5 10\n" + kZero, {kCannotPaste}},
    };
    // This one shape must still be the only one after each case, which shows that a failed paste
    // neither adds to the model nor clears it.
    view.Model().CreateTask({0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        PutBlock(c.block);
        Paste(view.Model());
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(view.Model().GetModelData().Size(), 1u);
        EXPECT_TRUE(view.Model().GetPasteList().empty());
    }
}

TEST_F(ClipboardExchangeTest, IdsAreAlwaysReplacedAndEndsFollowTheMap) {
    view.Model().CreateTask({0, 0}); // 101
    // Connector 9 joins nodes 5 and 6 of the block; connector 10 names node
    // 101, which the block does not hold although the model does.
    PutBlock(Node(5, "A") + Node(6, "B", 40) +
             "BEGIN Transition 9\n9 40\n0 0 0 0\n5 6\n2 2 4 2\n3 60 30 60 31 \nTASK_COMPLETED\n"
             "BEGIN Transition 10\n10 40\n0 0 0 0\n101 6\n2 2 4 2\n3 60 30 60 31 \nNONE\n" +
             kZero);
    Paste(view.Model());

    std::vector<int32_t> ids;
    for (const auto& shape : view.Model().GetModelData().Shapes())
        ids.push_back(shape->GetId());
    // New ids continue from 101 in block order: 5 becomes 102, 6 becomes 103, and connectors 9 and
    // 10 become 104 and 105.
    EXPECT_EQ(ids, (std::vector<int32_t>{101, 102, 103, 104, 105}));
    const auto& joined = dynamic_cast<const Transition&>(*view.Model().Lookup(104));
    EXPECT_EQ(joined.GetSource(), view.Model().Lookup(102));
    EXPECT_EQ(joined.GetTarget(), view.Model().Lookup(103));
    const auto& halfLoose = dynamic_cast<const Transition&>(*view.Model().Lookup(105));
    // End 101 is looked up among the ids of the block, not in the model, so it stays loose instead
    // of joining the task that already has this id.
    EXPECT_EQ(halfLoose.GetSource(), nullptr);
    EXPECT_EQ(halfLoose.GetTarget(), view.Model().Lookup(103));
    // The pasted shapes, and only they, are selected; their top-left is one
    // zoom step inside the visible area.
    EXPECT_EQ(view.Model().GetSelection().Size(), 4u);
    EXPECT_FALSE(view.Model().Lookup(101)->IsSelected());
    EXPECT_EQ(view.Model().Lookup(102)->GetBoundingRect().TopLeft(), gfx::Point(1, 1));
    EXPECT_TRUE(boxes.empty());
}

} // namespace
} // namespace pv
