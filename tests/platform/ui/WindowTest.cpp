/*
 * Checks the life of a window from Create to Destroy, its frame and coordinate arithmetic, and
 * what moving, showing and hiding leave to repaint. Windows are locals of each test, built on a
 * fixture that holds only the headless backend and the log, so they are gone before either of
 * those. Order is checked through the shared log, which many tests clear after their setup, and
 * repainting through the update region, which is read before DispatchPending empties it.
 */
#include "platform/ui/Window.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace pv::ui {
namespace {

using gfx::Point;
using gfx::Rect;
using test::Lines;
using test::Log;
using test::TestWindow;

class WindowTest : public ::testing::Test {
protected:
    headless::HeadlessBackend backend{{800, 600}};
    Log log;
};

// Size carries the client size, which without a frame is the window's: 210 - 10 by 120 - 20. A
// second Create on a living window fails.
TEST_F(WindowTest, CreateSendsCreateThenSizeAndNamesTheWindow) {
    TestWindow top("top", log);
    ASSERT_TRUE(top.Create(nullptr, {10, 20, 210, 120}, Style::Visible, 7, "Main"));
    EXPECT_TRUE(top.IsCreated());
    EXPECT_FALSE(top.GetHandle().IsNull());
    EXPECT_EQ(top.GetHandle().Get(), &top);
    EXPECT_EQ(top.GetDlgCtrlID(), 7);
    EXPECT_EQ(top.GetWindowText(), "Main");
    EXPECT_EQ(log, (Log{"top Create", "top Size 200 100"}));
    EXPECT_FALSE(top.Create(nullptr, {0, 0, 10, 10}, Style::Visible)) << "exists already";
}

// The orphan is turned down before OnCreate runs, so it logs nothing. The refusing window gets as
// far as OnCreate; it is then destroyed again, receives no Size and does not stay among the
// top-level windows.
TEST_F(WindowTest, CreateFailsForAChildWithoutParentAndWhenCreateAborts) {
    TestWindow orphan("orphan", log);
    EXPECT_FALSE(orphan.Create(nullptr, {0, 0, 10, 10}, Style::Child | Style::Visible));
    EXPECT_TRUE(log.empty());

    TestWindow refusing("refusing", log);
    refusing.createResult = -1;
    EXPECT_FALSE(refusing.Create(nullptr, {0, 0, 10, 10}, Style::Visible));
    EXPECT_FALSE(refusing.IsCreated());
    EXPECT_EQ(log, (Log{"refusing Create", "refusing Destroy"}));
    EXPECT_TRUE(Desktop::Get().TopLevels().empty());
}

TEST_F(WindowTest, DestroyReachesEveryWindowParentsFirstAndKillsHandles) {
    TestWindow top("top", log), child("child", log), grandchild("grandchild", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 300, 300}, Style::Visible));
    ASSERT_TRUE(child.Create(&top, {10, 10, 200, 200}, Style::Child | Style::Visible));
    ASSERT_TRUE(grandchild.Create(&child, {5, 5, 50, 50}, Style::Child | Style::Visible));
    // Handles are copied while the windows live. Destroy ends the windows but not the C++ objects,
    // which are locals here, so both can be asked afterwards.
    WindowHandle handles[] = {top.GetHandle(), child.GetHandle(), grandchild.GetHandle()};
    log.clear();

    top.Destroy();

    EXPECT_EQ(log, (Log{"top Destroy", "child Destroy", "grandchild Destroy"}));
    for (WindowHandle h : handles)
        EXPECT_FALSE(h.IsAlive());
    EXPECT_FALSE(child.IsCreated());
    EXPECT_FALSE(grandchild.IsCreated());
    EXPECT_TRUE(top.Children().empty());
}

TEST_F(WindowTest, DestroyingAnOwnerDestroysItsPopups) {
    TestWindow owner("owner", log), popup("popup", log);
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 300, 300}, Style::Visible));
    ASSERT_TRUE(popup.Create(&owner, {50, 50, 100, 100}, Style::Popup | Style::Visible));
    // For a popup, GetParent gives the owner although IsChild is false. The link is enough for the
    // owner to take the popup down with it.
    EXPECT_EQ(popup.GetParent(), &owner);
    EXPECT_FALSE(popup.IsChild());
    log.clear();

    owner.Destroy();

    EXPECT_EQ(log, (Log{"owner Destroy", "popup Destroy"}));
    EXPECT_FALSE(popup.IsCreated());
}

TEST_F(WindowTest, ADestroyingWindowTakesNoNewChildren) {
    TestWindow top("top", log), late("late", log);
    // Starts as true, so the check below passes only if the hook ran and Create returned false.
    bool created = true;
    top.onDestroy = [&] { created = late.Create(&top, {0, 0, 5, 5}, Style::Child); };
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 50, 50}, Style::Visible));
    top.Destroy();
    EXPECT_FALSE(created);
    EXPECT_FALSE(late.IsCreated());
}

TEST_F(WindowTest, InvertedAndHugeRectanglesAreNormalisedAndBounded) {
    TestWindow huge("huge", log);
    ASSERT_TRUE(huge.Create(nullptr, {100, 100, -50, 1 << 30}, Style::Visible | Style::Caption));
    // Left and right are swapped because 100 > -50, and the bottom edge is cut from 1 << 30 to 1
    // << 24.
    EXPECT_EQ(huge.GetWindowRect(), Rect(-50, 100, 100, 1 << 24));
    EXPECT_TRUE(huge.GetSurface().IsNull()) << "larger than any surface";
    DispatchPending();
    auto dc = huge.GetDC();
    // Drawing to a window without a surface must do no harm, and the dispatch above must still
    // empty the update region although there is nothing to paint on.
    dc.FillSolidRect(huge.GetClientRect(), gfx::kBlack);
    EXPECT_TRUE(huge.GetUpdateRegion().IsEmpty());
}

TEST_F(WindowTest, DeletingAChildObjectUnlinksItFromItsParent) {
    TestWindow top("top", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 300, 300}, Style::Visible));
    auto child = std::make_unique<TestWindow>("child", log);
    ASSERT_TRUE(child->Create(&top, {10, 10, 20, 20}, Style::Child | Style::Visible, 4566));
    EXPECT_EQ(top.GetDlgItem(4566), child.get());
    // Deleting the object runs its destructor, which destroys the window and so takes it out of
    // the parent's list and the id lookup.
    child.reset();
    EXPECT_EQ(top.GetDlgItem(4566), nullptr);
    EXPECT_TRUE(top.Children().empty());
}

TEST_F(WindowTest, DestroyingTheCaptureWindowReleasesTheCapture) {
    TestWindow top("top", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 100, 100}, Style::Visible));
    top.SetCapture();
    ASSERT_EQ(GetCapture(), &top);
    log.clear();

    top.Destroy();

    EXPECT_EQ(GetCapture(), nullptr);
    // The capture is given up before the Destroy message, so the window still hears about the
    // loss.
    EXPECT_EQ(log, (Log{"top CaptureChanged null", "top Destroy"}));
}

// The client area inside the frame and bars that each style gives a
// 100 x 60 window.
struct FrameCase {
    const char* name;
    Style style;
    Rect client; // in window coordinates
};

class FrameLayoutTest : public WindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameLayoutTest, ClientAreaLiesInsideFrameAndBars) {
    const FrameCase& c = GetParam();
    TestWindow top("top", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 400, 400}, Style::Visible));
    TestWindow w("w", log);
    // The parent has no frame and stands at (0, 0), so the child's rectangle is also its screen
    // rectangle. Only some cases are visible; the layout does not depend on it.
    ASSERT_TRUE(w.Create(&top, {30, 40, 130, 100}, Style::Child | c.style));
    EXPECT_EQ(w.GetClientRectInWindow(), c.client);
    EXPECT_EQ(w.GetClientRect(), Rect(0, 0, c.client.Width(), c.client.Height()));
    EXPECT_EQ(w.GetWindowRect(), Rect(30, 40, 130, 100));
    EXPECT_EQ(w.ClientToScreen(Point(0, 0)), Point(30 + c.client.left, 40 + c.client.top));
    // Points outside the client area, here with a negative y, convert back and forth without being
    // clipped.
    EXPECT_EQ(w.ScreenToClient(w.ClientToScreen(Point(5, -3))), Point(5, -3));
    EXPECT_EQ(log.back(), "w Size " + std::to_string(c.client.Width()) + " " +
                              std::to_string(c.client.Height()));
}

// A caption adds 20 rows under a 3 pixel frame, hence the top at 23. A bar takes 17: 100 - 17 =
// 83. CanvasView has both bars inside a 4 pixel border, so its client ends at 100 - 4 - 17 = 79
// and 60 - 4 - 17 = 39. Child is masked out there because the test adds it to each case.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameLayoutTest,
    ::testing::Values(FrameCase{"Plain", Style::None, {0, 0, 100, 60}},
                      FrameCase{"Border", Style::Border, {1, 1, 99, 59}},
                      FrameCase{"ModalFrame", Style::ModalFrame, {3, 3, 97, 57}},
                      FrameCase{"SizingBorder", Style::SizingBorder, {4, 4, 96, 56}},
                      FrameCase{"Caption", Style::Caption, {3, 23, 97, 57}},
                      FrameCase{"VScroll", Style::VScroll, {0, 0, 83, 60}},
                      FrameCase{"HScroll", Style::HScroll, {0, 0, 100, 43}},
                      FrameCase{
                          "CanvasView", StyleFromBits(0x50340000) & ~Style::Child, {4, 4, 79, 39}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(WindowTest, CanvasStyleValueMapsToChildVisibleBarsAndSizingBorder) {
    Style s = StyleFromBits(0x50340000);
    EXPECT_EQ(s, Style::Child | Style::Visible | Style::HScroll | Style::VScroll |
                     Style::SizingBorder);
    // Converting back must give the same number, so no bit may get lost on the way.
    EXPECT_EQ(BitsOf(s), 0x50340000u);
}

TEST_F(WindowTest, ChildCoordinatesFollowTheParentsClientArea) {
    TestWindow top("top", log), child("child", log);
    ASSERT_TRUE(top.Create(nullptr, {100, 50, 400, 350}, Style::Visible | Style::Caption));
    ASSERT_TRUE(
        child.Create(&top, {10, 20, 60, 70}, Style::Child | Style::Visible | Style::Border));
    // top's client starts at (103, 73); child's window at +(10, 20), its client 1 further in.
    EXPECT_EQ(child.GetWindowRect(), Rect(113, 93, 163, 143));
    EXPECT_EQ(child.ClientToScreen(Point(0, 0)), Point(114, 94));
    EXPECT_EQ(child.ScreenToClient(Rect(114, 94, 124, 104)), Rect(0, 0, 10, 10));
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(child.GetTopLevel(), &top);
}

TEST_F(WindowTest, MoveWindowSendsSizeOnlyWhenTheClientSizeChanges) {
    TestWindow top("top", log), child("child", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 400, 400}, Style::Visible));
    ASSERT_TRUE(child.Create(&top, {0, 0, 100, 100}, Style::Child | Style::Visible));
    log.clear();
    // The window moves but stays 100 x 100, so no Size is due. The next move makes it 200 x 150
    // and sends one.
    child.MoveWindow({20, 20, 120, 120}, Repaint::No);
    EXPECT_TRUE(Lines(log, "child Size").empty());
    child.MoveWindow({20, 20, 220, 170}, Repaint::No);
    EXPECT_EQ(Lines(log, "child Size"), (Log{"child Size 200 150"}));
    EXPECT_EQ(child.GetWindowRect(), Rect(20, 20, 220, 170));
}

// What a move with or without repaint leaves to paint in the window.
struct MoveCase {
    const char* name;
    // Chooses WindowClass::View() instead of the default class.
    bool viewClass;
    Rect to;
    Repaint repaint;
    Rect updateBox; // bounding box of the window's update region afterwards
};

class MoveRepaintTest : public WindowTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveRepaintTest, RepaintsWhatTheClassAndTheMoveAskFor) {
    const MoveCase& c = GetParam();
    TestWindow top("top", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 400, 400}, Style::Visible));
    TestWindow w("w", log, c.viewClass ? WindowClass::View() : WindowClass());
    ASSERT_TRUE(w.Create(&top, {0, 0, 100, 100}, Style::Child | Style::Visible));
    // Settles the paint left by creation, so that the region checked below comes from the move
    // alone.
    DispatchPending();
    ASSERT_TRUE(w.GetUpdateRegion().IsEmpty());

    w.MoveWindow(c.to, c.repaint);

    EXPECT_EQ(w.GetUpdateRegion().BoundingBox(), c.updateBox);
}

// Growing a plain window from 100 to 150 columns leaves only columns 100 to 149 to paint, while
// the view class repaints everything on a change of size. A window that changes place without
// changing size is repainted whole, in its own coordinates. An empty box means nothing is left to
// paint.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveRepaintTest,
    ::testing::Values(
        MoveCase{"NoRepaint", true, {0, 0, 150, 120}, Repaint::No, {}},
        MoveCase{"GrowPlainClassPaintsNewStrips",
                 false,
                 {0, 0, 150, 100},
                 Repaint::Yes,
                 {100, 0, 150, 100}},
        MoveCase{"GrowViewClassPaintsAll", true, {0, 0, 150, 100}, Repaint::Yes, {0, 0, 150, 100}},
        MoveCase{"ShrinkPlainClassPaintsNothing", false, {0, 0, 80, 80}, Repaint::Yes, {}},
        MoveCase{"MovedChildPaintsAll", false, {10, 10, 110, 110}, Repaint::Yes, {0, 0, 100, 100}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(WindowTest, HidingAChildUncoversItsParentAndHiddenWindowsIgnoreInvalidation) {
    TestWindow top("top", log), child("child", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 400, 400}, Style::Visible));
    ASSERT_TRUE(child.Create(&top, {50, 60, 150, 160}, Style::Child | Style::Visible));
    DispatchPending();

    child.Hide();
    EXPECT_FALSE(child.IsVisible());
    // The parent must repaint just the place the child covered, given in the parent's client
    // coordinates.
    EXPECT_EQ(top.GetUpdateRegion().BoundingBox(), Rect(50, 60, 150, 160));
    child.Invalidate(Erase::Yes);
    EXPECT_TRUE(child.GetUpdateRegion().IsEmpty());
    EXPECT_EQ(Desktop::Get().WindowFromPoint({70, 70}), &top);

    // Clears the parent's pending area first. Showing the child then makes all of the child due
    // for painting and lets it be hit at (70, 70) again.
    DispatchPending();
    child.Show();
    EXPECT_TRUE(child.IsVisible());
    EXPECT_EQ(child.GetUpdateRegion().BoundingBox(), Rect(0, 0, 100, 100));
    EXPECT_EQ(Desktop::Get().WindowFromPoint({70, 70}), &child);
}

TEST_F(WindowTest, AChildOfAHiddenParentIsNotVisible) {
    TestWindow top("top", log), child("child", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 100, 100}, Style::None));
    ASSERT_TRUE(child.Create(&top, {0, 0, 50, 50}, Style::Child | Style::Visible));
    // The style bit is the window's own setting, while IsVisible also asks the ancestors. Showing
    // the parent is therefore enough to make the child visible.
    EXPECT_TRUE(child.HasStyle(Style::Visible));
    EXPECT_FALSE(child.IsVisible());
    top.Show();
    EXPECT_TRUE(child.IsVisible());
}

TEST_F(WindowTest, ShowingATopLevelWindowRaisesIt) {
    TestWindow a("a", log), b("b", log);
    ASSERT_TRUE(a.Create(nullptr, {0, 0, 100, 100}, Style::Visible));
    ASSERT_TRUE(b.Create(nullptr, {0, 0, 100, 100}, Style::None));
    // Both windows cover the same rectangle, so the hit depends on visibility and stacking alone.
    // The hidden one is passed over although it was created later.
    EXPECT_EQ(Desktop::Get().WindowFromPoint({10, 10}), &a);
    b.Show();
    EXPECT_EQ(Desktop::Get().WindowFromPoint({10, 10}), &b);
    a.BringToTop();
    EXPECT_EQ(Desktop::Get().WindowFromPoint({10, 10}), &a);
}

TEST_F(WindowTest, ShowScrollBarChangesTheClientAreaAndSendsSize) {
    TestWindow top("top", log);
    ASSERT_TRUE(top.Create(nullptr, {0, 0, 200, 100}, Style::Visible | Style::VScroll));
    log.clear();
    top.ShowScrollBar(Bar::Horz, true);
    EXPECT_TRUE(top.HasStyle(Style::HScroll));
    // Both bars leave 200 - 17 = 183 by 100 - 17 = 83.
    EXPECT_EQ(top.GetClientRect(), Rect(0, 0, 183, 83));
    EXPECT_EQ(Lines(log, "top Size"), (Log{"top Size 183 83"}));
    top.ShowScrollBar(Bar::Vert, false);
    EXPECT_EQ(top.GetClientRect(), Rect(0, 0, 200, 83));
    // With the vertical bar gone there is no corner to spare, so the horizontal bar runs across
    // the full 200 pixels.
    EXPECT_EQ(top.GetScrollBarRect(Bar::Horz), Rect(0, 83, 200, 100));
    EXPECT_TRUE(top.GetScrollBarRect(Bar::Vert).IsEmpty());
}

} // namespace
} // namespace pv::ui
