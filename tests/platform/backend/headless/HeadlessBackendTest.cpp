/*
 * Checks the backend that needs no display: its fixed metrics, the pictures it composes, its
 * virtual clock, scripted input, the cursor and what remains after it is gone. Tests create Swatch
 * windows, queue input on the backend and run the real message loop, which returns when the input
 * is used up. They then compare what the windows recorded, the captured pixels or the backend's
 * error list. Window painting also goes through messages, so pending ones are dispatched before a
 * capture.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/gfx/Color.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace pv::ui::headless {
namespace {

using gfx::Point;
using gfx::Rect;

// A window that fills its client area with one colour and keeps what it
// was told: characters typed and the times of its presses.
class Swatch : public Window {
public:
    explicit Swatch(gfx::Color c) : color(c) {}
    // Destroys the window while the Swatch part still exists, so a message sent on the way out
    // still finds its overrides and vectors.
    ~Swatch() override { Destroy(); }

    gfx::Color color;
    std::vector<uint32_t> chars;
    std::vector<uint32_t> pressTimes;
    std::vector<Point> moves;

protected:
    // Returning true reports the background as done.
    bool OnEraseBkgnd(gfx::DeviceContext& dc) override {
        dc.FillSolidRect(GetClientRect(), color);
        return true;
    }
    void OnChar(uint32_t cp) override { chars.push_back(cp); }
    // Notes the message's own time and position before the base class handles it, so the tests see
    // what the backend stamped on the event.
    intptr_t WindowProc(const Message& msg) override {
        if (msg.message == Msg::LButtonDown)
            pressTimes.push_back(msg.time);
        if (msg.message == Msg::MouseMove)
            moves.push_back(msg.pt);
        return Window::WindowProc(msg);
    }
};

constexpr gfx::Color kRed = gfx::Rgb(255, 0, 0);
constexpr gfx::Color kBlue = gfx::Rgb(0, 0, 255);

class HeadlessBackendTest : public ::testing::Test {
protected:
    // The constructed backend serves the free functions of the ui namespace for the length of a
    // test. Windows local to a test body are destroyed before this member.
    HeadlessBackend backend{{320, 240}};
};

TEST_F(HeadlessBackendTest, MetricsAreFixed) {
    EXPECT_EQ(backend.ScreenSize(), gfx::Size(320, 240));
    EXPECT_EQ(GetScreenSize(), gfx::Size(320, 240));
    EXPECT_EQ(GetPixelsPerInch(), 96);
    EXPECT_EQ(backend.DoubleClickTime(), 500u);
    EXPECT_EQ(backend.DoubleClickSize(), gfx::Size(4, 4));
    EXPECT_EQ(backend.Now(), 0u);
}

TEST_F(HeadlessBackendTest, TheScreenComposesVisibleWindowsBottomFirst) {
    // The hidden window is black, covers the whole screen and is created last, so it would spoil
    // every pixel checked below if it were drawn.
    Swatch lower(kRed), upper(kBlue), hidden(gfx::kBlack);
    ASSERT_TRUE(lower.Create(nullptr, {10, 10, 110, 110}, Style::Visible));
    ASSERT_TRUE(upper.Create(nullptr, {60, 60, 160, 160}, Style::Visible));
    ASSERT_TRUE(hidden.Create(nullptr, {0, 0, 320, 240}, Style::None));
    DispatchPending();
    gfx::Bitmap screen = backend.CaptureScreen();
    EXPECT_EQ(screen.GetPixel(5, 5), HeadlessBackend::kScreenColor);
    EXPECT_EQ(screen.GetPixel(20, 20), kRed);
    EXPECT_EQ(screen.GetPixel(70, 70), kBlue) << "the later window is on top";
    EXPECT_EQ(screen.GetPixel(159, 159), kBlue);
    // Right and bottom are exclusive: 159, 159 is the last pixel of the upper window and 160, 160
    // is already the screen.
    EXPECT_EQ(screen.GetPixel(160, 160), HeadlessBackend::kScreenColor);
    // Nothing is dispatched between this call and the capture, so the new order alone has to
    // change the picture.
    lower.BringToTop();
    EXPECT_EQ(backend.CaptureScreen().GetPixel(70, 70), kRed);
}

TEST_F(HeadlessBackendTest, AWindowPictureIsItsPartOfItsTopLevelSurface) {
    Swatch top(kRed), child(kBlue);
    ASSERT_TRUE(top.Create(nullptr, {100, 100, 200, 200}, Style::Visible | Style::Border));
    // A child's rectangle is relative to its parent's client area; from 10, 20 to 40, 30 it is 30
    // by 10 pixels.
    ASSERT_TRUE(child.Create(&top, {10, 20, 40, 30}, Style::Child | Style::Visible));
    DispatchPending();
    gfx::Bitmap picture = backend.CaptureWindow(child);
    EXPECT_EQ(picture.GetSize(), gfx::Size(30, 10));
    for (gfx::Color c : picture.Pixels())
        ASSERT_EQ(c, kBlue);
    gfx::Bitmap whole = backend.CaptureWindow(top);
    EXPECT_EQ(whole.GetSize(), gfx::Size(100, 100));
    // The parent's border is one pixel wide, so the child's corner at client 10, 20 lies at 11, 21
    // in the whole picture. The 5 added goes safely inside it.
    EXPECT_EQ(whole.GetPixel(11 + 5, 21 + 5), kBlue);
    EXPECT_EQ(whole.GetPixel(5, 5), kRed);
    // A window that was never created has no picture, and the result is a null bitmap.
    EXPECT_TRUE(backend.CaptureWindow(Swatch(kRed)).IsNull());
}

TEST_F(HeadlessBackendTest, ScreenshotsArePngFiles) {
    Swatch w(kRed);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 50, 40}, Style::Visible));
    DispatchPending();
    auto dir = std::filesystem::temp_directory_path();
    std::string screen = (dir / "pv_headless_screen.png").string();
    std::string window = (dir / "pv_headless_window.png").string();
    ASSERT_TRUE(backend.Screenshot(screen));
    ASSERT_TRUE(backend.Screenshot(window, w));
    for (const std::string& path : {screen, window}) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        unsigned char magic[4] = {};
        EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
        std::fclose(f);
        // A PNG file has the letters PNG from its second byte on, so two of them tell that the
        // format is right.
        EXPECT_EQ(magic[1], 'P');
        EXPECT_EQ(magic[2], 'N');
        std::filesystem::remove(path);
    }
    // A path that cannot be written is reported by the return value.
    EXPECT_FALSE(backend.Screenshot((dir / "no-such-dir" / "x.png").string()));
}

// Each event moves the clock on by 10 ms, and a click is a move, a press and a release. The first
// click takes 10, 20 and 30, the pause leads to 1030, and the second click takes 1040, 1050 and
// 1060. The presses are therefore at 20 and 1050, and the clock ends at 1060.
TEST_F(HeadlessBackendTest, EveryEventAdvancesTheVirtualClockAndPausesAddTheirTime) {
    Swatch w(kRed);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 100, 100}, Style::Visible));
    backend.Click({5, 5});
    backend.Pause(1000);
    backend.Click({6, 6});
    RunMessageLoop();
    EXPECT_EQ(w.pressTimes, (std::vector<uint32_t>{20, 1050}));
    EXPECT_EQ(backend.Now(), 1060u);
}

TEST_F(HeadlessBackendTest, ThePointerStaysOnTheScreen) {
    Swatch w(kRed);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 320, 240}, Style::Visible));
    backend.MoveTo({-50, 500});
    RunMessageLoop();
    // Each coordinate is limited by itself: -50 becomes 0, and 500 becomes 239, the last row of a
    // screen 240 high. The window gets the limited position too.
    EXPECT_EQ(GetCursorPos(), Point(0, 239));
    EXPECT_EQ(w.moves, (std::vector<Point>{{0, 239}}));
}

// UTF-8 text and the code points typed.
struct TextCase {
    const char* name;
    std::string utf8;
    std::vector<uint32_t> typed;
};

class TextInputTest : public HeadlessBackendTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextInputTest, TypesEachCodePointAndReplacesMalformedBytes) {
    Swatch w(kRed);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}, Style::Visible));
    // Typed characters go to the window with the focus; where the pointer is does not matter.
    w.SetFocus();
    backend.Text(GetParam().utf8);
    RunMessageLoop();
    EXPECT_EQ(w.chars, GetParam().typed);
}

// Each malformed byte is replaced by its own U+FFFD, so the cut-off pair E2 82 gives two. ED A0 80
// would be the surrogate D800 and gives three, and F4 90 80 80 would be 110000, past the last code
// point 10FFFF, and gives four. In the lone continuation the literal is split because the escape
// would otherwise take the letter a as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextInputTest,
    ::testing::Values(TextCase{"Ascii", "Ta 1", {'T', 'a', ' ', '1'}},
                      TextCase{"TwoBytes", "\xC3\xA9", {0xE9}},
                      TextCase{"ThreeBytes", "\xE2\x82\xAC", {0x20AC}},
                      TextCase{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
                      TextCase{"LoneContinuation",
                               "\x80"
                               "a",
                               {0xFFFD, 'a'}},
                      TextCase{"Truncated", "a\xE2\x82", {'a', 0xFFFD, 0xFFFD}},
                      TextCase{"Overlong", "\xC0\xAF", {0xFFFD, 0xFFFD}},
                      TextCase{"Surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                      TextCase{"PastUnicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
                      TextCase{"Empty", "", {}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(HeadlessBackendTest, AModalLoopWithoutInputEndsAtOnceAndRecordsWhoWaited) {
    // Starts as true, so that false afterwards can only come from GetMessage.
    bool gotMessage = true;
    {
        ModalScope outer("a dialog");
        {
            ModalScope inner("a popup menu");
            Message msg;
            gotMessage = GetMessage(msg);
        }
    }
    EXPECT_FALSE(gotMessage);
    // With two scopes open the error names the inner one, which is the one that was waiting.
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a popup menu was waiting"}));
    // Emptied so that the last check sees only what the call outside both scopes adds.
    backend.ClearErrors();
    Message msg;
    EXPECT_FALSE(GetMessage(msg));
    EXPECT_TRUE(backend.Errors().empty()) << "the main loop ending is no error";
}

TEST_F(HeadlessBackendTest, ASourceThatRunsANestedLoopIsAskedAgainFromIt) {
    // A script line that opens a dialog: the dialog's loop reads the next lines.
    Swatch w(kRed);
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 100, 100}, Style::Visible));
    std::vector<std::string> script = {"dialog", "type x", "close"};
    size_t next = 0;
    bool dialogClosed = false;
    // The source returns true when it has done a step and false when the script is used up. The
    // first call does not return until the dialog ends: its nested GetMessage calls the source
    // again, and those inner calls run the next two lines.
    backend.SetInputSource([&] {
        if (next == script.size())
            return false;
        // The index moves on before the line is run. Otherwise the nested call would read "dialog"
        // again and open one dialog inside another without end.
        const std::string line = script[next++];
        if (line == "dialog") {
            ModalScope scope("a dialog");
            Message msg;
            // The flag is tested before GetMessage, so the loop ends after the message that
            // follows the close and does not wait for further input.
            while (!dialogClosed && GetMessage(msg))
                DispatchMessage(msg);
        } else if (line == "type x") {
            w.SetFocus();
            backend.Text("x");
        } else if (line == "close") {
            // As a button of the dialog would: a message wakes its loop.
            dialogClosed = true;
            PostMessage(w.GetHandle(), Msg::User);
        }
        return true;
    });
    RunMessageLoop();
    EXPECT_EQ(w.chars, (std::vector<uint32_t>{'x'}));
    EXPECT_TRUE(dialogClosed);
    // A dialog loop that had run out of input would have left an error here.
    EXPECT_TRUE(backend.Errors().empty());
}

TEST_F(HeadlessBackendTest, TheShownCursorHasAName) {
    EXPECT_EQ(backend.ShownCursor().Name(), "arrow");
    EXPECT_EQ(backend.ShownCursor().GetKind(), Cursor::Kind::Arrow);
    EXPECT_TRUE(backend.ShownCursor().Image().IsNull()) << "backends draw system cursors";
    Cursor custom = Cursor::FromBitmap("end-handle", gfx::Bitmap(8, 6), {4, 3});
    // SetCursor returns the cursor that was shown until now, so a caller can put it back.
    EXPECT_EQ(SetCursor(custom), Cursor::Arrow()) << "the previous cursor";
    EXPECT_EQ(backend.ShownCursor(), custom);
    EXPECT_EQ(backend.ShownCursor().Name(), "end-handle");
    EXPECT_EQ(backend.ShownCursor().GetKind(), Cursor::Kind::Custom);
    EXPECT_EQ(backend.ShownCursor().Image().GetSize(), gfx::Size(8, 6));
    EXPECT_EQ(backend.ShownCursor().HotSpot(), Point(4, 3));
    EXPECT_EQ(Cursor::FromBitmap("", gfx::Bitmap(), {}).Name(), "custom");
    SetCursor(Cursor::SizeNS());
    EXPECT_EQ(backend.ShownCursor().Name(), "size-ns");
}

TEST(HeadlessBackendLifetime, DetachingDestroysTheWindowsLeft) {
    // Declared outside the block so that the window object outlives the backend and can be asked
    // about its state afterwards.
    Swatch w(kRed);
    {
        HeadlessBackend backend;
        ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}, Style::Visible));
        // Gives the backend's end a capture to release as well, which the check for a null capture
        // relies on.
        w.SetCapture();
    }
    EXPECT_FALSE(w.IsCreated());
    EXPECT_EQ(Desktop::Get().GetBackend(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    Message msg;
    EXPECT_FALSE(GetMessage(msg)) << "without a backend nothing will come";
}

} // namespace
} // namespace pv::ui::headless
