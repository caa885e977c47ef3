/*
 * Scroll bars are checked twice over: as plain objects that clamp a position and work out a thumb,
 * and as parts of a window that turn mouse input into scroll messages. A click or drag sends codes
 * to the window but leaves the stored position alone until the window sets it. The window's log
 * supplies the codes and positions to compare. While a thumb is held the bar has the mouse, and it
 * must let go even if its window is destroyed.
 */
#include "platform/ui/ScrollBar.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

using gfx::Point;
using gfx::Rect;
using test::Lines;
using test::Log;
using test::TestWindow;

// Range, page and position as given, and what the bar keeps.
struct ClampCase {
    const char* name;
    ScrollInfo given;
    int32_t pos;
    // The highest position the bar accepts, which is below the maximum when the page is larger
    // than one.
    int32_t limit;
};

class ScrollInfoTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ScrollInfoTest, PositionStaysWithinTheRangeLessThePage) {
    const ClampCase& c = GetParam();
    ScrollBar bar;
    // SetInfo returns the position after clamping, which must match the one stored.
    EXPECT_EQ(bar.SetInfo(c.given.min, c.given.max, c.given.page, c.given.pos), c.pos);
    EXPECT_EQ(bar.Info().pos, c.pos);
    EXPECT_EQ(bar.MaxPos(), c.limit);
}

// The maximum is inclusive, so with a page the limit is max - page + 1: 2999 - 600 + 1 = 2400, and
// 3000 - 600 + 1 = 2401. Without a page it is the maximum itself. A page larger than the range
// gives the minimum, and so does a maximum below the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollInfoTest,
    ::testing::Values(ClampCase{"Inside", {0, 100, 0, 40}, 40, 100},
                      ClampCase{"BelowMin", {10, 100, 0, 3}, 10, 100},
                      ClampCase{"PastMax", {0, 100, 0, 300}, 100, 100},
                      ClampCase{"PageLowersTheLimit", {0, 2999, 600, 2500}, 2400, 2400},
                      ClampCase{"InclusiveMaxOfTheCanvasRange", {0, 3000, 600, 9000}, 2401, 2401},
                      ClampCase{"PageCoveringAll", {0, 99, 500, 7}, 0, 0},
                      ClampCase{"MaxBelowMin", {5, 1, 0, 9}, 5, 5}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A 200 x 150 window with both bars; the vertical bar is 17 wide at the
// right, 133 tall, with 17-pixel arrows.
class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(w.Create(nullptr, {100, 100, 300, 250},
                             Style::Visible | Style::HScroll | Style::VScroll));
        w.SetScrollInfo(Bar::Vert, {0, 999, 100, 0});
        // Position 50 puts the thumb in the middle, which leaves room to click on the track to its
        // left.
        w.SetScrollInfo(Bar::Horz, {0, 99, 0, 50});
        DispatchPending();
        log.clear();
    }

    // Screen point at an offset inside a bar.
    Point OnBar(Bar bar, Point offset) const {
        // The bar's rectangle is relative to the window's corner, not the screen, so both corners
        // are added.
        return w.GetWindowRect().TopLeft() + w.GetScrollBarRect(bar).TopLeft() + offset;
    }

    // The vertical bar's lines come first, then the horizontal ones, so the order between the two
    // bars is lost; the tests here use one bar at a time.
    Log ScrollLines() const {
        Log out = Lines(log, "w VScroll");
        for (const auto& l : Lines(log, "w HScroll"))
            out.push_back(l);
        return out;
    }

    headless::HeadlessBackend backend{{800, 600}};
    Log log;
    TestWindow w{"w", log};
};

// One click on a part of a bar and the codes it sends.
struct PartCase {
    const char* name;
    Bar bar;
    Point offset; // inside the bar
    Log codes;
};

class ScrollPartTest : public ScrollBarTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(ScrollPartTest, AClickSendsThePartsCodeThenEndScroll) {
    backend.Click(OnBar(GetParam().bar, GetParam().offset));
    RunMessageLoop();
    EXPECT_EQ(ScrollLines(), GetParam().codes);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(backend.Errors().empty());
}

// The first number is the code: 0 and 1 step by an arrow, 2 and 3 page towards the start or the
// end, and 8 ends the scroll. The second is a position, which stays 0 for these codes. On the
// vertical bar, offset 130 is in the lower arrow, which starts at 133 - 17 = 116, and 100 is on
// the track below the thumb.
INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollPartTest,
    ::testing::Values(
        PartCase{"UpArrow", Bar::Vert, {8, 3}, {"w VScroll 0 0", "w VScroll 8 0"}},
        PartCase{"DownArrow", Bar::Vert, {8, 130}, {"w VScroll 1 0", "w VScroll 8 0"}},
        PartCase{"PageBelowThumb", Bar::Vert, {8, 100}, {"w VScroll 3 0", "w VScroll 8 0"}},
        PartCase{"LeftArrow", Bar::Horz, {2, 8}, {"w HScroll 0 0", "w HScroll 8 0"}},
        PartCase{"PageLeftOfThumb", Bar::Horz, {30, 8}, {"w HScroll 2 0", "w HScroll 8 0"}},
        PartCase{"RightArrow", Bar::Horz, {180, 8}, {"w HScroll 1 0", "w HScroll 8 0"}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ScrollBarTest, TheBarItselfDoesNotMoveTheWindowDecides) {
    backend.Click(OnBar(Bar::Vert, {8, 130}));
    RunMessageLoop();
    EXPECT_EQ(w.GetScrollPos(Bar::Vert), 0);
    // SetScrollPos returns the previous position, here 0, while 5000 is stored as the limit 999 -
    // 100 + 1 = 900.
    EXPECT_EQ(w.SetScrollPos(Bar::Vert, 5000), 0);
    EXPECT_EQ(w.GetScrollInfo(Bar::Vert), (ScrollInfo{0, 999, 100, 900, 0}));
    EXPECT_EQ(w.GetScrollLimit(Bar::Vert), 900);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsWithThumbPosition) {
    // Track 99 pixels, thumb 99 * 100 / 1000 = 9 pixels, 90 free for 900 positions.
    Rect thumb = w.GetScrollBarRect(Bar::Vert);
    ASSERT_EQ(thumb.Height(), 133);
    // Past the 17-pixel arrow and 4 pixels into the thumb, which is 9 pixels tall at position 0.
    backend.MoveTo(OnBar(Bar::Vert, {8, 17 + 4}));
    backend.LeftDown();
    backend.MoveTo(OnBar(Bar::Vert, {8, 17 + 4 + 9}));
    backend.MoveTo(OnBar(Bar::Vert, {8, 17 + 4 + 45}));
    backend.MoveTo(OnBar(Bar::Vert, {8, 300})); // far below: clamps at the limit
    backend.LeftUp();
    RunMessageLoop();
    // One pixel is worth 900 / 90 = 10 positions, so 9 pixels give 90 and 45 give 450. Code 5
    // reports each move, code 4 the position at the release, and code 8 the end.
    EXPECT_EQ(ScrollLines(), (Log{"w VScroll 5 90", "w VScroll 5 450", "w VScroll 5 900",
                                  "w VScroll 4 900", "w VScroll 8 0"}));
    EXPECT_TRUE(Lines(log, "w MouseMove").empty()) << "the bar keeps the pointer to itself";
}

TEST_F(ScrollBarTest, ThumbFollowsThePosition) {
    gfx::Rect bar = w.GetScrollBarRect(Bar::Vert);
    // This bar belongs to no window; its geometry comes from the rectangle passed in, so it can be
    // probed without input.
    ScrollBar probe;
    probe.SetInfo(0, 999, 100, 0);
    EXPECT_EQ(probe.ThumbRect(bar, Bar::Vert).top, bar.top + 17);
    probe.SetPos(900);
    // At the limit the thumb starts 17 + 90 = 107 pixels down and ends at 116, touching the lower
    // arrow.
    EXPECT_EQ(probe.ThumbRect(bar, Bar::Vert).bottom, bar.bottom - 17);
    EXPECT_EQ(probe.HitPart(bar, Bar::Vert, probe.ThumbRect(bar, Bar::Vert).TopLeft()),
              ScrollBar::Part::Thumb);
    // A page of 100 covers the 100 positions from 0 to 99, so the limit is 0.
    probe.SetInfo(0, 99, 100, 0);
    EXPECT_TRUE(probe.ThumbRect(bar, Bar::Vert).IsEmpty()) << "nothing to scroll, no thumb";
}

TEST_F(ScrollBarTest, AWindowDestroyedWhileItsBarIsDraggedEndsTheDragSafely) {
    TestWindow other("other", log);
    ASSERT_TRUE(other.Create(nullptr, {500, 0, 600, 100}, Style::Visible));
    // The message is dispatched while the thumb is held, so the window goes away in the middle of
    // the bar's own tracking.
    other.onUser = [&](const Message&) { w.Destroy(); };
    backend.MoveTo(OnBar(Bar::Vert, {8, 21}));
    backend.LeftDown();
    bool once = false;
    // Supplies one message and one more move after the queued press has been used up, then reports
    // the end of input so that the loop can finish.
    backend.SetInputSource([&] {
        // While the thumb is held, something destroys its window.
        if (once)
            return false;
        once = true;
        PostMessage(other.GetHandle(), Msg::User);
        backend.MoveTo(OnBar(Bar::Vert, {8, 60}));
        return true;
    });
    RunMessageLoop();
    EXPECT_FALSE(w.IsCreated());
    EXPECT_EQ(GetCapture(), nullptr);
}

} // namespace
} // namespace pv::ui
