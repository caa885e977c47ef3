/*
 * Opens message boxes on a headless backend, answers them by key or click, and checks the returned
 * answer, the look of the box and its hold on the other windows. MessageBox blocks until it is
 * answered, so each test queues its steps with WhenOpen or Then before the call, and they run
 * inside the box's own loop. What a step reads from the box is stored in locals and checked after
 * the call, when the box no longer exists.
 */
#include "platform/ui/MessageBox.h"

#include "WidgetHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Static.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

using test::OwnerWindow;

// The flags of a deletion prompt: the second button, No, is the default, so a careless Enter
// deletes nothing.
constexpr auto kConfirm =
    MessageBoxFlags::YesNo | MessageBoxFlags::IconStop | MessageBoxFlags::DefaultButton2;

class MessageBoxTest : public ::testing::Test, public test::WidgetHarness {
public:
    // The fixture is public because the input lambdas in the case table work on it through a
    // MessageBoxTest reference.
    void SetUp() override {
        ASSERT_TRUE(owner.Create(nullptr, {100, 100, 700, 500}, Style::Visible));
        DispatchPending();
    }

    // Runs `input` once the box shows.
    void WhenOpen(std::function<void(MessageBoxWindow&)> input) {
        // Copies `input`, as the step runs only when a later MessageBox call is waiting.
        Then([input] {
            MessageBoxWindow* box = MessageBoxWindow::Open();
            // Leaves just this step when no box is open, before the pointer is dereferenced.
            ASSERT_NE(box, nullptr);
            input(*box);
        });
    }

    gfx::Rect ButtonRect(MessageBoxWindow& box, int32_t id) {
        for (const auto& b : box.Buttons())
            if (b.id == id)
                return b.screenRect;
        // Records a failure and lets the test go on with an empty rectangle, because a function
        // that returns a value can't use the fatal checks.
        ADD_FAILURE() << "no button " << id;
        return {};
    }

    OwnerWindow owner;
};

// In an OK box Escape gives the one answer there is. A Yes/No box has no cancel answer, so Escape
// is ignored there and the box goes on waiting.
TEST_F(MessageBoxTest, AnswersByKeyboardAndPointer) {
    const struct {
        const char* name;
        MessageBoxFlags flags;
        std::function<void(MessageBoxTest&, MessageBoxWindow&)> input;
        int answer;
    } cases[] = {
        {"OK, Enter", MessageBoxFlags::Ok, [](auto& t, auto&) { t.backend.Key(Vk::Return); }, IDOK},
        {"OK, Escape", MessageBoxFlags::Ok, [](auto& t, auto&) { t.backend.Key(Vk::Escape); },
         IDOK},
        {"OK, Space", MessageBoxFlags::Ok, [](auto& t, auto&) { t.backend.Key(Vk::Space); }, IDOK},
        {"OK, click", MessageBoxFlags::IconStop,
         [](auto& t, auto& box) { t.ClickIn(t.ButtonRect(box, IDOK)); }, IDOK},
        {"deletion, Enter answers the default No", kConfirm,
         [](auto& t, auto&) { t.backend.Key(Vk::Return); }, IDNO},
        {"Yes/No without a default flag, Enter", MessageBoxFlags::YesNo,
         [](auto& t, auto&) { t.backend.Key(Vk::Return); }, IDYES},
        {"deletion, click Yes", kConfirm,
         [](auto& t, auto& box) { t.ClickIn(t.ButtonRect(box, IDYES)); }, IDYES},
        {"deletion, click No", kConfirm,
         [](auto& t, auto& box) { t.ClickIn(t.ButtonRect(box, IDNO)); }, IDNO},
        {"deletion, Tab to Yes and Enter", kConfirm,
         [](auto& t, auto&) {
             // The focus starts on the default, No; Tab moves on past the last button to Yes, and
             // Enter then answers with the focused button instead of the default.
             t.backend.Key(Vk::Tab);
             t.backend.Key(Vk::Return);
         },
         IDYES},
        {"deletion, Escape is ignored, then Yes", kConfirm,
         [](auto& t, auto& box) {
             // Both inputs are queued together. If Escape answered the box, the click would come
             // too late and the result would not be Yes.
             t.backend.Key(Vk::Escape);
             t.ClickIn(t.ButtonRect(box, IDYES));
         },
         IDYES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WhenOpen([&](MessageBoxWindow& box) { c.input(*this, box); });
        EXPECT_EQ(MessageBox(&owner, "Please confirm deletion", c.flags), c.answer);
        // The box must be gone when the call returns, or the next case would find a stale one.
        EXPECT_EQ(MessageBoxWindow::Open(), nullptr);
        EXPECT_TRUE(backend.Errors().empty());
    }
}

TEST_F(MessageBoxTest, ShowsTitleTextButtonsIconAndDefault) {
    const struct {
        MessageBoxFlags flags;
        std::vector<std::string> labels;
        bool icon;
        int32_t defaultAnswer;
    } cases[] = {
        {MessageBoxFlags::Ok, {"OK"}, false, IDOK},
        {MessageBoxFlags::Ok | MessageBoxFlags::IconStop, {"OK"}, true, IDOK},
        {kConfirm, {"Yes", "No"}, true, IDNO},
        {MessageBoxFlags::YesNo, {"Yes", "No"}, false, IDYES},
    };
    for (const auto& c : cases) {
        std::string title;
        std::string text;
        std::vector<std::string> labels;
        // Starts as the opposite of what is expected, so the case fails if the step never ran.
        bool icon = !c.icon;
        int32_t defaultAnswer = 0;
        bool defaultDrawn = false;
        WhenOpen([&](MessageBoxWindow& box) {
            title = box.GetWindowText();
            text = box.Text();
            icon = box.HasStopIcon();
            defaultAnswer = box.DefaultAnswer();
            // Collects the labels in the order the box lists its buttons, which the comparison
            // below depends on.
            for (const auto& b : box.Buttons()) {
                labels.push_back(b.label);
                EXPECT_FALSE(b.screenRect.IsEmpty());
            }
            // Compares the button marked as default with the answer the box reports, so that what
            // the user sees and what Enter does can't drift apart.
            defaultDrawn =
                box.GetDefaultButton() && box.GetDefaultButton()->GetDlgCtrlID() == defaultAnswer;
            // Enter must return the default answer, which ties the reported value to the real
            // behaviour.
            backend.Key(Vk::Return);
        });
        EXPECT_EQ(MessageBox(&owner, "Line one\nline two", c.flags), c.defaultAnswer);
        // The call passes no title; the box supplies this one itself.
        EXPECT_EQ(title, "Pathvane");
        EXPECT_EQ(text, "Line one\nline two");
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(defaultAnswer, c.defaultAnswer);
        EXPECT_TRUE(defaultDrawn);
    }
}

TEST_F(MessageBoxTest, LongTextsWrapIntoSeveralLines) {
    std::string longText;
    // Makes 200 characters: ten words of six and twenty of seven, each counted with its space.
    for (int i = 0; i < 30; ++i)
        longText += "word" + std::to_string(i) + " ";
    int32_t shortHeight = 0;
    int32_t longHeight = 0;
    int32_t longWidth = 0;
    // Queues a step that measures the next box, so it has to be called before the MessageBox it is
    // meant for.
    auto measure = [&](int32_t& height, int32_t* width) {
        // The pointer is captured by copy because the parameter is gone when the step runs. The
        // height is a reference, so its capture leads to the caller's variable, which is still
        // alive.
        WhenOpen([&, width](MessageBoxWindow& box) {
            auto* text = box.GetControl<Static>(IDC_STATIC);
            ASSERT_NE(text, nullptr);
            height = text->GetClientRect().Height();
            if (width)
                *width = box.GetWindowRect().Width();
            backend.Key(Vk::Return);
        });
    };
    measure(shortHeight, nullptr);
    MessageBox(&owner, "Short");
    measure(longHeight, &longWidth);
    MessageBox(&owner, longText);
    // The short text takes one line, so its height is the unit: the long one must need at least
    // three.
    EXPECT_GE(longHeight, 3 * shortHeight);
    // Wrapping also has to limit the width, here to less than that of the owner, which is 600
    // wide.
    EXPECT_LT(longWidth, 600);
}

// While a box is open its loop still paints the owner, but the owner is disabled and a press on it
// is dropped, not kept for later.
TEST_F(MessageBoxTest, TheOwnerRepaintsButTakesNoInput) {
    int paintsBefore = 0;
    WhenOpen([&](MessageBoxWindow&) {
        paintsBefore = owner.paints;
        owner.Invalidate();
        backend.Click({120, 480});
    });
    // A second step, so that the click and the repaint have been dealt with before the box is
    // closed.
    Then([&] {
        ASSERT_NE(MessageBoxWindow::Open(), nullptr);
        EXPECT_FALSE(owner.IsEnabled());
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(MessageBox(&owner, "Modal"), IDOK);
    EXPECT_GT(owner.paints, paintsBefore);
    EXPECT_EQ(owner.presses, 0);
    EXPECT_TRUE(owner.IsEnabled());
    // Afterwards the owner takes input again.
    backend.Click({120, 480});
    DispatchPending();
    // The same point now counts as a press, which proves that the earlier click was aimed at the
    // owner and was held back by the box.
    EXPECT_EQ(owner.presses, 1);
}

// This window neither owns the box nor belongs to its owner, yet a press in it must not get
// through.
TEST_F(MessageBoxTest, OtherWindowsTakeNoInputEither) {
    OwnerWindow other;
    ASSERT_TRUE(other.Create(nullptr, {800, 100, 900, 200}, Style::Visible));
    WhenOpen([&](MessageBoxWindow&) {
        backend.Click({850, 150});
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(MessageBox(&owner, "Modal"), IDOK);
    EXPECT_EQ(other.presses, 0);
}

TEST_F(MessageBoxTest, ABoxWithoutOwnerIsCentredOnTheScreen) {
    gfx::Rect shown;
    WhenOpen([&](MessageBoxWindow& box) {
        shown = box.GetWindowRect();
        backend.Key(Vk::Return);
    });
    EXPECT_EQ(MessageBox(nullptr, "No owner"), IDOK);
    // The screen is 1024 by 768, so its centre is 512, 384; the tolerance allows for rounding when
    // the box has an odd size.
    EXPECT_NEAR(shown.Center().x, 512, 1);
    EXPECT_NEAR(shown.Center().y, 384, 1);
}

TEST_F(MessageBoxTest, InputEndingGivesNoAnswerAndIsReported) {
    // Without any step the box runs out of input. It then returns IDCANCEL, which no button of a
    // Yes/No box gives, so a caller that tests for Yes does not take it for consent.
    EXPECT_EQ(MessageBox(&owner, "Nobody answers", kConfirm), IDCANCEL);
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a message box was waiting"}));
    // The owner must be enabled again on this way out too, or it would stay dead to input.
    EXPECT_TRUE(owner.IsEnabled());
}

} // namespace
} // namespace pv::ui
