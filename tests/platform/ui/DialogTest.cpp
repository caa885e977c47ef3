/*
 * Runs dialogs made from test templates against simulated keyboard and pointer input, and checks
 * their layout, focus, results and data exchange. A test queues steps with WhenOpen or Then before
 * it calls DoModal, and they run in turn while DoModal waits for messages. What one step sends is
 * seen by the next, so findings are kept in local variables and often compared after DoModal has
 * returned. A script has to bring the dialog to an end, usually with Escape, because running out
 * of input is recorded as an error.
 */
#include "platform/ui/Dialog.h"

#include "TestResources.h"
#include "WidgetHarness.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogDataExchange.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

using test::OwnerWindow;

// Horizontal units are quarters of BaseX and vertical ones eighths of BaseY, rounded to the
// nearest pixel with halves going up: 235 * 6 / 4 = 352.5 gives 353. Width and height are rounded
// on their own and then added to the origin. In the first case the bottom is 15 + 23 = 38, while
// converting the edge 9 + 14 = 23 directly would give 37.375, so 37.
TEST(DialogUnitsTest, ConvertsWithQuarterWidthsAndEighthHeights) {
    const struct {
        int32_t baseX, baseY;
        DialogRect in;
        gfx::Rect out;
    } cases[] = {
        // 62 * 6 / 4 = 93; 9 * 13 / 8 = 14.6; 153 * 6 / 4 = 229.5; 14 * 13 / 8 = 22.75.
        {6, 13, {62, 9, 153, 14}, {93, 15, 93 + 230, 15 + 23}},
        {6, 13, {0, 0, 235, 78}, {0, 0, 353, 127}},
        {7, 15, {7, 29, 51, 14}, {12, 54, 12 + 89, 54 + 26}},
        {4, 8, {10, 10, 10, 10}, {10, 10, 20, 20}},
        // Base units below one are taken as one.
        {0, -3, {8, 16, 4, 8}, {2, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        DialogUnits units(c.baseX, c.baseY);
        EXPECT_EQ(units.ToPixels(c.in), c.out) << c.baseX << " x " << c.baseY;
    }
}

TEST(DialogUnitsTest, TheBaseUnitsAreTheFontsAverageLetterWidthAndHeight) {
    test::WidgetHarness harness;
    gfx::Font font = DialogUnits::FontOf(*FindDialogTemplate(test::kNameDialog));
    EXPECT_EQ(font, gfx::Font::FromPoints("MS Sans Serif", 80, 96));
    gfx::RasterDC dc(96);
    dc.SelectFont(font);
    int32_t lower = dc.GetTextExtent("abcdefghijklmnopqrstuvwxyz").cx;
    int32_t upper = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZ").cx;
    DialogUnits units = DialogUnits::Of(font);
    // The average runs over 52 letters. Rounding it to a whole pixel may move it by 0.5, and one
    // pixel more or less in the summed widths moves it by another 1/52.
    EXPECT_NEAR(units.BaseX(), (lower + upper) / 52.0, 0.5 + 1.0 / 52);
    EXPECT_EQ(units.BaseY(), dc.GetTextMetrics().height);
    // The labels of the property dialogs fit their template widths.
    EXPECT_LE(dc.GetTextExtent("Connector Type :").cx, units.ToPixelsX(57));
    EXPECT_LE(dc.GetTextExtent("Task Name :").cx, units.ToPixelsX(51));
}

// The task dialog (133) with a few items in its list. The member values
// travel through data exchange.
class TaskDialog : public Dialog {
public:
    TaskDialog() : Dialog(test::kNameDialog) {}

    std::string name = "Old name";
    int32_t typeIndex = 1;
    bool refuseOK = false;
    std::vector<uint32_t> notifications;

protected:
    bool OnInitDialog() override {
        // The items go in before the base call, so that the entry typeIndex refers to exists by
        // the time the member value is applied to the list.
        auto* list = GetControl<ComboBox>(test::kTypeList);
        for (const char* text_ : {"Add target to the list", "Convert to a Lead", "Manual task"})
            list->AddString(text_);
        return Dialog::OnInitDialog();
    }
    // The same calls serve both directions, with dx deciding whether members go to the controls or
    // come back. A control added here needs its member initialised before DoModal, since that
    // value is what the dialog shows first.
    void DoDataExchange(DataExchange& dx) override {
        ExchangeText(dx, test::kNameEdit, name);
        ExchangeMaxChars(dx, test::kNameEdit, 255);
        ExchangeListIndex(dx, test::kTypeList, typeIndex);
    }
    // The base call is what ends the dialog with IDOK, so leaving it out keeps the dialog open and
    // its script must close it some other way.
    void OnOK() override {
        if (!refuseOK)
            Dialog::OnOK();
    }
    // Records the list's codes and still hands every command to the base class, so the dialog
    // behaves as it would without the recording.
    bool OnCommand(uint32_t id_, uint32_t code, Window* control) override {
        if (id_ == static_cast<uint32_t>(test::kTypeList))
            notifications.push_back(code);
        return Dialog::OnCommand(id_, code, control);
    }
};

class DialogTest : public ::testing::Test, public test::WidgetHarness {
public:
    void SetUp() override {
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 700, 500}, Style::Visible));
        // Handles whatever creating the owner left in the queue, so that a test's own steps start
        // from a settled window.
        DispatchPending();
    }

    // Runs `input` once the dialog shows.
    void WhenOpen(std::function<void(Dialog&)> input) {
        // The step runs long after WhenOpen has returned, so it holds its own copy of the
        // function. Variables which that function captures by reference must live until DoModal
        // returns.
        Then([input] {
            Dialog* open = Dialog::CurrentModal();
            // A failed assertion leaves just this step, not the test. The input is then not sent,
            // and the checks after DoModal still run.
            ASSERT_NE(open, nullptr);
            input(*open);
        });
    }
    // In screen coordinates, as the pointer calls of the backend expect. The id must belong to a
    // control of the dialog, because the result of GetDlgItem is used without a check.
    gfx::Rect ControlRect(Dialog& d, int32_t id) { return d.GetDlgItem(id)->GetWindowRect(); }
    // On the screen.
    gfx::Rect CloseBox(Dialog& d) {
        return d.GetCloseBoxRect().Offset(d.GetWindowRect().TopLeft());
    }
    // Gives 0 when no window has the focus, which keeps that case apart from the control ids the
    // tests compare with.
    int32_t FocusId() {
        Window* focus = GetFocus();
        return focus ? focus->GetDlgCtrlID() : 0;
    }

    // Declared before the dialog and therefore destroyed after it, so the owner outlasts the
    // dialog that refers to it.
    OwnerWindow owner;
    TaskDialog dialog;
};

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsOfTheTemplateFont) {
    WhenOpen([&](Dialog& d) {
        const DialogUnits& u = d.Units();
        EXPECT_EQ(u.BaseX(), DialogUnits::Of(d.GetDialogFont()).BaseX());
        // The template's size describes the client area; the caption and frame come on top of it.
        EXPECT_EQ(d.GetClientRect(), u.ToPixels({0, 0, 235, 78}));
        auto inClient = [&](int32_t id) { return d.ScreenToClient(ControlRect(d, id)); };
        EXPECT_EQ(inClient(test::kNameEdit), u.ToPixels({62, 9, 153, 14}));
        EXPECT_EQ(inClient(IDOK), u.ToPixels({39, 55, 75, 14}));
        EXPECT_EQ(inClient(IDCANCEL), u.ToPixels({121, 55, 75, 14}));
        // The list's template height covers the box and its open list.
        auto* list = d.GetControl<ComboBox>(test::kTypeList);
        // With base units of 6 by 13, for example, the 100 units of height become 163 pixels. The
        // closed box takes BoxHeight() of them and the open list gets the rest, so the window
        // itself is shorter than its template entry.
        gfx::Rect whole = u.ToPixels({62, 29, 153, 100});
        EXPECT_EQ(inClient(test::kTypeList),
                  gfx::Rect(whole.left, whole.top, whole.right, whole.top + list->BoxHeight()));
        EXPECT_EQ(list->ListHeight(), whole.Height() - list->BoxHeight());
        EXPECT_EQ(d.GetWindowText(), "Task Properties");
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
}

TEST_F(DialogTest, EnterEscapeAndTheButtons) {
    const struct {
        const char* name;
        std::function<void(DialogTest&, Dialog&)> input;
        int result;
    } cases[] = {
        {"Enter presses the default Save", [](auto& t, auto&) { t.backend.Key(Vk::Return); }, IDOK},
        {"Escape presses Cancel", [](auto& t, auto&) { t.backend.Key(Vk::Escape); }, IDCANCEL},
        {"click Save", [](auto& t, auto& d) { t.ClickIn(t.ControlRect(d, IDOK)); }, IDOK},
        {"click Cancel", [](auto& t, auto& d) { t.ClickIn(t.ControlRect(d, IDCANCEL)); }, IDCANCEL},
        {"Enter on the focused Cancel",
         [](auto& t, auto&) {
             // The focus starts in the name box, so three Tabs pass the list and Save and reach
             // Cancel. Enter then presses the focused button instead of the usual default, Save.
             for (int i = 0; i < 3; ++i)
                 t.backend.Key(Vk::Tab);
             t.backend.Key(Vk::Return);
         },
         IDCANCEL},
        {"Space on the focused Save",
         [](auto& t, auto&) {
             t.backend.Key(Vk::Tab);
             t.backend.Key(Vk::Tab);
             t.backend.Key(Vk::Space);
         },
         IDOK},
        {"a press on Save released outside it, then Escape",
         [](auto& t, auto& d) {
             // Letting go outside the button must not count as a click. If it did, the dialog
             // would end with IDOK before Escape arrives, and the expected IDCANCEL would not
             // match.
             t.backend.MoveTo(t.ControlRect(d, IDOK).Center());
             t.backend.LeftDown();
             t.backend.MoveTo(t.ControlRect(d, IDOK).BottomRight() + gfx::Point(20, 20));
             t.backend.LeftUp();
             t.backend.Key(Vk::Escape);
         },
         IDCANCEL},
        {"click the close box", [](auto& t, auto& d) { t.ClickIn(t.CloseBox(d)); }, IDCANCEL},
        {"a press on the close box released outside it, then Enter",
         [](auto& t, auto& d) {
             // The mirror image of the Save case: Enter yields IDOK, which could not happen if the
             // press on the close box had already cancelled the dialog.
             t.backend.MoveTo(t.CloseBox(d).Center());
             t.backend.LeftDown();
             t.backend.MoveTo(t.CloseBox(d).BottomRight() + gfx::Point(0, 30));
             t.backend.LeftUp();
             t.backend.Key(Vk::Return);
         },
         IDOK},
        {"the desktop's close", [](auto&, auto& d) { PostMessage(d.GetHandle(), Msg::Close); },
         IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh dialog, hiding the fixture's member of the same name, so no
        // values or recorded notifications carry over between cases.
        TaskDialog d;
        WhenOpen([&](Dialog& open) { c.input(*this, open); });
        EXPECT_EQ(d.DoModal(&owner), c.result);
        EXPECT_FALSE(d.IsCreated());
        EXPECT_TRUE(backend.Errors().empty());
    }
}

TEST_F(DialogTest, TabMovesTheFocusAlongTheTabStopsInTemplateOrder) {
    std::vector<int32_t> forward;
    std::vector<int32_t> backward;
    WhenOpen([&](Dialog&) {
        forward.push_back(FocusId());
        backend.Key(Vk::Tab);
    });
    // Each step notes where the previous Tab went and then sends the next. With the steps before
    // and after the loop that makes four Tabs and five ids, the last being the name box again.
    for (int i = 0; i < 3; ++i)
        Then([&] {
            forward.push_back(FocusId());
            backend.Key(Vk::Tab);
        });
    Then([&] {
        forward.push_back(FocusId());
        // From the name box, the first tab stop, Shift+Tab has to wrap to Cancel, the last one.
        backend.KeyDown(Vk::Shift);
        backend.Key(Vk::Tab);
        backend.KeyUp(Vk::Shift);
    });
    Then([&] {
        backward.push_back(FocusId());
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    // The labels are not tab stops.
    EXPECT_EQ(forward, (std::vector<int32_t>{test::kNameEdit, test::kTypeList, IDOK, IDCANCEL,
                                             test::kNameEdit}));
    // Both ways wrap around.
    EXPECT_EQ(backward, (std::vector<int32_t>{IDCANCEL}));
}

TEST_F(DialogTest, TheDefaultMarkFollowsTheFocusedButton) {
    std::vector<int32_t> defaults;
    WhenOpen([&](Dialog& d) {
        // The name box has the focus and is no button, so the mark rests on Save, the template's
        // default.
        defaults.push_back(d.GetDefaultButton()->GetDlgCtrlID());
        backend.Key(Vk::Tab);
        backend.Key(Vk::Tab);
        backend.Key(Vk::Tab);
        // Queued from inside the step, so it runs after the three Tabs above have been handled and
        // the focus is on Cancel.
        Then([&] {
            defaults.push_back(d.GetDefaultButton()->GetDlgCtrlID());
            EXPECT_TRUE(d.GetControl<Button>(IDCANCEL)->IsDefaultNow());
            EXPECT_FALSE(d.GetControl<Button>(IDOK)->IsDefaultNow());
            // Wraps round to the name box. With no button focused, the mark returns to Save.
            backend.Key(Vk::Tab);
            Then([&] {
                defaults.push_back(d.GetDefaultButton()->GetDlgCtrlID());
                backend.Key(Vk::Escape);
            });
        });
    });
    dialog.DoModal(&owner);
    EXPECT_EQ(defaults, (std::vector<int32_t>{IDOK, IDCANCEL, IDOK}));
}

TEST_F(DialogTest, DataTravelsIntoTheControlsAndBackOnOK) {
    std::string shownName;
    int32_t shownIndex = -2;
    WhenOpen([&](Dialog& d) {
        shownName = d.GetDlgItem(test::kNameEdit)->GetWindowText();
        shownIndex = d.GetControl<ComboBox>(test::kTypeList)->GetCurSel();
        // The edit box has the focus with its text selected: typing replaces it.
        backend.Text("New name");
        // Tab moves to the list, Down takes the selection from 1 to 2, and Enter presses Save,
        // which copies both values back.
        backend.Key(Vk::Tab);
        backend.Key(Vk::Down);
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDOK);
    EXPECT_EQ(shownName, "Old name");
    EXPECT_EQ(shownIndex, 1);
    EXPECT_EQ(dialog.name, "New name");
    EXPECT_EQ(dialog.typeIndex, 2);
    // Exactly one notification is expected, the one for the Down key. Setting index 1 while the
    // dialog opened must not be reported as a change.
    EXPECT_EQ(dialog.notifications, (std::vector<uint32_t>{ComboBox::kSelChange}));
}

TEST_F(DialogTest, CancelLeavesTheMembersAsTheyWere) {
    WhenOpen([&](Dialog&) {
        backend.Text("Changed");
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    EXPECT_EQ(dialog.name, "Old name");
    EXPECT_EQ(dialog.typeIndex, 1);
}

TEST_F(DialogTest, AnOverriddenOKThatRefusesKeepsTheDialogOpen) {
    dialog.refuseOK = true;
    bool stillOpen = false;
    WhenOpen([&](Dialog&) { backend.Key(Vk::Return); });
    // Runs after Enter has been refused. Finding the same dialog still current shows that it
    // stayed open, and Escape then ends it.
    Then([&] {
        stillOpen = Dialog::CurrentModal() == &dialog;
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    EXPECT_TRUE(stillOpen);
}

TEST_F(DialogTest, ATooLongTextFailsItsCheckAndKeepsTheDialogOpen) {
    // The 300 characters exceed the 255 that DoDataExchange allows. The text is set by the
    // program, not typed, so the excess comes to light when OK checks it.
    dialog.name = std::string(300, 'x');
    std::string message;
    bool stillOpen = false;
    WhenOpen([&](Dialog&) { backend.Key(Vk::Return); });
    // The message box now waits on top of the dialog, and the queued steps carry on inside that
    // wait. Enter here dismisses the box; the next step finds the dialog current again with the
    // focus on the failing control.
    Then([&] {
        MessageBoxWindow* box = MessageBoxWindow::Open();
        ASSERT_NE(box, nullptr);
        message = box->Text();
        backend.Key(Vk::Return);
    });
    Then([&] {
        stillOpen = Dialog::CurrentModal() == &dialog;
        EXPECT_EQ(FocusId(), test::kNameEdit);
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    EXPECT_EQ(message, "Please enter no more than 255 characters.");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog.name, std::string(300, 'x'));
}

TEST_F(DialogTest, TheOwnerIsDisabledAndTheFocusComesBack) {
    Window focused;
    ASSERT_TRUE(focused.Create(&owner, {0, 0, 50, 50}, Style::Child | Style::Visible));
    focused.SetFocus();
    bool ownerEnabled = true;
    WhenOpen([&](Dialog&) {
        ownerEnabled = owner.IsEnabled();
        // The point lies within the owner's rectangle of 100 to 700 by 100 to 500. A disabled
        // owner must not receive the press, hence the count of 0 below.
        backend.Click({110, 480});
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(owner.presses, 0);
    EXPECT_TRUE(owner.IsEnabled());
    EXPECT_EQ(GetFocus(), &focused);
}

TEST_F(DialogTest, InputEndingCancelsAndIsReported) {
    // No steps are queued, so the input is exhausted at once. DoModal cancels instead of waiting
    // for ever and leaves the error for the test to read.
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a dialog was waiting"}));
    EXPECT_EQ(dialog.name, "Old name");
}

TEST_F(DialogTest, TheOwnerGoingEndsTheDialog) {
    WhenOpen([&](Dialog&) { owner.Destroy(); });
    EXPECT_EQ(dialog.DoModal(&owner), IDCANCEL);
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(Dialog::CurrentModal(), nullptr);
}

TEST_F(DialogTest, AMissingTemplateCannotRun) {
    Dialog missing(4242);
    // The result -1 tells a dialog that never ran from one closed with IDOK or IDCANCEL. The owner
    // must remain the single top-level window and stay enabled, so a failed start leaves nothing
    // behind.
    EXPECT_EQ(missing.DoModal(&owner), -1);
    EXPECT_FALSE(missing.CreateModeless(&owner));
    EXPECT_EQ(Desktop::Get().TopLevels().size(), 1u);
    EXPECT_TRUE(owner.IsEnabled());
}

TEST_F(DialogTest, AnInitialisationThatEndsTheDialogReturnsAtOnce) {
    class Quick : public Dialog {
    public:
        Quick() : Dialog(test::kCloseDialog) {}
        bool OnInitDialog() override {
            // Ending the dialog during initialisation makes DoModal return 42 without waiting for
            // input. No steps are queued, so any wait would show up in the backend's errors.
            EndDialog(42);
            return true;
        }
    } quick;
    EXPECT_EQ(quick.DoModal(&owner), 42);
    EXPECT_TRUE(backend.Errors().empty());
}

TEST_F(DialogTest, AModelessChildDialogLivesInsideItsParent) {
    Dialog container(test::kPage);
    ASSERT_TRUE(container.CreateModeless(&owner));
    EXPECT_TRUE(container.IsChild());
    EXPECT_EQ(container.GetParent(), &owner);
    // The page stays hidden after creation until Show is called, which lets the parent choose the
    // moment. Being modeless, it does not become the current modal dialog either.
    EXPECT_FALSE(container.HasStyle(Style::Visible));
    EXPECT_TRUE(container.Children().empty());
    EXPECT_EQ(container.GetClientRect(), container.Units().ToPixels({0, 0, 179, 80}));
    container.Show();
    EXPECT_TRUE(container.IsVisible());
    EXPECT_EQ(Dialog::CurrentModal(), nullptr);
    // A child template has nowhere to live without a parent.
    Dialog orphan(test::kPage);
    EXPECT_FALSE(orphan.CreateModeless(nullptr));
}

} // namespace
} // namespace pv::ui
