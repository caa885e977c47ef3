// The editor's chrome on a real desktop: the native file chooser with a
// path typed into it, File › Open Recent after a save, a file dropped from
// another program, the menus opened with F10 showing their keys, and the
// status line after a save and then an edit.

#include "EditorSmokeHarness.h"
#include "platform/ui/DialogLook.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace pv::apps::test
