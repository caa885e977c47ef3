// Files reach the editor by more ways than Open: File › Open Recent lists
// the last ten opened or saved, and a file dropped on the window opens,
// after the question about unsaved changes.

#include "EditorHarness.h"
#include "FileNameDialog.h"
#include "MenuBar.h"
#include "SaveChangesDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv::apps::test {
namespace {

class RecentFilesTest : public EditorHarness {
protected:
    // Opens File › Open Recent from the keyboard and runs `inSubmenu` on its
    // items as shown.
    void InRecentMenu(std::function<void(ui::MenuWindow&)> inSubmenu) {
        // This queues the steps and returns; the caller must call Run. Two steps are needed
        // because the submenu opens in answer to the pointer resting on its item, after the first
        // step has ended.
        backend.Key(ui::Vk::F10);
        Then([this] {
            ui::MenuWindow* file = ui::MenuWindow::Open();
            ASSERT_NE(file, nullptr);
            const int32_t item = file->FindItem("Open Recent");
            ASSERT_GE(item, 0);
            backend.MoveTo(file->ItemScreenRect(static_cast<size_t>(item)).Center());
        });
        Then([inSubmenu] {
            // With the submenu showing, Open gives the submenu and no longer the File menu.
            ui::MenuWindow* submenu = ui::MenuWindow::Open();
            ASSERT_NE(submenu, nullptr);
            inSubmenu(*submenu);
        });
    }
    std::vector<std::string> Shown(ui::MenuWindow& menu) {
        std::vector<std::string> texts;
        for (size_t i = 0; i < menu.ItemCount(); ++i)
            texts.push_back(menu.ItemText(i));
        return texts;
    }
    // Opens a file through the dialog and plays the steps at once, including any queued before. A
    // failed ASSERT here leaves this helper but not the test that called it.
    void Open(const fs::path& path) {
        Shortcut('O');
        WhenDialog<FileNameDialog>([this, path](FileNameDialog&) {
            backend.Text(path.string());
            backend.Key(ui::Vk::Return);
        });
        ASSERT_TRUE(Run());
        ASSERT_EQ(editor->File(), path);
    }
};

TEST_F(RecentFilesTest, OpenRecentListsTheFilesOpenedAndSavedNewestFirst) {
    const fs::path welcome = CopyOf("welcome-campaign.pvd");
    const fs::path inbox = CopyOf("support-inbox.pvd");
    const fs::path saved = folder / "new.pvd";
    // Nothing has been copied to this path, so it is the save that puts the file on disk.
    Start(saved);
    Shortcut('S');
    ASSERT_TRUE(Run());
    Open(welcome);
    Open(inbox);
    std::vector<std::string> shown;
    InRecentMenu([&](ui::MenuWindow& menu) {
        shown = Shown(menu);
        // Index 2 is the third entry, "3 new.pvd", so the click should bring back the diagram
        // saved at the start.
        backend.Click(menu.ItemScreenRect(2).Center());
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(shown, (std::vector<std::string>{"1 support-inbox.pvd", "2 welcome-campaign.pvd",
                                               "3 new.pvd"}));
    EXPECT_EQ(editor->File(), saved) << "the diagram saved first";

    // The list goes no further than ten, and leaves out files since gone.
    for (int i = 0; i < 12; ++i) {
        fs::path copy = folder / ("copy" + std::to_string(i) + ".pvd");
        fs::copy_file(welcome, copy);
        // The copies go straight into the list, without the editor opening them. The last one
        // added, copy11, is the newest.
        recent.Add(copy, EditorWindow::kDiagramMimeType);
    }
    fs::remove(folder / "copy11.pvd");
    // Opening the inbox again moves it to the front instead of listing it twice. With copy11
    // deleted, copy10 down to copy2 fill the other nine places, and copy1, copy0 and the earlier
    // files drop off the end.
    Open(inbox);
    InRecentMenu([&](ui::MenuWindow& menu) {
        shown = Shown(menu);
        // The first Escape is for the submenu and the second for the File menu behind it.
        backend.Key(ui::Vk::Escape);
        backend.Key(ui::Vk::Escape);
    });
    ASSERT_TRUE(Run());
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "1 support-inbox.pvd");
    EXPECT_EQ(shown[1], "2 copy10.pvd");
    EXPECT_EQ(shown.back(), "10 copy2.pvd");
}

TEST_F(RecentFilesTest, WithNoFilesOpenRecentIsGreyed) {
    Start(std::nullopt);
    const MenuBar& bar = editor->GetMenuBar();
    const ui::MenuItemTemplate* item = nullptr;
    // The bar's templates keep the & that marks the underlined letter, so the text differs from
    // the "Open Recent" that the open menu is searched for.
    for (const ui::MenuItemTemplate& i : bar.Popups().front().items)
        if (i.text == "Open &Recent")
            item = &i;
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsEnabled());
}

// One way a drop can go. An unedited diagram brings no question, so its answer of 0 goes unused.
// PrintTo makes gtest show the case's name in messages in place of raw bytes.
struct DropCase {
    const char* what;
    bool edited;
    int32_t answer; // to the save-changes question, when asked
    bool opens;
    friend void PrintTo(const DropCase& c, std::ostream* os) { *os << c.what; }
};

class DroppedFileTest : public EditorHarness, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DroppedFileTest, AFileDroppedOnTheWindowOpensAfterTheQuestion) {
    const DropCase& c = GetParam();
    const fs::path start = CopyOf("welcome-campaign.pvd");
    const fs::path dropped = CopyOf("support-inbox.pvd");
    Start(start);
    if (c.edited) {
        RightClick(OnCanvas({200, 540}));
        Then([this] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr);
            backend.Click(menu->ItemScreenRect(0).Center());
        });
        ASSERT_TRUE(Run());
        ASSERT_TRUE(editor->IsModified());
    }
    // Two files are dropped and the first should win. The second is the file already open, so
    // opening it by mistake would leave File() unchanged and fail the cases that expect a change.
    backend.DropFiles(OnCanvas({400, 300}), {dropped.string(), start.string()});
    // The answer is queued just for edited diagrams. The StepsLeft check then proves that the
    // question really came up.
    if (c.edited)
        WhenDialog<SaveChangesDialog>([this, c](SaveChangesDialog& dialog) {
            backend.Click(dialog.GetDlgItem(c.answer)->GetWindowRect().Center());
        });
    ASSERT_TRUE(Run());
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(editor->File(), c.opens ? dropped : start);
    if (c.opens) {
        // The diagram must match the file exactly, so nothing of the discarded edit may carry over
        // into it.
        EXPECT_EQ(Diagram(), ReadText(dropped));
        EXPECT_EQ(editor->StatusText(),
                  "Opened " + dropped.string() + " (the first of 2 files dropped)");
    }
}

// The names become part of the test names, where gtest accepts no spaces or apostrophes, hence
// "DontSave".
INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFileTest,
    ::testing::Values(DropCase{"Unedited", false, 0, true},
                      DropCase{"DontSave", true, SaveChangesDialog::kDiscard, true},
                      DropCase{"Cancel", true, SaveChangesDialog::kCancel, false}),
    [](const ::testing::TestParamInfo<DropCase>& paramInfo) { return paramInfo.param.what; });

// A plain TEST_F on the parameterized fixture: it runs once, outside the Drops cases, and must not
// call GetParam.
TEST_F(DroppedFileTest, ADropWhileADialogIsOpenIsRefused) {
    const fs::path start = CopyOf("welcome-campaign.pvd");
    Start(start);
    backend.Key(ui::Vk::F1);
    Then([this] {
        // The diagram is unedited, so no question about changes could hold the drop back; the open
        // dialog is the one thing in its way.
        backend.DropFiles(OnCanvas({400, 300}), {CopyOf("support-inbox.pvd").string()});
        backend.Key(ui::Vk::Escape);
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->File(), start);
}

} // namespace
} // namespace pv::apps::test
