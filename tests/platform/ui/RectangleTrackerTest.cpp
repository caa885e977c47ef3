/*
 * Mouse drags are played against a rectangle tracker, and its result, final rectangle, adjust
 * calls and screen pixels are compared. Input is queued first and handled by RunMessageLoop; the
 * press handler then calls Track, which runs its own loop until the drag ends. The fixture's
 * handler stores what Track returns, true for a completed change and false otherwise. Feedback is
 * drawn by inverting pixels, so a snapshot taken before the drag shows whether it was erased. The
 * remaining tests check drawing, handle squares and hit testing without a drag.
 */
#include "platform/ui/RectangleTracker.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/SysColor.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace pv::ui {
namespace {

using gfx::Point;
using gfx::Rect;
using test::Lines;
using test::Log;
using test::TestWindow;

// A tracker that writes down its adjust calls and can force the size, as
// the product's node tracker does.
class RecordingTracker : public RectangleTracker {
public:
    using RectangleTracker::RectangleTracker;

    // One line for each adjust call, holding the handle and the rectangle as proposed, before any
    // forced value replaces it.
    std::vector<std::string> adjusts;
    std::optional<gfx::Size> forcedSize;
    // Holds the rectangle in place, as the node tracker does at the canvas's
    // top-left corner.
    std::optional<Rect> forcedRect;
    // Bit n offers handle n, so 1 leaves just the top-left handle and 0xFF offers all eight.
    uint32_t mask = 0xFF;

    void AdjustRect(int handle, Rect& r) override {
        std::ostringstream s;
        s << handle << " " << r;
        adjusts.push_back(s.str());
        // The forced size keeps the proposed top-left corner. A forced rectangle is applied after
        // it and so wins when both are set.
        if (forcedSize)
            r = {r.left, r.top, r.left + forcedSize->cx, r.top + forcedSize->cy};
        if (forcedRect)
            r = *forcedRect;
    }
    uint32_t GetHandleMask() const override { return mask; }
    // Runs while the feedback of the step before is shown.
    std::function<void()> onChangedRect;
    // The hook is optional, and calling an empty std::function would throw, hence the check.
    void OnChangedRect(const Rect&) override {
        if (onChangedRect)
            onChangedRect();
    }
};

// A headless screen that notes every area handed to it.
class PresentingBackend : public headless::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    // Areas are recorded in the order they are presented, so a test can tell drawing, moving and
    // erasing apart.
    void Present(Window&, const Rect& area) override { presented.push_back(area); }
    std::vector<Rect> presented;
};

// The view is a top-level window at the screen's origin, so client and
// screen points coincide. A press on it tracks the tracker.
class RectangleTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(view.Create(nullptr, {0, 0, 300, 200}, Style::Visible));
        ASSERT_TRUE(other.Create(nullptr, {400, 0, 500, 100}, Style::Visible));
        // Track returns only when the drag is over, so the result is stored at the end of the drag
        // and not at the press. With no tracker the press counts as false.
        view.onLButtonDown = [&](uint32_t, Point p) {
            results.push_back(tracker ? tracker->Track(view, p) : false);
        };
        // The window has to be painted before the snapshot, or later comparisons would see the
        // first paint as a difference.
        DispatchPending();
        before = backend.CaptureWindow(view).Pixels();
    }

    // This only queues input; nothing is tracked until the message loop runs. Without the release
    // the drag stays open, so a test can end it in another way.
    void Drag(Point from, const std::vector<Point>& moves, bool release = true) {
        backend.MoveTo(from);
        backend.LeftDown();
        for (Point p : moves)
            backend.MoveTo(p);
        if (release)
            backend.LeftUp();
    }

    bool ScreenUnchanged() const { return backend.CaptureWindow(view).Pixels() == before; }

    PresentingBackend backend{{800, 600}};
    Log log;
    TestWindow view{"view", log};
    TestWindow other{"other", log};
    std::unique_ptr<RecordingTracker> tracker =
        std::make_unique<RecordingTracker>(Rect(40, 40, 80, 70));
    std::vector<bool> results;
    std::vector<gfx::Color> before;
};

TEST_F(RectangleTrackerTest, AReleaseCompletesTheMoveAfterAnAdjustOnEveryMove) {
    Drag({50, 50}, {{60, 55}, {70, 65}});
    RunMessageLoop();
    EXPECT_EQ(results, (std::vector<bool>{true}));
    EXPECT_EQ(tracker->rect, Rect(60, 55, 100, 85));
    // Both rectangles are measured from the press at (50, 50) and the starting rectangle. The move
    // to (60, 55) shifts it by (10, 5), and the one to (70, 65) by (20, 15). Handle 8 is the body.
    EXPECT_EQ(tracker->adjusts,
              (std::vector<std::string>{"8 (50, 45, 90, 75)", "8 (60, 55, 100, 85)"}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(ScreenUnchanged()) << "the drag rectangle is erased";
    EXPECT_TRUE(Lines(log, "view MouseMove 1").empty()) << "the tracker takes the moves";
    EXPECT_TRUE(backend.Errors().empty());
}

// Each step draws over the rectangle shown before and the next, and hands
// the screen that area, not the whole window.
TEST_F(RectangleTrackerTest, EachStepOfTheFeedbackPresentsOnlyTheRectanglesItDraws) {
    std::vector<gfx::Color> shown;
    // The two pixels are the first and last of the feedback (50, 45, 90, 75), whose right and
    // bottom edges are exclusive. The hook runs before the new feedback is drawn, so its first
    // call sees plain window colour and its second sees the first feedback.
    tracker->onChangedRect = [&] {
        const gfx::Bitmap screen = backend.CaptureWindow(view);
        shown.push_back(screen.GetPixel(50, 45));
        shown.push_back(screen.GetPixel(89, 74));
    };
    // Areas presented while the windows were being set up must not count.
    backend.presented.clear();
    Drag({50, 50}, {{60, 55}, {70, 65}});
    RunMessageLoop();
    EXPECT_EQ(shown, (std::vector<gfx::Color>{SysColor::Window, SysColor::Window, gfx::kBlack,
                                              gfx::kBlack}))
        << "the corners of the first feedback, before it and while it shows";
    EXPECT_TRUE(ScreenUnchanged());
    // Each area is one pixel larger on every side than what it covers. The first holds the first
    // feedback, the second the union (50, 45, 100, 85) of the old and new ones, and the last the
    // final feedback being erased.
    EXPECT_EQ(backend.presented,
              (std::vector<Rect>{{49, 44, 91, 76}, {49, 44, 101, 86}, {59, 54, 101, 86}}));
}

TEST_F(RectangleTrackerTest, TheAdjustedRectangleIsTheOneShownAndKept) {
    tracker->forcedSize = gfx::Size(10, 10);
    Drag({50, 50}, {{55, 52}});
    RunMessageLoop();
    // The move by (5, 2) proposes (45, 42, 85, 72), and the forced size cuts that to 10 by 10 from
    // the same corner.
    EXPECT_EQ(tracker->rect, Rect(45, 42, 55, 52));
}

TEST_F(RectangleTrackerTest, AHandleSizesTheRectangleKeptNormalised) {
    tracker->mask = 1;
    // The press lies (1, 1) inside the corner and that distance is kept, so moving to (31, 36)
    // puts the corner at (30, 35). Moving to (100, 90) takes it to (99, 89), past the fixed corner
    // (80, 70). The edges are then swapped to keep the rectangle normalised, while the handle
    // reported stays 0.
    Drag({41, 41}, {{31, 36}, {100, 90}});
    RunMessageLoop();
    EXPECT_EQ(tracker->adjusts,
              (std::vector<std::string>{"0 (30, 35, 80, 70)", "0 (80, 70, 99, 89)"}));
    EXPECT_EQ(tracker->rect, Rect(80, 70, 99, 89));
}

// Releases that leave the rectangle (40, 40, 80, 70) where it started.
struct InPlaceCase {
    const char* name;
    std::vector<Point> moves;
    // True pins the rectangle through the adjust call, whatever the pointer does.
    bool held;
};

class TrackerInPlaceTest : public RectangleTrackerTest,
                           public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(TrackerInPlaceTest, IsNoMove) {
    if (GetParam().held)
        tracker->forcedRect = Rect(40, 40, 80, 70);
    Drag({50, 50}, GetParam().moves);
    RunMessageLoop();
    // What counts is the final rectangle, not the pointer's path: in the held case the button is
    // released far from the press and the result is still false.
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(tracker->rect, Rect(40, 40, 80, 70));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(ScreenUnchanged());
}

// The cases reach the same end with no move at all, with a move that is taken back, and with moves
// that the adjust call overrules.
INSTANTIATE_TEST_SUITE_P(
    Releases, TrackerInPlaceTest,
    ::testing::Values(InPlaceCase{"WithoutMoving", {}, false},
                      InPlaceCase{"BackAtThePress", {{70, 60}, {50, 50}}, false},
                      InPlaceCase{"HeldByTheAdjust", {{30, 30}, {20, 10}}, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Ways a drag is cancelled after one move.
struct CancelCase {
    const char* name;
    // Called after the press and one move are queued but before the loop runs, so a case can queue
    // more input or install a source that supplies it later.
    std::function<void(headless::HeadlessBackend&, TestWindow& other)> cancel;
    bool expectError;
};

class TrackerCancelTest : public RectangleTrackerTest,
                          public ::testing::WithParamInterface<CancelCase> {};

TEST_P(TrackerCancelTest, LeavesTheRectangleAsItWasAndErasesTheFeedback) {
    Drag({50, 50}, {{70, 60}}, false);
    GetParam().cancel(backend, other);
    RunMessageLoop();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(tracker->rect, Rect(40, 40, 80, 70));
    // The move before the cancel is the one adjust. In the lost capture case a later move to (90,
    // 90) must not add another.
    EXPECT_EQ(tracker->adjusts.size(), 1u);
    // Compared with the view and not with null, because in the lost capture case the other window
    // holds the capture by now.
    EXPECT_NE(GetCapture(), &view);
    EXPECT_TRUE(ScreenUnchanged());
    EXPECT_EQ(!backend.Errors().empty(), GetParam().expectError);
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, TrackerCancelTest,
    ::testing::Values(CancelCase{"Escape", [](auto& b, auto&) { b.Key(Vk::Escape); }, false},
                      CancelCase{"RightPress", [](auto& b, auto&) { b.RightDown(); }, false},
                      CancelCase{"CaptureLost",
                                 [](auto& b, TestWindow& other) {
                                     // Taking the capture for another window while the view is
                                     // tracking is what ends the drag here.
                                     other.onUser = [&other](const Message&) {
                                         other.SetCapture();
                                     };
                                     // The source is asked for more once the queued input has run
                                     // out, which happens while the tracker waits. It answers true
                                     // once, after posting the message and adding a move, and
                                     // false from then on. The lambda is mutable because it keeps
                                     // that flag itself.
                                     b.SetInputSource([&b, &other, done = false]() mutable {
                                         if (done)
                                             return false;
                                         done = true;
                                         PostMessage(other.GetHandle(), Msg::User);
                                         b.MoveTo({90, 90});
                                         return true;
                                     });
                                 },
                                 false},
                      CancelCase{"InputEnded", [](auto&, auto&) {}, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The button is never released and no input follows, so the tracker would wait for ever; the wait
// is ended and the error says who was waiting.
TEST_F(RectangleTrackerTest, InputEndingNamesTheTracker) {
    Drag({50, 50}, {}, false);
    RunMessageLoop();
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a tracker was waiting"}));
}

TEST_F(RectangleTrackerTest, APressOffTheRectangleTracksNothing) {
    Drag({10, 10}, {{20, 20}});
    RunMessageLoop();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_TRUE(tracker->adjusts.empty());
    // Track returned at once without taking the capture, so the view receives the move itself,
    // unlike in a real drag.
    EXPECT_EQ(Lines(log, "view MouseMove 1"), (Log{"view MouseMove 1 (20, 20)"}));
}

TEST_F(RectangleTrackerTest, OtherMessagesAreDispatchedWhileTracking) {
    other.onUser = [](const Message&) {};
    view.onLButtonDown = [&](uint32_t, Point p) {
        // Posted before Track starts, so the message is still in the queue when the tracker's loop
        // takes over and has to be passed on to its window.
        PostMessage(other.GetHandle(), Msg::User);
        results.push_back(tracker->Track(view, p));
    };
    Drag({50, 50}, {{51, 51}});
    RunMessageLoop();
    EXPECT_EQ(Lines(log, "other User"), (Log{"other User 0"}));
    EXPECT_EQ(results, (std::vector<bool>{true}));
}

TEST_F(RectangleTrackerTest, TheWindowDestroyedWhileTrackingEndsTheTrackSafely) {
    // The view is destroyed from a message that the tracker's own loop dispatches, so Track has to
    // notice this when the dispatch returns.
    other.onUser = [&](const Message&) { view.Destroy(); };
    backend.SetInputSource([&, done = false]() mutable {
        if (done)
            return false;
        done = true;
        PostMessage(other.GetHandle(), Msg::User);
        backend.MoveTo({60, 60});
        return true;
    });
    Drag({50, 50}, {{55, 55}}, false);
    RunMessageLoop();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(view.IsCreated());
    EXPECT_EQ(GetCapture(), nullptr);
    // An error would mean that Track went on waiting for input after its window had gone.
    EXPECT_TRUE(backend.Errors().empty()) << "the track ended without waiting";
}

TEST_F(RectangleTrackerTest, TheTrackerDeletedWhileTrackingEndsTheTrackSafely) {
    other.onUser = [&](const Message&) { tracker.reset(); };
    backend.SetInputSource([&, done = false]() mutable {
        if (done)
            return false;
        done = true;
        PostMessage(other.GetHandle(), Msg::User);
        backend.MoveTo({60, 60});
        return true;
    });
    view.onLButtonDown = [&](uint32_t, Point p) {
        // The fixture's pointer is emptied while Track is running, so this raw pointer dangles
        // afterwards and serves only to make the call. The result comes back by value, so storing
        // it does not touch the deleted tracker.
        RectangleTracker* t = tracker.get();
        results.push_back(t->Track(view, p));
    };
    Drag({50, 50}, {{55, 55}}, false);
    RunMessageLoop();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(RectangleTrackerTest, DrawingTheDragRectangleAgainErasesItAndEmptyOnlyErases) {
    auto dc = view.GetDC();
    // The tracker remembers what it has drawn: the next call first inverts the old rectangle back
    // and then draws the new one, and an empty rectangle stops after the erasing.
    tracker->DrawTrackerRect({10, 10, 50, 40}, dc);
    std::vector<gfx::Color> one = backend.CaptureWindow(view).Pixels();
    EXPECT_NE(one, before);
    EXPECT_EQ(backend.CaptureWindow(view).GetPixel(10, 10), gfx::kBlack) << "inverted white";
    tracker->DrawTrackerRect({20, 20, 60, 50}, dc);
    EXPECT_EQ(backend.CaptureWindow(view).GetPixel(10, 10), SysColor::Window)
        << "the first is gone";
    EXPECT_EQ(backend.CaptureWindow(view).GetPixel(20, 20), gfx::kBlack);
    tracker->DrawTrackerRect({}, dc);
    EXPECT_TRUE(ScreenUnchanged());
    tracker->DrawTrackerRect({}, dc);
    EXPECT_TRUE(ScreenUnchanged()) << "nothing shown, nothing to erase";
}

TEST_F(RectangleTrackerTest, DrawShowsAFrameAndOnlyTheOfferedHandles) {
    tracker->mask = 1;
    {
        auto dc = view.GetDC();
        tracker->Draw(dc);
    }
    gfx::Bitmap shown = backend.CaptureWindow(view);
    EXPECT_EQ(shown.GetPixel(43, 43), SysColor::Highlight) << "inside the top-left handle";
    EXPECT_EQ(shown.GetPixel(60, 40), SysColor::Highlight) << "the frame";
    EXPECT_EQ(shown.GetPixel(79, 69), SysColor::Highlight) << "the frame's last pixel";
    // The pixel lies in the bottom-right handle's square (73, 63, 80, 70), but the mask offers
    // only handle 0.
    EXPECT_EQ(shown.GetPixel(76, 66), SysColor::Window) << "no bottom-right handle";
}

// The square of each handle of the rectangle (40, 40, 80, 70), size 7.
struct HandleCase {
    int handle;
    Rect square;
};

class HandleRectTest : public ::testing::TestWithParam<HandleCase> {};

TEST_P(HandleRectTest, SitsInsideItsCornerOrSide) {
    RectangleTracker t(Rect(40, 40, 80, 70));
    EXPECT_EQ(t.GetHandleRect(GetParam().handle), GetParam().square);
    // Numbers outside 0 to 7 have no square, so there is no point to hit test for them.
    if (!GetParam().square.IsEmpty()) {
        EXPECT_EQ(t.HitTest(GetParam().square.TopLeft()), GetParam().handle);
    }
}

// Handles 0 to 3 are the corners clockwise from the top left, and 4 to 7 the sides clockwise from
// the top. A side's square is centred with the half pixel dropped: 40 + (40 - 7) / 2 = 56 across
// and 40 + (30 - 7) / 2 = 51 down.
INSTANTIATE_TEST_SUITE_P(
    Handles, HandleRectTest,
    ::testing::Values(HandleCase{0, {40, 40, 47, 47}}, HandleCase{1, {73, 40, 80, 47}},
                      HandleCase{2, {73, 63, 80, 70}}, HandleCase{3, {40, 63, 47, 70}},
                      HandleCase{4, {56, 40, 63, 47}}, HandleCase{5, {73, 51, 80, 58}},
                      HandleCase{6, {56, 63, 63, 70}}, HandleCase{7, {40, 51, 47, 58}},
                      HandleCase{8, {}}, HandleCase{-1, {}}));

TEST(RectangleTrackerHitTest, MaskLimitsTheHandlesTheBodyIsMiddle) {
    RecordingTracker t(Rect(40, 40, 80, 70));
    t.mask = 1;
    EXPECT_EQ(t.HitTest({41, 41}), RectangleTracker::TopLeft);
    // The point is inside the square of handle 2, which the mask leaves out, so it falls through
    // to the body.
    EXPECT_EQ(t.HitTest({79, 69}), RectangleTracker::Middle);
    EXPECT_EQ(t.HitTest({80, 69}), RectangleTracker::None) << "half-open";
}

} // namespace
} // namespace pv::ui
