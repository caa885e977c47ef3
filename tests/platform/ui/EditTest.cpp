/*
 * Checks how edit boxes handle typing, editing keys, selection, limits, scrolling and the pointer,
 * mostly through a small dialog whose template is built in memory. The dialog is loaded with text
 * from its members, queued steps send input while DoModal runs, and a later step reads the box
 * before Escape closes it. Positions, lengths and limits are counted in characters, not in UTF-8
 * bytes. The last test uses an edit box in a plain window and calls it directly.
 */
#include "platform/ui/Edit.h"

#include "WidgetHarness.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

namespace pv::ui {
namespace {

constexpr int32_t kWide = 100;   // scrolls sideways
constexpr int32_t kFixed = 101;  // no AutoHScroll
constexpr int32_t kSecond = 102; // a second scrolling box

// The order of the controls is the Tab order: kWide, kSecond, kFixed, then OK. It differs from the
// order of the ids, and tests that press Tab to reach a box depend on it.
DialogTemplate EditTemplate() {
    DialogTemplate t;
    t.caption = "Edit";
    t.rect = {0, 0, 160, 90};
    const ControlStyle box = ControlStyle::Border | ControlStyle::TabStop;
    t.controls = {
        {ControlKind::Edit, kWide, "", {10, 10, 80, 14}, box | ControlStyle::AutoHScroll},
        {ControlKind::Edit, kSecond, "", {10, 30, 80, 14}, box | ControlStyle::AutoHScroll},
        {ControlKind::Edit, kFixed, "", {10, 50, 60, 14}, box},
        {ControlKind::Button,
         IDOK,
         "OK",
         {100, 70, 50, 14},
         ControlStyle::DefaultButton | ControlStyle::TabStop},
    };
    return t;
}

class EditDialog : public Dialog {
public:
    EditDialog() : Dialog(EditTemplate()) {}
    std::string first;
    std::string second = "world";
    // Zero stands for the default limit of the edit box, not for a box that takes no text.
    size_t limit = 0;

protected:
    // Nothing copies the controls back into the members, so a test can run the same dialog
    // repeatedly and each run starts from the values it has set.
    bool OnInitDialog() override {
        GetControl<Edit>(kWide)->SetText(first);
        GetControl<Edit>(kWide)->SetLimitText(limit);
        GetControl<Edit>(kSecond)->SetText(second);
        return true;
    }
};

// A person works in the first edit box, which has the focus with its text
// selected when the dialog opens; then the test looks at the box.
class EditTest : public ::testing::Test, public test::WidgetHarness {
public:
    // Input and check are separate steps, so that everything sent by the first has been handled
    // before the second looks. The check must run while the dialog is open, because the controls
    // exist only with it. Each call is one complete run of the dialog, ending in Escape.
    void Type(std::function<void()> input, std::function<void(Edit&)> check) {
        Then([input] {
            ASSERT_NE(Dialog::CurrentModal(), nullptr);
            input();
        });
        Then([this, check] {
            check(*dialog.GetControl<Edit>(kWide));
            backend.Key(Vk::Escape);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(backend.Errors().empty());
    }
    void Keys(std::initializer_list<uint32_t> keys) {
        for (uint32_t k : keys)
            backend.Key(k);
    }
    // Shift goes down before the first key and up after the last, so all of the keys extend one
    // selection. Without the release, later keys would extend it too.
    void Shifted(std::initializer_list<uint32_t> keys) {
        backend.KeyDown(Vk::Shift);
        Keys(keys);
        backend.KeyUp(Vk::Shift);
    }

    EditDialog dialog;
};

TEST_F(EditTest, TypingInsertsAnyText) {
    // The string "Grüße" takes 7 bytes but counts 5 characters, and the emoji takes 4 bytes and
    // counts 1. Some literals are split because a hex escape would otherwise swallow a following
    // letter such as e.
    const struct {
        const char* typed;
        size_t chars;
    } cases[] = {
        {"Task 1", 6},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         5},                               // Grüße
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},   // 日本
        {"\xF0\x9F\x8E\x89 party", 7},     // 🎉 party
        {"caf\xC3\xA9 \xE2\x82\xAC 5", 8}, // café € 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type([&] { backend.Text(c.typed); },
             [&](Edit& e) {
                 EXPECT_EQ(e.GetWindowText(), c.typed);
                 EXPECT_EQ(e.GetCaret(), c.chars);
             });
    }
}

TEST_F(EditTest, ControlCharactersAreNotInserted) {
    Type(
        [&] {
            // The last control character is U+0085, two bytes in UTF-8, so looking for single low
            // bytes would not catch it. The tab character must not move the focus either: b and c
            // still arrive in the same box.
            backend.Text("a\x01\t\x7F"
                         "b\xC2\x85"
                         "c");
        },
        [](Edit& e) { EXPECT_EQ(e.GetWindowText(), "abc"); });
}

TEST_F(EditTest, TheLimitCountsCharacters) {
    dialog.limit = 5;
    Type([&] { backend.Text("abcdefgh"); }, [](Edit& e) { EXPECT_EQ(e.GetWindowText(), "abcde"); });
    // Six two-byte letters are typed and five stay, 10 bytes in all. A limit counted in bytes
    // would have stopped after two.
    Type([&] { backend.Text("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"); },
         [](Edit& e) { EXPECT_EQ(e.GetWindowText(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"); });
    // A full box still lets a typed character replace the selection.
    dialog.first = "12345";
    // The opening selection covers all five characters. The x replaces them, which leaves one
    // character and room for the y.
    Type([&] { backend.Text("xy"); }, [](Edit& e) { EXPECT_EQ(e.GetWindowText(), "xy"); });
    Type(
        [&] {
            // End drops the selection, so the 6 would be a sixth character and is refused.
            Keys({Vk::End});
            backend.Text("6");
        },
        [](Edit& e) { EXPECT_EQ(e.GetWindowText(), "12345"); });
    // A text set by the program may exceed the limit; typing cannot grow it.
    dialog.first = "1234567";
    Type(
        [&] {
            // Backspace shortens seven characters to six, still above the limit of five. Deleting
            // is allowed there, but 8 and 9 are both refused.
            Keys({Vk::End, Vk::Back});
            backend.Text("89");
        },
        [](Edit& e) { EXPECT_EQ(e.GetWindowText(), "123456"); });
}

// Each case opens with the whole text selected, which is why many scripts start with Home or End
// to drop the selection. The one that presses Backspace straight away empties the box.
TEST_F(EditTest, EditingKeys) {
    const struct {
        const char* name;
        const char* initial;
        std::function<void(EditTest&)> input;
        const char* text;
        size_t caret;
    } cases[] = {
        {"Backspace at the end", "hello",
         [](auto& t) {
             t.Keys({Vk::End, Vk::Back});
         },
         "hell", 4},
        {"Delete at the start", "hello",
         [](auto& t) {
             t.Keys({Vk::Home, Vk::Delete});
         },
         "ello", 0},
        {"Backspace at the start does nothing", "hello",
         [](auto& t) {
             t.Keys({Vk::Home, Vk::Back});
         },
         "hello", 0},
        {"Delete at the end does nothing", "hello",
         [](auto& t) {
             t.Keys({Vk::End, Vk::Delete});
         },
         "hello", 5},
        {"typing between characters", "hello",
         [](auto& t) {
             t.Keys({Vk::Home, Vk::Right, Vk::Right});
             t.backend.Text("XY");
         },
         "heXYllo", 4},
        {"Backspace removes whole characters", "h\xC3\xA9llo\xF0\x9F\x8E\x89",
         [](auto& t) {
             // Backspace at the end removes the four-byte emoji and leaves the caret at 5. Two
             // Lefts bring it to 3, and the second Backspace removes the first l, leaving the
             // caret at 2.
             t.Keys({Vk::End, Vk::Back, Vk::Left, Vk::Left, Vk::Back});
         },
         "h\xC3\xA9lo", 2},
        {"Shift+Right selects, typing replaces", "hello",
         [](auto& t) {
             t.Keys({Vk::Home});
             t.Shifted({Vk::Right, Vk::Right});
             t.backend.Text("J");
         },
         "Jllo", 1},
        {"Shift+End then Delete", "hello",
         [](auto& t) {
             t.Keys({Vk::Home, Vk::Right});
             t.Shifted({Vk::End});
             t.Keys({Vk::Delete});
         },
         "h", 1},
        {"Left leaves a selection at its start", "hello",
         [](auto& t) {
             // With a selection present, Left goes to its start at 0 and does not step one
             // character from the caret. Right, in the next case, goes to its end at 5 in the same
             // way.
             t.Keys({Vk::Left});
             t.backend.Text("<");
         },
         "<hello", 1},
        {"Right leaves a selection at its end", "hello",
         [](auto& t) {
             t.Keys({Vk::Right});
             t.backend.Text(">");
         },
         "hello>", 6},
        {"Backspace deletes the selection", "hello", [](auto& t) { t.Keys({Vk::Back}); }, "", 0},
        {"Control+A selects everything", "hello",
         [](auto& t) {
             // Drops the opening selection first; otherwise typing z would replace everything even
             // if Control+A did nothing.
             t.Keys({Vk::End});
             t.backend.KeyDown(Vk::Control);
             t.Keys({'A'});
             t.backend.KeyUp(Vk::Control);
             t.backend.Text("z");
         },
         "z", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.first = c.initial;
        Type([&] { c.input(*this); },
             [&](Edit& e) {
                 EXPECT_EQ(e.GetWindowText(), c.text);
                 EXPECT_EQ(e.GetCaret(), c.caret);
             });
    }
}

TEST_F(EditTest, TabbingIntoABoxSelectsItsText) {
    Edit::Selection selected;
    Then([&] { backend.Key(Vk::Tab); });
    Then([&] {
        // Read before typing, since the new text replaces the selection. The range 0 to 5 covers
        // all of "world".
        selected = dialog.GetControl<Edit>(kSecond)->GetSel();
        backend.Text("there");
    });
    Then([&] {
        EXPECT_EQ(dialog.GetControl<Edit>(kSecond)->GetWindowText(), "there");
        backend.Key(Vk::Escape);
    });
    dialog.DoModal();
    EXPECT_EQ(selected, (Edit::Selection{0, 5}));
}

TEST_F(EditTest, ALongTextScrollsToKeepTheCaretInView) {
    std::string text(60, 'w');
    int32_t atEnd = 0;
    int32_t atHome = -1;
    Then([&] { backend.Text(text); });
    Then([&] {
        EXPECT_EQ(dialog.GetControl<Edit>(kWide)->GetWindowText(), text);
        // The offset has to be read here, before Home is handled and scrolls the text back.
        atEnd = dialog.GetControl<Edit>(kWide)->GetScrollOffset();
        Keys({Vk::Home});
    });
    Then([&] {
        atHome = dialog.GetControl<Edit>(kWide)->GetScrollOffset();
        backend.Key(Vk::Escape);
    });
    dialog.DoModal();
    gfx::RasterDC dc(96);
    dc.SelectFont(dialog.GetDialogFont());
    int32_t textWidth = dc.GetTextExtent(text).cx;
    EXPECT_GT(atEnd, 0);
    // At the end the caret is at the right edge of the text area.
    EXPECT_GT(atEnd, textWidth - dialog.Units().ToPixelsX(80));
    EXPECT_LE(atEnd, textWidth);
    EXPECT_EQ(atHome, 0);
}

TEST_F(EditTest, WithoutAutoHScrollTypingStopsAtTheRightEdge) {
    std::string typed;
    int32_t boxWidth = 0;
    // Two Tabs lead from kWide past kSecond to kFixed.
    Then([&] { backend.Key(Vk::Tab), backend.Key(Vk::Tab); });
    Then([&] { backend.Text(std::string(80, 'm')); });
    Then([&] {
        Edit& fixed = *dialog.GetControl<Edit>(kFixed);
        typed = fixed.GetWindowText();
        boxWidth = fixed.GetClientRect().Width();
        EXPECT_EQ(fixed.GetScrollOffset(), 0);
        backend.Key(Vk::Escape);
    });
    dialog.DoModal();
    gfx::RasterDC dc(96);
    dc.SelectFont(dialog.GetDialogFont());
    EXPECT_FALSE(typed.empty());
    EXPECT_LT(typed.size(), 80u);
    // What was accepted fits inside the box, while one more m would come within 6 pixels of its
    // full width or pass it. Typing therefore stopped at the edge and not earlier.
    EXPECT_LT(dc.GetTextExtent(typed).cx, boxWidth);
    EXPECT_GE(dc.GetTextExtent(typed + "m").cx, boxWidth - 6);
}

TEST_F(EditTest, ThePointerPlacesTheCaretAndSelects) {
    dialog.first = "abcdef";
    Edit::Selection afterClick, afterDrag, afterShiftClick;
    Then([&] {
        gfx::Rect r = dialog.GetControl<Edit>(kWide)->GetWindowRect();
        // Three pixels inside the left edge lies before the middle of the first letter, so the
        // click drops the opening selection and puts the caret at 0.
        backend.Click({r.left + 3, r.Center().y});
    });
    Then([&] {
        Edit& e = *dialog.GetControl<Edit>(kWide);
        afterClick = e.GetSel();
        gfx::Rect r = e.GetWindowRect();
        backend.MoveTo({r.left + 3, r.Center().y});
        backend.LeftDown();
        // This point is far beyond the six short letters, so the drag ends at the last position,
        // 6.
        backend.MoveTo({r.right - 3, r.Center().y});
        backend.LeftUp();
    });
    Then([&] {
        Edit& e = *dialog.GetControl<Edit>(kWide);
        afterDrag = e.GetSel();
        gfx::Rect r = e.GetWindowRect();
        // The plain click sets the fixed end of the selection at 0, and the click with Shift held
        // extends it to 6.
        backend.Click({r.left + 3, r.Center().y});
        backend.KeyDown(Vk::Shift);
        backend.Click({r.right - 3, r.Center().y});
        backend.KeyUp(Vk::Shift);
    });
    Then([&] {
        afterShiftClick = dialog.GetControl<Edit>(kWide)->GetSel();
        backend.Key(Vk::Escape);
    });
    dialog.DoModal();
    EXPECT_EQ(afterClick, (Edit::Selection{0, 0}));
    EXPECT_EQ(afterDrag, (Edit::Selection{0, 6}));
    EXPECT_EQ(afterShiftClick, (Edit::Selection{0, 6}));
}

TEST(EditProgramTest, SelectionAndReplacementFromTheProgram) {
    test::WidgetHarness harness;
    Window parent;
    ASSERT_TRUE(parent.Create(nullptr, {0, 0, 300, 100}, Style::Visible));
    Edit edit(ControlStyle::AutoHScroll);
    ASSERT_TRUE(edit.CreateControl(parent, {5, 5, 200, 25}, 7, ""));
    edit.SetText("hello world");
    edit.SetSel(6, 11);
    EXPECT_EQ(edit.GetSel(), (Edit::Selection{6, 11}));
    // Replaces "world" at 6 to 11. The control character is dropped, as it is in typing, so six
    // characters go in and the caret ends at 6 + 6 = 12.
    edit.ReplaceSel("there\x01!");
    EXPECT_EQ(edit.GetWindowText(), "hello there!");
    EXPECT_EQ(edit.GetCaret(), 12u);
    // Out of range and reversed selections are clamped and ordered.
    edit.SetSel(50, 2);
    EXPECT_EQ(edit.GetSel(), (Edit::Selection{2, 12}));
    edit.SetLimitText(4);
    // The selection from 2 to 12 goes first and leaves "he". The limit of 4 then has room for two
    // of the six new characters.
    edit.ReplaceSel("abcdef");
    EXPECT_EQ(edit.GetWindowText(), "heab");
    edit.SetLimitText(0);
    EXPECT_EQ(edit.GetLimitText(), Edit::kDefaultLimit);
    // A text replaced through the window keeps the caret within it.
    edit.SetWindowText("x");
    EXPECT_EQ(edit.GetCaret(), 1u);
    EXPECT_EQ(edit.GetSel(), (Edit::Selection{1, 1}));
}

} // namespace
} // namespace pv::ui
