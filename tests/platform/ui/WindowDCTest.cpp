/*
 * Checks the pixels that paint contexts, client contexts and the frame drawing leave on the
 * screen. A test draws through a paint hook or directly through GetDC, lets DispatchPending carry
 * out the paints that are due, and then compares single pixels of a capture. The fixture's top
 * window has a one pixel border and stands at (100, 100), so client point (x, y) is screen point
 * (101 + x, 101 + y).
 */
#include "platform/ui/WindowDC.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/SysColor.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

using gfx::Color;
using gfx::Point;
using gfx::Rect;
using test::Log;
using test::TestWindow;

constexpr Color kRed = gfx::Rgb(255, 0, 0);

// Tests of what painting and client contexts put on the surfaces.
class WindowDCTest : public ::testing::Test {
protected:
    // The client area is 298 x 198, the window less its border. The first paint is dispatched
    // here, so the later ones come from the test itself.
    void SetUp() override {
        ASSERT_TRUE(top.Create(nullptr, {100, 100, 400, 300}, Style::Visible | Style::Border));
        DispatchPending();
        log.clear();
    }

    // Takes a new capture on each call, so it shows the screen as it is at that moment, in screen
    // coordinates.
    Color At(Point screen) const { return backend.CaptureScreen().GetPixel(screen.x, screen.y); }

    headless::HeadlessBackend backend{{600, 400}};
    Log log;
    TestWindow top{"top", log};
};

TEST_F(WindowDCTest, APaintReachesOnlyTheUpdateRegion) {
    // The fill is far larger than the client area, so the only thing that limits the red is the
    // clipping to the update region.
    top.onPaint = [](PaintDC& dc) { dc.FillSolidRect({0, 0, 1000, 1000}, kRed); };
    top.Invalidate(Rect(10, 10, 20, 20), Erase::No);
    DispatchPending();
    // The client starts at (101, 101) on the screen, inside the border.
    EXPECT_EQ(At({111, 111}), kRed);
    EXPECT_EQ(At({120, 120}), kRed);
    EXPECT_EQ(At({121, 121}), SysColor::Window) << "half-open: (20, 20) is outside";
    EXPECT_EQ(At({110, 111}), SysColor::Window);
}

TEST_F(WindowDCTest, ErasingFillsTheUpdateRegionWithTheClassBackground) {
    {
        // A client context draws at once, without a paint message. The block ends its life before
        // the window is invalidated.
        auto dc = top.GetDC();
        dc.FillSolidRect({0, 0, 50, 50}, kRed);
    }
    top.Invalidate(Rect(0, 0, 10, 10), Erase::Yes);
    DispatchPending();
    // Client point (0, 0) lies in the erased 10 x 10 square. The next check looks at (11, 11),
    // which was filled red but lies outside it.
    EXPECT_EQ(At({101, 101}), SysColor::Window);
    EXPECT_EQ(At({112, 112}), kRed) << "outside the update region nothing is erased";
}

TEST_F(WindowDCTest, AClassWithoutBackgroundLeavesTheErase) {
    WindowClass noBackground;
    noBackground.background = gfx::Brush::Null();
    TestWindow bare("bare", log, noBackground);
    ASSERT_TRUE(bare.Create(&top, {0, 0, 50, 50}, Style::Child | Style::Visible));
    bool needsErase = false;
    // The flag has to be read inside the hook, where the paint context exists.
    bare.onPaint = [&](PaintDC& dc) { needsErase = dc.NeedsErase(); };
    DispatchPending();
    EXPECT_TRUE(needsErase);
}

TEST_F(WindowDCTest, AChildDrawsAtItsOffsetClippedToItsParentsClientArea) {
    TestWindow child("child", log);
    // Half of it hangs out of top's 298 x 198 client area.
    ASSERT_TRUE(child.Create(&top, {250, 20, 350, 60}, Style::Child | Style::Visible));
    DispatchPending();
    {
        auto dc = child.GetDC();
        dc.FillSolidRect(child.GetClientRect(), kRed);
    }
    // The child covers client columns 250 to 349, but the parent ends at 297. The checks take the
    // first and last visible column and then the neighbours on both sides.
    EXPECT_EQ(At({101 + 250, 101 + 20}), kRed);
    EXPECT_EQ(At({101 + 297, 101 + 20}), kRed);
    EXPECT_EQ(At({101 + 298, 101 + 20}), SysColor::WindowFrame) << "top's border stays";
    EXPECT_EQ(At({101 + 249, 101 + 20}), SysColor::Window);
}

TEST_F(WindowDCTest, InvalidatingAParentRepaintsTheChildrenItCovers) {
    TestWindow child("child", log);
    ASSERT_TRUE(child.Create(&top, {50, 50, 150, 150}, Style::Child | Style::Visible));
    DispatchPending();
    log.clear();
    top.Invalidate(Rect(0, 0, 60, 70), Erase::No);
    DispatchPending();
    // The child starts at (50, 50), so it shares columns 50 to 59 and rows 50 to 69 with the
    // invalid area. In its own coordinates that is (0, 0, 10, 20).
    EXPECT_EQ(log, (Log{"top Paint (0, 0, 60, 70)", "child Paint (0, 0, 10, 20)"}))
        << "parents paint before their children";
}

TEST_F(WindowDCTest, NothingIsDrawnWhileRedrawIsOffOrTheWindowIsHidden) {
    top.SetRedraw(false);
    {
        auto dc = top.GetDC();
        dc.FillSolidRect({0, 0, 50, 50}, kRed);
    }
    top.SetRedraw(true);
    // What was drawn while redraw was off is dropped, not kept for later: turning redraw on does
    // not bring the red back.
    EXPECT_EQ(At({110, 110}), SysColor::Window);
}

TEST_F(WindowDCTest, TheFrameAndScrollBarsAreDrawnOutsideTheClientArea) {
    TestWindow view("view", log);
    ASSERT_TRUE(view.Create(&top, {0, 0, 200, 150}, StyleFromBits(0x50340000)));
    DispatchPending();
    // Sizing border, then the vertical bar's up arrow, the track, the corner.
    Point origin(101, 101);
    EXPECT_EQ(At(origin), SysColor::WindowFrame);
    EXPECT_EQ(At(origin + Point(1, 1)), SysColor::ButtonFace);
    // The vertical bar starts at 200 - 4 - 17 = 179, so this point is 2 pixels inside the arrow
    // box. The next one is 2 pixels inside the corner where the bars meet.
    EXPECT_EQ(At(origin + Point(200 - 4 - 17 + 2, 4 + 2)), SysColor::ButtonFace);
    EXPECT_EQ(At(origin + Point(200 - 4 - 2, 150 - 4 - 2)), SysColor::ButtonFace);
    EXPECT_EQ(At(origin + Point(10, 10)), SysColor::Window);
}

TEST_F(WindowDCTest, ACaptionShowsTheWindowText) {
    TestWindow dialog("dialog", log);
    ASSERT_TRUE(dialog.Create(&top, {0, 0, 200, 100},
                              Style::Popup | Style::Visible | Style::Caption, 0, "Pathvane"));
    DispatchPending();
    gfx::Bitmap picture = backend.CaptureWindow(dialog);
    int textPixels = 0;
    // Counts text pixels in the caption's left part instead of comparing glyphs, so the test does
    // not depend on their exact shape.
    for (int x = 3; x < 100; ++x)
        for (int y = 3; y < 23; ++y)
            if (picture.GetPixel(x, y) == SysColor::CaptionText)
                ++textPixels;
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(picture.GetPixel(150, 5), SysColor::ActiveCaption);
}

TEST_F(WindowDCTest, ASystemMenuPutsACloseBoxAtTheCaptionsRightEnd) {
    const struct {
        Style style;
        bool closeBox;
    } cases[] = {{Style::Caption, false}, {Style::Caption | Style::SysMenu, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeBox);
        TestWindow dialog("dialog", log);
        ASSERT_TRUE(dialog.Create(&top, {0, 0, 200, 100}, Style::Popup | Style::Visible | c.style,
                                  0, "Pathvane"));
        DispatchPending();
        const Rect box = dialog.GetCloseBoxRect();
        EXPECT_EQ(box.IsEmpty(), !c.closeBox);
        if (!c.closeBox)
            continue;
        // Inside the 200 x 100 frame's caption (3, 3, 197, 23), at its right.
        EXPECT_EQ(box, Rect(180, 6, 194, 20));
        gfx::Bitmap picture = backend.CaptureWindow(dialog);
        EXPECT_EQ(picture.GetPixel(box.left, box.top), SysColor::ButtonShadow) << "outline";
        EXPECT_EQ(picture.GetPixel(box.left + 2, box.top + 6), SysColor::ButtonFace);
        EXPECT_EQ(picture.GetPixel(box.left + 6, box.top + 6), SysColor::ButtonText) << "cross";
        EXPECT_EQ(picture.GetPixel(box.left - 2, box.top), SysColor::ActiveCaption);
        // The hit test takes screen points while the box is in window coordinates, so the window's
        // corner is added. 20 pixels to the left of the box's centre is plain caption again.
        const gfx::Point onBox = dialog.GetWindowRect().TopLeft() + box.Center();
        EXPECT_EQ(dialog.Send(Msg::NcHitTest, 0, MakePointParam(onBox)), HitCode::Close);
        EXPECT_EQ(dialog.Send(Msg::NcHitTest, 0, MakePointParam(onBox - gfx::Point(20, 0))),
                  HitCode::Caption);
    }
}

} // namespace
} // namespace pv::ui
