/*
 * Holds the items and the selection of the closed box, and leaves the open state to
 * ComboBoxList::Run, which answers with an index. Clicks, keys and typed letters all end in
 * Choose, which selects through SetCurSel and notifies the parent if the selection really changed.
 * SetCurSel alone repaints without notifying. The height of an item drives the layout: it sets the
 * height of the box and how many rows fit in what the template leaves for the list.
 */
#include "platform/ui/ComboBox.h"

#include "platform/gfx/RasterDC.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/ComboBoxList.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <array>

namespace pv::ui {

namespace {

// Folds a to z and nothing else; accented letters match only in the same case.
char32_t FoldCase(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

} // namespace

bool ComboBox::CreateControl(Window& parent_, const gfx::Rect& rect, int32_t id_,
                             std::string_view text_) {
    // With items 20 high the box is 26 high; a template rectangle 100 high then leaves 74 for the
    // list.
    int32_t box = BoxHeight();
    listHeight = std::max(rect.Height() - box, 0);
    return DialogControl::CreateControl(parent_, {rect.left, rect.top, rect.right, rect.top + box},
                                        id_, text_);
}

int32_t ComboBox::AddString(std::string_view text_) {
    items.push_back({std::string(text_), 0});
    return GetCount() - 1;
}

std::string ComboBox::GetLBText(int32_t index) const {
    return index >= 0 && index < GetCount() ? items[index].text : std::string();
}

bool ComboBox::SetItemData(int32_t index, uintptr_t data) {
    if (index < 0 || index >= GetCount())
        return false;
    items[index].data = data;
    return true;
}

uintptr_t ComboBox::GetItemData(int32_t index) const {
    return index >= 0 && index < GetCount() ? items[index].data : 0;
}

int32_t ComboBox::SetCurSel(int32_t index) {
    // A bad index is turned into kNone before the comparison, so clearing an empty selection
    // repaints nothing.
    int32_t next = index >= 0 && index < GetCount() ? index : kNone;
    if (next != current) {
        current = next;
        Invalidate();
    }
    return next;
}

void ComboBox::ResetContent() {
    items.clear();
    SetCurSel(kNone);
}

void ComboBox::ShowDropDown() {
    if (!IsCreated() || dropped)
        return;
    // The list runs a nested message loop, and a message dispatched there can destroy this box. No
    // member may be touched after Run until the watch has been asked.
    const Watched self = Watch();
    dropped = true;
    Invalidate();
    int32_t chosen = ComboBoxList::Run(*this);
    if (self.IsGone())
        return;
    // Cleared before Choose, so a parent that handles kSelChange finds the box closed and may open
    // it again.
    dropped = false;
    Invalidate();
    if (chosen >= 0)
        Choose(chosen);
}

int32_t ComboBox::ItemHeight() const {
    // Measures the font on a memory surface, so it works before the window exists; CreateControl
    // relies on that.
    gfx::RasterDC dc(GetPixelsPerInch());
    dc.SelectFont(GetFont());
    return dc.GetTextMetrics().height + 4;
}

int32_t ComboBox::VisibleItems() const {
    // A list height of 74 and items 20 high give 72 / 20 = 3 rows. Both lower bounds matter: the
    // inner one prevents a division by zero, the outer one gives callers a valid upper limit for
    // clamping.
    return std::max(1, (listHeight - 2) / std::max(1, ItemHeight()));
}

int32_t ComboBox::NextWithLetter(int32_t from, char32_t letter) const {
    int32_t count = GetCount();
    char32_t wanted = FoldCase(letter);
    for (int32_t step = 1; step <= count; ++step) {
        // With 5 items and `from` 3 the order is 4, 0, 1, 2, 3: the starting item comes last, so
        // it is found again when it is the sole match. From kNone the search begins at 0. With no
        // items the loop does not run, so nothing is divided by zero.
        int32_t i = ((from < 0 ? -1 : from) + step) % count;
        std::u32string text_ = gfx::TextLayout::Decode(items[i].text);
        if (!text_.empty() && FoldCase(text_[0]) == wanted)
            return i;
    }
    return kNone;
}

void ComboBox::Choose(int32_t index) {
    int32_t before = current;
    // Compares what SetCurSel settled on, not the index asked for. Notify stays last because the
    // parent's handler may do anything, even destroy the box.
    if (SetCurSel(index) != before)
        Notify(kSelChange);
}

WindowClass ComboBox::GetWindowClass() const {
    WindowClass c;
    c.background = gfx::Brush::Solid(DialogLook::Field);
    return c;
}

void ComboBox::OnPaint() {
    PaintDC dc(*this);
    gfx::Rect r = GetClientRect();
    bool enabled = IsEnabled();
    bool focused = HasFocus();
    dc.FillSolidRect(r, enabled ? DialogLook::Field : DialogLook::Face);
    DialogLook::DrawFrame(dc, r, focused || dropped ? DialogLook::Accent : DialogLook::Border);

    // The arrow's area is as wide as the box is high, but takes at most half of a narrow box: 26
    // of 120 pixels, or 15 of 30.
    int32_t arrowWidth = std::min(r.Height(), r.Width() / 2);
    gfx::Rect arrow(r.right - arrowWidth, r.top, r.right, r.bottom);
    gfx::Point c = arrow.Center();
    const std::array<gfx::Point, 3> chevron = {
        gfx::Point{c.x - 4, c.y - 2}, gfx::Point{c.x + 4, c.y - 2}, gfx::Point{c.x, c.y + 2}};
    gfx::Color arrowColor = enabled ? DialogLook::Text : DialogLook::DisabledText;
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, arrowColor));
    dc.SelectBrush(gfx::Brush::Solid(arrowColor));
    dc.Polygon(chevron);

    gfx::Rect text_(r.left + 2, r.top + 2, arrow.left, r.bottom - 2);
    // While the list is open the highlight is shown there, so the box drops its own.
    bool marked = focused && !dropped;
    if (marked)
        dc.FillSolidRect(text_, DialogLook::SelectionBack);
    dc.SelectFont(GetFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(!enabled ? DialogLook::DisabledText
                    : marked ? DialogLook::SelectionText
                             : DialogLook::Text);
    gfx::Rect label = text_.Inflate(-2, 0);
    dc.DrawText(GetLBText(current), label, gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter);
}

void ComboBox::OnLButtonDown(uint32_t, gfx::Point) {
    // SetFocus sends messages to the windows losing and gaining the focus, and their handlers may
    // destroy this box.
    const Watched self = Watch();
    if (!HasFocus()) {
        SetFocus();
        if (self.IsGone())
            return;
    }
    ShowDropDown();
}

void ComboBox::OnKeyDown(uint32_t vk) {
    int32_t count = GetCount();
    if (count == 0)
        return;
    int32_t last = count - 1;
    switch (vk) {
    case Vk::Up:
        // With nothing selected `current` is -1, so Up gives max(-2, 0) and Down gives -1 + 1:
        // both select the first item.
        Choose(std::max(current - 1, 0));
        break;
    case Vk::Down:
        Choose(std::min(current + 1, last));
        break;
    case Vk::PageUp:
        Choose(std::max(current - VisibleItems(), 0));
        break;
    case Vk::PageDown:
        // From item 8 of 0 to 9 with 3 rows visible, 11 is cut back to 9.
        Choose(std::clamp(current + VisibleItems(), 0, last));
        break;
    case Vk::Home:
        Choose(0);
        break;
    case Vk::End:
        Choose(last);
        break;
    default:
        break;
    }
}

void ComboBox::OnChar(uint32_t codePoint) {
    // Enter, Escape, Tab and Backspace also arrive as characters; they are no letters to search
    // for.
    if (codePoint < 0x20)
        return;
    // The search starts behind the selection, so typing the same letter again steps through the
    // items that begin with it.
    int32_t next = NextWithLetter(current, static_cast<char32_t>(codePoint));
    if (next != kNone)
        Choose(next);
}

} // namespace pv::ui
