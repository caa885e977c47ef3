// Popup menus, message boxes and dialogs on the desktop: native windows
// where our window system puts them, answered with real input while their
// nested loops pump GTK.

#include "GtkHarness.h"
#include "WindowManagerClose.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TestResources.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace pv::ui::gtk::test {
namespace {

using gfx::Point;
using gfx::Rect;
using ui::test::Lines;
using ui::test::Log;
using ui::test::TestWindow;

// The whole virtual screen as left, top, right and bottom: 0, 0, 1280, 1024. The menu test checks
// the menu's rectangle against it.
const Rect kScreen{0, 0, XvfbServer::kScreen.cx, XvfbServer::kScreen.cy};

// A modal call does not return to the test until the popup or dialog has ended, so each test first
// registers with When a condition and the input to give once it holds, then makes the call. The
// step runs from within the nested loop. Afterwards StepsLeft() tells whether it ran at all.
class GtkModalTest : public GtkHarness {
protected:
    void SetUp() override {
        GtkHarness::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked about here before a window is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        owner.handleCommand = true;
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 700, 500}, Style::Visible, 0, "owner"));
        // Waits until the owner's pixels are on the X screen at 100, 100, the corner it was
        // created at, so no test starts over a window that is still being shown.
        ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
            return Shows(s, owner.GetSurface(), {100, 100});
        }));
    }

    // True once the top window of ours is `w`'s kind and the screen shows
    // its surface where our window system put it.
    bool OnScreen(const Window* w) {
        // A null window gives false, so a condition can be asked again and again before the popup
        // or dialog exists.
        return w && Shows(backend->CaptureScreen(), w->GetSurface(), w->GetWindowRect().TopLeft());
    }
    void ClickLater(Point p) { XdoLater({"mousemove", Coord(p.x), Coord(p.y), "click", "1"}); }

    // Must stay declared before the owner, which is constructed with it: members are built in this
    // order and destroyed in reverse.
    Log log;
    TestWindow owner{"owner", log};
};

struct MenuCase {
    const char* what;
    // Screen position handed to TrackPopupMenu.
    Point at;
    // How the person ends the menu: the item clicked, or none.
    int item;
    // Used only when the item is negative.
    std::vector<std::string> otherInput;
    // Found by gtest through the argument's type, so a failing case prints its name and not the
    // bytes of the struct.
    friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.what; }
};

class GtkMenuTest : public GtkModalTest, public ::testing::WithParamInterface<MenuCase> {};

// TrackPopupMenu blocks until the menu ends, so the When step is set up before it. While the menu
// is open the step notes its place and the chosen item's command, then sends the input. The checks
// after the call work from those copies, because the menu window is gone by then.
TEST_P(GtkMenuTest, OpensOnTheScreenAndEndsByInput) {
    const MenuCase& c = GetParam();
    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(ui::test::kMenu));
    Rect shownAt;
    uint32_t expected = 0;
    When([&] { return OnScreen(MenuWindow::Open()); },
         [&] {
             MenuWindow* open = MenuWindow::Open();
             shownAt = open->GetWindowRect();
             if (c.item >= 0) {
                 // The command is taken from the open menu, so the test does not repeat the
                 // numbers of the menu resource.
                 expected = open->ItemCommand(static_cast<size_t>(c.item));
                 ClickLater(open->ItemScreenRect(static_cast<size_t>(c.item)).Center());
             } else {
                 XdoLater(c.otherInput);
             }
         });
    ASSERT_TRUE(menu.GetSubMenu(0)->TrackPopupMenu(c.at, owner));
    // If the step had not run, shownAt and expected would still hold their starting values and the
    // checks below would say nothing about the menu.
    EXPECT_EQ(StepsLeft(), 0u) << "the menu never showed";
    EXPECT_EQ(MenuWindow::Open(), nullptr);
    // A rectangle equals its intersection with the screen only when it lies wholly inside. In the
    // corner case the menu is asked for at 1275, 1020, where 5 by 4 pixels are left, so it has to
    // be moved to pass.
    EXPECT_EQ(shownAt.Intersect(kScreen), shownAt) << "kept on the screen: " << shownAt;
    // Delivers what is still queued before the log is read. Without it a late command would be
    // missed, also in the cases that expect none.
    DispatchPending();
    Log commands = Lines(log, "owner Command");
    if (c.item >= 0)
        EXPECT_EQ(commands, Log({"owner Command " + std::to_string(expected) + " 0 null"}));
    else
        EXPECT_EQ(commands, Log());
}

// Item numbers count from 0, so clicking item 3 needs at least four items in the submenu; -1 means
// the menu is dismissed and no command may arrive.
INSTANTIATE_TEST_SUITE_P(
    Menus, GtkMenuTest,
    ::testing::Values(MenuCase{"ClickFirstItem", {300, 200}, 0, {}},
                      MenuCase{"ClickLastItemNearTheCorner", {1275, 1020}, 3, {}},
                      MenuCase{"EscapeDismisses", {300, 200}, -1, {"key", "Escape"}},
                      // Beyond every window of ours: only the grab brings it.
                      MenuCase{"ClickElsewhereDismisses",
                               {300, 200},
                               -1,
                               {"mousemove", "40", "40", "click", "1"}}),
    [](const ::testing::TestParamInfo<MenuCase>& paramInfo) { return paramInfo.param.what; });

struct BoxCase {
    const char* what;
    // False answers with the Return key, which goes to the default button.
    bool clickYes;
    int answer;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }
};

class GtkMessageBoxTest : public GtkModalTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(GtkMessageBoxTest, ShowsOverItsOwnerAndTakesTheAnswer) {
    const BoxCase& c = GetParam();
    // Takes the last of the top-level windows as the topmost. Until the message box exists that is
    // the owner, so this gives null and the step keeps waiting. The list is not empty here,
    // because SetUp created the owner.
    auto box = [&]() -> Window* {
        Window* top = Desktop::Get().TopLevels().back();
        return top != &owner ? top : nullptr;
    };
    Rect shownAt;
    When([&] { return OnScreen(box()); },
         [&] {
             shownAt = box()->GetWindowRect();
             if (c.clickYes)
                 ClickLater(box()->GetDlgItem(IDYES)->GetWindowRect().Center());
             else
                 XdoLater({"key", "Return"});
         });
    // DefaultButton2 makes No, the second button, the default, which is why Return is expected to
    // give IDNO.
    int answer = MessageBox(&owner, "Delete the selected task?",
                            MessageBoxFlags::YesNo | MessageBoxFlags::IconStop |
                                MessageBoxFlags::DefaultButton2);
    EXPECT_EQ(StepsLeft(), 0u) << "the message box never showed";
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(shownAt.Intersect(owner.GetWindowRect()), shownAt) << "over its owner: " << shownAt;
    // The owner must accept input again once the modal call has returned.
    EXPECT_TRUE(owner.IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Boxes, GtkMessageBoxTest,
                         ::testing::Values(BoxCase{"ClickYes", true, IDYES},
                                           BoxCase{"ReturnPressesTheDefaultNo", false, IDNO}),
                         [](const ::testing::TestParamInfo<BoxCase>& paramInfo) {
                             return paramInfo.param.what;
                         });

// How the person closes the task dialog without Save or Cancel.
struct CloseCase {
    const char* what;
    // True clicks the close box the dialog draws itself; false sends the window manager's close
    // message through AskToClose.
    bool closeBox;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }
};

class GtkDialogCloseTest : public GtkModalTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GtkDialogCloseTest, Cancels) {
    Dialog dialog(ui::test::kNameDialog);
    std::string failure;
    When([&] { return OnScreen(Dialog::CurrentModal()); },
         [&] {
             Dialog& open = *Dialog::CurrentModal();
             // The dialog's screen rectangle serves both ways: its corner turns the close box into
             // screen coordinates, and the whole of it identifies the X window to AskToClose.
             const Rect shown = open.GetWindowRect();
             if (GetParam().closeBox)
                 ClickLater(open.GetCloseBoxRect().Offset(shown.TopLeft()).Center());
             else
                 failure = AskToClose(XvfbServer::Shared().Display(), shown);
         });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    // AskToClose's reason is kept in a string and checked after the loop has ended. It stays empty
    // when the close box is clicked.
    EXPECT_EQ(failure, "");
    EXPECT_EQ(StepsLeft(), 0u) << "the dialog never showed";
    EXPECT_TRUE(owner.IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Closes, GtkDialogCloseTest,
                         ::testing::Values(CloseCase{"ClickTheCloseBox", true},
                                           CloseCase{"TheWindowManagersClose", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& paramInfo) {
                             return paramInfo.param.what;
                         });

} // namespace
} // namespace pv::ui::gtk::test
