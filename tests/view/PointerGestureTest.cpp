/*
 * Plays pointer gestures on the canvas and checks what they leave behind: node rectangles, the
 * selection, connectors and the pixels shown. What a left drag does depends on the selection
 * before the press: from an unselected node it draws a connector, from a selected one it moves the
 * node. The input takes effect in ui::DispatchPending, so a step meant for the middle of a gesture
 * has to be queued with Then before that call. The first tests place their own tasks; the
 * connector tests start from four fixed nodes and follow a line from press to release.
 */
#include "PointerHarness.h"

#include "model/EndableState.h"
#include "model/FinalState.h"
#include "model/RectTracker.h"
#include "model/StartableState.h"
#include "platform/ui/Desktop.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;

using PointerGestureTest = PointerTest;

TEST_F(PointerGestureTest, TheFirstPressSelectsAndTheSecondDrags) {
    GenericState& task = TaskAt(10, 10);
    PlainClick(Inside(task));
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&task}));
    EXPECT_EQ(task.GetRect(), Rect(10, 10, 23, 25));

    const Point from = Inside(task);
    // Path points are offsets from the press, not from each other, so the node moves by the last
    // one: 60 and 30 pixels are 10 and 5 model units at zoom 6, which takes (10, 10) to (20, 15).
    Drag(from, {from + Point{30, 10}, from + Point{60, 30}});
    EXPECT_EQ(task.GetRect(), Rect(20, 15, 33, 30));
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&task}));
    EXPECT_EQ(ShapeCount(), 1u);
}

TEST_F(PointerGestureTest, AFirstPressThatDragsDrawsAConnectorInsteadOfMovingTheNode) {
    GenericState& task = TaskAt(10, 10);
    const Point from = Inside(task);
    Drag(from, {from + Point{200, 0}});
    EXPECT_EQ(task.GetRect(), Rect(10, 10, 23, 25));
    ASSERT_EQ(Connectors().size(), 1u);
    EXPECT_EQ(Connectors()[0]->GetSource(), static_cast<StartableState*>(&task));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(PointerGestureTest, APressOnEmptyCanvasClearsTheSelection) {
    GenericState& task = TaskAt(10, 10);
    PlainClick(Inside(task));
    ASSERT_EQ(Selected().size(), 1u);
    PlainClick({400, 400});
    EXPECT_TRUE(Selected().empty());
    // An unselected node's tracker holds an empty rectangle; a selected node's holds its client
    // rectangle.
    EXPECT_EQ(task.GetTracker()->rect, Rect());
}

TEST_F(PointerGestureTest, SelectingAndDeselectingRepaintTheWholeFrame) {
    GenericState& task = TaskAt(10, 10);
    // Repainted forces a full redraw, while Shown only reads what the window has already.
    // Comparing the two finds pixels that a change of selection left stale.
    const std::vector<gfx::Color> unselected = Repainted();
    PlainClick(Inside(task));
    const std::vector<gfx::Color> selected = Shown();
    EXPECT_NE(selected, unselected);
    EXPECT_EQ(selected, Repainted());
    PlainClick({400, 400});
    EXPECT_EQ(Shown(), unselected);
    ShiftClick(Inside(task) + Point{0, 1});
    PlainClick(Inside(task));
    ShiftClick(Inside(task));
    EXPECT_EQ(Shown(), unselected);
}

TEST_F(PointerGestureTest, ShiftTakesASelectedShapeOutAndSelectsAnUnselectedOneAlone) {
    GenericState& first = TaskAt(10, 10);
    GenericState& second = TaskAt(40, 10);
    struct Case {
        const char* name;
        std::vector<GenericState*> before;
        GenericState* pressed;
        // In the model's list order, which is how Selected gathers them, whatever the order of
        // selecting.
        std::vector<const Shape*> after;
    };
    const Case cases[] = {
        {"selected alone", {&first}, &first, {}},
        {"selected with another", {&first, &second}, &second, {&first}},
        {"unselected, another selected", {&first}, &second, {&second}},
        {"unselected, none selected", {}, &first, {&first}},
    };
    for (const Case& c : cases) {
        PlainClick({400, 400});
        // The starting selection is built with right clicks, because Shift on an unselected shape
        // selects it alone and would drop the ones before it.
        for (GenericState* node : c.before)
            AddToSelection(Inside(*node));
        ShiftClick(Inside(*c.pressed));
        EXPECT_EQ(Selected(), c.after) << c.name;
        EXPECT_EQ(first.GetRect(), Rect(10, 10, 23, 25)) << c.name;
        EXPECT_EQ(second.GetRect(), Rect(40, 10, 53, 25)) << c.name;
    }
}

TEST_F(PointerGestureTest, AfterAnEscapedGroupDragTheOtherNodeStillDragsFromWhereItIs) {
    GenericState& first = TaskAt(5, 10);
    GenericState& second = TaskAt(40, 40);
    PlainClick(Inside(first));
    AddToSelection(Inside(second));
    // Both nodes are selected, so a press on one drags both, here by 10 units each way until
    // Escape.
    Press(Inside(first));
    backend.MoveTo(Screen(Inside(first) + Point{60, 60}));
    // Queued so that Escape arrives inside the tracker's loop. The button comes up only
    // afterwards, so it is Escape that ends the drag, not the release.
    Then([&] { backend.Key(ui::Vk::Escape); });
    ui::DispatchPending();
    backend.LeftUp();
    ui::DispatchPending();
    ASSERT_EQ(second.GetRect(), Rect(40, 40, 53, 55));
    // The model rectangle alone would not show a tracker left at the dragged place, so the tracker
    // of the node that went along is checked too.
    EXPECT_EQ(second.GetTracker()->rect, view.ModelToClient(second.GetRect()));
    const Point from = Inside(second);
    // Both nodes are still selected and move together by -30 pixels, which is -5 units. The second
    // goes the whole way, from 40 to 35; the first would go from 5 to 0 and gets only 4 units. The
    // edge holds back the one node, not the group.
    Drag(from, {from + Point{-30, 0}});
    EXPECT_EQ(second.GetRect(), Rect(35, 40, 48, 55));
    // The first, moved along, stops at model coordinate 1.
    EXPECT_EQ(first.GetRect(), Rect(1, 10, 14, 25));
}

TEST_F(PointerGestureTest, ARightClickAddsToTheSelection) {
    GenericState& first = TaskAt(10, 10);
    GenericState& second = TaskAt(40, 10);
    GenericState& third = TaskAt(10, 40);
    AddToSelection(Inside(first));
    AddToSelection(Inside(second));
    AddToSelection(Inside(third));
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&first, &second, &third}));
}

TEST_F(PointerGestureTest, ADoubleClickOpensTheTaskPropertiesOnlyOnATask) {
    GenericState& task = TaskAt(10, 10);
    // Escape is queued ahead of the double click, since a modal dialog would otherwise keep
    // DoubleClick from returning.
    Then([this] { backend.Key(ui::Vk::Escape); });
    DoubleClick({400, 400});
    EXPECT_EQ(view.taskDialogs, 0);
    // Lets the double-click time run out, so that the presses on the task do not count together
    // with those on the canvas.
    backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
    Then([this] { backend.Key(ui::Vk::Escape); });
    DoubleClick(Inside(task));
    EXPECT_EQ(view.taskDialogs, 1);
}

TEST_F(PointerGestureTest, TheCursorShowsWhatAPressWouldDo) {
    GenericState& task = TaskAt(10, 10);
    struct Case {
        const char* name;
        Point at;
        bool selectFirst;
        const char* cursor;
    };
    const Case cases[] = {
        {"empty canvas", {400, 400}, false, "arrow"},
        {"unselected node", Inside(task), false, "shape"},
        {"selected node", Inside(task), true, "selected-shape"},
    };
    for (const Case& c : cases) {
        PlainClick(c.selectFirst ? Inside(task) : Point{400, 400});
        // In the first and third cases the click has already left the pointer at c.at; the extra
        // pixel makes this a real move.
        MoveTo(c.at + Point{1, 1});
        EXPECT_EQ(backend.ShownCursor().Name(), c.cursor) << c.name;
    }
}

// Drawing a connector from task A, pressed inside it, to the release
// point: what is made, and what is selected afterwards.
class ConnectGestureTest : public PointerTest {
protected:
    // A at (2, 30), B at (50, 30), a start node S at (2, 5), another start
    // node T at (50, 5).
    GenericState& a = TaskAt(2, 30);
    // The initialisers run in declaration order, so A, B, S and T take places 0 to 3 in the
    // model's list and the first shape a test adds is NthShape(4). Reordering these members
    // changes those places.
    GenericState& b = TaskAt(50, 30);
    InitialState& s = StartAt(2, 5);
    InitialState& t = StartAt(50, 5);
};

TEST_F(ConnectGestureTest, AReleaseOnEmptyCanvasMakesATaskJustAboveIt) {
    Drag(Inside(a), {{150, 120}, {200, 100}});
    ASSERT_EQ(ShapeCount(), 6u);
    auto* made = dynamic_cast<GenericState*>(NthShape(4));
    ASSERT_NE(made, nullptr);
    // The point 24 pixels above the release is (200, 76), in model units 33.3 and 12.7, which
    // round to (33, 13). A task is 13 by 15 units.
    EXPECT_EQ(made->GetRect(), Rect(33, 13, 46, 28));
    ASSERT_EQ(Connectors().size(), 1u);
    Transition& connector = *Connectors()[0];
    EXPECT_EQ(connector.GetSource(), static_cast<StartableState*>(&a));
    EXPECT_EQ(connector.GetTarget(), static_cast<EndableState*>(made));
    EXPECT_EQ(connector.GetSourceKey(), (ConnectionPointKey{2, SideRight}));
    EXPECT_EQ(connector.GetTargetKey(), (ConnectionPointKey{2, SideLeft}));
    // Out of A's right point and into the new task's left point (36, 16),
    // one unit from the left.
    const StoredRoute& route = connector.GetRoute();
    // A covers (2, 30, 15, 45), and its right point lies 3 units in from the right edge and 3
    // below the top: (12, 33). The first segment leaves it by one unit.
    EXPECT_EQ(route.Head().start, Point(12, 33));
    EXPECT_EQ(route.Head().end, Point(13, 33));
    EXPECT_EQ(route.Tail().start, Point(35, 16));
    EXPECT_EQ(route.Tail().end, Point(36, 16));
    EXPECT_TRUE(Route::IsWellFormed(route.Records()));
    EXPECT_TRUE(Selected().empty());
}

TEST_F(ConnectGestureTest, WhereTheReleaseLandsDecidesTheTarget) {
    struct Case {
        const char* name;
        const RectShape* pressed;
        Point release;
        // The target: an existing node, a new task, or nothing made at all.
        const Shape* target;
        bool newTask;
        std::vector<const Shape*> selected;
    };
    // B's client rectangle is (300, 180, 378, 270).
    const Case cases[] = {
        {"the body of a task", &a, {340, 250}, &b, false, {}},
        {"the margin around a task", &a, {382, 230}, nullptr, true, {}},
        {"another start node", &a, Inside(t), nullptr, true, {}},
        {"the task it started from", &a, Inside(a) + Point{10, 10}, nullptr, false, {&a}},
        {"from a start node to a task", &s, Inside(b), &b, false, {}},
        {"the start node it started from", &s, Inside(s) + Point{1, 1}, nullptr, false, {&s}},
    };
    // The margin case releases at x 382, 4 pixels past B's right edge at 378. That and a release
    // on another start node count as empty canvas: a new task is made.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainClick({550, 450});
        // Connectors returns a vector of its own, so deleting shapes from the model does not
        // disturb this loop.
        for (Transition* connector : Connectors())
            Model().DeleteShape(*connector);
        const size_t nodes = ShapeCount();
        Drag(Inside(*c.pressed), {c.release});
        EXPECT_EQ(Selected(), c.selected);
        // The release was still inside the pressed node, so the gesture ends as a click: the node
        // is selected and nothing is added.
        if (!c.target && !c.newTask) {
            EXPECT_EQ(ShapeCount(), nodes);
            continue;
        }
        ASSERT_EQ(Connectors().size(), 1u);
        const Transition& connector = *Connectors()[0];
        // pressed is held as a RectShape, so its StartableState part has to be found before the
        // pointers can be compared.
        EXPECT_EQ(connector.GetSource(), dynamic_cast<const StartableState*>(c.pressed));
        const Shape* target = dynamic_cast<const Shape*>(connector.GetTarget());
        if (c.newTask) {
            // The task and its connector. The task is added first and so stands at place `nodes`.
            EXPECT_EQ(ShapeCount(), nodes + 2);
            EXPECT_EQ(target, NthShape(nodes));
            // A new task made at the client point 24 pixels above the release.
            const auto* task = dynamic_cast<const GenericState*>(target);
            ASSERT_NE(task, nullptr);
            EXPECT_EQ(task->GetRect().TopLeft(), view.ClientToModel(c.release - Point{0, 24}));
            // Done last, after the final use of target, so that the next round starts with the
            // four fixed nodes again.
            Model().DeleteShape(*NthShape(nodes));
        } else {
            EXPECT_EQ(ShapeCount(), nodes + 1);
            EXPECT_EQ(target, c.target);
        }
    }
}

TEST_F(ConnectGestureTest, EscapeLeavesEverythingAsItWas) {
    PlainClick(Inside(b));
    ASSERT_EQ(Selected(), (std::vector<const Shape*>{&b}));
    const std::vector<gfx::Color> before = Shown();
    std::string midway;
    Press(Inside(a));
    backend.MoveTo(Screen({200, 100}));
    Then([&] {
        midway = Running();
        backend.Key(ui::Vk::Escape);
    });
    ui::DispatchPending();
    backend.LeftUp();
    ui::DispatchPending();
    EXPECT_EQ(midway, "a tracker");
    EXPECT_EQ(ShapeCount(), 4u);
    // The press was used up: A was not selected either.
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&b}));
    // Shown and not Repainted, so that remains of the rubber line would still be on the screen to
    // be found.
    EXPECT_EQ(Shown(), before);
}

TEST_F(ConnectGestureTest, OverPortOutlivesEmptyCanvasSoAPressOnAConnectorDrawsARubberLine) {
    Drag(Inside(a), {Inside(b)});
    ASSERT_EQ(Connectors().size(), 1u);
    Transition& connector = *Connectors()[0];
    const Point onLine = OnLine(connector);
    ASSERT_TRUE(connector.HitTest(onLine));
    MoveTo(Inside(a));
    // Hovering over A sets the flag, and crossing empty canvas does not clear it, so it is still
    // set when the pointer reaches the line.
    MoveTo({200, 150});
    MoveTo(onLine);
    EXPECT_TRUE(view.GetOverPort());
    std::string midway;
    Drag(onLine, {onLine + Point{40, 40}}, [&] { midway = Running(); });
    EXPECT_EQ(midway, "a tracker");
    // Four nodes and the connector from before: this rubber line adds neither a task nor a second
    // connector.
    EXPECT_EQ(ShapeCount(), 5u);
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&connector}));
}

TEST_F(ConnectGestureTest, OffAConnectionPointAPressOnAConnectorOnlySelectsIt) {
    Drag(Inside(a), {Inside(b)});
    ASSERT_EQ(Connectors().size(), 1u);
    Transition& connector = *Connectors()[0];
    const Point onLine = OnLine(connector);
    // Over a node that starts no connector, the flag goes.
    FinalState& end = Model().CreateEnd(At(70, 60));
    MoveTo(Inside(end));
    ASSERT_FALSE(view.GetOverPort());
    std::string midway;
    // With an empty path this is a plain click. The lambda runs only when a tracker's loop waits,
    // so midway staying empty shows that no loop was entered.
    Drag(onLine, {}, [&] { midway = Running(); });
    EXPECT_EQ(midway, "");
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&connector}));
}

} // namespace
} // namespace pv::test
