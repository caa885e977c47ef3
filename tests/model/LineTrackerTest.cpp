/*
 * Drives a LineTracker with queued mouse and key input, then checks its two moving points, the
 * answer it gives and the pixels on the screen. A test starts the moving points on the anchors,
 * queues a press with moves, and ends the drag by a release or by a step given to Then. Run plays
 * the input out, so results are read after it returns, except for those that a step takes midway.
 */
#include "TrackerHarness.h"

#include "model/LineTracker.h"
#include "platform/ui/InputCodes.h"

#include <algorithm>

namespace pv {
namespace {

using test::TrackerTest;

using LineTrackerTest = TrackerTest;

// Only the coordinate across the segment follows the pointer: the vertical one released at 130,400
// goes to x = 130 and keeps its y of 50 and 150.
TEST_F(LineTrackerTest, MovingPointsFollowThePointerAcrossTheSegment) {
    struct Case {
        const char* name;
        gfx::Point anchor1, anchor2;
        gfx::Point release;
        gfx::Point moving1, moving2;
        bool moved;
    };
    const Case cases[] = {
        {"vertical", {100, 50}, {100, 150}, {130, 400}, {130, 50}, {130, 150}, true},
        {"horizontal", {50, 100}, {150, 100}, {400, 140}, {50, 140}, {150, 140}, true},
        {"vertical, released on its line",
         {100, 50},
         {100, 150},
         {100, 20},
         {100, 50},
         {100, 150},
         false},
        {"horizontal, released on its line",
         {50, 100},
         {150, 100},
         {10, 100},
         {50, 100},
         {150, 100},
         false},
    };
    for (const Case& c : cases) {
        // Cleared so that the answer of the case before cannot pass for this one.
        view.answer.reset();
        LineTracker tracker;
        tracker.anchor1 = tracker.moving1 = c.anchor1;
        tracker.anchor2 = tracker.moving2 = c.anchor2;
        const gfx::Point press{(c.anchor1.x + c.anchor2.x) / 2, (c.anchor1.y + c.anchor2.y) / 2};
        // The first move leaves the line on both axes, so the cases released on their line show
        // that the answer depends on where the points end, not on whether they moved.
        PressAndMove(tracker, press, {{press.x + 37, press.y + 29}, c.release});
        backend.LeftUp();
        Run();
        EXPECT_EQ(view.answer, c.moved) << c.name;
        EXPECT_EQ(tracker.moving1, c.moving1) << c.name;
        EXPECT_EQ(tracker.moving2, c.moving2) << c.name;
        EXPECT_EQ(Screen(), clean) << c.name;
    }
}

TEST_F(LineTrackerTest, ThePathRunsFromAnchorToAnchorThroughTheMovingPoints) {
    LineTracker tracker;
    tracker.anchor1 = tracker.moving1 = {100, 50};
    tracker.anchor2 = tracker.moving2 = {100, 150};
    PressAndMove(tracker, {100, 100}, {{60, 100}, {160, 100}});
    std::vector<gfx::Point> midway;
    Then([&] {
        // Read while the button is still down, because the path is gone from the screen once the
        // drag has ended.
        midway = Changed();
        backend.LeftUp();
    });
    Run();
    // The path 100,50 -> 160,50 -> 160,150 -> 100,150 and nothing of the
    // one through x = 60.
    ASSERT_FALSE(midway.empty());
    const bool onPath = std::all_of(midway.begin(), midway.end(), [](gfx::Point p) {
        const bool top = p.y == 50 && p.x >= 100 && p.x <= 160;
        const bool bottom = p.y == 150 && p.x >= 100 && p.x <= 160;
        const bool side = p.x == 160 && p.y >= 50 && p.y <= 150;
        return top || bottom || side;
    });
    EXPECT_TRUE(onPath);
    // The check above would also pass with only the top or bottom drawn, so the far side must show
    // as well.
    EXPECT_TRUE(std::any_of(midway.begin(), midway.end(), [](gfx::Point p) { return p.x == 160; }));
    EXPECT_EQ(Screen(), clean);
}

TEST_F(LineTrackerTest, EscapeErasesThePathAndAnswersFalse) {
    LineTracker tracker;
    tracker.anchor1 = tracker.moving1 = {50, 100};
    tracker.anchor2 = tracker.moving2 = {150, 100};
    PressAndMove(tracker, {100, 100}, {{100, 160}});
    bool drawnMidway = false;
    Then([&] {
        drawnMidway = !Changed().empty();
        backend.Key(ui::Vk::Escape);
    });
    Run();
    EXPECT_TRUE(drawnMidway);
    EXPECT_EQ(view.answer, false);
    EXPECT_FALSE(tracker.IsDrawn());
    EXPECT_EQ(Screen(), clean);
}

} // namespace
} // namespace pv
