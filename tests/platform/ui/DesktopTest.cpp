/*
 * Checks how injected pointer, key, wheel and file-drop input turns into window messages, and
 * which window receives them. A test queues input on the headless backend, runs the message loop
 * until that input is used up, and compares the lines that the test windows wrote to a shared log.
 * Focus, capture, cursor and pressed buttons are shared by the windows, so later steps of a test
 * build on the earlier ones unless it undoes them.
 */
#include "platform/ui/Desktop.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <optional>

namespace pv::ui {
namespace {

using gfx::Point;
using gfx::Rect;
using test::Lines;
using test::Log;
using test::TestWindow;

// Input injected through the headless backend and the messages it becomes.
// The parent is a top-level window at (100, 100) on the screen; its child
// sits at (20, 30) in the parent's client area, with a sizing border.
class DesktopTest : public ::testing::Test {
protected:
    // Messages from creating the windows are dispatched and the log cleared, so that a test sees
    // only what it causes. The child's window is 200 by 150 pixels, a size the cursor cases rely
    // on.
    void SetUp() override {
        ASSERT_TRUE(parent.Create(nullptr, {100, 100, 500, 400}, Style::Visible));
        ASSERT_TRUE(child.Create(&parent, {20, 30, 220, 180},
                                 Style::Child | Style::Visible | Style::SizingBorder));
        DispatchPending();
        log.clear();
    }

    // Screen point of a client point of the child.
    Point InChild(Point p) const { return child.ClientToScreen(p); }

    void Run() {
        RunMessageLoop();
        EXPECT_TRUE(backend.Errors().empty());
    }

    // The backend comes before the windows that need it, and the log before the windows that write
    // to it, so both are destroyed later than the windows.
    headless::HeadlessBackend backend{{800, 600}};
    Log log;
    TestWindow parent{"parent", log};
    TestWindow child{"child", log, ViewWithCursor()};

private:
    static WindowClass ViewWithCursor() {
        WindowClass c = WindowClass::View();
        c.cursor = Cursor::FromBitmap("shape", gfx::Bitmap(8, 8), {0, 0});
        return c;
    }
};

TEST_F(DesktopTest, APointerMoveAsksForTheCursorThenArrivesInClientCoordinates) {
    backend.MoveTo(InChild({5, 7}));
    Run();
    // The child is asked for the cursor first, the request goes on to the parent, and then the
    // move arrives. The two numbers are the hit code, 1 in the client area, and the message that
    // caused the request, 512 for a move.
    EXPECT_EQ(log, (Log{"child SetCursor child 1 512", "parent SetCursor child 1 512",
                        "child MouseMove 0 (5, 7)"}));
    EXPECT_EQ(GetCursorPos(), InChild({5, 7}));
}

// The cursor that the default set-cursor handling shows at a point of the
// child's window (window coordinates).
struct CursorCase {
    const char* name;
    Point inWindow;
    const char* cursor;
};

class DefaultCursorTest : public DesktopTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(DefaultCursorTest, FollowsTheHitCode) {
    backend.MoveTo(child.GetWindowRect().TopLeft() + GetParam().inWindow);
    Run();
    EXPECT_EQ(backend.ShownCursor().Name(), GetParam().cursor);
}

// With a window 200 wide and 150 high, x 198 falls on the right border and y 149 is the last row.
// The corner belongs to two borders and shows the plain arrow.
INSTANTIATE_TEST_SUITE_P(Parts, DefaultCursorTest,
                         ::testing::Values(CursorCase{"Client", {50, 50}, "shape"},
                                           CursorCase{"LeftBorder", {1, 50}, "size-we"},
                                           CursorCase{"RightBorder", {198, 50}, "size-we"},
                                           CursorCase{"TopBorder", {50, 0}, "size-ns"},
                                           CursorCase{"BottomBorder", {50, 149}, "size-ns"},
                                           CursorCase{"Corner", {0, 0}, "arrow"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DesktopTest, AParentThatAnswersTheCursorRequestSettlesIt) {
    // When the parent answers, the child's class cursor is not put in place, so the wait cursor
    // set before stays.
    parent.setCursorAnswer = true;
    SetCursor(Cursor::Wait());
    backend.MoveTo(InChild({5, 5}));
    Run();
    EXPECT_EQ(backend.ShownCursor().Name(), "wait");
}

TEST_F(DesktopTest, APressOnTheFrameIsNonClientAndReportsItsHitCode) {
    backend.MoveTo(child.GetWindowRect().TopLeft() + Point(1, 50));
    backend.LeftDown();
    backend.LeftUp();
    Run();
    EXPECT_TRUE(Lines(log, "child LButton").empty());
    // Hit code 10 is the left border. The second request comes from the press, 513, and no client
    // button message follows it.
    EXPECT_EQ(Lines(log, "child SetCursor"),
              (Log{"child SetCursor child 10 512", "child SetCursor child 10 513"}));
}

TEST_F(DesktopTest, KeyFlagsCarryShiftControlAndTheButtons) {
    // The flags add up: left button 1, right button 2, Shift 4, Control 8. The press with Shift
    // gives 1 + 4 = 5 and counts its own button; the release with Shift and Control gives 4 + 8 =
    // 12 and no longer does. The right press comes after both keys are up, which leaves 2.
    backend.MoveTo(InChild({1, 2}));
    backend.KeyDown(Vk::Shift);
    backend.LeftDown();
    backend.MoveTo(InChild({3, 4}));
    backend.KeyDown(Vk::Control);
    backend.LeftUp();
    backend.KeyUp(Vk::Shift);
    backend.KeyUp(Vk::Control);
    backend.RightDown();
    Run();
    EXPECT_EQ(Lines(log, "child LButton"),
              (Log{"child LButtonDown 5 (1, 2)", "child LButtonUp 12 (3, 4)"}));
    EXPECT_EQ(Lines(log, "child MouseMove"),
              (Log{"child MouseMove 0 (1, 2)", "child MouseMove 5 (3, 4)"}));
    EXPECT_EQ(Lines(log, "child RButtonDown"), (Log{"child RButtonDown 2 (3, 4)"}));
    EXPECT_EQ(Desktop::Get().KeyFlags(), KeyFlag::RightButton);
}

// Two presses and what the second one becomes.
struct ClickCase {
    const char* name;
    bool classTakesDoubleClicks;
    uint32_t pause; // ms between the two clicks, on top of the events' own time
    Point secondAt; // client point of the second press (the first is at (10, 10))
    const char* second;
};

class DoubleClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(DoubleClickTest, SecondPressBecomesADoubleClickOnlyWhenQuickNearAndWanted) {
    headless::HeadlessBackend backend{{800, 600}};
    Log log;
    WindowClass cls;
    cls.doubleClicks = GetParam().classTakesDoubleClicks;
    TestWindow w("w", log, cls);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 300, 300}, Style::Visible));
    backend.Click({10, 10});
    backend.Pause(GetParam().pause);
    backend.Click(GetParam().secondAt);
    RunMessageLoop();
    Log presses;
    // LButtonD matches the press and the double-click but not the release. A line such as "w
    // LButtonDown 1 (10, 10)" is cut from after the window name and its space up to the next
    // space, which leaves LButtonDown.
    for (const auto& line : log)
        if (line.find("LButtonD") != std::string::npos)
            presses.push_back(line.substr(2, line.find(' ', 2) - 2));
    EXPECT_EQ(presses, (Log{"LButtonDown", GetParam().second}));
}

// The time limit lies between the pauses of 460 and 480, each with the events' own time added. A
// second press 2 pixels off in both directions still counts as near; 3 pixels in one direction is
// too far.
INSTANTIATE_TEST_SUITE_P(
    Clicks, DoubleClickTest,
    ::testing::Values(ClickCase{"Quick", true, 0, {10, 10}, "LButtonDblClk"},
                      ClickCase{"WithinTime", true, 460, {10, 10}, "LButtonDblClk"},
                      ClickCase{"TooSlow", true, 480, {10, 10}, "LButtonDown"},
                      ClickCase{"WithinDistance", true, 0, {12, 8}, "LButtonDblClk"},
                      ClickCase{"TooFar", true, 0, {13, 10}, "LButtonDown"},
                      ClickCase{"ClassWithout", false, 0, {10, 10}, "LButtonDown"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DesktopTest, AThirdQuickPressStartsAfresh) {
    // The double-click uses up the first two presses, so the third, however quick, has no press to
    // pair with.
    for (int i = 0; i < 3; ++i)
        backend.Click(InChild({10, 10}));
    Run();
    EXPECT_EQ(Lines(log, "child LButtonD"),
              (Log{"child LButtonDown 1 (10, 10)", "child LButtonDblClk 1 (10, 10)",
                   "child LButtonDown 1 (10, 10)"}));
}

TEST_F(DesktopTest, RightButtonUpAsksForAContextMenuThatBubblesToTheParent) {
    backend.MoveTo(InChild({5, 6}));
    backend.RightDown();
    backend.RightUp();
    Run();
    // The menu request carries screen coordinates, and it names the child in both windows' lines,
    // since that is where the click was.
    Point screen = InChild({5, 6});
    std::string at = "(" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + ")";
    EXPECT_EQ(Lines(log, "child ContextMenu"), (Log{"child ContextMenu child " + at}));
    EXPECT_EQ(Lines(log, "parent ContextMenu"), (Log{"parent ContextMenu child " + at}));

    log.clear();
    // A child that handles the request ends it there. The pointer has not moved, so the second
    // click lands on the same spot.
    child.handleContextMenu = true;
    backend.RightDown();
    backend.RightUp();
    Run();
    EXPECT_TRUE(Lines(log, "parent ContextMenu").empty());
}

TEST_F(DesktopTest, TheCaptureGetsAllPointerInputWithSigned16BitPoints) {
    child.SetCapture();
    backend.MoveTo({10, 20}); // left of and above the child
    backend.LeftDown();
    Run();
    // The point lies left of the child, so x must come out negative and not as a large unsigned
    // number.
    Point p = child.ScreenToClient({10, 20});
    ASSERT_LT(p.x, 0);
    std::string at = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    EXPECT_EQ(log, (Log{"child MouseMove 0 " + at, "child LButtonDown 1 " + at}))
        << "no cursor requests while captured";
}

TEST_F(DesktopTest, LosingTheCaptureTellsTheLoser) {
    // SetCapture returns the window that held it before. The one that loses it is told who took
    // it, or null after a release.
    EXPECT_EQ(child.SetCapture(), nullptr);
    EXPECT_EQ(parent.SetCapture(), &child);
    EXPECT_EQ(GetCapture(), &parent);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(log, (Log{"child CaptureChanged parent", "parent CaptureChanged null"}));
}

TEST_F(DesktopTest, KeysGoToTheFocusWindowAndTypeTheirCharacters) {
    child.SetFocus();
    parent.SetFocus();
    child.SetFocus();
    EXPECT_EQ(GetFocus(), &child);
    log.clear();
    // Escape yields a Char between down and up, while the A key yields none: characters come
    // separately through Text. There a gives 97, the bytes C3 A9 are UTF-8 for 233, and FF is not
    // valid UTF-8 and becomes the replacement character 65533.
    backend.Key(Vk::Escape);
    backend.Key('A');
    backend.Text("a\xC3\xA9\xFF");
    Run();
    EXPECT_EQ(log, (Log{"child KeyDown 27", "child Char 27", "child KeyUp 27", "child KeyDown 65",
                        "child KeyUp 65", "child Char 97", "child Char 233", "child Char 65533"}));
}

TEST_F(DesktopTest, FocusChangesAreAnnounced) {
    child.SetFocus();
    parent.SetFocus();
    // The old window is told before the new one, and each message names the other window.
    EXPECT_EQ(log, (Log{"child SetFocus null", "child KillFocus parent", "parent SetFocus child"}));
}

TEST_F(DesktopTest, WithoutFocusKeysGoToTheTopmostWindow) {
    backend.Key(Vk::Return);
    Run();
    EXPECT_EQ(log, (Log{"parent KeyDown 13", "parent Char 13", "parent KeyUp 13"}));
}

TEST_F(DesktopTest, ADisabledChildPassesThePointerToItsParentAndADisabledWindowGetsNothing) {
    child.Enable(false);
    backend.Click(InChild({5, 5}));
    Run();
    EXPECT_TRUE(Lines(log, "child").empty());
    EXPECT_EQ(Lines(log, "parent LButtonDown").size(), 1u);

    log.clear();
    parent.Enable(false);
    EXPECT_FALSE(child.IsEnabled());
    backend.Click({300, 300});
    backend.Key('X');
    Run();
    EXPECT_TRUE(log.empty());
}

// The wheel goes to the window under the pointer with the key flags held,
// and a child that does not handle it passes it to its parent.
TEST_F(DesktopTest, AWheelGoesToTheWindowUnderThePointerAndUpToItsParent) {
    const Point at = InChild({5, 6});
    backend.MoveTo(at);
    backend.KeyDown(Vk::Control);
    // Control is down for this turn, which gives flag 8, and up again for the next, which gives 0.
    // The point in the message is a screen point, unlike that of a move.
    backend.Wheel(-kWheelDelta);
    backend.KeyUp(Vk::Control);
    // A turn of 40 is less than kWheelDelta, 120, and is passed on as it is, without being saved
    // up.
    backend.Wheel(40, WheelAxis::Horizontal);
    Run();
    const std::string where = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
    EXPECT_EQ(Lines(log, "child MouseWheel"), (Log{"child MouseWheel 8 -120 " + where}));
    EXPECT_EQ(Lines(log, "parent MouseWheel"), (Log{"parent MouseWheel 8 -120 " + where}));
    EXPECT_EQ(Lines(log, "child MouseHWheel"), (Log{"child MouseHWheel 0 40 " + where}));
    EXPECT_EQ(Lines(log, "parent MouseHWheel"), (Log{"parent MouseHWheel 0 40 " + where}));
}

TEST_F(DesktopTest, AChildThatHandlesTheWheelKeepsIt) {
    child.handleWheel = true;
    backend.MoveTo(InChild({5, 6}));
    backend.Wheel(kWheelDelta);
    Run();
    EXPECT_EQ(Lines(log, "child MouseWheel").size(), 1u);
    EXPECT_TRUE(Lines(log, "parent MouseWheel").empty());
}

TEST_F(DesktopTest, TheCaptureGetsTheWheelAndADisabledWindowNothing) {
    child.handleWheel = true;
    child.SetCapture();
    backend.MoveTo({10, 20});
    backend.Wheel(kWheelDelta);
    Run();
    // The child gets the wheel though the pointer is outside it, and the point is not converted to
    // client coordinates.
    EXPECT_EQ(Lines(log, "child MouseWheel"), (Log{"child MouseWheel 0 120 (10, 20)"}));
    ReleaseCapture();

    log.clear();
    parent.Enable(false);
    backend.MoveTo(InChild({5, 6}));
    backend.Wheel(kWheelDelta);
    backend.MoveTo({700, 500}); // the empty screen
    backend.Wheel(kWheelDelta);
    Run();
    EXPECT_TRUE(Lines(log, "child MouseWheel").empty());
    EXPECT_TRUE(Lines(log, "parent MouseWheel").empty());
}

// Files dropped from another program reach the top-level window under the
// point once, in client coordinates, when it accepts files and takes input
// now; otherwise nothing arrives.
TEST_F(DesktopTest, DroppedFilesReachOnlyAWindowThatAcceptsThemNow) {
    const struct {
        const char* name;
        Window::AcceptFiles accept;
        bool enabled;
        bool modal;
        Log expected;
    } cases[] = {
        {"accepts",
         Window::AcceptFiles::Yes,
         true,
         false,
         {"parent DropFiles (50, 60) /a b.pvd /c.txt"}},
        {"does not accept", Window::AcceptFiles::No, true, false, {}},
        {"disabled", Window::AcceptFiles::Yes, false, false, {}},
        {"under a modal element", Window::AcceptFiles::Yes, true, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        parent.DragAcceptFiles(c.accept);
        parent.Enable(c.enabled);
        // Held in an optional so that the modal state starts only in the case that wants it and
        // ends with the reset below, before the next round.
        std::optional<ModalScope> modal;
        if (c.modal)
            modal.emplace("a dialog");
        const Point at = parent.ClientToScreen({50, 60});
        backend.DropFiles(at, {"/a b.pvd", "/c.txt"});
        // Under a modal element the loop reports the input it ran out of.
        RunMessageLoop();
        EXPECT_EQ(backend.Errors().empty(), !c.modal);
        backend.ClearErrors();
        modal.reset();
        EXPECT_EQ(Lines(log, "parent DropFiles"), c.expected);
        log.clear();
        parent.Enable(true);
    }
    EXPECT_EQ(Desktop::Get().TakeDroppedFiles(1), std::vector<std::string>{})
        << "a drop is taken once";
}

} // namespace
} // namespace pv::ui
