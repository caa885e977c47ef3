// The editor's chrome on a real desktop: the native file chooser with a
// path typed into it, File › Open Recent after a save, a file dropped from
// another program, the menus opened with F10 showing their keys, and the
// status line after a save and then an edit.

#include "EditorSmokeHarness.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/DialogLook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

namespace pv::apps::test {
namespace {

using ui::DialogLook::Face;
using ui::DialogLook::Field;
using ui::DialogLook::Text;

class EditorDesktopTest : public EditorSmokeHarness {
protected:
    // Starts the editor on `file` and waits for its window.
    void StartEditor(const fs::path& file) {
        editor = Edit(file);
        window = WindowTitled(file.filename().string() + " - Pathvane");
        ASSERT_TRUE(window) << "the editor never showed";
    }
    void Quit() {
        ASSERT_TRUE(Xdo({"key", "ctrl+q"}));
        ASSERT_TRUE(PumpUntil([&] { return editor->Exited(); }));
        EXPECT_EQ(editor->ExitCode(), 0);
    }
    // Types `path` into the chooser titled `title` once it shows, and
    // accepts it.
    void TypeIntoChooser(const std::string& title, const fs::path& path) {
        ASSERT_TRUE(TitleIs(title)) << "no chooser titled " << title;
        Focus(title);
        // Ctrl+L opens the location field of an open chooser; a save
        // chooser offers a name, selected up to its extension.
        ASSERT_TRUE(Xdo({"key", title == "Open" ? "ctrl+l" : "ctrl+a"}));
        ASSERT_TRUE(Xdo({"type", "--delay", "20", path.string()}));
        ASSERT_TRUE(Xdo({"key", "Return"}));
    }
    // Gives the keyboard to the window titled `title`, as a window manager
    // would when it appears.
    void Focus(const std::string& title) {
        ASSERT_TRUE(Xdo({"search", "--onlyvisible", "--name", "^" + title + "$", "windowfocus",
                         "--sync", "%1"}));
    }
    gfx::Rect StatusText() const {
        return {window->left + 4, window->bottom - 22, window->right - 4, window->bottom};
    }

    std::unique_ptr<ChildProcess> editor;
    std::optional<gfx::Rect> window;
};

TEST_F(EditorDesktopTest, TheChooserOpensATypedPathAndOpenRecentTheFileSavedBefore) {
    const fs::path saved = folder / "first.pvd";
    const fs::path other = folder / "other.pvd";
    fs::copy_file(Example("support-inbox.pvd"), other);
    StartEditor(saved);
    CreateTaskAt({window->left + 160, window->bottom - 160});
    ASSERT_TRUE(TitleIs("\\*first.pvd - Pathvane"));
    ASSERT_TRUE(Xdo({"key", "ctrl+s"}));
    ASSERT_TRUE(TitleIs("first.pvd - Pathvane"));

    ASSERT_TRUE(Xdo({"key", "ctrl+o"}));
    TypeIntoChooser("Open", other);
    ASSERT_TRUE(TitleIs("other.pvd - Pathvane")) << "the typed path was not opened";

    // File › Open Recent › 2 first.pvd, from the keyboard.
    ASSERT_TRUE(Xdo({"key", "F10"}));
    ASSERT_TRUE(Xdo({"key", "Down", "Down", "Right", "Down", "Return"}));
    ASSERT_TRUE(TitleIs("first.pvd - Pathvane")) << "Open Recent did not open the saved file";
    // The desktop's list of recent files has it too.
    EXPECT_TRUE(PumpUntil([&] {
        return ReadText(folder / "data" / "recently-used.xbel").find("first.pvd") !=
               std::string::npos;
    }));
    Quit();
}

TEST_F(EditorDesktopTest, NoToReplaceItReturnsToTheChooser) {
    const fs::path file = folder / "mine.pvd";
    const fs::path taken = folder / "taken.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    WriteText(taken, "keep me\n");
    StartEditor(file);
    ASSERT_TRUE(Xdo({"key", "ctrl+shift+s"}));
    TypeIntoChooser("Save As", taken);
    ASSERT_TRUE(TitleIs("Pathvane")) << "no question before replacing";
    // No is the default answer.
    ASSERT_TRUE(Xdo({"key", "Return"}));
    ASSERT_TRUE(TitleIs("Save As")) << "No did not return to the chooser";
    Focus("Save As");
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    ASSERT_TRUE(PumpUntil([&] { return !TitleIs("Save As", std::chrono::milliseconds(50)); }));
    EXPECT_EQ(ReadText(taken), "keep me\n");
    EXPECT_TRUE(TitleIs("mine.pvd - Pathvane"));
    Quit();
}

TEST_F(EditorDesktopTest, AFileDroppedFromAnotherProgramOpensAfterTheQuestion) {
    const fs::path file = folder / "start.pvd";
    const fs::path dropped = folder / "dropped.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    fs::copy_file(Example("support-inbox.pvd"), dropped);
    StartEditor(file);
    CreateTaskAt({window->left + 160, window->bottom - 160});
    ASSERT_TRUE(TitleIs("\\*start.pvd - Pathvane"));
    auto source = std::make_unique<ChildProcess>(
        std::vector<std::string>{PV_DRAG_SOURCE, "10", "10", dropped.string()},
        ChildProcess::Stdout::Capture);
    ASSERT_TRUE(PumpUntil([&] { return source->Output() == "ready\n" || source->Exited(); }));
    const Point canvas{window->left + 500, window->top + 400};
    ASSERT_TRUE(Xdo({"mousemove",          "60",    "50",  "mousedown", "1",
                     "mousemove",          "120",   "90",  "mousemove", Coord(canvas.x - 40),
                     Coord(canvas.y - 40), "sleep", "0.2", "mousemove", Coord(canvas.x),
                     Coord(canvas.y),      "sleep", "0.2", "mouseup",   "1"}));
    ASSERT_TRUE(PumpUntil([&] { return source->Exited(); }));
    EXPECT_EQ(source->Output(), "ready\ndropped\n");
    // Save the changes? Don't Save, the button after the default one.
    ASSERT_TRUE(TitleIs("Pathvane")) << "the unsaved changes were not asked about";
    ASSERT_TRUE(Xdo({"key", "Tab", "space"}));
    ASSERT_TRUE(TitleIs("dropped.pvd - Pathvane")) << "the dropped file was not opened";
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 5u) << "not saved";
    Quit();
}

TEST_F(EditorDesktopTest, F10OpensTheMenusWhoseItemsShowTheirKeys) {
    const fs::path file = folder / "keys.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    StartEditor(file);
    ASSERT_TRUE(Xdo({"key", "F10"}));
    const gfx::Rect below{window->left, window->top + 16, window->left + 400, window->top + 400};
    // "New" is highlighted; the other items show their keys on the white
    // of the menu.
    for (const char* key : {"Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+Q"})
        EXPECT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
            return FindText(s, below, key, Text, Field).has_value();
        })) << key;
    // Edit: Undo and Redo are greyed, Copy is highlighted.
    ASSERT_TRUE(Xdo({"key", "Right"}));
    for (const char* key : {"Ctrl+X", "Ctrl+V", "Delete"})
        EXPECT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
            return FindText(s, below, key, Text, Field).has_value();
        })) << key;
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    Quit();
}

TEST_F(EditorDesktopTest, TheStatusLineTellsOfTheSaveUntilTheNextChange) {
    const fs::path file = folder / "status.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    StartEditor(file);
    CreateTaskAt({window->left + 160, window->bottom - 160});
    ASSERT_TRUE(TitleIs("\\*status.pvd - Pathvane"));
    ASSERT_TRUE(Xdo({"key", "ctrl+s"}));
    EXPECT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        return FindText(s, StatusText(), "Saved status.pvd and status.xml", Text, Face).has_value();
    })) << "the status line does not tell of the save";
    CreateTaskAt({window->left + 360, window->bottom - 160});
    ASSERT_TRUE(TitleIs("\\*status.pvd - Pathvane"));
    EXPECT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        const gfx::Rect r = StatusText();
        for (int32_t y = r.top + 4; y < r.bottom - 2; ++y)
            for (int32_t x = r.left + 4; x < r.right - 30; ++x)
                if (s.GetPixel(x, y) != Face)
                    return false;
        return true;
    })) << "the status line still tells of the save";
    editor->Terminate();
}

// The start image's green.
constexpr gfx::Color kStartGreen = gfx::Rgb(30, 150, 70);

// Where the screen shows `colour` inside `area`: the box around it.
gfx::Rect BoxOf(const gfx::Bitmap& screen, const gfx::Rect& area, gfx::Color colour) {
    gfx::Rect box;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            if (screen.GetPixel(x, y) == colour)
                box = box.IsEmpty() ? gfx::Rect(x, y, x + 1, y + 1)
                                    : box.Union(gfx::Rect(x, y, x + 1, y + 1));
    return box;
}

// Under GDK_SCALE=2 the editor's windows hold twice the pixels each way:
// the start image is twice as large, of the picture's own colours only (a
// picture scaled up smoothly would add blends of them), and drawn afresh
// rather than blown up from the small one (its pixels do not come in
// two-by-two blocks throughout).
TEST_F(EditorDesktopTest, AtScaleTwoTheCanvasIsDrawnAtTwiceThePixelsAndSharp) {
    const fs::path file = folder / "dense.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    struct Shown {
        gfx::Rect start;
        std::set<gfx::Color> colours;
        int unevenBlocks = 0;
    };
    std::map<int, Shown> shown;
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        editor = Edit(file, {"GDK_SCALE=" + std::to_string(scale)});
        window = WindowTitled("dense.pvd - Pathvane");
        ASSERT_TRUE(window);
        // The start node is the leftmost of the diagram, below the middle
        // of the first screenful (logical pixels of the window).
        const gfx::Rect left{window->left, window->top + 200 * scale, window->left + 100 * scale,
                             window->top + 330 * scale};
        gfx::Bitmap screen;
        ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
            screen = s;
            return BoxOf(s, left, kStartGreen).Width() > 10 * scale;
        })) << "the start image never showed";
        Shown& at = shown[scale];
        at.start = BoxOf(screen, left, kStartGreen);
        // The image around its green disc.
        const gfx::Rect image = at.start.Inflate(2 * scale);
        for (int32_t y = image.top; y < image.bottom; ++y)
            for (int32_t x = image.left; x < image.right; ++x)
                at.colours.insert(screen.GetPixel(x, y));
        for (int32_t y = image.top & ~1; y + 1 < image.bottom; y += 2)
            for (int32_t x = image.left & ~1; x + 1 < image.right; x += 2) {
                const gfx::Color c = screen.GetPixel(x, y);
                at.unevenBlocks += screen.GetPixel(x + 1, y) != c ||
                                   screen.GetPixel(x, y + 1) != c ||
                                   screen.GetPixel(x + 1, y + 1) != c;
            }
        if (scale == 2) {
            gfx::Bitmap picture(window->Width(), window->Height());
            gfx::RasterDC(picture).DrawBitmap({0, 0, window->Width(), window->Height()}, screen,
                                              *window);
            const std::string shot = ::testing::TempDir() + "pathvane-editor-scale-2.png";
            EXPECT_TRUE(picture.WritePng(shot));
            std::printf("screenshot: %s\n", shot.c_str());
        }
        Quit();
    }
    // Within a pixel at either edge: the disc's outline is drawn twice as
    // wide, from the inside.
    EXPECT_NEAR(shown[2].start.Width(), 2 * shown[1].start.Width(), 2);
    EXPECT_NEAR(shown[2].start.Height(), 2 * shown[1].start.Height(), 2);
    EXPECT_LE(shown[2].colours.size(), shown[1].colours.size());
    for (gfx::Color c : shown[2].colours)
        EXPECT_EQ(shown[1].colours.count(c), 1u) << "a colour the small picture has not";
    EXPECT_GT(shown[2].unevenBlocks, 10);
}

// With a larger font setting the menus and the status line take the
// larger font, while the canvas keeps the fonts its geometry is made for:
// names and labels are drawn as at 96 dpi, inside their nodes.
TEST_F(EditorDesktopTest, ALargerFontSettingLeavesTheCanvasAsAt96Dpi) {
    const fs::path file = folder / "fonts.pvd";
    fs::copy_file(Example("welcome-campaign.pvd"), file);
    struct Shown {
        gfx::Bitmap canvas;
        int32_t startTop = 0;
    };
    std::map<std::string, Shown> shown;
    for (const char* dpiScale : {"1", "2"}) {
        SCOPED_TRACE(dpiScale);
        editor = Edit(file, {std::string("GDK_DPI_SCALE=") + dpiScale});
        window = WindowTitled("fonts.pvd - Pathvane");
        ASSERT_TRUE(window);
        gfx::Bitmap screen;
        gfx::Rect start;
        ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
            screen = s;
            start = BoxOf(s, {window->left, window->top, window->left + 100, window->bottom},
                          kStartGreen);
            return start.Width() > 10;
        })) << "the start image never showed";
        // From the start node to the three tasks right of it, with their
        // names and the labels of their connectors.
        const gfx::Rect part{start.left - 10, start.top - 160, start.left + 560, start.top + 100};
        Shown& at = shown[dpiScale];
        at.canvas = gfx::Bitmap(part.Width(), part.Height());
        gfx::RasterDC(at.canvas).DrawBitmap({0, 0, part.Width(), part.Height()}, screen, part);
        at.startTop = start.top - window->top;
        Quit();
    }
    EXPECT_GT(shown["2"].startTop, shown["1"].startTop) << "the menu bar's font grew";
    EXPECT_EQ(shown["2"].canvas.Pixels(), shown["1"].canvas.Pixels());
}

} // namespace
} // namespace pv::apps::test
