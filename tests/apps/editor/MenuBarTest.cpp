// The editor's menu bar as a person uses it: with the mouse and with the
// keyboard (F10, Alt and a letter, the arrows), each item showing its key,
// and Help › Keyboard Shortcuts listing them all.

#include "MenuBar.h"
#include "EditorHarness.h"
#include "KeyboardShortcutsDialog.h"

#include "platform/ui/Static.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pv::apps::test {
namespace {

using Mode = EditorWindow::Mode;
using Items = std::vector<std::pair<std::string, std::string>>;

// Input goes to the backend, checks go into steps given to Then, and Run plays them. A step that
// captures a local by reference therefore needs its Run before that local goes out of scope.
class MenuBarTest : public EditorHarness {
protected:
    // Each menu of the bar, opened by a click on its title, as its items
    // (text, shortcut) show.
    std::vector<Items> ShownMenus() {
        std::vector<Items> menus;
        const MenuBar& bar = editor->GetMenuBar();
        for (size_t i = 0; i < bar.Popups().size(); ++i) {
            // The step copies i because it runs after this lambda has been handed over, and it
            // works out the title's rectangle at the moment of the click.
            Then([this, i] {
                backend.Click(editor->GetMenuBar().ClientToScreen(
                    editor->GetMenuBar().TitleRect(i).Center()));
            });
            Then([this, &menus] {
                ui::MenuWindow* menu = ui::MenuWindow::Open();
                // A failed ASSERT leaves just this step, not ShownMenus. No entry is then added,
                // so the caller's comparison with the expected menus fails too.
                ASSERT_NE(menu, nullptr);
                Items items;
                // Separators take up an index but are left out of the result, so a position in
                // Items can be lower than the item's index in the menu window.
                for (size_t k = 0; k < menu->ItemCount(); ++k)
                    if (!menu->IsSeparator(k))
                        items.emplace_back(menu->ItemText(k), menu->ItemShortcut(k));
                menus.push_back(items);
                // The menu is closed before the next pass, so each title is clicked with no menu
                // open.
                backend.Key(ui::Vk::Escape);
            });
            // EXPECT, since gtest's ASSERT macros return without a value and can't be used in a
            // function that returns one.
            EXPECT_TRUE(Run());
        }
        return menus;
    }
    // Holds Alt down around the letter, as a person does. The letter's character code is sent as
    // the key code, so callers pass capitals: 'F', not 'f'.
    void Alt(char letter) {
        backend.KeyDown(ui::Vk::Menu);
        backend.Key(static_cast<uint32_t>(letter));
        backend.KeyUp(ui::Vk::Menu);
    }
};

// The menus are compared whole, so a missing, extra or reordered item fails as surely as a wrong
// key. View mode has three menus instead of four: the one with Undo is gone, and New, Save and
// Save As... are gone from the first.
TEST_F(MenuBarTest, EveryItemShowsTheKeyOfItsCommand) {
    const struct {
        Mode mode;
        std::vector<Items> menus;
    } cases[] = {
        {Mode::Edit,
         {{{"New", "Ctrl+N"},
           {"Open...", "Ctrl+O"},
           {"Open Recent", ""},
           {"Save", "Ctrl+S"},
           {"Save As...", "Ctrl+Shift+S"},
           {"Export process definition...", ""},
           {"Quit", "Ctrl+Q"}},
          {{"Undo", "Ctrl+Z"},
           {"Redo", "Ctrl+Y"},
           {"Copy", "Ctrl+C"},
           {"Cut", "Ctrl+X"},
           {"Paste", "Ctrl+V"},
           {"Delete selected", "Delete"},
           {"Select All", "Ctrl+A"},
           {"Clear selection", "Escape"}},
          {{"Zoom In", "Ctrl++"},
           {"Zoom Out", "Ctrl+-"},
           {"Actual Size", "Ctrl+0"},
           {"Fit to Window", "Ctrl+Shift+H"},
           {"Refresh", ""}},
          {{"Keyboard Shortcuts", "F1"}, {"About", ""}}}},
        {Mode::View,
         {{{"Open...", "Ctrl+O"},
           {"Open Recent", ""},
           {"Export process definition...", ""},
           {"Quit", "Ctrl+Q"}},
          {{"Zoom In", "Ctrl++"},
           {"Zoom Out", "Ctrl+-"},
           {"Actual Size", "Ctrl+0"},
           {"Fit to Window", "Ctrl+Shift+H"},
           {"Refresh", ""}},
          {{"Keyboard Shortcuts", "F1"}, {"About", ""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode == Mode::Edit ? "edit" : "view");
        Start(CopyOf("welcome-campaign.pvd"), c.mode);
        EXPECT_EQ(ShownMenus(), c.menus);
        EXPECT_EQ(StepsLeft(), 0u);
    }
}

TEST_F(MenuBarTest, TheKeyboardOpensTheMenusWithTheirFirstItemHighlighted) {
    const struct {
        const char* name;
        std::function<void()> keys;
        const char* firstItem;
        // The first item that can be chosen: Undo and Redo are greyed with
        // nothing to take.
        int32_t highlighted = 0;
    } cases[] = {
        {"F10", [this] { backend.Key(ui::Vk::F10); }, "New"},
        {"Alt+F", [this] { Alt('F'); }, "New"},
        {"Alt+E", [this] { Alt('E'); }, "Undo", 3},
        {"Alt+V", [this] { Alt('V'); }, "Zoom In"},
        {"Alt+H", [this] { Alt('H'); }, "Keyboard Shortcuts"},
    };
    Start(CopyOf("welcome-campaign.pvd"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string first;
        // No case expects -2, so a step that didn't get as far as reading the menu can't pass by
        // accident.
        int32_t highlighted = -2;
        c.keys();
        Then([&] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr);
            first = menu->ItemText(0);
            highlighted = menu->Highlighted();
            backend.Key(ui::Vk::Escape);
        });
        ASSERT_TRUE(Run());
        EXPECT_EQ(first, c.firstItem);
        EXPECT_EQ(highlighted, c.highlighted);
        // One Escape has to be enough to close a menu opened from the keyboard; the next case also
        // relies on starting with none open.
        EXPECT_EQ(ui::MenuWindow::Open(), nullptr);
    }
    // Alt with a letter no title has opens nothing, and is no command key.
    RightClick(OnCanvas({200, 540}));
    // The new task makes the diagram modified, which gives the next check something to lose: if
    // Alt+S were taken for Ctrl+S, the save would clear the flag.
    ChooseMenuItem("Create Task");
    ASSERT_TRUE(Run());
    Alt('S');
    Alt('Q');
    ASSERT_TRUE(Run());
    EXPECT_TRUE(editor->IsModified()) << "not saved";
}

TEST_F(MenuBarTest, LeftAndRightGoAroundTheBar) {
    Start(CopyOf("welcome-campaign.pvd"));
    std::vector<std::string> seen;
    // Each note records the first item of the menu now open and then presses the key that leads to
    // the next one. Six notes thus give six entries, and the last key, Escape, closes the bar.
    auto note = [this, &seen](uint32_t next) {
        Then([this, &seen, next] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr);
            seen.push_back(menu->ItemText(0));
            backend.Key(next);
        });
    };
    backend.Key(ui::Vk::F10);
    note(ui::Vk::Right);
    note(ui::Vk::Right);
    note(ui::Vk::Right);
    // The fourth Right is pressed in the last menu and wraps to "New"; the Left after it wraps
    // back to "Keyboard Shortcuts".
    note(ui::Vk::Right);
    note(ui::Vk::Left);
    note(ui::Vk::Escape);
    ASSERT_TRUE(Run());
    EXPECT_EQ(seen, (std::vector<std::string>{"New", "Undo", "Zoom In", "Keyboard Shortcuts", "New",
                                              "Keyboard Shortcuts"}));
}

TEST_F(MenuBarTest, AnItemChosenFromTheKeyboardRunsItsCommand) {
    fs::path file = CopyOf("welcome-campaign.pvd");
    Start(file);
    RightClick(OnCanvas({200, 540}));
    ChooseMenuItem("Create Task");
    ASSERT_TRUE(Run());
    ASSERT_TRUE(editor->IsModified());
    // New, Open..., Open Recent, Save.
    backend.Key(ui::Vk::F10);
    // F10 highlights New, so three Downs go to Open..., Open Recent and Save, and Return chooses
    // Save.
    Then([this] {
        backend.Key(ui::Vk::Down);
        backend.Key(ui::Vk::Down);
        backend.Key(ui::Vk::Down);
        backend.Key(ui::Vk::Return);
    });
    ASSERT_TRUE(Run());
    EXPECT_FALSE(editor->IsModified());
    // The cleared flag alone wouldn't prove a write, so the file is read back from disk and its
    // states counted.
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 6u);
}

TEST_F(MenuBarTest, KeyboardShortcutsListsEveryKeyOfTheMenusAndTheCanvas) {
    Start(CopyOf("welcome-campaign.pvd"));
    // One key can have several actions, as Escape does, so each key maps to a list.
    std::map<std::string, std::vector<std::string>> listed;
    backend.Key(ui::Vk::F1);
    WhenDialog<KeyboardShortcutsDialog>([this, &listed](KeyboardShortcutsDialog& dialog) {
        // What the dialog shows, read from its texts.
        for (int32_t id = KeyboardShortcutsDialog::kFirstKeysId;; id += 2) {
            auto* keys = dialog.GetControl<ui::Static>(id);
            auto* action = dialog.GetControl<ui::Static>(id + 1);
            if (!keys || !action)
                break;
            listed[keys->GetWindowText()].push_back(action->GetWindowText());
        }
        backend.Key(ui::Vk::Escape);
    });
    // The dialog has to be closed by this Run before ShownMenus starts clicking on the titles.
    ASSERT_TRUE(Run());
    std::vector<Items> menus = ShownMenus();
    for (const Items& items : menus)
        for (const auto& [text, shortcut] : items) {
            if (shortcut.empty())
                continue;
            // The dialog names actions without the dots that menus put after some items: "Save
            // As..." is looked up as "Save As".
            std::string action = text.ends_with("...") ? text.substr(0, text.size() - 3) : text;
            // For a shortcut the dialog lacks, operator[] adds an empty list, so the search fails
            // as an ordinary expectation. The keys counted further down belong to no menu item, so
            // these additions can't make them appear listed.
            const std::vector<std::string>& actions = listed[shortcut];
            EXPECT_NE(std::find(actions.begin(), actions.end(), action), actions.end())
                << shortcut << " " << action;
        }
    for (const char* key : {"F10", "Alt+letter", "Shift+click", "Double-click", "Left, Right"})
        EXPECT_EQ(listed.count(key), 1u) << key;
    EXPECT_EQ(listed["Escape"].size(), 3u) << "the selection, a menu or dialog, a drag";
}

} // namespace
} // namespace pv::apps::test
