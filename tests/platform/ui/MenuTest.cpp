/*
 * Runs popup menus on a headless backend and checks what they show, how pointer, keys and focus
 * end them, and which command comes out. Tracking blocks in a loop of its own, so a test first
 * queues its input as steps with WhenOpen or Then and calls Track afterwards; the steps run inside
 * that call and may therefore capture the test's locals by reference. A step that depends on the
 * effect of earlier input has to be a step of its own. MenuTest goes through a loaded resource and
 * the owner's posted command, SubmenuTest reads the result of MenuWindow::Track directly, and the
 * last two tests cover a missing resource and label parsing.
 */
#include "platform/ui/Menu.h"

#include "TestResources.h"
#include "WidgetHarness.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pv::ui {
namespace {

using test::OwnerWindow;

// The test menu opened at a point of an owner window; each test
// queues what a person does once the menu is showing.
class MenuTest : public ::testing::Test, protected test::WidgetHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 700, 500}, Style::Visible));
        ASSERT_TRUE(menu.LoadMenu(test::kMenu));
        // Handles what creating the owner queued, so that a test starts with nothing of it left
        // over.
        DispatchPending();
    }

    // Opens the first popup at `at`; returns what TrackPopupMenu said.
    bool Track(gfx::Point at = {300, 200}) { return menu.GetSubMenu(0)->TrackPopupMenu(at, owner); }

    // Runs `input` once the menu shows, then checks nothing else waited.
    void WhenOpen(std::function<void(MenuWindow&)> input) {
        // The step keeps its own copy of `input`, since it runs later, inside Track, when this
        // function has long returned.
        Then([this, input] {
            MenuWindow* open = MenuWindow::Open();
            // Ends only this step when no menu is open; without it the next line would dereference
            // null.
            ASSERT_NE(open, nullptr);
            input(*open);
        });
    }

    // Delivers the posted messages, then returns the id of the one command the owner got, or
    // nullopt for none. It leaves the list as it is, so a test that tracks several menus clears
    // owner.commands before each.
    std::optional<uint32_t> CommandReceived() {
        DispatchPending();
        if (owner.commands.empty())
            return std::nullopt;
        // Only the front entry is returned, so a second command would go unnoticed without this
        // check.
        EXPECT_EQ(owner.commands.size(), 1u);
        return owner.commands.front().id;
    }

    // Both TrackPopupMenu and the expectations use this window: it receives the chosen command and
    // counts the presses that reach it.
    OwnerWindow owner;
    Menu menu;
};

TEST_F(MenuTest, ShowsTheFirstPopupsItemsWithoutMnemonicMarks) {
    std::vector<std::string> texts;
    std::vector<bool> separators;
    // Starts out non-empty, so the IsEmpty check below passes only if ItemScreenRect really
    // replaced it.
    gfx::Rect absent{1, 1, 2, 2};
    WhenOpen([&](MenuWindow& m) {
        for (size_t i = 0; i < m.ItemCount(); ++i) {
            texts.push_back(m.ItemText(i));
            separators.push_back(m.IsSeparator(i));
        }
        // The failed lookup's result goes straight into ItemScreenRect, which has to answer an
        // index outside the menu with an empty rectangle.
        absent = m.ItemScreenRect(m.FindItem("Delete"));
        // Something must end the menu in each test, or its loop runs out of input and reports an
        // error.
        backend.Key(Vk::Escape);
    });
    EXPECT_TRUE(Track());
    EXPECT_EQ(texts, (std::vector<std::string>{"Create Task", "Refresh", "", "About"}));
    EXPECT_EQ(separators, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(absent.IsEmpty()) << "an item the menu lacks has no place";
    EXPECT_EQ(MenuWindow::Open(), nullptr);
}

// A choice is delivered in two stages: Track returns true with the menu gone, and the owner hears
// of the command only when its queue is next dispatched.
TEST_F(MenuTest, AClickOnAnItemPostsItsCommandAfterTheMenuClosed) {
    const struct {
        const char* item;
        uint32_t command;
    } cases[] = {
        {"Create Task", test::kCreateTask}, {"Refresh", test::kRefresh}, {"About", test::kAbout}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // CommandReceived expects exactly one entry, so the previous case's command has to go
        // first.
        owner.commands.clear();
        WhenOpen([&](MenuWindow& m) { ClickIn(m.ItemScreenRect(m.FindItem(c.item))); });
        EXPECT_TRUE(Track());
        // Nothing has arrived while the menu ran: the command is posted.
        EXPECT_TRUE(owner.commands.empty());
        EXPECT_EQ(CommandReceived(), c.command);
        // The owner noted at arrival whether a menu was open; false shows that a handler may open
        // windows of its own without the menu in the way.
        EXPECT_FALSE(owner.commands.front().menuOpen);
        EXPECT_EQ(owner.commands.front().code, 0u);
    }
}

// Nothing is highlighted at first, so Down goes to item 0. Three Downs give 0, 1 and then 3,
// because the separator at 2 is passed over, and Enter picks About. Letters choose at once, in
// either case, without Enter.
TEST_F(MenuTest, KeyboardChoosesByMnemonicAndByArrowsAndEnter) {
    const struct {
        const char* name;
        std::function<void(headless::HeadlessBackend&)> keys;
        uint32_t command;
    } cases[] = {
        {"T", [](auto& b) { b.Text("T"); }, test::kCreateTask},
        {"t", [](auto& b) { b.Text("t"); }, test::kCreateTask},
        {"r", [](auto& b) { b.Text("r"); }, test::kRefresh},
        {"Down Enter", [](auto& b) { b.Key(Vk::Down), b.Key(Vk::Return); }, test::kCreateTask},
        {"Down Down Enter", [](auto& b) { b.Key(Vk::Down), b.Key(Vk::Down), b.Key(Vk::Return); },
         test::kRefresh},
        // The separator is skipped.
        {"Down x3 Enter",
         [](auto& b) { b.Key(Vk::Down), b.Key(Vk::Down), b.Key(Vk::Down), b.Key(Vk::Return); },
         test::kAbout},
        // Up from nothing wraps to the last item, Down past it to the first.
        {"Up Enter", [](auto& b) { b.Key(Vk::Up), b.Key(Vk::Return); }, test::kAbout},
        {"Up Down Enter", [](auto& b) { b.Key(Vk::Up), b.Key(Vk::Down), b.Key(Vk::Return); },
         test::kCreateTask},
        {"End Enter", [](auto& b) { b.Key(Vk::End), b.Key(Vk::Return); }, test::kAbout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner.commands.clear();
        // The whole key sequence is queued in one step; the menu then works through it in order.
        WhenOpen([&](MenuWindow&) { c.keys(backend); });
        EXPECT_TRUE(Track());
        EXPECT_EQ(CommandReceived(), c.command);
    }
}

// Track returns true for a dismissed menu as well, so its result can't tell a choice from a
// dismissal; only the absence of a command does. The last two cases send input that must leave the
// menu open and then need Escape to end it.
TEST_F(MenuTest, DismissingSendsNoCommand) {
    const struct {
        const char* name;
        std::function<void(MenuWindow&)> input;
    } cases[] = {
        {"Escape", [this](MenuWindow&) { backend.Key(Vk::Escape); }},
        {"click outside on the owner",
         [this](MenuWindow&) {
             // This point lies inside the owner, which spans 100 to 700 by 100 to 500, but left of
             // and below the menu opened at 300, 200.
             backend.Click({150, 450});
         }},
        {"right press outside",
         [this](MenuWindow&) {
             backend.MoveTo({150, 450});
             backend.RightDown();
             backend.RightUp();
         }},
        {"click on the empty screen",
         [this](MenuWindow&) {
             // Right of and below the owner but still on the 1024 by 768 screen, so no window of
             // the test is under the pointer.
             backend.Click({1000, 700});
         }},
        {"Enter with nothing highlighted, then Escape",
         [this](MenuWindow&) {
             backend.Key(Vk::Return);
             backend.Key(Vk::Escape);
         }},
        {"a letter no item has, then Escape",
         [this](MenuWindow&) {
             backend.Text("z");
             backend.Key(Vk::Escape);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner.commands.clear();
        // The owner lives through all the cases, so its count starts again for each.
        owner.presses = 0;
        WhenOpen(c.input);
        EXPECT_TRUE(Track());
        EXPECT_EQ(MenuWindow::Open(), nullptr);
        EXPECT_EQ(CommandReceived(), std::nullopt);
        // The press that dismissed the menu does not reach the window.
        EXPECT_EQ(owner.presses, 0);
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(backend.Errors().empty()) << backend.Errors().front();
        backend.ClearErrors();
    }
}

TEST_F(MenuTest, SeparatorsAndTheRightButtonChooseNothing) {
    bool stillOpen = false;
    WhenOpen([&](MenuWindow& m) {
        // Item 2 is the separator: it has a place on the screen, but a click there must neither
        // choose nor close.
        ClickIn(m.ItemScreenRect(2));
        backend.MoveTo(m.ItemScreenRect(0).Center());
        backend.RightDown();
        backend.RightUp();
    });
    // Looks in a separate step, after the menu has handled the clicks queued above; in the same
    // step they would still be waiting.
    Then([&] {
        stillOpen = MenuWindow::Open() != nullptr;
        backend.Key(Vk::Escape);
    });
    EXPECT_TRUE(Track());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(CommandReceived(), std::nullopt);
}

TEST_F(MenuTest, ThePointerHighlightsTheItemUnderIt) {
    // The menu reports -1 for no highlight, so -2 marks a step that never ran.
    int highlighted = -2;
    int afterLeaving = -2;
    WhenOpen([&](MenuWindow& m) { backend.MoveTo(m.ItemScreenRect(1).Center()); });
    // The move only takes effect once the menu's loop has processed it, hence one step to move and
    // the next to read.
    Then([&] {
        highlighted = MenuWindow::Open()->Highlighted();
        backend.MoveTo({150, 450});
    });
    Then([&] {
        afterLeaving = MenuWindow::Open()->Highlighted();
        backend.Key(Vk::Escape);
    });
    EXPECT_TRUE(Track());
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(afterLeaving, -1);
}

TEST_F(MenuTest, TheMenuClosesWhenTheFocusMovesOrTheOwnerGoes) {
    Window other;
    ASSERT_TRUE(other.Create(nullptr, {0, 0, 50, 50}, Style::Visible));
    // Only the focus changes here, with no click or key, so the menu has to notice the loss by
    // itself.
    WhenOpen([&](MenuWindow&) { other.SetFocus(); });
    EXPECT_TRUE(Track());
    EXPECT_EQ(MenuWindow::Open(), nullptr);
    EXPECT_EQ(CommandReceived(), std::nullopt);

    WhenOpen([&](MenuWindow&) { owner.Destroy(); });
    EXPECT_TRUE(Track());
    EXPECT_EQ(MenuWindow::Open(), nullptr);
    // Just `other` is left: the owner is gone and the menu's window did not outlive it.
    EXPECT_TRUE(Desktop::Get().TopLevels().size() == 1);
}

TEST_F(MenuTest, InputEndingWhileOpenDismissesAndIsReported) {
    // No step was queued, so the menu's loop finds no input at all. It has to give up instead of
    // waiting for ever, and the backend's error list tells this from an ordinary dismissal.
    EXPECT_TRUE(Track());
    EXPECT_EQ(MenuWindow::Open(), nullptr);
    EXPECT_EQ(CommandReceived(), std::nullopt);
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a popup menu was waiting"}));
}

TEST_F(MenuTest, AMenuNearTheScreensEdgeStaysOnTheScreen) {
    gfx::Rect shown;
    WhenOpen([&](MenuWindow& m) {
        shown = m.GetWindowRect();
        backend.Key(Vk::Escape);
    });
    // Only 4 by 8 pixels remain to the right of and below this point on the 1024 by 768 screen, so
    // the menu has to move left and up to fit.
    EXPECT_TRUE(Track({1020, 760}));
    EXPECT_GE(shown.left, 0);
    EXPECT_GE(shown.top, 0);
    EXPECT_LE(shown.right, 1024);
    EXPECT_LE(shown.bottom, 768);
    // An empty rectangle at the origin would meet the four bounds too, so this shows that a real
    // one was measured.
    EXPECT_FALSE(shown.IsEmpty());
}

// A menu with a submenu and a greyed item, run directly as the editor's
// bar runs its menus.
class SubmenuTest : public ::testing::Test, public test::WidgetHarness {
public:
    // Ids start at 1 because 0 stands for no command: the greyed item carries it, and so does the
    // result of a menu that ended without a choice.
    static constexpr uint32_t kOpen = 1, kFirst = 2, kSecond = 3, kQuit = 4;

    // Fixture members are public here because the case tables hold lambdas that reach them through
    // a SubmenuTest reference.
    void SetUp() override {
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 700, 500}, Style::Visible));
        DispatchPending();
    }

    MenuWindow::Result Track(MenuWindow::Options options = {}) {
        // An entry with id 0 is greyed unless it has children, in which case it opens them as a
        // submenu. The indices are Open 0, Open Recent 1, Greyed 2 and Quit 3.
        const std::vector<MenuItemTemplate> items{
            {"&Open", kOpen},
            {"Open &Recent", 0, {{"&first.pvd", kFirst}, {"&second.pvd", kSecond}}},
            {"&Greyed", 0},
            {"&Quit", kQuit},
        };
        return MenuWindow::Track(items, {200, 150}, owner, options);
    }

    // The item showing `text` in the innermost menu open.
    gfx::Rect Item(const char* text) {
        // Once a submenu is open this looks there only, so items of the outer menu are not found
        // until the submenu closes.
        MenuWindow* open = MenuWindow::Open();
        // A non-fatal check, since ASSERT can't be used in a function that returns a value; the
        // lines below cope with null and end in an empty rectangle.
        EXPECT_NE(open, nullptr);
        int32_t index = open ? open->FindItem(text) : -1;
        EXPECT_GE(index, 0) << text;
        return index >= 0 ? open->ItemScreenRect(static_cast<size_t>(index)) : gfx::Rect();
    }

    OwnerWindow owner;
};

TEST_F(SubmenuTest, ASubmenuOpensBesideItsItemAndItsChoiceIsTheMenus) {
    using End = MenuWindow::Result::End;
    const struct {
        const char* name;
        std::function<void(SubmenuTest&)> open;
        // Runs only after the first step's input has opened the submenu, so Item finds the
        // submenu's entries.
        std::function<void(SubmenuTest&)> inSubmenu;
        End end;
        uint32_t command;
    } cases[] = {
        {"pointer rests on it, click",
         [](SubmenuTest& t) { t.backend.MoveTo(t.Item("Open Recent").Center()); },
         [](SubmenuTest& t) { t.ClickIn(t.Item("second.pvd")); }, End::Chosen, kSecond},
        {"Down Down Right, Enter",
         [](SubmenuTest& t) {
             // The highlight goes to Open, then to Open Recent, and Right opens the submenu with
             // its first item highlighted, so Enter alone then chooses first.pvd.
             t.backend.Key(Vk::Down), t.backend.Key(Vk::Down), t.backend.Key(Vk::Right);
         },
         [](SubmenuTest& t) { t.backend.Key(Vk::Return); }, End::Chosen, kFirst},
        {"mnemonic, mnemonic", [](SubmenuTest& t) { t.backend.Text("r"); },
         [](SubmenuTest& t) { t.backend.Text("s"); }, End::Chosen, kSecond},
        {"a press outside both closes both", [](SubmenuTest& t) { t.backend.Text("r"); },
         [](SubmenuTest& t) {
             // Outside both menus though inside the owner; this one press ends the single Track
             // call, not just the submenu.
             t.backend.Click({650, 450});
         },
         End::Dismissed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Then([&] { c.open(*this); });
        Then([&] {
            ASSERT_NE(MenuWindow::Open(), nullptr);
            EXPECT_EQ(MenuWindow::Open()->FindItem("first.pvd"), 0) << "the submenu is open";
            c.inSubmenu(*this);
        });
        MenuWindow::Result result = Track();
        // Had the menu ended early, the second step and its checks would not have run; an empty
        // queue proves that they did.
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.command, c.command);
        EXPECT_EQ(MenuWindow::Open(), nullptr);
    }
}

// Each case opens the submenu with its mnemonic, leaves it, and then chooses Quit, an item only
// the outer menu has. The outer menu must therefore be still running and usable, not merely
// visible.
TEST_F(SubmenuTest, LeavingASubmenuComesBackToItsMenu) {
    const struct {
        const char* name;
        std::function<void(SubmenuTest&)> leave;
    } cases[] = {
        {"Escape", [](SubmenuTest& t) { t.backend.Key(Vk::Escape); }},
        {"Left", [](SubmenuTest& t) { t.backend.Key(Vk::Left); }},
        {"pointer onto another item",
         [](SubmenuTest& t) {
             // From the menu opened beside it back over this menu's greyed
             // item.
             t.backend.MoveTo(t.Item("first.pvd").Center());
             t.backend.MoveTo({205, 210});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string innermost;
        Then([&] { backend.Text("r"); });
        Then([&] { c.leave(*this); });
        Then([&] {
            ASSERT_NE(MenuWindow::Open(), nullptr);
            // The first item tells the menus apart: Open in the outer one, first.pvd in the
            // submenu.
            innermost = MenuWindow::Open()->ItemText(0);
            ClickIn(Item("Quit"));
        });
        MenuWindow::Result result = Track();
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(innermost, "Open") << "back in the first menu";
        EXPECT_EQ(result.command, kQuit);
    }
}

TEST_F(SubmenuTest, GreyedItemsAreSkippedAndChooseNothing) {
    int32_t afterSteps = -2;
    Then([&] {
        ClickIn(Item("Greyed"));
        backend.Text("g");
        // From no highlight the steps are 0, 1 and 3, past the greyed item at 2. Had the click
        // highlighted item 2, three steps would have gone to 3, wrapped to 0 and ended on 1.
        backend.Key(Vk::Down), backend.Key(Vk::Down), backend.Key(Vk::Down);
    });
    Then([&] {
        afterSteps = MenuWindow::Open()->Highlighted();
        backend.Key(Vk::Escape);
    });
    MenuWindow::Result result = Track();
    EXPECT_EQ(afterSteps, 3) << "Open, Open Recent, then Quit";
    EXPECT_EQ(result.end, MenuWindow::Result::End::Dismissed);
    EXPECT_FALSE(MenuWindow::Open());
}

// A bar needs to know why its menu ended, so as to open the neighbour on Left or Right or the
// title under the pointer. These endings carry no command.
TEST_F(SubmenuTest, AMenuOfABarEndsToTheSideAndHandsThePointerOver) {
    using End = MenuWindow::Result::End;
    MenuWindow::Options options;
    options.sides = MenuWindow::Sides::End;
    options.highlight = MenuWindow::Highlight::First;
    // The menu opens at y 150, so points above that count as the bar; the pointer at y 120 is
    // handed over.
    options.handOver = [](gfx::Point p, bool) { return p.y < 150; };
    const struct {
        const char* name;
        std::function<void(SubmenuTest&)> input;
        End end;
    } cases[] = {
        {"Left", [](SubmenuTest& t) { t.backend.Key(Vk::Left); }, End::Left},
        {"Right on an item without a submenu", [](SubmenuTest& t) { t.backend.Key(Vk::Right); },
         End::Right},
        {"Right in the submenu",
         [](SubmenuTest& t) {
             // Down goes from the item highlighted at opening to Open Recent, the first Right
             // opens its submenu, and the second, on an item without one, ends both menus.
             t.backend.Key(Vk::Down), t.backend.Key(Vk::Right), t.backend.Key(Vk::Right);
         },
         End::Right},
        {"the pointer over the bar",
         [](SubmenuTest& t) {
             t.backend.MoveTo({300, 120});
         },
         End::HandedOver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t highlighted = -2;
        Then([&] {
            highlighted = MenuWindow::Open()->Highlighted();
            c.input(*this);
        });
        MenuWindow::Result result = Track(options);
        EXPECT_EQ(highlighted, 0) << "opened from the keyboard";
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.command, 0u);
        if (c.end == End::HandedOver) {
            // The point is checked for this ending alone, where the caller needs it to find what
            // the pointer is over.
            EXPECT_EQ(result.point, (gfx::Point{300, 120}));
        }
    }
}

TEST(MenuLoadTest, AMissingResourceLoadsNothingAndShowsNothing) {
    // Declared first, so that it is destroyed last and the backend outlives the windows.
    test::WidgetHarness harness;
    OwnerWindow owner;
    ASSERT_TRUE(owner.Create(nullptr, {0, 0, 100, 100}, Style::Visible));
    Menu menu;
    EXPECT_FALSE(menu.LoadMenu(999));
    EXPECT_TRUE(menu.IsEmpty());
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    // The bar itself has no items to show.
    EXPECT_FALSE(menu.TrackPopupMenu({10, 10}, owner));
    EXPECT_EQ(Desktop::Get().TopLevels().size(), 1u);
    // A menu loop without input would have reported an error, so an empty list shows that none was
    // started.
    EXPECT_TRUE(harness.backend.Errors().empty());
}

// ParseLabel splits a label into the shown text, its mnemonic and the shortcut after the tab. A
// single mark before a character makes that the mnemonic, a doubled one shows one ampersand, and
// one at the very end is shown as it stands.
TEST(MenuLabelTest, MnemonicMarks) {
    const struct {
        // One label is written as two adjacent literals because the letter e is a hex digit and
        // would otherwise be read as part of the escape before it.
        const char* text;
        const char* shown;
        // Counts characters of the shown text, not bytes of the source: in the label with two
        // non-ASCII letters the mnemonic is at 3, though it begins at byte 4. A doubled mark
        // counts once, which puts the C of Chips at 7. Without a mnemonic it is -1.
        int32_t pos;
        // Keeps the case it has in the label; 0 goes with a position of -1.
        char32_t letter;
        const char* shortcut;
    } cases[] = {
        {"Create &Task", "Create Task", 7, U'T', ""},
        {"&Refresh", "Refresh", 0, U'R', ""},
        {"About", "About", -1, 0, ""},
        {"Fish && &Chips", "Fish & Chips", 7, U'C', ""},
        {"Gr\xC3\xBC&\xC3\x9F"
         "e",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         3, U'\u00DF', ""},
        {"Trailing&", "Trailing&", -1, 0, ""},
        {"&Save\tCtrl+S", "Save", 0, U'S', "Ctrl+S"},
        {"Save &As...\tCtrl+Shift+S", "Save As...", 5, U'A', "Ctrl+Shift+S"},
        // The shortcut is not searched for a mnemonic.
        {"Open\tCtrl+&O", "Open", -1, 0, "Ctrl+&O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MenuWindow::Label label = MenuWindow::ParseLabel(c.text);
        EXPECT_EQ(label.text, c.shown);
        EXPECT_EQ(label.mnemonicPos, c.pos);
        EXPECT_EQ(label.mnemonic, c.letter);
        EXPECT_EQ(label.shortcut, c.shortcut);
    }
}

} // namespace
} // namespace pv::ui
