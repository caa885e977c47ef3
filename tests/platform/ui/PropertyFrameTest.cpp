/*
 * A property frame is run modally around a page, and its buttons, keys and layout are checked from
 * inside the modal loop. Steps are queued with Then before DoModal, because DoModal returns only
 * once the frame has closed. Typed text goes from the page's edit box to its value through the
 * data exchange, and the apply handler copies that value into a list. The list therefore shows how
 * often the frame applied and what the page held each time.
 */
#include "platform/ui/PropertyFrame.h"

#include "TestResources.h"
#include "WidgetHarness.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogDataExchange.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

constexpr int32_t kNameBox = 300;

// A page with one edit box whose text travels to `value`.
class NamePage : public Dialog {
public:
    NamePage() : Dialog(PageTemplate()) {}
    std::string value = "before";

protected:
    void DoDataExchange(DataExchange& dx) override { ExchangeText(dx, kNameBox, value); }

private:
    static DialogTemplate PageTemplate() {
        DialogTemplate t;
        // The page becomes a child window of the frame, so its template carries the child style.
        t.style = Style::Child;
        t.rect = {0, 0, 150, 60};
        t.controls = {{ControlKind::Edit,
                       kNameBox,
                       "",
                       {10, 10, 100, 14},
                       ControlStyle::Border | ControlStyle::AutoHScroll | ControlStyle::TabStop}};
        return t;
    }
};

class PropertyFrameTest : public ::testing::Test, public test::WidgetHarness {
public:
    PropertyFrameTest() {
        // The handler reads the page's value and not the edit box, so a recorded text proves that
        // the exchange ran before the handler was called.
        frame.SetApplyHandler([this] { applied.push_back(page.value); });
    }
    gfx::Rect ButtonRect(int32_t id) { return frame.GetDlgItem(id)->GetWindowRect(); }

    // The page comes before the frame because the frame's constructor takes it; members are built
    // in the order they are declared and destroyed in reverse.
    NamePage page;
    PropertyFrame frame{"Pathvane Control Properties", page, "General"};
    std::vector<std::string> applied;
};

TEST_F(PropertyFrameTest, OneTabAboveThePageAndTheThreeButtons) {
    // These checks have to run while the frame is open, since the page's window no longer exists
    // once DoModal has returned.
    Then([&] {
        EXPECT_EQ(frame.GetWindowText(), "Pathvane Control Properties");
        EXPECT_EQ(frame.PageCaption(), "General");
        EXPECT_TRUE(page.IsVisible());
        EXPECT_EQ(page.GetParent(), &frame);
        gfx::Rect tab = frame.TabScreenRect();
        gfx::Rect inside = page.GetWindowRect();
        EXPECT_LE(tab.bottom, inside.top);
        EXPECT_GE(inside.left, frame.GetWindowRect().left);
        for (int32_t id : {IDOK, IDCANCEL, PropertyFrame::kApplyId})
            EXPECT_GE(ButtonRect(id).top, inside.bottom) << id;
        EXPECT_EQ(frame.GetDlgItem(IDOK)->GetWindowText(), "OK");
        EXPECT_EQ(frame.GetDlgItem(PropertyFrame::kApplyId)->GetWindowText(), "Apply");
        // The page's edit box is the first tab stop.
        EXPECT_EQ(GetFocus(), page.GetDlgItem(kNameBox));
        backend.Key(Vk::Escape);
    });
    EXPECT_EQ(frame.DoModal(), IDCANCEL);
    EXPECT_TRUE(applied.empty());
    // Only the page's window is gone; the page object outlives the modal run, which lets other
    // tests read its value afterwards.
    EXPECT_FALSE(page.IsCreated());
}

TEST_F(PropertyFrameTest, ApplyKeepsTheFrameOpenAndOKAppliesAndCloses) {
    bool openAfterApply = false;
    Then([&] {
        backend.Text("first");
        ClickIn(ButtonRect(PropertyFrame::kApplyId));
    });
    Then([&] {
        // This is a second step so that the click on Apply has been handled before the frame is
        // asked whether it is still the modal one.
        openAfterApply = Dialog::CurrentModal() == &frame;
        // Apply took the click, so the edit box is clicked again before typing. The plus sign
        // lands after the text already there and makes "first+".
        ClickIn(page.GetDlgItem(kNameBox)->GetWindowRect());
        backend.Text("+");
        // Enter in the page presses the frame's default OK.
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(frame.DoModal(), IDOK);
    EXPECT_TRUE(openAfterApply);
    // Apply delivers "first" and OK delivers "first+", one call for each button.
    EXPECT_EQ(applied, (std::vector<std::string>{"first", "first+"}));
    EXPECT_EQ(page.value, "first+");
}

TEST_F(PropertyFrameTest, CancelAppliesNothing) {
    Then([&] {
        backend.Text("changed");
        ClickIn(ButtonRect(IDCANCEL));
    });
    EXPECT_EQ(frame.DoModal(), IDCANCEL);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(page.value, "before");
}

TEST_F(PropertyFrameTest, TabWalksThePageAndThenTheButtons) {
    std::vector<int32_t> order;
    // Each step notes the focus before it presses Tab. Four presses go from the edit box through
    // the three buttons, so the fifth step sees the edit box again and proves the wrap.
    for (int i = 0; i < 5; ++i)
        Then([&] {
            order.push_back(GetFocus()->GetDlgCtrlID());
            backend.Key(Vk::Tab);
        });
    Then([&] { backend.Key(Vk::Escape); });
    frame.DoModal();
    EXPECT_EQ(order,
              (std::vector<int32_t>{kNameBox, IDOK, IDCANCEL, PropertyFrame::kApplyId, kNameBox}));
}

TEST_F(PropertyFrameTest, AFrameAroundTheEditorContainerPage) {
    Dialog container(test::kPage);
    PropertyFrame containerFrame("Pathvane Control Properties", container, "General");
    gfx::Size pageSize;
    Then([&] {
        pageSize = {container.GetWindowRect().Width(), container.GetWindowRect().Height()};
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(containerFrame.DoModal(), IDOK);
    // The template's 179 by 80 are dialog units, so the expected pixels come from the container's
    // own conversion and not from fixed numbers.
    EXPECT_EQ(pageSize,
              (gfx::Size{container.Units().ToPixelsX(179), container.Units().ToPixelsY(80)}));
}

TEST_F(PropertyFrameTest, APageThatCannotLiveInsideTheFrameIsRefused) {
    Dialog popupPage(test::kCloseDialog);
    PropertyFrame bad("Properties", popupPage, "General");
    // A refused page gives -1, which differs from both button results, and adds nothing to the
    // backend's errors.
    EXPECT_EQ(bad.DoModal(), -1);
    Dialog missing(4242);
    PropertyFrame none("Properties", missing, "General");
    EXPECT_EQ(none.DoModal(), -1);
    EXPECT_TRUE(backend.Errors().empty());
}

} // namespace
} // namespace pv::ui
