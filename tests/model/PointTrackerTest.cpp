/*
 * Drives a PointTracker with simulated mouse and keyboard input and checks what it leaves on the
 * screen, in its current point and in the view's answer. A test sets anchor and current to the
 * press point, lines up the press and the moves with PressAndMove, and hands Then a step that
 * samples the screen while the button is still down. That step also ends the gesture, and Run
 * plays it through. The sampled pixels are judged after Run, mostly against the row the line has
 * to lie on.
 */
#include "TrackerHarness.h"

#include "model/PointTracker.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"

#include <algorithm>

namespace pv {
namespace {

using test::TrackerTest;

using PointTrackerTest = TrackerTest;

// Both ends of the x range count as inside. An empty list passes too, so a caller that expects a
// line has to check separately that something was drawn.
bool AllOnRow(const std::vector<gfx::Point>& points, int32_t y, int32_t fromX, int32_t toX) {
    return std::all_of(points.begin(), points.end(),
                       [&](gfx::Point p) { return p.y == y && p.x >= fromX && p.x <= toX; });
}

TEST_F(PointTrackerTest, RubberLineFollowsThePointerAndGoesAtTheRelease) {
    PointTracker tracker(RubberLine::Show);
    tracker.anchor = tracker.current = {50, 50};
    std::vector<gfx::Point> midway;
    // The first move slants the line down to (150, 90) and the second brings it back to row 50, so
    // any pixel left over from the first line would lie off that row.
    PressAndMove(tracker, {50, 50}, {{150, 90}, {150, 50}});
    Then([&] {
        midway = Changed();
        EXPECT_TRUE(tracker.IsDrawn());
        EXPECT_EQ(ui::GetCapture(), &view);
        backend.LeftUp();
    });
    Run();
    // Only the last line is on the screen: the one to (150, 90) was erased.
    EXPECT_FALSE(midway.empty());
    EXPECT_TRUE(AllOnRow(midway, 50, 50, 150));
    EXPECT_EQ(view.answer, true);
    EXPECT_EQ(tracker.current, gfx::Point(150, 50));
    EXPECT_FALSE(tracker.IsDrawn());
    EXPECT_EQ(ui::GetCapture(), nullptr);
    EXPECT_EQ(Screen(), clean);
}

TEST_F(PointTrackerTest, TheLineIsGreyDashDotDot) {
    PointTracker tracker(RubberLine::Show);
    tracker.anchor = tracker.current = {20, 40};
    PressAndMove(tracker, {20, 40}, {{220, 40}});
    std::vector<gfx::Point> midway;
    gfx::Color colour = gfx::kWhite;
    Then([&] {
        midway = Changed();
        colour = Pixel(midway.front());
        backend.LeftUp();
    });
    Run();
    // On white, not-XOR with the grey pen shows grey; the gaps of the
    // pattern leave some of the line's pixels white.
    EXPECT_EQ(colour, gfx::Rgb(128, 128, 128));
    EXPECT_TRUE(AllOnRow(midway, 40, 20, 220));
    // From x 20 to 220 a solid line would change about 200 pixels. A count between 100 and 200
    // therefore means a line with gaps that is still mostly drawn.
    EXPECT_GT(midway.size(), 100u);
    EXPECT_LT(midway.size(), 200u);
}

TEST_F(PointTrackerTest, WithoutTheLineNothingIsDrawnButTheCurrentPointFollows) {
    PointTracker tracker(RubberLine::Hide);
    tracker.anchor = tracker.current = {50, 50};
    PressAndMove(tracker, {50, 50}, {{120, 70}, {130, 80}});
    std::vector<gfx::Point> midway;
    Then([&] {
        midway = Changed();
        backend.LeftUp();
    });
    Run();
    EXPECT_TRUE(midway.empty());
    EXPECT_EQ(view.answer, true);
    EXPECT_EQ(tracker.current, gfx::Point(130, 80));
}

TEST_F(PointTrackerTest, WithoutAMoveTheCurrentPointStaysAtTheStart) {
    PointTracker tracker(RubberLine::Show);
    tracker.anchor = tracker.current = {50, 50};
    PressAndMove(tracker, {50, 50}, {});
    backend.LeftUp();
    Run();
    EXPECT_EQ(view.answer, true);
    EXPECT_EQ(tracker.current, gfx::Point(50, 50));
}

TEST_F(PointTrackerTest, TheCallbackMovesThePointBeforeTheFeedbackIsDrawn) {
    std::vector<gfx::Point> seen;
    PointTracker tracker(RubberLine::Show, [&](gfx::Point& p) {
        // The point is recorded before it is changed, so seen holds the pointer's own positions:
        // (100, 20) and (160, 30), not the row 90 set for the move before.
        seen.push_back(p);
        p.y = 90;
    });
    tracker.anchor = tracker.current = {50, 90};
    PressAndMove(tracker, {50, 90}, {{100, 20}, {160, 30}});
    std::vector<gfx::Point> midway;
    Then([&] {
        midway = Changed();
        backend.LeftUp();
    });
    Run();
    EXPECT_EQ(seen, (std::vector<gfx::Point>{{100, 20}, {160, 30}}));
    EXPECT_FALSE(midway.empty());
    // The pointer was on rows 20 and 30, so a line on row 90 shows that the drawing uses the point
    // as the callback left it.
    EXPECT_TRUE(AllOnRow(midway, 90, 50, 160));
    EXPECT_EQ(tracker.current, gfx::Point(160, 90));
}

// How a gesture ends: the answer, and whether the line is still shown.
TEST_F(PointTrackerTest, EndingsGiveTheirAnswerAndEraseUnlessTheCaptureWasLost) {
    struct Case {
        const char* name;
        std::function<void()> end;
        bool answer;
        bool lineStays;
    };
    ui::Window other;
    ASSERT_TRUE(other.Create(nullptr, {500, 400, 600, 460}, ui::Style::Visible));
    const Case cases[] = {
        {"release", [&] { backend.LeftUp(); }, true, false},
        {"escape", [&] { backend.Key(ui::Vk::Escape); }, false, false},
        {"other key, then release",
         [&] {
             backend.Key('A');
             backend.LeftUp();
         },
         true, false},
        {"capture lost",
         [&] {
             // Another window takes the capture in the middle of the drag, and the move after it
             // gives the tracker a chance to notice.
             other.SetCapture();
             backend.MoveTo({300, 300});
         },
         false, true},
        {"input ended", [] {}, false, false},
    };
    for (const Case& c : cases) {
        // The lost-capture case leaves its line on the window, so a full repaint has to come
        // before the next case is compared with the clean screen.
        view.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
        view.answer.reset();
        PointTracker tracker(RubberLine::Show);
        tracker.anchor = tracker.current = {50, 50};
        PressAndMove(tracker, {50, 50}, {{200, 50}});
        Then(c.end);
        Run();
        backend.ClearErrors();
        EXPECT_EQ(view.answer, c.answer) << c.name;
        EXPECT_EQ(Changed().empty(), !c.lineStays) << c.name;
        // Compared with the view and not with null, because after the lost capture the other
        // window may hold it.
        EXPECT_NE(ui::GetCapture(), &view) << c.name;
        // Escape, lost capture and ended input send no release of their own. The button and the
        // capture are let go here so that the next press starts from rest.
        ui::ReleaseCapture();
        backend.LeftUp();
        Run();
    }
}

} // namespace
} // namespace pv
