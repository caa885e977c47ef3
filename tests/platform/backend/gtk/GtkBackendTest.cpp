/*
 * Drives the GTK backend from both ends: windows of ours are shown, moved and painted and the
 * screen is read back, while xdotool sends real input and the window log is read. Most tests
 * follow one order: show a Swatch, bring pointer or focus into a known state, clear the log, send
 * input, then wait for the result. The waiting matters because X events and drawing arrive some
 * time after the call that caused them, and our loop has to run meanwhile. Parameterized suites
 * cover pointer, keys and wheel, and the last test drags a file in from another process.
 */
#include "platform/backend/gtk/GtkBackend.h"

#include "GtkHarness.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pv::ui::gtk::test {
namespace {

using gfx::Point;
using gfx::Rect;
using ui::test::Lines;
using ui::test::Log;
using ui::test::TestWindow;

// The colours differ from one another so that a single pixel tells which window, or which paint,
// put it there.
constexpr gfx::Color kRed = gfx::Rgb(220, 30, 30);
constexpr gfx::Color kBlue = gfx::Rgb(30, 60, 220);
constexpr gfx::Color kGreen = gfx::Rgb(30, 160, 60);
constexpr gfx::Color kYellow = gfx::Rgb(250, 210, 40);
constexpr gfx::Color kMagenta = gfx::Rgb(200, 40, 200);

// A window of ours that paints itself in one colour and logs its input.
class Swatch : public TestWindow {
public:
    Swatch(std::string name_, Log& log_, gfx::Color c, WindowClass cls = WindowClass())
        : TestWindow(std::move(name_), log_, std::move(cls)), color(c) {
        // The callback reads the colour when it runs, so a change to the member shows at the next
        // paint and not before.
        onPaint = [this](PaintDC& dc) { dc.FillSolidRect(GetClientRect(), color); };
    }
    gfx::Color color;
};

class GtkBackendTest : public GtkHarness {
protected:
    // Shows `w` at `rect` and waits until the screen shows its surface.
    void ShowAt(Window& w, const Rect& rect, std::string_view title = "pathvane test") {
        // The ASSERT macros need a function that returns void, so a failure is recorded with the
        // test instead of being returned. The comparison covers the whole surface, which means the
        // window must not be hidden by another one or reach beyond the screen.
        ASSERT_TRUE(w.Create(nullptr, rect, Style::Visible, 0, title));
        ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& screen) {
            return Shows(screen, w.GetSurface(), rect.TopLeft());
        })) << "the window never appeared where our window system put it";
    }

    // The log lines of pointer messages, in order.
    std::vector<std::string> Input(const std::string& prefix) const {
        std::vector<std::string> out;
        // The space before the kind ties the match to the start of the message name. "LButton" and
        // "RButton" are left open at the end, so they take in the Down, Up and DblClk forms;
        // leaving the inner loop at the first match adds a line once at most.
        for (const std::string& line : Lines(log, prefix))
            for (const char* kind : {"MouseMove", "LButton", "RButton"})
                if (line.find(std::string(" ") + kind) != std::string::npos) {
                    out.push_back(line);
                    break;
                }
        return out;
    }

    bool LogHas(const std::string& line) {
        // The whole line must match, and the whole log is searched. A line from before the input
        // would satisfy this at once, so clear the log first where the same line could already be
        // there.
        return PumpUntil([&] { return std::find(log.begin(), log.end(), line) != log.end(); });
    }

    Log log;
};

TEST_F(GtkBackendTest, MetricsComeFromTheScreen) {
    EXPECT_EQ(GetScreenSize(), XvfbServer::kScreen);
    // The virtual screen has no desktop setting for the resolution, so
    // GTK's own default holds.
    EXPECT_EQ(GetPixelsPerInch(), 96);
    EXPECT_GT(backend->DoubleClickTime(), 0u);
    EXPECT_GT(backend->DoubleClickSize().cx, 0);
}

TEST_F(GtkBackendTest, EachWindowIsShownWhereOurWindowSystemPutsIt) {
    // The two windows overlap in x 200..299 and y 180..249, so (250, 200) shows whichever is on
    // top.
    Swatch lower("lower", log, kRed), upper("upper", log, kBlue);
    ShowAt(lower, {100, 100, 300, 250});
    ShowAt(upper, {200, 180, 400, 330});
    gfx::Bitmap screen = backend->CaptureScreen();
    EXPECT_EQ(screen.GetPixel(150, 150), kRed);
    EXPECT_EQ(screen.GetPixel(250, 200), kBlue) << "the later window is on top";
    EXPECT_EQ(screen.GetPixel(399, 329), kBlue);
    EXPECT_NE(screen.GetPixel(400, 329), kBlue) << "right and bottom edges are outside";
    EXPECT_NE(screen.GetPixel(399, 330), kBlue);

    lower.BringToTop();
    EXPECT_TRUE(ScreenUntil([](const gfx::Bitmap& s) { return s.GetPixel(250, 200) == kRed; }))
        << "raising ours raises the native window";

    // The size stays 200 x 150. The point (390, 320) lay in the old place and outside the lower
    // window, so it must lose its blue.
    upper.MoveWindow({500, 400, 700, 550});
    EXPECT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        return Shows(s, upper.GetSurface(), {500, 400}) && s.GetPixel(390, 320) != kBlue;
    })) << "a move of ours moves the native window";

    upper.Hide();
    // The point (600, 450) is inside the place the window was just moved to.
    EXPECT_TRUE(ScreenUntil([](const gfx::Bitmap& s) { return s.GetPixel(600, 450) != kBlue; }));
}

TEST_F(GtkBackendTest, OnlyTheDamagedAreaIsDrawnAgain) {
    Swatch w("w", log, kGreen);
    ShowAt(w, {100, 100, 300, 250});
    // The surface changes everywhere without a word to the backend...
    gfx::Bitmap surface = w.GetSurface();
    // Yellow is never presented. If it turned up at one of the points checked below, more than the
    // invalid area would have been drawn from the surface.
    gfx::RasterDC(surface).FillSolidRect({0, 0, surface.Width(), surface.Height()}, kYellow);
    // ...then a part is painted and presented.
    w.color = kMagenta;
    // In screen coordinates this is x 120..159 and y 120..149, as the window's corner is at (100,
    // 100). The checks below sit on that border: (159, 149) is the last pixel inside, (119, 119)
    // and (160, 149) are just outside.
    w.Invalidate({20, 20, 60, 50});
    ASSERT_TRUE(ScreenUntil([](const gfx::Bitmap& s) { return s.GetPixel(140, 135) == kMagenta; }));
    gfx::Bitmap screen = backend->CaptureScreen();
    EXPECT_EQ(screen.GetPixel(119, 119), kGreen);
    EXPECT_EQ(screen.GetPixel(159, 149), kMagenta);
    EXPECT_EQ(screen.GetPixel(160, 149), kGreen) << "only the presented area was drawn";
    EXPECT_EQ(screen.GetPixel(250, 200), kGreen);
}

// One run of xdotool and the exact pointer lines it must leave in the log, in order. PrintTo makes
// gtest name the case instead of dumping its contents.
struct PointerCase {
    const char* what;
    std::vector<std::string> xdo;
    std::vector<std::string> expected;
    friend void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.what; }
};

class GtkPointerTest : public GtkBackendTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(GtkPointerTest, ArrivesInClientCoordinates) {
    const PointerCase& c = GetParam();
    Swatch w("w", log, kBlue, WindowClass::View());
    ShowAt(w, {100, 100, 400, 300});
    // The pointer first goes outside the window, so that the second move is a real one even if the
    // pointer already stood at (120, 110); X reports no motion when nothing moves. Less the
    // window's corner, that point is (20, 10), where the click cases then happen.
    ASSERT_TRUE(Xdo({"mousemove", "50", "50", "mousemove", "120", "110"}));
    ASSERT_TRUE(LogHas("w MouseMove 0 (20, 10)"));
    log.clear();
    ASSERT_TRUE(Xdo(c.xdo));
    ASSERT_TRUE(PumpUntil([&] { return Input("w").size() >= c.expected.size(); }))
        << ::testing::PrintToString(log);
    // The wait ends as soon as enough lines are there. One more round lets messages that are
    // already queued reach the log, so that a surplus one fails the exact comparison.
    DispatchPending();
    EXPECT_EQ(Input("w"), c.expected);
}

// The number after the message name is the button state after the event: 1 with the left button
// down, 2 with the right, 0 once released. The drag goes to (160, 140) on the screen, which is
// (60, 40) in the window. The two double click cases differ only in the delay between clicks, 60
// against 1500 milliseconds.
INSTANTIATE_TEST_SUITE_P(
    Pointer, GtkPointerTest,
    ::testing::Values(PointerCase{"Move", {"mousemove", "150", "130"}, {"w MouseMove 0 (50, 30)"}},
                      PointerCase{"LeftClick",
                                  {"click", "1"},
                                  {"w LButtonDown 1 (20, 10)", "w LButtonUp 0 (20, 10)"}},
                      PointerCase{"RightClick",
                                  {"click", "3"},
                                  {"w RButtonDown 2 (20, 10)", "w RButtonUp 0 (20, 10)"}},
                      PointerCase{"DragWithLeftButton",
                                  {"mousedown", "1", "mousemove", "160", "140", "mouseup", "1"},
                                  {"w LButtonDown 1 (20, 10)", "w MouseMove 1 (60, 40)",
                                   "w LButtonUp 0 (60, 40)"}},
                      // Our window system makes the double click; GTK's own is not
                      // passed on, so there is exactly one.
                      PointerCase{"QuickClicksMakeOneDoubleClick",
                                  {"click", "--repeat", "2", "--delay", "60", "1"},
                                  {"w LButtonDown 1 (20, 10)", "w LButtonUp 0 (20, 10)",
                                   "w LButtonDblClk 1 (20, 10)", "w LButtonUp 0 (20, 10)"}},
                      PointerCase{"SlowClicksStayTwoClicks",
                                  {"click", "--repeat", "2", "--delay", "1500", "1"},
                                  {"w LButtonDown 1 (20, 10)", "w LButtonUp 0 (20, 10)",
                                   "w LButtonDown 1 (20, 10)", "w LButtonUp 0 (20, 10)"}}),
    [](const ::testing::TestParamInfo<PointerCase>& paramInfo) { return paramInfo.param.what; });

// One run of xdotool with the key codes and the characters it must produce. The two lists are
// compared separately, so the order between a KeyDown and its Char is not checked.
struct KeyCase {
    const char* what;
    std::vector<std::string> xdo;
    std::vector<uint32_t> keyDowns;
    std::vector<uint32_t> chars;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }
};

class GtkKeyTest : public GtkBackendTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GtkKeyTest, KeysAndTextArrive) {
    const KeyCase& c = GetParam();
    Swatch w("w", log, kBlue);
    ShowAt(w, {100, 100, 400, 300});
    // Keys go to the window with the focus, unlike pointer input, which follows the position. The
    // log is cleared afterwards to drop what showing and focusing wrote.
    w.SetFocus();
    log.clear();
    ASSERT_TRUE(Xdo(c.xdo));
    auto numbers = [&](const std::string& kind) {
        std::vector<uint32_t> out;
        // The 3 stands for "w " before the kind and the space after it: for "KeyDown" the number
        // starts at 7 + 3 = 10. Parsing stops at the first character that is not a digit, so
        // further fields do no harm.
        for (const std::string& line : Lines(log, "w " + kind + " "))
            out.push_back(static_cast<uint32_t>(std::stoul(line.substr(kind.size() + 3))));
        return out;
    };
    // Waiting for the releases as well means the keys have come up again before the results are
    // compared. Their codes are not checked, just their number.
    ASSERT_TRUE(PumpUntil([&] {
        return numbers("KeyDown").size() >= c.keyDowns.size() &&
               numbers("Char").size() >= c.chars.size() &&
               numbers("KeyUp").size() >= c.keyDowns.size();
    })) << ::testing::PrintToString(log);
    EXPECT_EQ(numbers("KeyDown"), c.keyDowns);
    EXPECT_EQ(numbers("Char"), c.chars);
}

// Key codes name the key and characters the text: typing "a" gives KeyDown 'A' and Char 'a'. A
// modifier counts as a KeyDown of its own, so the five Control chords in the last case make ten.
// An empty list must stay empty: text from the input method has no KeyDown, and Control with a
// letter has no Char.
INSTANTIATE_TEST_SUITE_P(
    Keys, GtkKeyTest,
    ::testing::Values(
        KeyCase{"Letters", {"type", "ab"}, {'A', 'B'}, {'a', 'b'}},
        KeyCase{"ShiftedLetterAndDigit", {"type", "Q7"}, {Vk::Shift, 'Q', '7'}, {'Q', '7'}},
        // Not on the keyboard at all: the input method still gives them.
        // xdotool lends each one a spare key for the delay only.
        KeyCase{"NonAsciiText", {"type", "--delay", "300", "é€"}, {}, {0xE9, 0x20AC}},
        KeyCase{"ReturnTypesItsCharacter", {"key", "Return"}, {Vk::Return}, {Vk::Return}},
        KeyCase{"ControlLetterTypesNothing", {"key", "ctrl+c"}, {Vk::Control, 'C'}, {}},
        KeyCase{"DeleteAndArrows",
                {"key", "Delete", "Left", "Down"},
                {Vk::Delete, Vk::Left, Vk::Down},
                {}},
        // The zoom keys: plus and minus on the main keyboard and the keypad.
        KeyCase{"ControlPlusAndMinus",
                {"key", "ctrl+equal", "ctrl+minus", "ctrl+KP_Add", "ctrl+KP_Subtract", "ctrl+0"},
                {Vk::Control, Vk::OemPlus, Vk::Control, Vk::OemMinus, Vk::Control, Vk::Add,
                 Vk::Control, Vk::Subtract, Vk::Control, '0'},
                {}}),
    [](const ::testing::TestParamInfo<KeyCase>& paramInfo) { return paramInfo.param.what; });

// Wheel buttons arrive as notches of the wheel, with the pointer's screen
// point and the keys held.
struct WheelCase {
    const char* what;
    std::vector<std::string> xdo;
    std::string expected;
    friend void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.what; }
};

class GtkWheelTest : public GtkBackendTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(GtkWheelTest, ArrivesAsNotches) {
    const WheelCase& c = GetParam();
    Swatch w("w", log, kBlue, WindowClass::View());
    w.handleWheel = true;
    ShowAt(w, {100, 100, 400, 300});
    // The wheel goes to the window under the pointer, so its arrival is confirmed before the log
    // is cleared.
    ASSERT_TRUE(Xdo({"mousemove", "120", "110"}));
    ASSERT_TRUE(LogHas("w MouseMove 0 (20, 10)"));
    log.clear();
    ASSERT_TRUE(Xdo(c.xdo));
    ASSERT_TRUE(LogHas(c.expected)) << ::testing::PrintToString(log);
}

// X reports the wheel as buttons: 4 is up, 5 down and 7 right. A notch is 120, negative for down,
// and the 8 in front of it appears with Control held. The point is (120, 110) on the screen, not
// (20, 10) in the window. Control is released in the same run so that it does not stay down on the
// server.
INSTANTIATE_TEST_SUITE_P(
    Wheel, GtkWheelTest,
    ::testing::Values(WheelCase{"Up", {"click", "4"}, "w MouseWheel 0 120 (120, 110)"},
                      WheelCase{"Down", {"click", "5"}, "w MouseWheel 0 -120 (120, 110)"},
                      WheelCase{"DownWithControl",
                                {"keydown", "ctrl", "click", "5", "keyup", "ctrl"},
                                "w MouseWheel 8 -120 (120, 110)"},
                      WheelCase{"Right", {"click", "7"}, "w MouseHWheel 0 120 (120, 110)"}),
    [](const ::testing::TestParamInfo<WheelCase>& paramInfo) { return paramInfo.param.what; });

TEST_F(GtkBackendTest, CaptureGrabsThePointerBeyondOurWindows) {
    Swatch w("w", log, kBlue);
    ShowAt(w, {100, 100, 300, 250});
    // Each release of the left button toggles the capture: the first click takes it, the second
    // gives it back.
    w.onLButtonUp = [&](uint32_t, Point) {
        if (GetCapture() == &w)
            ReleaseCapture();
        else
            w.SetCapture();
    };
    ASSERT_TRUE(Xdo({"mousemove", "150", "150", "click", "1"}));
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == &w; }));
    // No button is held, so only a native grab brings these moves to us.
    ASSERT_TRUE(Xdo({"mousemove", "900", "700"}));
    // Client coordinates simply go on beyond the window: (900, 700) less (100, 100) is (800, 600).
    EXPECT_TRUE(LogHas("w MouseMove 0 (800, 600)"));
    // This click is far outside the window as well, so its release can reach the handler only
    // through the grab.
    ASSERT_TRUE(Xdo({"click", "1"}));
    ASSERT_TRUE(PumpUntil([&] { return GetCapture() == nullptr; }));
    log.clear();
    // The first move ends outside and would be logged with x = 950 - 100 = 850. The second ends
    // inside and is waited for; since events keep their order, the first would be in the log by
    // then if it had come to us.
    ASSERT_TRUE(Xdo({"mousemove", "950", "750", "mousemove", "140", "140"}));
    ASSERT_TRUE(LogHas("w MouseMove 0 (40, 40)"));
    EXPECT_EQ(Lines(log, "w MouseMove 0 (850"), Log()) << "released: moves outside are not ours";
}

TEST_F(GtkBackendTest, AGrabTheSystemBreaksReleasesTheCapture) {
    Swatch w("w", log, kBlue);
    ShowAt(w, {100, 100, 300, 250}, "grabbed window");
    w.SetCapture();
    // Lets the loop handle what is pending before another client interferes.
    DispatchPending();
    // Another client takes our window off the screen, which ends the grab.
    ASSERT_TRUE(Xdo({"search", "--name", "^grabbed window$", "windowunmap"}));
    // Both sides must agree: the window is told that it lost the capture, and the window system no
    // longer names a holder.
    EXPECT_TRUE(LogHas("w CaptureChanged null"));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(GtkBackendTest, TheTitleFollowsTheWindowText) {
    Swatch w("w", log, kBlue);
    ShowAt(w, {100, 100, 300, 250}, "first title");
    EXPECT_NE(XdoOutput({"search", "--name", "^first title$"}), "");
    w.SetWindowText("second title *");
    DispatchPending();
    // Each try runs xdotool anew, because the title reaches the server some time after the call.
    // The pattern leaves out the star, which is an operator in a regular expression.
    EXPECT_TRUE(PumpUntil([&] { return XdoOutput({"search", "--name", "^second title"}) != ""; }));
    EXPECT_EQ(XdoOutput({"search", "--name", "^first title$"}), "");
}

TEST_F(GtkBackendTest, MovingOrSizingTheNativeWindowMovesOurs) {
    Swatch w("w", log, kBlue);
    ShowAt(w, {100, 100, 300, 250}, "geometry");
    log.clear();
    // "%@" stands for all windows that the search found, so one run both sizes and moves the
    // window.
    ASSERT_TRUE(Xdo({"search", "--name", "^geometry$", "windowsize", "%@", "320", "240",
                     "windowmove", "%@", "400", "300"}));
    // The right and bottom edges follow from the new size: 400 + 320 = 720 and 300 + 240 = 540.
    ASSERT_TRUE(PumpUntil([&] { return w.GetWindowRect() == Rect(400, 300, 720, 540); }))
        << w.GetWindowRect();
    // The move must not report a size again, so exactly one line is expected.
    EXPECT_EQ(Lines(log, "w Size"), Log({"w Size 320 240"}));
    // The window was 200 x 150, so the columns from 200 and the rows from 150 on are new and match
    // only once they have been painted.
    EXPECT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        return Shows(s, w.GetSurface(), {400, 300});
    })) << "the newly exposed part is painted";
}

// Files dragged from a file manager (a plain GTK program here) reach a
// window that accepts them as paths, where they were dropped; a window that
// does not accept files refuses the drop.
TEST_F(GtkBackendTest, FilesDroppedFromAnotherProgramReachAWindowThatAcceptsThem) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const std::string dir = ::testing::TempDir() + "pv_drop_" + std::to_string(getpid());
    // The space in the name checks that the path arrives whole and unescaped.
    const std::string file = dir + "/dragged one.pvd";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the contents are written before
    // the drag starts.
    std::ofstream(file) << "4004 1 1\n";
    struct Case {
        const char* name;
        Window::AcceptFiles accept;
        const char* ending;
    };
    for (const Case& c : {Case{"accepts", Window::AcceptFiles::Yes, "dropped\n"},
                          Case{"refuses", Window::AcceptFiles::No, "refused\n"}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        Swatch target("target", log, kGreen);
        ShowAt(target, {400, 200, 700, 450});
        target.DragAcceptFiles(c.accept);
        auto source = std::make_unique<ChildProcess>(
            std::vector<std::string>{PV_DRAG_SOURCE, "60", "60", file},
            ChildProcess::Stdout::Capture);
        // Also ends when the source exits early, so that a failed start does not use up the whole
        // limit.
        ASSERT_TRUE(PumpUntil([&] { return source->Output() == "ready\n" || source->Exited(); }));
        // The button goes down over the source, and the move to (200, 150) with it held begins the
        // drag. The target is entered in two steps with pauses, which give both programs time to
        // exchange drag messages before the release; our loop keeps running throughout, as Xdo()
        // pumps it.
        ASSERT_TRUE(
            Xdo({"mousemove", "120", "100",     "mousedown", "1",   "mousemove", "200", "150",
                 "mousemove", "450", "250",     "sleep",     "0.2", "mousemove", "500", "300",
                 "sleep",     "0.2", "mouseup", "1"}));
        ASSERT_TRUE(PumpUntil([&] { return source->Exited(); })) << source->Output();
        EXPECT_EQ(source->Output(), std::string("ready\n") + c.ending);
        const std::vector<std::string> drops = Lines(log, "target DropFiles");
        if (c.accept == Window::AcceptFiles::Yes) {
            // The drop at (500, 300) is (100, 100) in the window, whose corner is at (400, 200).
            // LogHas() waits, so the message may come after the source has exited.
            EXPECT_TRUE(LogHas("target DropFiles (100, 100) " + file))
                << testing::PrintToString(log);
        } else {
            DispatchPending();
            EXPECT_TRUE(drops.empty());
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace pv::ui::gtk::test
