/*
 * Drives a drop-down list box in a modal dialog with injected mouse and keyboard input, and checks
 * the selection and the notifications the dialog gets. A test queues steps with Then before the
 * dialog runs; they are carried out in order inside DoModal, and a new step is used where the
 * input of the one before has to take effect first. Run adds a last step that reads the selection
 * and cancels the dialog. Tests reach the controls inside steps, while the dialog is up, and copy
 * out what they compare afterwards.
 */
#include "platform/ui/ComboBox.h"

#include "TestResources.h"
#include "WidgetHarness.h"
#include "platform/ui/ComboBoxList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

// The first letters matter to the key tests: T at 0, 1, 5 and 6, U at 2, 3 and 4.
const std::vector<std::string> kTypes = {"Target Complete",   "Target Failure", "USER_MESSAGE_1",
                                         "USER_MESSAGE_2",    "USER_MESSAGE_3", "Task Complete",
                                         "Tracker Link Click"};

// The connector dialog (204): its list holds `items`, each with its index
// times ten as data; the selection changes it is told of are noted.
class ListDialog : public Dialog {
public:
    explicit ListDialog(std::vector<std::string> items_)
        : Dialog(test::kListDialog), items(std::move(items_)) {}

    ComboBox& List() const { return *GetControl<ComboBox>(test::kListDialogList); }
    std::vector<int32_t> changes; // the selection at each notification

protected:
    // Filled before the base class's handling, so the list is complete when that runs. Item 2 gets
    // data 20.
    bool OnInitDialog() override {
        for (const std::string& item : items) {
            int32_t index = List().AddString(item);
            List().SetItemData(index, 10 * index);
        }
        return Dialog::OnInitDialog();
    }
    // Matches the id, the code and the sender before noting anything. The selection is read during
    // the notification, so it must already be the new one. The base class gets the command in
    // either case.
    bool OnCommand(uint32_t id_, uint32_t code, Window* control) override {
        if (id_ == static_cast<uint32_t>(test::kListDialogList) && code == ComboBox::kSelChange &&
            control == &List())
            changes.push_back(List().GetCurSel());
        return Dialog::OnCommand(id_, code, control);
    }

private:
    std::vector<std::string> items;
};

class ComboBoxTest : public ::testing::Test, public test::WidgetHarness {
public:
    // Runs the person's steps, then cancels the dialog; returns the
    // selection it ended with.
    int32_t Run(ListDialog& d) {
        // Neither an index nor kNone, so a last step that never ran shows up as a wrong result.
        int32_t selection = -2;
        Then([&] {
            selection = d.List().GetCurSel();
            backend.Key(Vk::Escape);
        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
        return selection;
    }
    gfx::Rect Box(ListDialog& d) { return d.List().GetWindowRect(); }
    ComboBoxList& OpenList() {
        ComboBoxList* list = ComboBoxList::Open();
        EXPECT_NE(list, nullptr);
        return *list;
    }

    ListDialog dialog{kTypes};
};

TEST_F(ComboBoxTest, ItemsKeepTheirOrderAndDataAndNothingIsSelected) {
    Then([&] {
        ComboBox& list = dialog.List();
        EXPECT_EQ(list.GetCount(), 7);
        EXPECT_EQ(list.GetCurSel(), ComboBox::kNone);
        EXPECT_EQ(list.GetLBText(0), "Target Complete");
        EXPECT_EQ(list.GetLBText(6), "Tracker Link Click");
        EXPECT_EQ(list.GetLBText(7), "");
        EXPECT_EQ(list.GetLBText(-1), "");
        EXPECT_EQ(list.GetItemData(2), 20u);
        EXPECT_EQ(list.GetItemData(9), 0u);
        EXPECT_FALSE(list.SetItemData(9, 1));
        // Changes by the program send nothing.
        EXPECT_EQ(list.SetCurSel(4), 4);
        // An index out of range clears the selection of 4 made just before and does not leave it
        // in place.
        EXPECT_EQ(list.SetCurSel(12), ComboBox::kNone);
        EXPECT_EQ(list.GetCurSel(), ComboBox::kNone);
    });
    Run(dialog);
    EXPECT_TRUE(dialog.changes.empty());
}

TEST_F(ComboBoxTest, AClickOpensTheListBelowAndAClickOnAnItemChoosesIt) {
    gfx::Rect listRect;
    gfx::Rect box;
    std::vector<std::string> shown;
    Then([&] {
        box = Box(dialog);
        ClickIn(box);
    });
    Then([&] {
        ComboBoxList& list = OpenList();
        listRect = list.GetWindowRect();
        for (int32_t i = 0; i < list.Count(); ++i)
            shown.push_back(list.ItemText(i));
        EXPECT_TRUE(dialog.List().GetDroppedState());
        ClickIn(list.ItemScreenRect(3));
    });
    Then([&] {
        EXPECT_EQ(ComboBoxList::Open(), nullptr);
        EXPECT_FALSE(dialog.List().GetDroppedState());
    });
    EXPECT_EQ(Run(dialog), 3);
    EXPECT_EQ(listRect.top, box.bottom);
    EXPECT_EQ(listRect.left, box.left);
    EXPECT_EQ(listRect.Width(), box.Width());
    EXPECT_EQ(shown, kTypes);
    EXPECT_EQ(dialog.changes, (std::vector<int32_t>{3}));
}

TEST_F(ComboBoxTest, PressOnTheBoxDragToAnItemAndRelease) {
    // Only the press happens here; the button is still down when the next step moves to item 5,
    // and the release there chooses it.
    Then([&] {
        backend.MoveTo(Box(dialog).Center());
        backend.LeftDown();
    });
    Then([&] {
        backend.MoveTo(OpenList().ItemScreenRect(5).Center());
        backend.LeftUp();
    });
    EXPECT_EQ(Run(dialog), 5);
    EXPECT_EQ(dialog.changes, (std::vector<int32_t>{5}));
}

TEST_F(ComboBoxTest, TheClosedBoxTakesArrowsAndFirstLetters) {
    // changes lists the selection at each notification. With nothing selected, Down and Up both go
    // to item 0. End goes to 6, and Down from there sends nothing, as the selection does not move.
    // The letter u, in either case, steps through 2, 3 and 4 and comes round to 2.
    const struct {
        const char* name;
        std::function<void(headless::HeadlessBackend&)> keys;
        std::vector<int32_t> changes;
    } cases[] = {
        {"Down from nothing", [](auto& b) { b.Key(Vk::Down); }, {0}},
        {"Up from nothing", [](auto& b) { b.Key(Vk::Up); }, {0}},
        {"Down Down Up",
         [](auto& b) { b.Key(Vk::Down), b.Key(Vk::Down), b.Key(Vk::Up); },
         {0, 1, 0}},
        {"End, then Down changes nothing", [](auto& b) { b.Key(Vk::End), b.Key(Vk::Down); }, {6}},
        {"Home twice", [](auto& b) { b.Key(Vk::Home), b.Key(Vk::Home); }, {0}},
        {"letters cycle through their items",
         [](auto& b) { b.Text("u"), b.Text("U"), b.Text("u"), b.Text("u"); },
         {2, 3, 4, 2}},
        {"t then T", [](auto& b) { b.Text("t"), b.Text("T"), b.Text("t"); }, {0, 1, 5}},
        {"a letter no item starts with", [](auto& b) { b.Text("z"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog d(kTypes);
        // The list is the first tab stop of the dialog: it has the focus.
        Then([&] { c.keys(backend); });
        Run(d);
        EXPECT_EQ(d.changes, c.changes);
    }
}

TEST_F(ComboBoxTest, TheOpenListTakesTheKeyboard) {
    // In the open list, keys move a highlight and Enter makes it the selection. Down Down Enter
    // goes from nothing to 0 and then 1; End Up Enter goes from 6 to 5. Escape, or Enter with no
    // highlight, leaves -1.
    const struct {
        const char* name;
        std::function<void(headless::HeadlessBackend&)> keys;
        int32_t selection;
    } cases[] = {
        {"Down Down Enter", [](auto& b) { b.Key(Vk::Down), b.Key(Vk::Down), b.Key(Vk::Return); },
         1},
        {"End Up Enter", [](auto& b) { b.Key(Vk::End), b.Key(Vk::Up), b.Key(Vk::Return); }, 5},
        {"letter then Enter", [](auto& b) { b.Text("t"), b.Text("t"), b.Key(Vk::Return); }, 1},
        {"Down then Escape", [](auto& b) { b.Key(Vk::Down), b.Key(Vk::Escape); }, -1},
        {"Enter with nothing highlighted", [](auto& b) { b.Key(Vk::Return); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog d(kTypes);
        Then([&] { ClickIn(Box(d)); });
        Then([&] {
            OpenList();
            c.keys(backend);
        });
        // Enter and Escape in the list close only the list.
        Then([&] { EXPECT_EQ(Dialog::CurrentModal(), &d); });
        EXPECT_EQ(Run(d), c.selection);
        // One notification at most, however many items the highlight passed; the closed box sends
        // one for each change.
        EXPECT_EQ(d.changes.size(), c.selection < 0 ? 0u : 1u);
    }
}

TEST_F(ComboBoxTest, APressOutsideTheListClosesItUnchanged) {
    const struct {
        const char* name;
        std::function<gfx::Point(ComboBoxTest&, ListDialog&)> where;
    } cases[] = {
        {"on the box", [](auto& t, auto& d) { return t.Box(d).Center(); }},
        {"on the dialog",
         [](auto&, auto& d) { return d.GetWindowRect().TopLeft() + gfx::Point(8, 30); }},
        {"on the empty screen", [](auto&, auto&) { return gfx::Point(5, 5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListDialog d(kTypes);
        bool dialogOpen = false;
        Then([&] { ClickIn(Box(d)); });
        Then([&] {
            // The pointer passes over item 2 first, so the test would notice if the press outside
            // chose the item last pointed at.
            backend.MoveTo(OpenList().ItemScreenRect(2).Center());
            backend.Click(c.where(*this, d));
        });
        // Checked in a step of its own, after the press was handled: the dialog must still be
        // running and the list gone. A press on the box must not drop the list again.
        Then([&] { dialogOpen = Dialog::CurrentModal() == &d && ComboBoxList::Open() == nullptr; });
        EXPECT_EQ(Run(d), -1);
        EXPECT_TRUE(dialogOpen);
        EXPECT_TRUE(d.changes.empty());
    }
}

TEST_F(ComboBoxTest, ManyItemsGetAScrollBar) {
    std::vector<std::string> many;
    for (int i = 0; i < 20; ++i)
        many.push_back("Item " + std::to_string(i));
    ListDialog d(many);
    int32_t visible = 0;
    int32_t topAfterArrow = -1;
    Then([&] { ClickIn(Box(d)); });
    Then([&] {
        ComboBoxList& list = OpenList();
        visible = list.VisibleCount();
        EXPECT_TRUE(list.HasStyle(Style::VScroll));
        EXPECT_EQ(list.TopIndex(), 0);
        // An item scrolled out of view has an empty rectangle.
        EXPECT_TRUE(list.ItemScreenRect(19).IsEmpty());
        // A click on the bar's lower arrow scrolls one item.
        gfx::Rect bar = list.GetScrollBarRect(Bar::Vert).Offset(list.GetWindowRect().TopLeft());
        // The rectangle was moved from window to screen coordinates above; three pixels up from
        // the bottom lies in the lower arrow.
        backend.Click({bar.Center().x, bar.bottom - 3});
    });
    Then([&] {
        ComboBoxList& list = OpenList();
        topAfterArrow = list.TopIndex();
        backend.Key(Vk::End);
    });
    Then([&] {
        ComboBoxList& list = OpenList();
        // End scrolls just far enough to put the last item in the bottom row: with 8 rows, for
        // example, the top item would be 12.
        EXPECT_EQ(list.TopIndex(), 20 - list.VisibleCount());
        EXPECT_FALSE(list.ItemScreenRect(19).IsEmpty());
        EXPECT_TRUE(list.ItemScreenRect(0).IsEmpty());
        ClickIn(list.ItemScreenRect(18));
    });
    EXPECT_EQ(Run(d), 18);
    EXPECT_GT(visible, 3);
    EXPECT_LT(visible, 20);
    EXPECT_EQ(topAfterArrow, 1);
}

TEST_F(ComboBoxTest, AFewItemsGetNoScrollBarAndAShorterList) {
    ListDialog d({"One", "Two"});
    Then([&] { ClickIn(Box(d)); });
    Then([&] {
        ComboBoxList& list = OpenList();
        EXPECT_FALSE(list.HasStyle(Style::VScroll));
        EXPECT_EQ(list.VisibleCount(), 2);
        EXPECT_EQ(list.GetClientRect().Height(), 2 * d.List().ItemHeight());
        // Closes the list, so that the Escape sent by Run reaches the dialog.
        backend.Key(Vk::Escape);
    });
    Run(d);
}

TEST_F(ComboBoxTest, InputEndingWhileTheListIsOpenIsReported) {
    // No Escape is queued, so the input runs out with the list still down. The list's wait is
    // reported first and then the dialog's, and DoModal still returns IDCANCEL.
    Then([&] { ClickIn(Box(dialog)); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.changes.empty());
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a drop-down list was waiting",
                                        "input ended while a dialog was waiting"}));
}

} // namespace
} // namespace pv::ui
