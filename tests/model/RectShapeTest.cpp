/*
 * Checks how a rectangular node is hit, moved, resized, dragged and framed, using nodes made
 * through the model and a harness that simulates the mouse on a real view. The expected numbers
 * rest on zoom 6, where one model unit is six client pixels, unless a case sets its own zoom and
 * scroll. Geometry tests call the node directly with tables of cases; the drag, cursor and frame
 * tests go through clicks. A node has to be selected by a first click before a second press can
 * drag it, so those tests click first. Drawing is judged by comparing captured pixels with those
 * of a full repaint.
 */
#include "ModelHarness.h"

#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/RectTracker.h"
#include "platform/ui/InputCodes.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using test::ModelHarness;

class RectShapeTest : public ::testing::Test {
protected:
    // Zoom 6 without scrolling: model point (x, y) is client (6x, 6y).
    static gfx::Point At(int32_t x, int32_t y) { return {6 * x, 6 * y}; }
    // The middle of the node's image, in client pixels.
    gfx::Point Inside(const RectShape& node) const {
        // The offset is in client pixels and is small enough for a 4 by 4 unit start node as well,
        // which is 24 pixels wide at zoom 6.
        return harness.view.ModelToClient(node.GetRect()).TopLeft() + gfx::Point{20, 20};
    }
    std::vector<gfx::Color> Screen() {
        return harness.backend.CaptureWindow(harness.view).Pixels();
    }
    // The canvas as a full repaint draws it now.
    std::vector<gfx::Color> Repainted() {
        // Invalidating just marks the window; the pending paint has to be dispatched before the
        // capture, or the old pixels would be read.
        harness.view.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
        return Screen();
    }

    ModelHarness harness;
    // These references are bound to parts of the harness, so harness has to stay declared before
    // them.
    ModelMgr& model = harness.model;
    CollectableList& selection = model.GetSelection();
};

TEST_F(RectShapeTest, HitTestModelTakesTwoUnitsAroundTheRectangleHalfOpen) {
    GenericState& task = model.CreateTask(At(10, 20)); // (10, 20, 23, 35)
    struct Case {
        gfx::Point p;
        bool hit;
    };
    // The hit area runs from 8 up to but not including 25 in x, and from 18 up to but not
    // including 37 in y: two units added on each side of (10, 20, 23, 35).
    const Case cases[] = {
        {{8, 18}, true},   {{7, 20}, false},  {{10, 17}, false}, {{24, 36}, true},
        {{25, 30}, false}, {{15, 37}, false}, {{16, 25}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(task.HitTestModel(c.p), c.hit) << c.p;
}

TEST_F(RectShapeTest, HitTestUsesTheClientRectangleHalfOpen) {
    GenericState& task = model.CreateTask(At(10, 20));
    struct Case {
        int16_t zoom;
        gfx::Point scroll;
        gfx::Point client;
        bool hit;
    };
    // At zoom 6 the node covers (60, 120, 138, 210), so pixel (137, 209) is the last one inside.
    // Scrolling by (60, 60) shifts that to (0, 60, 78, 150), and zoom 12 starts it at (120, 240).
    // With zoom 0 the point (60, 120) still hits, just as at zoom 6.
    const Case cases[] = {
        {6, {0, 0}, {60, 120}, true},    {6, {0, 0}, {137, 209}, true},
        {6, {0, 0}, {138, 150}, false},  {6, {0, 0}, {100, 210}, false},
        {6, {0, 0}, {59, 150}, false},   {12, {0, 0}, {120, 240}, true},
        {12, {0, 0}, {119, 240}, false}, {6, {60, 60}, {0, 60}, true},
        {6, {60, 60}, {78, 150}, false}, {0, {0, 0}, {60, 120}, true},
    };
    for (const Case& c : cases) {
        harness.view.zoom = c.zoom;
        harness.view.scroll = c.scroll;
        EXPECT_EQ(task.HitTest(c.client), c.hit)
            << "zoom " << c.zoom << " scroll " << c.scroll << " at " << c.client;
    }
}

TEST_F(RectShapeTest, IsWithinNeedsBothCornersInsideHalfOpen) {
    GenericState& task = model.CreateTask(At(10, 20)); // (10, 20, 23, 35)
    struct Case {
        gfx::Rect area;
        bool within;
    };
    // The corner (23, 35) has to lie inside the area, whose right and bottom edges are outside it.
    // An area ending at (24, 36) is thus the tightest that holds the node, and one ending at 23 or
    // at 35 is too small.
    const Case cases[] = {
        {{0, 0, 100, 100}, true},  {{10, 20, 24, 36}, true},    {{10, 20, 23, 36}, false},
        {{10, 20, 24, 35}, false}, {{11, 20, 100, 100}, false}, {{0, 0, 20, 100}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(task.IsWithin(c.area), c.within) << c.area;
}

// The far bound is the largest coordinate a diagram text may hold.
TEST_F(RectShapeTest, MovesStopAtModelCoordinateOneAndAtTheFarBoundWithTheSizeKept) {
    GenericState& task = model.CreateTask(At(10, 20));
    struct Case {
        gfx::Rect to;
        gfx::Rect result;
    };
    // A move past a bound is shifted back as a whole. For example (-5, -3, 8, 12) goes right by 6
    // and down by 4 to (1, 1, 14, 16), still 13 by 15. At the far side the right edge may reach
    // 1000000 itself, so 1000008 is pulled back by 8. Corners given in reverse order are put in
    // order first.
    const Case cases[] = {
        {{-5, -3, 8, 12}, {1, 1, 14, 16}},
        {{0, 5, 13, 20}, {1, 5, 14, 20}},
        {{4, -20, 17, -5}, {4, 1, 17, 16}},
        {{23, 35, 10, 20}, {10, 20, 23, 35}},
        {{1, 1, 14, 16}, {1, 1, 14, 16}},
        {{300, 200, 313, 215}, {300, 200, 313, 215}},
        {{999995, 5, 1000008, 20}, {999987, 5, 1000000, 20}},
        {{5, 999990, 18, 1000005}, {5, 999985, 18, 1000000}},
    };
    for (const Case& c : cases) {
        task.MoveRectTo(c.to);
        EXPECT_EQ(task.GetRect(), c.result) << c.to;
    }
    task.MoveRectTo({20, 20, 33, 35});
    // The offset would give (-20, 19, -7, 34). The x range is pushed back to start at 1, while y
    // keeps its move by one unit.
    task.Notify(NotifyMove, {-40, -1});
    EXPECT_EQ(task.GetRect(), gfx::Rect(1, 19, 14, 34));
}

TEST_F(RectShapeTest, ResizeKeepsARectangleBelowOne) {
    GenericState& task = model.CreateTask(At(10, 20));
    // Unlike a move, a resize takes the rectangle as given: neither corner is shifted up to
    // coordinate 1, and the connection point follows the new right edge.
    task.ResizeRectTo({-2, -3, 5, 5});
    EXPECT_EQ(task.GetRect(), gfx::Rect(-2, -3, 5, 5));
    EXPECT_EQ(task.GetConnectionPoint({2, SideRight}), (gfx::Point{5, 0}));
}

// Counts the calls of OnRectChanged.
struct CountingStart : InitialState {
    // The most derived class initialises the virtual base.
    CountingStart(int32_t id_, ViewServices* view_, const gfx::Rect& rect_)
        : State(id_, view_, rect_, "InitialState"), InitialState(id_, view_, rect_) {}
    void OnRectChanged(const gfx::Rect& old, RectChange change) override {
        ++changes;
        // Passed on so that the node still reacts to the change as an ordinary start node does.
        InitialState::OnRectChanged(old, change);
    }
    int changes = 0;
};

TEST_F(RectShapeTest, MovingToTheSameRectangleChangesNothing) {
    auto node =
        std::make_unique<CountingStart>(model.NextId(), &harness.view, gfx::Rect(5, 5, 9, 9));
    // Taken before the move below, which hands the node to the model's list and leaves the pointer
    // empty.
    CountingStart& start = *node;
    model.GetModelData().Append(std::move(node));
    start.Attach(&model, &harness.view);
    ASSERT_EQ(start.GetRect(), gfx::Rect(5, 5, 9, 9));
    // Drops the areas recorded while the node was set up, so that the list holds just what the
    // calls below cause.
    harness.view.invalidated.clear();
    start.MoveRectTo({5, 5, 9, 9});
    start.ResizeRectTo({5, 5, 9, 9});
    EXPECT_EQ(start.changes, 0);
    EXPECT_TRUE(harness.view.invalidated.empty());
    start.MoveRectTo({6, 5, 10, 9});
    EXPECT_EQ(start.changes, 1);
    // The old and the new place are repainted.
    EXPECT_EQ(harness.view.invalidated,
              (std::vector<gfx::Rect>{{30, 30, 54, 54}, {36, 30, 60, 54}}));
}

TEST_F(RectShapeTest, ClampTrackRectKeepsTheShapeSizeAtModelPointOneAndSnaps) {
    GenericState& task = model.CreateTask(At(10, 20)); // 13 x 15
    struct Case {
        int16_t zoom;
        gfx::Point scroll;
        gfx::Rect dragged;
        gfx::Rect result;
    };
    // The top left corner decides and the size comes from the node, so the dragged right and
    // bottom are ignored. At zoom 6, (14, 15) is 2.33 and 2.5 units, which round to 2 and 3 and
    // give (12, 18); adding 78 by 90 pixels gives (90, 108). Model coordinate 1 is the least
    // allowed: client 6 unscrolled, and 6 - 60 = -54 when scrolled by 60. At zoom 12, y 17 rounds
    // down to 12 and y 18 rounds up to 24.
    const Case cases[] = {
        {6, {0, 0}, {60, 120, 138, 210}, {60, 120, 138, 210}},
        {6, {0, 0}, {-20, -20, 58, 70}, {6, 6, 84, 96}},
        {6, {0, 0}, {14, 15, 10, 10}, {12, 18, 90, 108}},
        {6, {0, 0}, {-3, 200, 0, 0}, {6, 198, 84, 288}},
        {6, {60, 0}, {-100, 6, 0, 0}, {-54, 6, 24, 96}},
        {12, {0, 0}, {5, 17, 0, 0}, {12, 12, 168, 192}},
        {12, {0, 0}, {5, 18, 0, 0}, {12, 24, 168, 204}},
    };
    for (const Case& c : cases) {
        harness.view.zoom = c.zoom;
        harness.view.scroll = c.scroll;
        // ClampTrackRect changes its argument in place, so it gets a copy and the case keeps its
        // input for the message.
        gfx::Rect r = c.dragged;
        task.ClampTrackRect(r);
        EXPECT_EQ(r, c.result) << "zoom " << c.zoom << " scroll " << c.scroll << " " << c.dragged;
    }
}

TEST_F(RectShapeTest, TheFirstPressSelectsTheSecondDrags) {
    GenericState& task = model.CreateTask(At(10, 20));
    const gfx::Point press = Inside(task);
    // This offset is worth 5 by 2 units, yet the node stays put because the press found it
    // unselected.
    harness.Drag(press, {press + gfx::Point{30, 12}});
    EXPECT_TRUE(task.IsSelected());
    EXPECT_EQ(task.GetRect(), gfx::Rect(10, 20, 23, 35));
    // Snapped to whole model units: 31 pixels is 5 units, 14 is 2.
    harness.Drag(press, {press + gfx::Point{10, 10}, press + gfx::Point{31, 14}});
    EXPECT_EQ(task.GetRect(), gfx::Rect(15, 22, 28, 37));
    EXPECT_TRUE(task.IsSelected());
}

TEST_F(RectShapeTest, ADraggedNodeStopsAtModelCoordinateOne) {
    GenericState& task = model.CreateTask(At(10, 20));
    harness.Click(Inside(task));
    const gfx::Point press = Inside(task);
    // The last move is 50 units up and left, which would put the corner at (-40, -30); the node is
    // stopped at (1, 1) instead.
    harness.Drag(press, {press - gfx::Point{40, 40}, press - gfx::Point{300, 300}});
    EXPECT_EQ(task.GetRect(), gfx::Rect(1, 1, 14, 16));
}

TEST_F(RectShapeTest, TheWholeSelectionMovesByTheDragOffset) {
    GenericState& dragged = model.CreateTask(At(10, 20));
    GenericState& other = model.CreateTask(At(40, 20));
    InitialState& start = model.CreateStart(At(2, 30));
    GenericState& left = model.CreateTask(At(60, 60));
    harness.Click(Inside(dragged));
    // Selecting without the mouse takes two steps: the node goes into the selection list, and it
    // is told so by a notification.
    selection.Add(&other);
    other.Notify(NotifySelect, {});
    selection.Add(&start);
    start.Notify(NotifySelect, {});
    const gfx::Point press = Inside(dragged);
    // The offset (-30, 6) is five units left and one down. The start node at x 2 would land on -3
    // and is held at 1, while the two tasks take the full offset.
    harness.Drag(press, {press + gfx::Point{-30, 6}});
    EXPECT_EQ(dragged.GetRect(), gfx::Rect(5, 21, 18, 36));
    EXPECT_EQ(other.GetRect(), gfx::Rect(35, 21, 48, 36));
    // The start node is kept at 1: a group drag moves each node alone.
    EXPECT_EQ(start.GetRect(), gfx::Rect(1, 31, 5, 35));
    EXPECT_EQ(left.GetRect(), gfx::Rect(60, 60, 73, 75));
}

TEST_F(RectShapeTest, DragFeedbackIsGoneAfterTheDrag) {
    GenericState& dragged = model.CreateTask(At(10, 20));
    GenericState& other = model.CreateTask(At(40, 20));
    harness.Click(Inside(dragged));
    selection.Add(&other);
    other.Notify(NotifySelect, {});
    ui::DispatchPending();
    const gfx::Point press = Inside(dragged);
    harness.Drag(press, {press + gfx::Point{12, 30}, press + gfx::Point{24, 42}});
    ui::DispatchPending();
    // Captured before Repainted redraws the whole canvas, since that repaint would wipe out any
    // drag outline left behind.
    const std::vector<gfx::Color> afterDrag = Screen();
    EXPECT_EQ(afterDrag, Repainted());
}

TEST_F(RectShapeTest, EscapeLeavesTheSelectionWhereItWas) {
    GenericState& task = model.CreateTask(At(10, 20));
    harness.Click(Inside(task));
    const gfx::Point press = Inside(task);
    // The gesture is spelled out step by step so that Escape can fall between the move and the
    // release. Without it the node would have moved by ten units each way.
    harness.backend.MoveTo(press);
    harness.backend.LeftDown();
    harness.backend.MoveTo(press + gfx::Point{60, 60});
    harness.backend.Key(ui::Vk::Escape);
    harness.backend.LeftUp();
    ui::DispatchPending();
    EXPECT_EQ(task.GetRect(), gfx::Rect(10, 20, 23, 35));
    EXPECT_EQ(Screen(), Repainted());
}

TEST_F(RectShapeTest, TheCursorTellsSelectedFromUnselectedNodes) {
    GenericState& task = model.CreateTask(At(10, 20));
    harness.backend.MoveTo(Inside(task));
    ui::DispatchPending();
    EXPECT_EQ(harness.backend.ShownCursor().Name(), "shape");
    harness.Click(Inside(task));
    // Shifted by one pixel so that a new mouse move follows the click and the cursor is chosen
    // again for the node, now selected.
    harness.backend.MoveTo(Inside(task) + gfx::Point{1, 0});
    ui::DispatchPending();
    EXPECT_EQ(harness.backend.ShownCursor().Name(), "selected-shape");
    harness.backend.MoveTo({400, 300});
    ui::DispatchPending();
    EXPECT_EQ(harness.backend.ShownCursor().Name(), "arrow");
}

TEST_F(RectShapeTest, SelectingShowsTheFrameAndDeselectingTakesItAway) {
    GenericState& task = model.CreateTask(At(10, 20));
    const std::vector<gfx::Color> unselected = Repainted();
    harness.Click(Inside(task));
    ASSERT_NE(task.GetTracker(), nullptr);
    // The tracker works in client pixels: (10, 20, 23, 35) times 6.
    EXPECT_EQ(task.GetTracker()->rect, gfx::Rect(60, 120, 138, 210));
    const std::vector<gfx::Color> selected = Repainted();
    EXPECT_NE(selected, unselected);
    const gfx::Bitmap shot = harness.backend.CaptureWindow(harness.view);
    EXPECT_NE(shot.GetPixel(60, 150), gfx::kWhite);
    // The frame comes after the picture, which is copied opaque: where the
    // frame crosses the picture's white top row, the frame shows.
    EXPECT_EQ(unselected[120 * shot.Width() + 100], gfx::kWhite);
    EXPECT_NE(shot.GetPixel(100, 120), gfx::kWhite);
    harness.Click({400, 300});
    EXPECT_TRUE(selection.IsEmpty());
    // The tracker object outlives the deselection; an empty rectangle is what marks it as showing
    // no frame.
    EXPECT_EQ(task.GetTracker()->rect, gfx::Rect());
    EXPECT_EQ(Repainted(), unselected);
}

} // namespace
} // namespace pv
