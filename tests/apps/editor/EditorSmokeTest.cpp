// The editor as a person uses it on a desktop: `pathvane edit` in its own
// process on our Xvfb, driven by real input through xdotool, checked by
// what it saved and by what the screen shows.

#include "EditorSmokeHarness.h"
#include "platform/gfx/RasterDC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

namespace pv::apps::test {
namespace {

using EditorSmokeTest = EditorSmokeHarness;

TEST_F(EditorSmokeTest, ATaskAndAConnectorDrawnWithTheMouseAreSaved) {
    fs::path file = folder / "welcome.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    const std::string before = ReadText(file);
    auto editor = Edit(file);
    std::optional<gfx::Rect> window = WindowTitled("welcome.pvd - Pathvane");
    ASSERT_TRUE(window) << "the editor never showed";
    // The lower left of the canvas, below the diagram.
    const Point at{window->left + 160, window->bottom - 160};
    const gfx::Rect canvas{window->left + 8, window->top + 40, window->right - 24,
                           window->bottom - 48};
    ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) { return NonWhite(s, canvas) > 5000; }))
        << "the diagram was never drawn";

    CreateTaskAt(at);
    ASSERT_TRUE(TitleIs("\\*welcome.pvd - Pathvane")) << "the new task did not mark the title";
    // The task's right connection point: 10 and 3 model units from where it
    // was made, 6 pixels each. The pointer stops on it first, as a
    // person's would, so that the canvas marks it before the press.
    const Point port{at.x + 60, at.y + 18};
    ASSERT_TRUE(Xdo({"mousemove", Coord(port.x - 6), Coord(port.y), "mousemove", Coord(port.x),
                     Coord(port.y)}));
    ASSERT_TRUE(Xdo({"mousedown", "1", "mousemove", Coord(port.x + 100), Coord(port.y + 2),
                     "mousemove", Coord(port.x + 220), Coord(port.y), "mouseup", "1"}));

    ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        return NonWhite(s, {port.x + 160, at.y - 30, port.x + 280, at.y + 60}) > 300;
    })) << "the task at the connector's end never showed";
    const gfx::Rect statusLine{window->left, window->bottom - 16, window->right, window->bottom};
    const gfx::Bitmap opened = backend->CaptureScreen();

    ASSERT_TRUE(Xdo({"key", "ctrl+s"}));
    ASSERT_TRUE(TitleIs("welcome.pvd - Pathvane")) << "the save did not clear the mark";
    // The editor's window once the status line tells of the save, kept for
    // people to look at.
    gfx::Bitmap screen;
    ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        screen = s;
        for (int32_t y = statusLine.top; y < statusLine.bottom; ++y)
            for (int32_t x = statusLine.left; x < statusLine.right; ++x)
                if (s.GetPixel(x, y) != opened.GetPixel(x, y))
                    return true;
        return false;
    }));
    gfx::Bitmap picture(window->Width(), window->Height());
    gfx::RasterDC(picture).DrawBitmap({0, 0, window->Width(), window->Height()}, screen, *window);
    std::string shot = ::testing::TempDir() + "pathvane-editor-smoke.png";
    EXPECT_TRUE(picture.WritePng(shot));
    std::printf("screenshot: %s\n", shot.c_str());
    const std::string saved = ReadText(file);
    EXPECT_NE(saved, before);
    EXPECT_EQ(Count(saved, "BEGIN GenericState"), 7u) << "the menu's task and the connector's";
    EXPECT_EQ(Count(saved, "BEGIN Transition"), 8u);
    EXPECT_EQ(Count(ReadText(folder / "welcome.xml"), "<state name="), 7u);
    EXPECT_NE(ReadText(folder / "welcome.xml")
                  .find("<state name='Task1' type='SEND_DOC'><transition  "
                        "name='TASK_COMPLETED'  to='Task2'/></state>"),
              std::string::npos);

    ASSERT_TRUE(Xdo({"key", "ctrl+q"}));
    ASSERT_TRUE(PumpUntil([&] { return editor->Exited(); }));
    EXPECT_EQ(editor->ExitCode(), 0);
}

TEST_F(EditorSmokeTest, ACopyInOneEditorPastesIntoAnother) {
    fs::path source = folder / "source.txt";
    fs::copy_file(Example("welcome-campaign.pvd"), source);
    auto first = Edit(source);
    std::optional<gfx::Rect> window = WindowTitled("source.txt - Pathvane");
    ASSERT_TRUE(window);
    const Point at{window->left + 160, window->bottom - 160};
    CreateTaskAt(at);
    ASSERT_TRUE(TitleIs("\\*source.txt - Pathvane"));
    // A press on the task's name selects it; Ctrl+C copies the selection.
    ASSERT_TRUE(Xdo({"mousemove", Coord(at.x + 39), Coord(at.y + 70), "click", "1"}));
    ASSERT_TRUE(Xdo({"key", "ctrl+c"}));

    fs::path target = folder / "pasted.txt";
    auto second = Edit(target);
    ASSERT_TRUE(WindowTitled("pasted.txt - Pathvane"));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    ASSERT_TRUE(TitleIs("\\*pasted.txt - Pathvane")) << "nothing was pasted";
    ASSERT_TRUE(Xdo({"key", "ctrl+s"}));
    ASSERT_TRUE(TitleIs("pasted.txt - Pathvane"));
    const std::string pasted = ReadText(target);
    EXPECT_EQ(Count(pasted, "BEGIN GenericState"), 1u);
    EXPECT_NE(pasted.find("\nTask1\nSEND_DOC\n"), std::string::npos) << pasted;

    ASSERT_TRUE(Xdo({"key", "ctrl+q"}));
    ASSERT_TRUE(PumpUntil([&] { return second->Exited(); }));
    EXPECT_EQ(second->ExitCode(), 0);
    first->Terminate();
}

// A file-size limit fails the save with its message; it does not end the
// editor and take the unsaved diagram with it.
TEST_F(EditorSmokeTest, ASaveBeyondTheFileSizeLimitFailsAndTheEditorKeepsTheDiagram) {
    fs::path file = folder / "limited.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    const std::string before = ReadText(file);
    // 512 bytes, less than the diagram.
    ChildProcess editor(
        {"/bin/sh", "-c", "ulimit -f 1; exec \"$0\" edit \"$1\"", PV_PATHVANE, file.string()});
    std::optional<gfx::Rect> window = WindowTitled("limited.pvd - Pathvane");
    ASSERT_TRUE(window) << "the editor never showed";
    CreateTaskAt({window->left + 160, window->bottom - 160});
    ASSERT_TRUE(TitleIs("\\*limited.pvd - Pathvane"));
    ASSERT_TRUE(Xdo({"key", "ctrl+s"}));
    ASSERT_TRUE(WindowTitled("Pathvane")) << "no message said why the save failed";
    EXPECT_FALSE(editor.Exited());
    ASSERT_TRUE(Xdo({"key", "Return"}));
    EXPECT_TRUE(TitleIs("\\*limited.pvd - Pathvane")) << "the diagram is still unsaved";
    EXPECT_FALSE(editor.Exited());
    EXPECT_EQ(ReadText(file), before);
    editor.Terminate();
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

TEST_F(EditorSmokeTest, ACopyIsPastedAsTextAndAsAPictureByAnotherProgram) {
    fs::path file = folder / "welcome.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    auto editor = Edit(file);
    std::optional<gfx::Rect> window = WindowTitled("welcome.pvd - Pathvane");
    ASSERT_TRUE(window);
    ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        return NonWhite(s, {window->left + 8, window->top + 40, window->right - 24,
                            window->bottom - 48}) > 5000;
    }));
    // A click on the "Welcome" task selects it; Ctrl+C copies it.
    const Point welcome{window->left + 160, window->top + 262};
    ASSERT_TRUE(
        Xdo({"mousemove", Coord(welcome.x), Coord(welcome.y), "click", "1", "key", "ctrl+c"}));
    auto paste = [&](const char* target) {
        std::string out;
        PumpUntil([&] {
            auto other = std::make_unique<ChildProcess>(
                std::vector<std::string>{PV_GTK_SMOKE, "paste", target},
                ChildProcess::Stdout::Capture);
            PumpUntil([&] { return other->Exited(); });
            out = other->Output();
            return out != "none\n";
        });
        return FromHex(out.substr(0, out.find('\n')));
    };
    EXPECT_EQ(paste("UTF8_STRING"), "4004 1 1\n6\nBEGIN DATA\nBEGIN GenericState 102\n102 10\n"
                                    "20 36 33 51\nWelcome\nSEND_DOC\nEND DATA\n");
    const std::string png = paste("image/png");
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_GT(png.size(), 200u);
    ASSERT_TRUE(Xdo({"key", "ctrl+q"}));
    ASSERT_TRUE(PumpUntil([&] { return editor->Exited(); }));
    EXPECT_EQ(editor->ExitCode(), 0);
}

TEST_F(EditorSmokeTest, APasteFromAClipboardThatNeverAnswersGivesUpWithTheMessage) {
    auto holder = std::make_unique<ChildProcess>(
        std::vector<std::string>{PV_GTK_SMOKE, "copy", "41"}, ChildProcess::Stdout::Capture);
    ASSERT_TRUE(PumpUntil([&] { return holder->Output() == "copied\n" || holder->Exited(); }));
    holder->Stop();
    fs::path file = folder / "paste.pvd";
    auto editor = Edit(file);
    ASSERT_TRUE(WindowTitled("paste.pvd - Pathvane"));
    ASSERT_TRUE(Xdo({"key", "ctrl+v"}));
    // The message box, titled as every message box of ours.
    ASSERT_TRUE(TitleIs("Pathvane")) << "no message within the wait";
    ASSERT_TRUE(Xdo({"key", "Return"}));
    ASSERT_TRUE(PumpUntil([&] { return !TitleIs("Pathvane", std::chrono::milliseconds(50)); }));
    // The editor goes on as before.
    ASSERT_TRUE(Xdo({"key", "ctrl+q"}));
    ASSERT_TRUE(PumpUntil([&] { return editor->Exited(); }));
    EXPECT_EQ(editor->ExitCode(), 0);
    holder->Terminate();
}

} // namespace
} // namespace pv::apps::test
