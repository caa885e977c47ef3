// Copy, cut and paste as a host sends them to the canvas, on shapes a
// person selected (a click on empty canvas, then a right click on each
// shape, whose menu is closed with Escape).

#include "DiagramRecords.h"
#include "PersonHarness.h"
#include "catalogue/ConnectorType.h"
#include "model/ClipboardChannel.h"
#include "model/Transition.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogResult.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pv::test {
namespace {

constexpr const char* kClipboardError =
    "The clipboard could not be used. Try again, or copy the objects again.";

// Tasks 201 and 202 side by side, joined by connector 203.
const std::string kTwoTasks =
    Task(201, "SEND_DOC") + Task(202, "MANUAL", 40) + Connector(203, 201, 202, "TASK_FAILED");
// Task 201 covers model 10 to 23 across and 10 to 25 down. At zoom 6 that is client 60 to 138 by
// 60 to 150, so (90, 120) lies well inside it. Task 202 starts at model 40, client 240, and is hit
// at (270, 120) in the same way.
constexpr gfx::Point kTask201{90, 120};
constexpr gfx::Point kTask202{270, 120};

class ClipboardCommandTest : public PersonHarness {
protected:
    // The clipboard is reached through static functions and not through the fixture, so it is
    // emptied here to keep a block copied by one test from being pasted by the next.
    void SetUp() override {
        PersonHarness::SetUp();
        ui::Clipboard::Open(nullptr);
        ui::Clipboard::Empty();
        ui::Clipboard::Close();
    }
    // Takes back the failure that a test may have switched on. If it stayed on, the Open in the
    // next test's SetUp would fail too.
    void TearDown() override {
        ui::Clipboard::SetFailure(ui::ClipboardOperation::Open, ui::Clipboard::Failing::No);
    }

    // The id must be in the model, because the looked-up pointer is dereferenced without a check.
    Shape& Find(int32_t id) { return *Model().Lookup(id); }
    // Reads the handle from the connector's present route, so call it after Load. An id that
    // belongs to a node makes the reference cast throw std::bad_cast.
    gfx::Point ConnectorPoint(int32_t id) {
        return dynamic_cast<Transition&>(Find(id)).GetMiddleHandleRect().Center();
    }
    // Clears the selection, then adds the shapes at the points in order.
    void Select(std::initializer_list<gfx::Point> points) {
        Click({500, 400});
        for (gfx::Point p : points) {
            // The Escape is queued before the right click, since the menu that the click opens
            // waits for input and has to find the key there.
            Then([this] { backend.Key(ui::Vk::Escape); });
            RightClick(p);
        }
    }
    // What the clipboard holds in our format; none without such a block.
    static std::optional<std::string> Block() {
        ui::Clipboard::Open(nullptr);
        auto bytes =
            ui::Clipboard::GetData(ui::Clipboard::RegisterFormat(ClipboardChannel::kFormatName));
        ui::Clipboard::Close();
        if (!bytes)
            return std::nullopt;
        // Built from the two iterators so that zero bytes inside or at the end of the block are
        // kept; reading it as a C string would stop at the first one.
        return std::string(bytes->begin(), bytes->end());
    }
    static void PutText(const std::string& text) {
        ui::Clipboard::Open(nullptr);
        // Emptying first removes a block in our format, so that afterwards Block() gives none and
        // a paste finds nothing but the text.
        ui::Clipboard::Empty();
        ui::Clipboard::SetData(ui::Clipboard::RegisterFormat("TEXT"), {text.begin(), text.end()});
        ui::Clipboard::Close();
    }
    // The shapes after the first `skip` of the model, in model order.
    std::vector<Shape*> ShapesAfter(size_t skip) {
        // Pasted shapes come at the end of the model's list, so after kTwoTasks, which has three
        // shapes, ShapesAfter(3) is what was pasted. A skip as large as the model gives an empty
        // list.
        std::vector<Shape*> shapes;
        for (const auto& shape : Model().GetModelData().Shapes()) {
            if (skip > 0)
                --skip;
            else
                shapes.push_back(shape.get());
        }
        return shapes;
    }
    // Keeps the order in which the shapes were selected, which lets a test compare it directly
    // with the pasted shapes. A member that is no Shape would appear as a null pointer.
    std::vector<Shape*> Selected() {
        std::vector<Shape*> shapes;
        for (Collectable* member : Model().GetSelection().Snapshot())
            shapes.push_back(dynamic_cast<Shape*>(member));
        return shapes;
    }
    static gfx::Point TopLeftOf(const std::vector<Shape*>& shapes) {
        // Starts beyond any coordinate used here, so the first shape replaces it. Left and top are
        // reduced separately: shapes at (10, 30) and (40, 5) give (10, 5), a corner that neither
        // of them has. An empty list returns the start value.
        gfx::Point corner{1 << 30, 1 << 30};
        for (const Shape* shape : shapes) {
            corner.x = std::min(corner.x, shape->GetBoundingRect().left);
            corner.y = std::min(corner.y, shape->GetBoundingRect().top);
        }
        return corner;
    }
};

TEST_F(ClipboardCommandTest, CopyWritesTheSelectedRecordsInSelectionOrderWithAZeroByte) {
    Load(kTwoTasks);
    // Task 202 is picked first, against the order of the model, so that the text shows which of
    // the two orders the copy follows. Connector 203 is not selected and must not be written.
    Select({kTask202, kTask201});
    Command(LayoutMgr::ID_EDIT_COPY);
    // The zero byte is appended as a string of its own, because a "\0" at the end of the literal
    // would be lost when the literal is turned into a std::string.
    EXPECT_EQ(Block(), "BEGIN GenericState 202\n202 10\n40 10 53 25\nTask 202\nMANUAL\n"
                       "BEGIN GenericState 201\n201 10\n10 10 23 25\nTask 201\nSEND_DOC\n" +
                           std::string(1, '\0'));
    EXPECT_EQ(Model().GetModelData().Size(), 3u);
    ExpectAllAnswered();
}

TEST_F(ClipboardCommandTest, CopyWithNothingSelectedLeavesTheClipboardAlone) {
    Load(kTwoTasks);
    PutText("words");
    Click({500, 400});
    Command(LayoutMgr::ID_EDIT_COPY);
    Command(LayoutMgr::ID_EDIT_CUT);
    // None is stricter than empty here: a copy that wrote a block with no records in it would give
    // an empty string and fail.
    EXPECT_EQ(Block(), std::nullopt);
    EXPECT_EQ(Model().GetModelData().Size(), 3u);
    ExpectAllAnswered();
}

// Two connected nodes copied with or without their connector, pasted.
TEST_F(ClipboardCommandTest, PastedNodesKeepOnlyTheConnectionsCopiedWithThem) {
    for (bool withConnector : {false, true}) {
        SCOPED_TRACE(withConnector ? "with the connector" : "without the connector");
        // Starts each round with the same three shapes, so that ShapesAfter(3) still means the
        // pasted ones in the second round.
        Model().GetModelData().DeleteAll();
        Load(kTwoTasks);
        if (withConnector)
            Select({kTask201, ConnectorPoint(203), kTask202});
        else
            Select({kTask201, kTask202});
        Command(LayoutMgr::ID_EDIT_COPY);
        Command(LayoutMgr::ID_EDIT_PASTE);

        // The paste keeps the selection order. With the connector the list is task, connector,
        // task; without it, task, task. Hence front() and back() are the two nodes in both rounds,
        // and index 1 is the connector when there is one.
        const std::vector<Shape*> pasted = ShapesAfter(3);
        ASSERT_EQ(pasted.size(), withConnector ? 3u : 2u);
        EXPECT_EQ(Selected(), pasted);
        auto* first = dynamic_cast<GenericState*>(pasted.front());
        auto* second = dynamic_cast<GenericState*>(pasted.back());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->GetName(), "Task 201");
        EXPECT_EQ(second->GetTaskType(), "MANUAL");
        // The loaded diagram uses ids up to 203, so a larger id shows that the copy did not take
        // over the id of its original.
        for (const Shape* shape : pasted)
            EXPECT_GT(shape->GetId(), 203);
        if (withConnector) {
            auto* connector = dynamic_cast<Transition*>(pasted[1]);
            ASSERT_NE(connector, nullptr);
            EXPECT_EQ(connector->GetSource(), first);
            EXPECT_EQ(connector->GetTarget(), second);
            EXPECT_EQ(connector->GetConnectorType()->key, "TASK_FAILED");
            // Comparing the whole list also shows that the pasted node has no second connector,
            // such as one shared with the original.
            EXPECT_EQ(first->GetOutgoing(), std::vector<Transition*>{connector});
        } else {
            EXPECT_TRUE(first->GetOutgoing().empty());
            EXPECT_TRUE(second->GetIncoming().empty());
        }
        // The originals keep their one connector.
        EXPECT_EQ(dynamic_cast<GenericState&>(Find(201)).GetOutgoing().size(), 1u);
        ExpectAllAnswered();
    }
}

TEST_F(ClipboardCommandTest, AConnectorPastedAloneHasBothEndsLoose) {
    Load(kTwoTasks);
    // Both of the connector's nodes are still in the model when it is pasted. The copy must not
    // attach itself to them, so its ends are null and their ids are 0, the value for a loose end.
    Select({ConnectorPoint(203)});
    Command(LayoutMgr::ID_EDIT_COPY);
    Command(LayoutMgr::ID_EDIT_PASTE);

    const std::vector<Shape*> pasted = ShapesAfter(3);
    ASSERT_EQ(pasted.size(), 1u);
    auto* connector = dynamic_cast<Transition*>(pasted[0]);
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetSource(), nullptr);
    EXPECT_EQ(connector->GetTarget(), nullptr);
    EXPECT_EQ(connector->GetSourceId(), 0);
    EXPECT_EQ(connector->GetTargetId(), 0);
    EXPECT_EQ(dynamic_cast<GenericState&>(Find(201)).GetOutgoing().size(), 1u);
    ExpectAllAnswered();
}

// Pastes of one block cascade: each lands 2 units right and 2 down of the
// one before, until the view scrolls or another block is pasted; then the
// next paste starts again at the visible area's corner.
TEST_F(ClipboardCommandTest, RepeatedPastesOfOneBlockNeverLieOnEachOther) {
    Load(kTwoTasks);
    Select({kTask201});
    Command(LayoutMgr::ID_EDIT_COPY);
    // Point (1, 1) moved by the scroll position is where a new cascade starts. It has to be worked
    // out again after the scroll below.
    const gfx::Point corner = view.AddScrollOffset(gfx::Point{1, 1});
    std::vector<gfx::Point> landed;
    // The block holds a single task, so each paste adds one shape and skipping all but the last
    // leaves the shape just pasted.
    auto paste = [&] {
        Command(LayoutMgr::ID_EDIT_PASTE);
        landed.push_back(TopLeftOf(ShapesAfter(Model().GetModelData().Size() - 1)));
    };
    paste();
    paste();
    paste();
    view.Send(ui::Msg::VScroll, ui::ScrollCode::LineDown);
    const gfx::Point scrolled = view.AddScrollOffset(gfx::Point{1, 1});
    paste();
    paste();
    // The view has moved by one line, which is one zoom step or 6 pixels, so the point of task 202
    // still falls on its picture.
    Select({kTask202});
    Command(LayoutMgr::ID_EDIT_COPY);
    paste();
    const gfx::Point two{2, 2};
    // With a corner of (1, 1) the first three land at (1, 1), (3, 3) and (5, 5). The scroll starts
    // the cascade again, and so does the new block, although the view has not moved since.
    EXPECT_EQ(landed, (std::vector<gfx::Point>{corner, corner + two, corner + two + two, scrolled,
                                               scrolled + two, scrolled}));
    ExpectAllAnswered();
}

// The second paste of the block lands 2 units right and 2 down of the
// first, so that it does not hide it.
TEST_F(ClipboardCommandTest, TwoPastesGiveIndependentCopiesTheSecondBesideTheFirst) {
    Load(kTwoTasks);
    Select({kTask201, ConnectorPoint(203), kTask202});
    Command(LayoutMgr::ID_EDIT_COPY);
    // Scrolled down by three lines: the visible area starts 3 zoom steps
    // further down the canvas.
    for (int i = 0; i < 3; ++i)
        view.Send(ui::Msg::VScroll, ui::ScrollCode::LineDown);
    const gfx::Point corner = view.AddScrollOffset(gfx::Point{1, 1});
    // Makes sure that the scrolling had an effect; otherwise the test would pass without trying a
    // corner other than the unscrolled one.
    ASSERT_GT(corner.y, 1);
    Command(LayoutMgr::ID_EDIT_PASTE);
    Command(LayoutMgr::ID_EDIT_PASTE);

    const std::vector<Shape*> all = ShapesAfter(3);
    ASSERT_EQ(all.size(), 6u);
    const std::vector<Shape*> firstPaste(all.begin(), all.begin() + 3);
    const std::vector<Shape*> secondPaste(all.begin() + 3, all.end());
    EXPECT_EQ(Selected(), secondPaste);
    EXPECT_EQ(TopLeftOf(firstPaste), corner);
    EXPECT_EQ(TopLeftOf(secondPaste), corner + gfx::Point(2, 2));
    // Both pastes list task, connector, task, so equal indexes are copies of the same original.
    // The connector is compared as well, which shows that its route moved along with the nodes.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(firstPaste[i]->GetId(), secondPaste[i]->GetId());
        EXPECT_EQ(firstPaste[i]->GetBoundingRect().Offset(2, 2), secondPaste[i]->GetBoundingRect());
    }
    auto* secondConnector = dynamic_cast<Transition*>(secondPaste[1]);
    ASSERT_NE(secondConnector, nullptr);
    // The second connector must join the nodes of its own paste, although the first paste and the
    // originals offer nodes of the same kind.
    EXPECT_EQ(secondConnector->GetSource(), secondPaste[0]);
    EXPECT_EQ(secondConnector->GetTarget(), secondPaste[2]);
    ExpectAllAnswered();
}

TEST_F(ClipboardCommandTest, CutAsksNothingAndPasteBringsTheShapesBackWithNewIds) {
    Load(kTwoTasks);
    Select({kTask201, ConnectorPoint(203), kTask202});
    Command(LayoutMgr::ID_EDIT_CUT);
    EXPECT_TRUE(Model().GetModelData().IsEmpty());
    // A cut goes through without a question box, unlike the delete command.
    EXPECT_TRUE(boxes.empty());

    Command(LayoutMgr::ID_EDIT_PASTE);
    const std::vector<Shape*> pasted = ShapesAfter(0);
    ASSERT_EQ(pasted.size(), 3u);
    std::vector<int32_t> ids;
    for (const Shape* shape : pasted)
        ids.push_back(shape->GetId());
    // Ids are not used again after the cut has emptied the model: 201 to 203 were taken, so the
    // three shapes come back as 204 to 206, in selection order.
    EXPECT_EQ(ids, (std::vector<int32_t>{204, 205, 206}));
    EXPECT_EQ(dynamic_cast<Transition*>(pasted[1])->GetSource(), pasted[0]);
    ExpectAllAnswered();
}

TEST_F(ClipboardCommandTest, ACutThatCannotReachTheClipboardKeepsTheShapes) {
    Load(kTwoTasks);
    Select({kTask201});
    // Set after the selection is made and just before the cut, so that the cut's own attempt to
    // open the clipboard fails.
    ui::Clipboard::SetFailure(ui::ClipboardOperation::Open, ui::Clipboard::Failing::Yes);
    // The answer must be queued before the command, because the message box is closed from within
    // it.
    Answer(ui::IDOK);
    Command(LayoutMgr::ID_EDIT_CUT);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kClipboardError);
    // The shapes may go only once they are on the clipboard. Deleting them first would lose them
    // here.
    EXPECT_EQ(Model().GetModelData().Size(), 3u);
    ExpectAllAnswered();
}

TEST_F(ClipboardCommandTest, PasteWithoutOurFormatSaysTheClipboardHoldsNoShapes) {
    Load(kTwoTasks);
    // The text looks like the start of a shape record but is stored under another format. The
    // paste goes by the format and not by what the text looks like.
    PutText("BEGIN GenericState 5\n");
    Answer(ui::IDOK);
    Command(LayoutMgr::ID_EDIT_PASTE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The clipboard holds no Pathvane shapes.");
    EXPECT_EQ(boxes[0].buttons, std::vector<std::string>{"OK"});
    // The command shows the wait cursor until it is done.
    EXPECT_EQ(boxes[0].cursor, ui::Cursor::Wait());
    EXPECT_NE(ui::GetCursor(), ui::Cursor::Wait());
    EXPECT_EQ(Model().GetModelData().Size(), 3u);
    ExpectAllAnswered();
}

TEST_F(ClipboardCommandTest, ReadOnlyIgnoresCopyCutAndPaste) {
    Load(kTwoTasks);
    Select({kTask201});
    Command(LayoutMgr::ID_EDIT_COPY);
    const std::optional<std::string> copied = Block();
    ASSERT_TRUE(copied.has_value());
    // Another task is selected than the one copied, so that a copy or cut that got through would
    // change the block and be noticed.
    Select({kTask202});
    view.SetReadOnly(1);
    Command(LayoutMgr::ID_EDIT_COPY);
    Command(LayoutMgr::ID_EDIT_CUT);
    Command(LayoutMgr::ID_EDIT_PASTE);
    EXPECT_EQ(Block(), copied);
    EXPECT_EQ(Model().GetModelData().Size(), 3u);
    ExpectAllAnswered();
}

TEST_F(ClipboardCommandTest, ABlockFromAnotherControlPastesWithNewIds) {
    CountingView other;
    ASSERT_TRUE(other.Create(&host, {600, 0, 700, 600}, ui::StyleFromBits(0x50340000), 4567));
    // Gives the second control ids of its own, 101 and 102, so that its next free id differs from
    // that of the fixture's canvas.
    Load(Task(101, "RECV") + Task(102, "RECV", 40), &other.GetModelMgr());
    Load(kTwoTasks);
    Select({kTask201, ConnectorPoint(203), kTask202});
    Command(LayoutMgr::ID_EDIT_COPY);
    // The paste goes straight to the other control's window, while the copy was made on the
    // fixture's canvas; the two share nothing but the clipboard.
    ui::SendMessage(other.GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(LayoutMgr::ID_EDIT_PASTE));
    ui::DispatchPending();

    std::vector<int32_t> ids;
    for (const auto& shape : other.GetModelMgr().GetModelData().Shapes())
        ids.push_back(shape->GetId());
    // The pasted shapes take the next ids of the receiving model, 103 to 105, in the order they
    // were selected: task, connector, task. So 104 is the connector, and it must join 103 to 105.
    EXPECT_EQ(ids, (std::vector<int32_t>{101, 102, 103, 104, 105}));
    auto* connector = dynamic_cast<Transition*>(other.GetModelMgr().Lookup(104));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetSource(), other.GetModelMgr().Lookup(103));
    EXPECT_EQ(connector->GetTarget(), other.GetModelMgr().Lookup(105));
    EXPECT_EQ(Model().GetModelData().Size(), 3u);
    ExpectAllAnswered();
}

} // namespace
} // namespace pv::test
