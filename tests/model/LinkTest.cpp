/*
 * Checks how the segments of a route (a head stub, horizontal and vertical middle segments, a tail
 * stub) change one another when one is moved, set, joined or removed. A test builds a Route from
 * records, acts on one segment found by its index or through Head and Tail, and compares the
 * records read back with those expected. The records run from head to tail, each with a start and
 * an end point, so a table row reads as a path. A call can insert or remove segments, so an index
 * holds only for the route as it stands at that moment.
 */
#include "model/Link.h"

#include "RouteFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;

class LinkTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE returns from this helper only, so the calling test goes on and reports
    // its own mismatches too.
    void Build(const Records& records) {
        ASSERT_TRUE(route.Build(records));
        ExpectLinked(route);
    }
    // Compares points as well as order, and an expected route may have gaps between segments where
    // the operation under test does not close them.
    void ExpectRoute(const Records& expected) {
        EXPECT_EQ(route.Records(), expected);
        ExpectLinked(route);
    }

    // Declared before the route, which is constructed with a reference to it: members are made in
    // this order and destroyed in reverse, so the owner outlives the route. Each test gets a new
    // fixture, so a zoom or origin set in one does not reach the next.
    FakeRouteOwner owner;
    Route route{owner};
};

// --- A connector drawn from one task node to another ---------------------------------------

// Source connection point (x, y) on the right side, target (tx, ty) on the left side.
struct DrawnConnector {
    int x, y, tx, ty;
};

// In the third row the target's height, 23, is where the tail stub starts at first (20 + 3), so
// the vertical segment needs no stretching when the tail is moved there. The last row goes far up
// over a short way across, with its source at zero.
const DrawnConnector kDrawnConnectors[] = {
    {10, 20, 30, 26}, // target lower
    {10, 20, 30, 11}, // target higher
    {10, 20, 13, 23}, // target just below the tail's first position
    {0, 0, 3, -40},
};

// The vertical record runs to the tail's end, not to its start: for 10,20 it goes from y = 17 to
// 24 while the tail starts at 23. Building joins the two, so the route reads back with the
// vertical ending at 23.
Records DrawnConnectorStart(const DrawnConnector& c) {
    // As the connector describes a route it has just drawn around the source point.
    Point s(c.x, c.y - 4), t(c.x, c.y + 4);
    return {Head(s.x, s.y, s.x, s.y + 1), V(s.x, s.y + 1, t.x, t.y), Tail(t.x, t.y - 1, t.x, t.y)};
}

TEST_F(LinkTest, DrawnConnectorFollowsSourceThenTarget) {
    for (const DrawnConnector& c : kDrawnConnectors) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " -> " << c.tx << "," << c.ty);
        int x = c.x, y = c.y, tx = c.tx, ty = c.ty;

        Build(DrawnConnectorStart(c));
        ExpectRoute({Head(x, y - 4, x, y - 3), V(x, y - 3, x, y + 3), Tail(x, y + 3, x, y + 4)});

        // The vertical segment must stay on the head's end, so it shifts to x + 1, and a
        // horizontal one is inserted to lead back to the tail, which has not moved. For 10,20 that
        // is 11,23 to 10,23.
        route.Head()->MoveEnds({x, y}, {x + 1, y});
        ExpectRoute({Head(x, y, x + 1, y), V(x + 1, y, x + 1, y + 3), H(x + 1, y + 3, x, y + 3),
                     Tail(x, y + 3, x, y + 4)});

        // The horizontal segment before the tail takes the target's height and the vertical one
        // stretches to meet it. For the target 30,26 they become 11,26 to 29,26 and 11,20 to
        // 11,26.
        route.Tail()->MoveEnds({tx - 1, ty}, {tx, ty});
        ExpectRoute({Head(x, y, x + 1, y), V(x + 1, y, x + 1, ty), H(x + 1, ty, tx - 1, ty),
                     Tail(tx - 1, ty, tx, ty)});
    }
}

// With both ends at y = 20 the vertical segment would run from 11,20 to 11,20, and a middle
// segment without length is taken out.
TEST_F(LinkTest, DrawnConnectorAtSameHeightLosesItsVerticalSegment) {
    int x = 10, y = 20, tx = 30;
    Build(DrawnConnectorStart({x, y, tx, y}));
    route.Head()->MoveEnds({x, y}, {x + 1, y});
    route.Tail()->MoveEnds({tx - 1, y}, {tx, y});
    ExpectRoute({Head(x, y, x + 1, y), H(x + 1, y, tx - 1, y), Tail(tx - 1, y, tx, y)});
}

// The vertical segment starts at the head's end, and the head does not give way, so a horizontal
// segment is inserted between them: from 11,20 to 18,20 for a drag to x = 18. For x = 4 it runs
// leftward, back past the head.
TEST_F(LinkTest, DraggingTheVerticalSegmentBridgesFromTheHead) {
    const int x = 10, y = 20, tx = 30, ty = 26;
    struct Row {
        int m;
        Records expected;
    };
    const Row rows[] = {
        {18,
         {Head(x, y, x + 1, y), H(x + 1, y, 18, y), V(18, y, 18, ty), H(18, ty, tx - 1, ty),
          Tail(tx - 1, ty, tx, ty)}},
        {4,
         {Head(x, y, x + 1, y), H(x + 1, y, 4, y), V(4, y, 4, ty), H(4, ty, tx - 1, ty),
          Tail(tx - 1, ty, tx, ty)}},
        // The horizontal segment shrinks to a point; the tail that follows is no vertical
        // segment, so nothing merges.
        {tx - 1,
         {Head(x, y, x + 1, y), H(x + 1, y, tx - 1, y), V(tx - 1, y, tx - 1, ty),
          Tail(tx - 1, ty, tx, ty)}},
        // Dragging to the line it lies on changes nothing.
        {x + 1,
         {Head(x, y, x + 1, y), V(x + 1, y, x + 1, ty), H(x + 1, ty, tx - 1, ty),
          Tail(tx - 1, ty, tx, ty)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m);
        Build({Head(x, y, x + 1, y), V(x + 1, y, x + 1, ty), H(x + 1, ty, tx - 1, ty),
               Tail(tx - 1, ty, tx, ty)});
        Link* vertical = LinkAt(route, 1);
        ASSERT_EQ(vertical->Kind(), LinkKind::VLink);
        // A vertical segment takes only the x of the point, so the 999 must leave no trace in the
        // result.
        vertical->MoveTo({row.m, 999});
        ExpectRoute(row.expected);
    }
}

// --- Sliding middle segments ---------------------------------------------------------------

// Moves are given as the index of the segment to move (counted from the head in the route as
// it is at that moment) and the point to move it to. Every case also runs mirrored across the
// diagonal, which turns horizontal segments into vertical ones.
struct Move {
    std::size_t index;
    Point to;
};

struct SlideCase {
    const char* name;
    Records start;
    std::vector<Move> moves;
    Records expected;
};

// In the cases that undo a bridge, the second move's index depends on where the bridge went: one
// after the head pushes the horizontal segment from 1 to 2, one before the tail leaves it at 2. In
// the case with merging on both sides, sliding 3,4 to 6,4 up to y = 0 shrinks the verticals at x =
// 3 and x = 6 to points. They go, and the pieces 1 to 3, 3 to 6 and 6 to 9 become one segment from
// 1,0 to 9,0.
const SlideCase kSlideCases[] = {
    {"onto its own line changes nothing",
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)},
     {{1, {3, 0}}},
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)}},
    {"next to the head inserts a bridge",
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)},
     {{1, {3, 3}}},
     {Head(0, 0, 1, 0), V(1, 0, 1, 3), H(1, 3, 5, 3), V(5, 3, 5, 4), Tail(5, 4, 5, 5)}},
    {"back onto the head's line removes the bridge",
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)},
     {{1, {3, 3}}, {2, {3, 0}}},
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)}},
    {"next to the tail inserts a bridge",
     {Head(0, 0, 0, 1), V(0, 1, 0, 5), H(0, 5, 4, 5), Tail(4, 5, 5, 5)},
     {{2, {2, 8}}},
     {Head(0, 0, 0, 1), V(0, 1, 0, 8), H(0, 8, 4, 8), V(4, 8, 4, 5), Tail(4, 5, 5, 5)}},
    {"back onto the tail's line removes the bridge",
     {Head(0, 0, 0, 1), V(0, 1, 0, 5), H(0, 5, 4, 5), Tail(4, 5, 5, 5)},
     {{2, {2, 8}}, {2, {2, 5}}},
     {Head(0, 0, 0, 1), V(0, 1, 0, 5), H(0, 5, 4, 5), Tail(4, 5, 5, 5)}},
    {"a neighbour shrunk to a point goes; a stub beyond it does not merge",
     {Head(0, 0, 1, 0), V(1, 0, 1, 4), H(1, 4, 5, 4), V(5, 4, 5, 9), Tail(5, 9, 5, 10)},
     {{2, {3, 0}}},
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 9), Tail(5, 9, 5, 10)}},
    {"a collinear segment before the removed neighbour is merged",
     {Head(0, 0, 1, 0), H(1, 0, 3, 0), V(3, 0, 3, 4), H(3, 4, 6, 4), V(6, 4, 6, 9),
      Tail(6, 9, 6, 10)},
     {{3, {4, 0}}},
     {Head(0, 0, 1, 0), H(1, 0, 6, 0), V(6, 0, 6, 9), Tail(6, 9, 6, 10)}},
    {"a collinear segment after the removed neighbour is merged",
     {Head(0, 0, 1, 0), V(1, 0, 1, 4), H(1, 4, 5, 4), V(5, 4, 5, 8), H(5, 8, 9, 8), V(9, 8, 9, 12),
      Tail(9, 12, 10, 12)},
     {{2, {3, 8}}},
     {Head(0, 0, 1, 0), V(1, 0, 1, 8), H(1, 8, 9, 8), V(9, 8, 9, 12), Tail(9, 12, 10, 12)}},
    {"collinear segments on both sides are merged in one move",
     {Head(0, 0, 1, 0), H(1, 0, 3, 0), V(3, 0, 3, 4), H(3, 4, 6, 4), V(6, 4, 6, 0), H(6, 0, 9, 0),
      V(9, 0, 9, 5), Tail(9, 5, 10, 5)},
     {{3, {4, 0}}},
     {Head(0, 0, 1, 0), H(1, 0, 9, 0), V(9, 0, 9, 5), Tail(9, 5, 10, 5)}},
    {"stubs do not slide",
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)},
     {{0, {7, 7}}, {3, {7, 7}}},
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 4), Tail(5, 4, 5, 5)}},
};

TEST_F(LinkTest, MoveToSlidesAndReshapesNeighbours) {
    for (const SlideCase& c : kSlideCases) {
        for (bool mirrored : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (mirrored ? " (mirrored)" : ""));
            // Built anew for the plain and the mirrored run, since the moves before have reshaped
            // the route.
            Build(mirrored ? Transposed(c.start) : c.start);
            for (const Move& move : c.moves) {
                // Looked up again for each move, because the move before may have inserted or
                // removed segments.
                Link* link = LinkAt(route, move.index);
                ASSERT_NE(link, nullptr);
                // The target's coordinates are swapped just as the route is; otherwise the
                // mirrored segment would be slid by the coordinate it ignores.
                link->MoveTo(mirrored ? Point(move.to.y, move.to.x) : move.to);
                // Checked after each move, so a chain broken by the first move is not hidden by
                // the second one.
                ExpectLinked(route);
            }
            ExpectRoute(mirrored ? Transposed(c.expected) : c.expected);
        }
    }
}

// --- Moving the stubs ----------------------------------------------------------------------

struct StubCase {
    const char* name;
    Records start;
    LinkKind stub;
    Point from, to;
    Records expected;
};

// A bare route has no middle segment to stretch, so the gap is filled from the head's side: first
// across at the head's height, then up or down. A tail moved to 5,7 leaves 1,0 to 5,7 open, which
// gives 1,0 to 5,0 and 5,0 to 5,7; a part without length is left out. Where there are middle
// segments, the stub's neighbour shifts sideways with it and the next one stretches: a tail moved
// to 7,9 takes the vertical from x = 4 to 7, and the horizontal then ends at 7.
const StubCase kStubCases[] = {
    {"tail of a bare route: horizontal, then vertical",
     {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)},
     LinkKind::TailLink,
     {5, 7},
     {6, 7},
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), V(5, 0, 5, 7), Tail(5, 7, 6, 7)}},
    {"tail of a bare route straight below: no horizontal",
     {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)},
     LinkKind::TailLink,
     {1, 7},
     {1, 8},
     {Head(0, 0, 1, 0), V(1, 0, 1, 7), Tail(1, 7, 1, 8)}},
    {"tail of a bare route level with the head: no vertical",
     {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)},
     LinkKind::TailLink,
     {5, 0},
     {6, 0},
     {Head(0, 0, 1, 0), H(1, 0, 5, 0), Tail(5, 0, 6, 0)}},
    {"tail of a bare route still joined: no bridge",
     {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)},
     LinkKind::TailLink,
     {1, 0},
     {1, 1},
     {Head(0, 0, 1, 0), Tail(1, 0, 1, 1)}},
    {"head of a bare route: horizontal at the head's height, then vertical",
     {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)},
     LinkKind::HeadLink,
     {-5, -3},
     {-4, -3},
     {Head(-5, -3, -4, -3), H(-4, -3, 1, -3), V(1, -3, 1, 0), Tail(1, 0, 2, 0)}},
    {"head of a bare route straight above the tail: no horizontal",
     {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)},
     LinkKind::HeadLink,
     {0, 5},
     {1, 5},
     {Head(0, 5, 1, 5), V(1, 5, 1, 0), Tail(1, 0, 2, 0)}},
    {"head before a horizontal segment",
     {Head(0, 0, 0, 1), H(0, 1, 4, 1), V(4, 1, 4, 5), Tail(4, 5, 4, 6)},
     LinkKind::HeadLink,
     {2, 3},
     {2, 4},
     {Head(2, 3, 2, 4), H(2, 4, 4, 4), V(4, 4, 4, 5), Tail(4, 5, 4, 6)}},
    {"head before a vertical segment",
     {Head(0, 0, 1, 0), V(1, 0, 1, 4), H(1, 4, 6, 4), Tail(6, 4, 7, 4)},
     LinkKind::HeadLink,
     {3, -2},
     {4, -2},
     {Head(3, -2, 4, -2), V(4, -2, 4, 4), H(4, 4, 6, 4), Tail(6, 4, 7, 4)}},
    {"tail after a vertical segment",
     {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), Tail(4, 5, 4, 6)},
     LinkKind::TailLink,
     {7, 9},
     {7, 10},
     {Head(0, 0, 1, 0), H(1, 0, 7, 0), V(7, 0, 7, 9), Tail(7, 9, 7, 10)}},
    {"tail after a vertical segment that shrinks away",
     {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), Tail(4, 5, 4, 6)},
     LinkKind::TailLink,
     {7, 0},
     {8, 0},
     {Head(0, 0, 1, 0), H(1, 0, 7, 0), Tail(7, 0, 8, 0)}},
};

TEST_F(LinkTest, MoveEndsMakesTheChainFollow) {
    for (const StubCase& c : kStubCases) {
        SCOPED_TRACE(c.name);
        Build(c.start);
        if (c.stub == LinkKind::HeadLink)
            route.Head()->MoveEnds(c.from, c.to);
        else
            route.Tail()->MoveEnds(c.from, c.to);
        ExpectRoute(c.expected);
    }
}

// --- Setting ends and removal --------------------------------------------------------------

TEST_F(LinkTest, EqualEndsRemoveMiddleSegmentsAndLeaveStubs) {
    const Records start = {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), H(4, 5, 8, 5),
                           Tail(8, 5, 9, 5)};
    struct Row {
        std::size_t index;
        LinkFate fate;
        Records expected;
    };
    // A removed segment's neighbours are joined directly and keep their points.
    const Row rows[] = {
        {1, LinkFate::Removed, {start[0], start[2], start[3], start[4]}},
        {2, LinkFate::Removed, {start[0], start[1], start[3], start[4]}},
        {0, LinkFate::Kept, start},
        {4, LinkFate::Kept, start},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        Build(start);
        EXPECT_EQ(LinkAt(route, row.index)->SetEnds({2, 2}, {2, 2}), row.fate);
        ExpectRoute(row.expected);

        // The first call may have taken the segment out, so the route is built again before the
        // second way is tried.
        Build(start);
        EXPECT_EQ(LinkAt(route, row.index)->RemoveFromChain(), row.fate);
        ExpectRoute(row.expected);
    }
}

// Unlike MoveEnds, SetEnds does not pull the chain along: the head now ends at 7,8 while the next
// segment still starts at 1,0.
TEST_F(LinkTest, SetEndsOfAHeadMovesOnlyTheHead) {
    Build({Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), Tail(4, 5, 4, 6)});
    EXPECT_EQ(route.Head()->SetEnds({7, 7}, {7, 8}), LinkFate::Kept);
    ExpectRoute({Head(7, 7, 7, 8), H(1, 0, 4, 0), V(4, 0, 4, 5), Tail(4, 5, 4, 6)});
}

TEST_F(LinkTest, JoinNeighbourStretchesOrRemovesAMiddleSegment) {
    Build({Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), H(4, 5, 8, 5), Tail(8, 5, 9, 5)});
    // These pointers are kept through the changes below, as the indexes would shift after a
    // removal; `vertical` is not used again once it has been removed.
    Link* first = LinkAt(route, 1);
    Link* vertical = LinkAt(route, 2);
    // The horizontal neighbour is given a new start; the vertical one stretches back to it.
    EXPECT_EQ(LinkAt(route, 3)->SetEnds({4, 9}, {8, 9}), LinkFate::Kept);
    // The vertical segment's end moves from 4,5 to the neighbour's new start at 4,9. Only the
    // segment that joins changes, so the tail still starts at 8,5.
    EXPECT_EQ(vertical->JoinNeighbour(*LinkAt(route, 3)), LinkFate::Kept);
    ExpectRoute({Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 9), H(4, 9, 8, 9), Tail(8, 5, 9, 5)});
    // Shrunk to a point at its start, it takes itself out.
    EXPECT_EQ(first->SetEnds({1, 0}, {4, 9}), LinkFate::Kept);
    EXPECT_EQ(vertical->JoinNeighbour(*first), LinkFate::Removed);
    ExpectRoute({Head(0, 0, 1, 0), H(1, 0, 4, 9), H(4, 9, 8, 9), Tail(8, 5, 9, 5)});
}

// --- Offset --------------------------------------------------------------------------------

TEST_F(LinkTest, OffsetOfTheHeadMovesTheRouteOthersMoveAlone) {
    const Records start = {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), Tail(4, 5, 4, 6)};
    struct Row {
        std::size_t index;
        Records expected;
    };
    const Row rows[] = {
        {0, {Head(3, -2, 4, -2), H(4, -2, 7, -2), V(7, -2, 7, 3), Tail(7, 3, 7, 4)}},
        {1, {Head(0, 0, 1, 0), H(4, -2, 7, -2), V(4, 0, 4, 5), Tail(4, 5, 4, 6)}},
        {2, {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(7, -2, 7, 3), Tail(4, 5, 4, 6)}},
        {3, {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 0, 4, 5), Tail(7, 3, 7, 4)}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        Build(start);
        LinkAt(route, row.index)->Offset(3, -2);
        ExpectRoute(row.expected);
    }
}

// --- Drag positions and handles ------------------------------------------------------------

TEST_F(LinkTest, GetDragPositions) {
    Build({Head(2, 2, 3, 2), H(3, 2, 9, 2), V(9, 2, 9, 8), Tail(9, 8, 9, 9)});
    struct Row {
        std::size_t index;
        Point to;
        Point start, end;
    };
    const Row rows[] = {
        {0, {10, 10}, {10, 10}, {9, 10}}, // head: starts at the point, end at start - end
        {1, {4, 6}, {3, 6}, {9, 6}},      // horizontal: both x kept, the point's y
        {2, {-1, 5}, {-1, 2}, {-1, 8}},   // vertical: both y kept, the point's x
        {3, {0, 0}, {0, 1}, {0, 0}},      // tail: ends at the point, start at end - start
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        LinkEnds ends = LinkAt(route, row.index)->GetDragPositions(row.to);
        EXPECT_EQ(ends.start, row.start);
        EXPECT_EQ(ends.end, row.end);
    }
    // Asking for drag positions only computes them; the route stays as it was built.
    ExpectRoute({Head(2, 2, 3, 2), H(3, 2, 9, 2), V(9, 2, 9, 8), Tail(9, 8, 9, 9)});
}

// A handle reaches from two pixels before the centre to three after it, the far edges excluded:
// 1,1 is pixel 6,6 and gives 4,4,9,9. A middle is halved as whole numbers, so y from 5 to -8 gives
// -3 / 2 = -1; rounding down to -2 would put the handle six pixels higher.
TEST_F(LinkTest, HandleRectangles) {
    // Zoom 6, no scroll: a handle is the 5-pixel square centred on its model point's pixel.
    Build({Head(1, 1, 2, 1), H(2, 1, 4, 1), V(4, 1, 4, 2), H(4, 2, 5, 2), V(5, 2, 5, 5),
           H(5, 5, -4, 5), V(-4, 5, -4, -8), Tail(-4, -8, -4, -9)});
    struct Row {
        std::size_t index;
        Rect handle;
    };
    const Row rows[] = {
        {0, {4, 4, 9, 9}},         // head: at its start (1, 1)
        {1, {16, 4, 21, 9}},       // two units long: at the middle (3, 1)
        {2, {}},                   // one unit long: no handle
        {3, {}},                   // one unit long: no handle
        {4, {28, 16, 33, 21}},     // middle (5, 3), truncated
        {5, {-2, 28, 3, 33}},      // middle (0, 5) of a leftward segment
        {6, {-26, -8, -21, -3}},   // middle (-4, -1): truncated toward zero
        {7, {-26, -56, -21, -51}}, // tail: at its end (-4, -9)
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(LinkAt(route, row.index)->GetHandleRect(), row.handle);
    }
    // The owner's zoom and scroll origin place the handle.
    owner.zoom = 10;
    owner.origin = {1, 1};
    EXPECT_EQ(LinkAt(route, 1)->GetHandleRect(), Rect(18, -2, 23, 3));
}

// Left and top edges belong to the handle, right and bottom ones do not: x = 20 hits and x = 21
// misses. Segment 2 is one unit long and has an empty handle, so neither 0,0 nor the pixel at its
// middle, 24,9, may hit.
TEST_F(LinkTest, HitHandleIsHalfOpen) {
    Build({Head(1, 1, 2, 1), H(2, 1, 4, 1), V(4, 1, 4, 2), Tail(4, 2, 4, 3)});
    struct Row {
        std::size_t index;
        Point client;
        bool hit;
    };
    // The handle of segment 1 is (16, 4, 21, 9).
    const Row rows[] = {
        {1, {16, 4}, true},  {1, {20, 8}, true},  {1, {18, 6}, true},  {1, {21, 8}, false},
        {1, {20, 9}, false}, {1, {15, 6}, false}, {1, {18, 3}, false}, {0, {6, 6}, true},
        {2, {0, 0}, false},  {2, {24, 9}, false}, {3, {24, 18}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.index << " " << row.client);
        EXPECT_EQ(LinkAt(route, row.index)->HitHandle(row.client), row.hit);
    }
}

} // namespace
} // namespace pv::test
