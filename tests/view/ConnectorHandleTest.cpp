/*
 * Drags the handles of a connector with a simulated pointer and checks its route, its attachments,
 * the cursor and the pixels shown. The fixture draws a connector between two tasks and selects it,
 * and the tests then press on handle points worked out from its present route. Checks that need
 * the state in the middle of a drag run in a callback or a queued step, while the drag's own loop
 * is waiting. A second fixture adds nodes to the selection and moves them together with the
 * connector. The last test reads unusual routes from text instead of drawing them. After a
 * connector is deleted, the stored pointer must be fetched again before it is used.
 */
#include "PointerHarness.h"

#include "model/ConnectionPointMark.h"
#include "model/DiagramStream.h"
#include "model/EndableState.h"
#include "model/RectTracker.h"
#include "model/StartableState.h"
#include "persist/DiagramDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;

// Whole-number division drops a half pixel, which does not matter for hitting a handle.
Point Centre(const Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A connector drawn from task A at (5, 10) to task B at (40, 40), selected.
// Its route: the head from (15, 13), a vertical segment down to y = 43, a
// horizontal one to x = 42, the tail into B's left point (43, 43).
class ConnectorHandleTest : public PointerTest {
protected:
    // The connector is drawn the way a person does it, by dragging from one task to the other, and
    // then clicked, since its handles respond only while it is selected. A failed ASSERT here
    // keeps the test body from running with a null connector or another route.
    void SetUp() override {
        PointerTest::SetUp();
        Drag(Inside(a), {Inside(b)});
        ASSERT_EQ(Connectors().size(), 1u);
        connector = Connectors()[0];
        PlainClick(OnLine(*connector));
        ASSERT_EQ(Selected(), (std::vector<const Shape*>{connector}));
        ASSERT_EQ(Kinds(), (std::vector<LinkKind>{LinkKind::HeadLink, LinkKind::VLink,
                                                  LinkKind::HLink, LinkKind::TailLink}));
    }

    std::vector<LinkKind> Kinds() const {
        std::vector<LinkKind> kinds;
        for (const RouteRecord& r : connector->GetRoute().Records())
            kinds.push_back(r.kind);
        return kinds;
    }
    // Index 0 is the head, 1 the vertical segment, 2 the horizontal one and 3 the tail, for the
    // route checked in SetUp. The index is not checked, and the reference points into the route,
    // so copy what you need before a drag changes it.
    const RouteRecord& Segment(size_t n) const { return connector->GetRoute().Segments()[n]; }
    Point HandleOf(size_t n) const { return Centre(connector->HandleRect(Segment(n))); }

    // The two tasks are made while the fixture is constructed, after its base class and before
    // SetUp, so SetUp can already drag between them.
    GenericState& a = TaskAt(5, 10);
    GenericState& b = TaskAt(40, 40);
    // Points at a shape the model owns. Tests that delete and redraw the connector must set it
    // again from Connectors().
    Transition* connector = nullptr;
};

TEST_F(ConnectorHandleTest, OnlyTheHandlesAfterTheHeadStartADrag) {
    struct Case {
        const char* name;
        Point press;
        const char* running;
    };
    // The points are worked out once, from the first connector. They stay right for later cases
    // because each case ends by drawing the same connector again between the same tasks.
    const Case cases[] = {
        {"head handle", HandleOf(0), ""},
        {"the line off the handles", OnLine(*connector), ""},
        {"vertical segment's handle", HandleOf(1), "a tracker"},
        {"horizontal segment's handle", HandleOf(2), "a tracker"},
        {"tail handle", HandleOf(3), "a tracker"},
    };
    for (const Case& c : cases) {
        const std::vector<RouteRecord> before = connector->GetRoute().Records();
        std::string running;
        // The callback runs while the button is still held and notes what gesture is under way. It
        // stays empty when the press started none, and then the route must be untouched.
        Drag(c.press, {c.press + Point{13, 0}, c.press + Point{13, 13}},
             [&] { running = Running(); });
        EXPECT_EQ(running, c.running) << c.name;
        if (running.empty()) {
            EXPECT_EQ(connector->GetRoute().Records(), before) << c.name;
        }
        EXPECT_EQ(Selected(), (std::vector<const Shape*>{connector})) << c.name;
        // Put it back the way it was for the next case.
        Model().DeleteShape(*connector);
        Drag(Inside(a), {Inside(b)});
        connector = Connectors()[0];
        PlainClick(OnLine(*connector));
    }
}

TEST_F(ConnectorHandleTest, ASegmentMovesInWholeModelUnitsAndNotAtAllBackOnItsLine) {
    struct Case {
        const char* name;
        size_t segment;
        Point by;
        // Where the segment lies afterwards (x of the vertical one, y of
        // the horizontal one).
        int32_t line;
    };
    // One model unit is 6 pixels, and the distance is rounded to whole units. The vertical segment
    // starts at x = 16: 17 pixels are about 2.8 units, so it goes to 19, and -10 pixels are about
    // -1.7, so it goes to 14. The horizontal one starts at y = 43: 20 pixels are about 3.3 units,
    // giving 46. One or two pixels round to nothing. Movement along the segment's own direction is
    // ignored.
    const Case cases[] = {
        {"vertical, 17 pixels right", 1, {17, 5}, 19},
        {"vertical, 10 pixels left", 1, {-10, -40}, 14},
        {"vertical, back on its line", 1, {1, 30}, 16},
        {"horizontal, 20 pixels down", 2, {-8, 20}, 46},
        {"horizontal, back on its line", 2, {40, -2}, 43},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().DeleteShape(*connector);
        Drag(Inside(a), {Inside(b)});
        connector = Connectors()[0];
        PlainClick(OnLine(*connector));
        const std::vector<RouteRecord> before = connector->GetRoute().Records();
        // Copied before the drag, because afterwards the segment may have another index or be
        // gone.
        const LinkKind kind = Segment(c.segment).kind;
        const Point from = HandleOf(c.segment);
        Drag(from, {from + Point{c.by.x / 2, c.by.y / 2}, from + c.by});
        // The segment now lies on the line; the rules bridge it to its
        // neighbours.
        bool found = false;
        for (const RouteRecord& segment : connector->GetRoute().Segments()) {
            // One segment of the same kind on the expected line is enough, as the bridging may add
            // others of that kind. A vertical segment is placed by its x, a horizontal one by its
            // y.
            if (segment.kind == kind)
                found |= (kind == LinkKind::VLink ? segment.start.x : segment.start.y) == c.line;
        }
        EXPECT_TRUE(found);
        // 16 and 43 are the lines the segments started on. Coming back to them must leave every
        // record as it was, without bridges of zero length.
        if (c.line == (kind == LinkKind::VLink ? 16 : 43)) {
            EXPECT_EQ(connector->GetRoute().Records(), before);
        }
        EXPECT_TRUE(Route::IsWellFormed(connector->GetRoute().Records()));
        EXPECT_EQ(connector->GetSource(), static_cast<StartableState*>(&a));
        EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(&b));
    }
}

TEST_F(ConnectorHandleTest, TheTailSnapsToATasksLeftPointAndAttachesThere) {
    GenericState& c = TaskAt(70, 10); // left point (73, 13)
    const Point expected = connector->ToClient({73, 13});
    Rect square;
    gfx::Color outline = gfx::kWhite;
    // The pointer goes to a place inside the task away from its left point, so the snap and not
    // the aim has to find the point. The square and a pixel of it are read during the drag,
    // because the square is gone after the release.
    Drag(HandleOf(3), {Inside(c) + Point{10, 20}}, [&] {
        square = connector->GetHighlightRect();
        // Three pixels to the right of the corner is on the square's upper edge.
        outline = ShownAt(square.TopLeft() + Point{3, 0});
    });
    EXPECT_EQ(square, ConnectionPointMark::Square(expected));
    // The square's outline shows red on the white canvas.
    EXPECT_EQ(outline, gfx::Rgb(255, 0, 0));
    EXPECT_EQ(connector->GetHighlightRect(), Rect());
    EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(&c));
    EXPECT_EQ(connector->GetTargetKey(), (ConnectionPointKey{2, SideLeft}));
    // The tail keeps its length of one unit and ends on the point, so it runs from (72, 13) to
    // (73, 13).
    EXPECT_EQ(connector->GetRoute().Tail().end, Point(73, 13));
    EXPECT_EQ(connector->GetRoute().Tail().start, Point(72, 13));
    // Moving the end must update both nodes: the old target drops the connector from its incoming
    // list and the new one gains it once.
    EXPECT_TRUE(b.GetIncoming().empty());
    ASSERT_EQ(c.GetIncoming().size(), 1u);
    // What is on the screen equals a fresh repaint, so neither the red square nor the old route
    // has left pixels behind.
    EXPECT_EQ(Shown(), Repainted());
}

TEST_F(ConnectorHandleTest, TheTailStaysAttachedWhenReleasedWhereNoConnectorCanEnd) {
    InitialState& start = StartAt(70, 60);
    struct Case {
        const char* name;
        Point release;
    };
    const Case cases[] = {
        {"the start node", Inside(start)},
        {"empty canvas", {450, 100}},
    };
    for (const Case& c : cases) {
        const std::vector<RouteRecord> before = connector->GetRoute().Records();
        // Starts as a rectangle that is not empty, so the check below passes only if the callback
        // ran and found no highlight.
        Rect square{1, 1, 2, 2};
        // The tail has left its point by the time of the release, so keeping the old target and
        // route is a real return and not a drag that never began.
        Drag(HandleOf(3), {c.release + Point{5, 5}, c.release},
             [&] { square = connector->GetHighlightRect(); });
        EXPECT_EQ(square, Rect()) << c.name;
        EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(&b)) << c.name;
        EXPECT_EQ(connector->GetRoute().Records(), before) << c.name;
    }
}

TEST_F(ConnectorHandleTest, EscapeDuringATailDragChangesNothingAndErasesTheSquare) {
    const std::vector<RouteRecord> before = connector->GetRoute().Records();
    const std::vector<gfx::Color> shown = Repainted();
    Press(HandleOf(3));
    // The pointer is over a task when Escape comes, so that there is a highlight to erase.
    backend.MoveTo(Screen(Inside(a)));
    Then([&] { backend.Key(ui::Vk::Escape); });
    ui::DispatchPending();
    // Escape ends the drag but the button is still down. Releasing it afterwards must not attach
    // anything.
    backend.LeftUp();
    ui::DispatchPending();
    EXPECT_EQ(connector->GetRoute().Records(), before);
    EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(&b));
    EXPECT_EQ(connector->GetHighlightRect(), Rect());
    EXPECT_EQ(Shown(), shown);
}

// A host's cut, dispatched by the drag's loop, deletes the connector whose
// tail is being dragged; the drag goes on to its end harmlessly.
TEST_F(ConnectorHandleTest, AConnectorDeletedDuringItsOwnDragIsLeftAlone) {
    Press(HandleOf(3));
    backend.MoveTo(Screen({300, 300}));
    // Posted and not sent, so that the message waits in the queue until the drag's own loop takes
    // it out.
    Then([&] {
        ui::PostMessage(view.GetHandle(), ui::Msg::Command,
                        ui::MakeCommandParam(LayoutMgr::ID_EDIT_CUT));
    });
    std::string running;
    // Runs after the posted cut has been handled. The drag is still under way although its
    // connector is gone, and it is led over both tasks before the release to give it places to
    // attach to. From here on the stored connector pointer must not be used.
    Then([&] {
        running = Running();
        EXPECT_TRUE(Connectors().empty());
        backend.MoveTo(Screen(Inside(a)));
        backend.MoveTo(Screen(Inside(b)));
        backend.LeftUp();
    });
    ui::DispatchPending();
    EXPECT_EQ(running, "a tracker");
    EXPECT_TRUE(Connectors().empty());
    EXPECT_TRUE(b.GetIncoming().empty());
    EXPECT_EQ(Shown(), Repainted());
}

TEST_F(ConnectorHandleTest, TheCursorNamesTheHandleUnderThePointer) {
    struct Case {
        const char* name;
        Point at;
        const char* selected;
        const char* unselected;
    };
    // Two cursors are expected for each point, one with the connector selected and one without.
    // The head handle shows the plain shape cursor even when selected, in keeping with the first
    // test, where it starts no drag.
    const Case cases[] = {
        {"head handle", HandleOf(0), "shape", "shape"},
        {"vertical segment's handle", HandleOf(1), "size-we", "shape"},
        {"horizontal segment's handle", HandleOf(2), "size-ns", "shape"},
        {"tail handle", HandleOf(3), "end-handle", "shape"},
        {"the line off the handles", OnLine(*connector), "shape", "shape"},
    };
    for (const Case& c : cases) {
        PlainClick(OnLine(*connector));
        // Comes from one pixel beside the point, so that the last step is a real move even if the
        // pointer was already there, as after the click on the line.
        MoveTo(c.at + Point{1, 0});
        MoveTo(c.at);
        EXPECT_EQ(backend.ShownCursor().Name(), c.selected) << c.name;
        // A click on empty canvas clears the selection, which takes the handles away.
        PlainClick({550, 450});
        MoveTo(c.at + Point{1, 0});
        MoveTo(c.at);
        EXPECT_EQ(backend.ShownCursor().Name(), c.unselected) << c.name;
    }
}

// Moving a selection that holds a node and connectors: the node's tracker,
// the other nodes' drag rectangles and the connectors' outlines follow the
// pointer together, and all of them are gone afterwards.
class SelectionDragTest : public ConnectorHandleTest {
protected:
    // Selects the connector and then, by their menus, the nodes.
    void SelectWith(std::initializer_list<GenericState*> nodes) {
        // The plain click replaces the selection by the connector, and the nodes are then added to
        // it. With an empty list the connector stays selected alone.
        PlainClick(OnLine(*connector));
        for (GenericState* node : nodes)
            AddToSelection(Inside(*node));
    }
};

TEST_F(SelectionDragTest, AConnectorMovedWithOnlyOneOfItsNodesComesLooseAndTurnsRed) {
    SelectWith({&a});
    const Point from = Inside(a);
    bool outlineShown = false;
    Drag(from, {from + Point{30, 10}, from + Point{60, 0}},
         [&] { outlineShown = connector->GetDragImage().IsShown(); });
    EXPECT_TRUE(outlineShown);
    EXPECT_FALSE(connector->GetDragImage().IsShown());
    // 60 pixels are 10 model units, so the left edge goes from 5 to 15. The 10 pixels down in the
    // first move do not count, as the last position has none.
    EXPECT_EQ(a.GetRect(), Rect(15, 10, 28, 25));
    EXPECT_EQ(connector->GetSource(), static_cast<StartableState*>(&a));
    // Task b was not selected and stays where it is, so the moved end can no longer lie on its
    // point and is let go. The source moved together with its node and stays attached.
    EXPECT_EQ(connector->GetTarget(), nullptr);
    // Red is looked for anywhere in a fresh repaint, which tells that the loose connector is drawn
    // in it.
    const std::vector<gfx::Color> shown = Repainted();
    EXPECT_NE(std::find(shown.begin(), shown.end(), gfx::Rgb(255, 0, 0)), shown.end());
}

TEST_F(SelectionDragTest, EverythingShownDuringTheDragIsErasedWhetherOrNotItMoves) {
    struct Case {
        const char* name;
        bool escape;
        Rect aAfter;
        Rect bAfter;
    };
    // The pointer goes 60 pixels right and 30 down, which is 10 and 5 units. So a goes from (5,
    // 10) to (15, 15) and b from (40, 40) to (50, 45); after Escape both are back at the start.
    const Case cases[] = {
        {"released", false, {15, 15, 28, 30}, {50, 45, 63, 60}},
        {"escaped", true, {5, 10, 18, 25}, {40, 40, 53, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the nodes moved. The selection is cleared and both are put back,
        // so that the second case starts from the same picture.
        PlainClick({550, 450});
        a.MoveRectTo({5, 10, 18, 25});
        b.MoveRectTo({40, 40, 53, 55});
        SelectWith({&a, &b});
        const std::vector<gfx::Color> before = Repainted();
        const Point from = Inside(a);
        std::vector<gfx::Color> midway;
        Point outlineAt;
        Press(from);
        backend.MoveTo(Screen(from + Point{30, 10}));
        backend.MoveTo(Screen(from + Point{60, 30}));
        // Runs once the moves have been handled and before the gesture ends, so it sees the screen
        // with the tracker and outlines on it.
        Then([&] {
            midway = Shown();
            outlineAt = connector->GetDragImage().GetOffset();
            if (c.escape)
                backend.Key(ui::Vk::Escape);
            else
                backend.LeftUp();
        });
        ui::DispatchPending();
        // The button is still held after Escape, so it is released here before the next case
        // presses it again.
        if (c.escape) {
            backend.LeftUp();
            ui::DispatchPending();
        }
        // Shows that something was drawn during the drag; without this, the check that all is
        // erased could pass on a drag that showed nothing.
        EXPECT_NE(midway, before);
        // The outline went with the nodes, 10 and 5 model units.
        EXPECT_EQ(outlineAt, Point(60, 30));
        EXPECT_EQ(a.GetRect(), c.aAfter);
        EXPECT_EQ(b.GetRect(), c.bAfter);
        EXPECT_FALSE(connector->GetDragImage().IsShown());
        EXPECT_EQ(Shown(), Repainted());
        EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(&b));
    }
}

TEST_F(SelectionDragTest, ANodeDraggedPastTheCornerStopsAtModelPointOne) {
    SelectWith({});
    // Replaces the selection, which was the connector, by task b, so that b moves alone.
    PlainClick(Inside(b));
    const Point from = Inside(b);
    Drag(from, {from + Point{-100, -100}, {2, 2}});
    // The pointer's way would take the node to negative coordinates. It is held at (1, 1) and
    // keeps its size of 13 by 15, which gives the far corner (14, 16).
    EXPECT_EQ(b.GetRect(), Rect(1, 1, 14, 16));
}

// Routes that a loop cut or a stored text leaves unusual: a segment
// dragged back over its neighbour, and one dragged off the line of a
// collinear neighbour. The segments stay horizontal or vertical and of
// non-zero length.
TEST_F(PointerTest, UnusualRoutesKeepTheirSegmentsWholeWhenASegmentIsDragged) {
    // Each stored line is the segment's kind and its two points, with 2 for the head, 1 for
    // horizontal, 0 for vertical and 3 for the tail. In the first row the line at y = 52 is
    // dropped onto y = 35, where the ways out and back cancel, so just the vertical from (54, 35)
    // to (54, 42) is left. In the second, moving a segment from y = 10 to 14 needs a new vertical
    // at x = 20 to join it to its neighbour.
    const struct {
        const char* name;
        const char* segments;
        Point press;
        Point release;
        std::vector<RouteRecord> after;
    } rows[] = {
        {"a lower horizontal dragged onto the upper one, which ran back over it",
         "2 53 35 54 35 \n1 54 35 69 35 \n0 69 35 69 52 \n1 69 52 54 52 \n0 54 52 54 42 \n"
         "3 54 42 54 41 \n",
         At(61, 52),
         At(61, 35),
         {{LinkKind::HeadLink, {53, 35}, {54, 35}},
          {LinkKind::VLink, {54, 35}, {54, 42}},
          {LinkKind::TailLink, {54, 42}, {54, 41}}}},
        {"a horizontal dragged off the line of the horizontal before it",
         "2 10 10 11 10 \n1 11 10 20 10 \n1 20 10 30 10 \n0 30 10 30 20 \n3 30 20 30 21 \n",
         At(25, 10),
         At(25, 14),
         {{LinkKind::HeadLink, {10, 10}, {11, 10}},
          {LinkKind::HLink, {11, 10}, {20, 10}},
          {LinkKind::VLink, {20, 10}, {20, 14}},
          {LinkKind::HLink, {20, 14}, {30, 14}},
          {LinkKind::VLink, {30, 14}, {30, 20}},
          {LinkKind::TailLink, {30, 20}, {30, 21}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Model().GetModelData().DeleteAll();
        // The route is given as text because drawing would not yield such shapes. Both node ids
        // are 0, so no node takes part in how the route is mended.
        std::istringstream in(std::string("4004 1 1\n6\nBEGIN DATA\nBEGIN Transition 101\n101 40\n"
                                          "1 1 1 9\n0 0\n1 1 1 1\n") +
                              row.segments + "NONE\nEND DATA\n");
        DiagramStream stream(in);
        int16_t zoom = 6;
        ReadDocument(stream, Model(), zoom);
        ui::DispatchPending();
        ASSERT_EQ(Connectors().size(), 1u);
        const Transition& connector = *Connectors()[0];
        // Selects the connector first; a segment's handle can be dragged only when the connector
        // is already selected.
        PlainClick(row.press);
        ASSERT_EQ(Selected(), (std::vector<const Shape*>{&connector}));

        // Goes through the point halfway down and keeps x, as only the height of a horizontal
        // segment can change.
        Drag(row.press, {Point{row.press.x, (row.press.y + row.release.y) / 2}, row.release});
        EXPECT_EQ(connector.GetRoute().Records(), row.after);
        EXPECT_TRUE(Route::IsWellFormed(connector.GetRoute().Records()));
    }
}

} // namespace
} // namespace pv::test
