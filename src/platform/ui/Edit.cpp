/*
 * Implements a one-line text box that keeps its text as the UTF-8 window text: operations decode
 * it to code points, work on indices into them and encode the result again. Typing, deleting and
 * ReplaceSel end in Splice, which writes the text and places the caret; the arrow keys and the
 * pointer go through MoveCaret. Both then scroll to the caret and repaint. The window text can
 * also change without passing through here, so stored positions are clamped to its present length
 * when they are read.
 */
#include "platform/ui/Edit.h"

#include "platform/gfx/Utf8.h"

#include "platform/gfx/RasterDC.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>

namespace pv::ui {

namespace {

std::string Encode(std::u32string_view chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars)
        gfx::AppendUtf8(out, c);
    return out;
}

// Refuses control characters, surrogates and values beyond the Unicode range, so what passes can
// be encoded as UTF-8.
bool IsInsertable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c <= 0x10FFFF &&
           !(c >= 0xD800 && c <= 0xDFFF);
}

bool ShiftHeld() {
    return (Desktop::Get().KeyFlags() & KeyFlag::Shift) != 0;
}

bool ControlHeld() {
    return (Desktop::Get().KeyFlags() & KeyFlag::Control) != 0;
}

} // namespace

// Widths of the text's leading parts in the box's font.
class Edit::Measure {
public:
    explicit Measure(const gfx::Font& font_) : dc(GetPixelsPerInch()) { dc.SelectFont(font_); }

    // Where the boundary before character `index` lies, from the text's start.
    int32_t XOf(const std::u32string& chars, size_t index) {
        if (index == 0)
            return 0;
        // Measures the whole leading part at once, so the caret, the selection and hit testing
        // share the same boundaries.
        return dc.GetTextExtent(Encode(std::u32string_view(chars).substr(0, index))).cx;
    }

private:
    gfx::RasterDC dc;
};

void Edit::SetText(std::string_view utf8) {
    SetWindowText(utf8);
    anchor = caret = 0;
    scroll = 0;
    Invalidate();
}

void Edit::SetLimitText(size_t chars) {
    limit = chars == 0 ? kDefaultLimit : chars;
}

Edit::Selection Edit::GetSel() const {
    size_t length = gfx::TextLayout::Decode(GetWindowText()).size();
    size_t a = std::min(anchor, length);
    size_t c = std::min(caret, length);
    // The anchor may lie on either side of the caret: selecting leftward from 5 to 2 gives {2, 5}.
    return {std::min(a, c), std::max(a, c)};
}

void Edit::SetSel(size_t start, size_t end) {
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    anchor = std::min(start, chars.size());
    // The caret stays at `end` even when that is the smaller index, so a following Shift+arrow
    // extends from there.
    caret = std::min(end, chars.size());
    ScrollToCaret(chars);
    Invalidate();
}

void Edit::SelectAll() {
    SetSel(0, gfx::TextLayout::Decode(GetWindowText()).size());
}

size_t Edit::GetCaret() const {
    return std::min(caret, gfx::TextLayout::Decode(GetWindowText()).size());
}

void Edit::ReplaceSel(std::string_view utf8) {
    std::u32string insert;
    for (char32_t c : gfx::TextLayout::Decode(utf8))
        if (IsInsertable(c))
            insert += c;
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    Selection sel = GetSel();
    // Selected characters are about to go and do not count against the limit: with 10 characters,
    // 4 of them selected, and a limit of 8, kept is 6 and room is 2.
    size_t kept = chars.size() - (sel.end - sel.start);
    // SetText may have left more text than the limit allows; the comparison keeps the unsigned
    // subtraction from wrapping.
    size_t room = kept < limit ? limit - kept : 0;
    insert.resize(std::min(insert.size(), room));
    Splice(chars, sel.start, sel.end, insert);
}

void Edit::Splice(std::u32string& chars, size_t start, size_t end, const std::u32string& insert) {
    std::u32string next = chars.substr(0, start) + insert + chars.substr(end);
    // Without AutoHScroll, an insertion that would make the text as wide as the area is dropped
    // whole, before anything changes. Equality is refused too, because the caret needs a pixel
    // after the text. Deletions pass an empty insert and so work even when the text is already too
    // wide.
    if (!Has(GetControlStyle(), ControlStyle::AutoHScroll) && !insert.empty() &&
        Measure(GetFont()).XOf(next, next.size()) >= TextArea().Width())
        return;
    chars = std::move(next);
    SetWindowText(Encode(chars));
    // Must come before ScrollToCaret, which reads the caret.
    anchor = caret = start + insert.size();
    ScrollToCaret(chars);
    Invalidate();
}

void Edit::MoveCaret(size_t pos, Extend extend) {
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    // The Right key may ask for one position past the end; the clamp stops it there.
    caret = std::min(pos, chars.size());
    if (extend == Extend::No)
        anchor = caret;
    ScrollToCaret(chars);
    Invalidate();
}

gfx::Rect Edit::TextArea() const {
    int32_t border = Has(GetControlStyle(), ControlStyle::Border) ? 1 : 0;
    // Leaves room for the frame plus two pixels at the sides and one above and below: a bordered
    // client of 100 by 20 gives 94 by 16.
    gfx::Rect area = GetClientRect().Inflate(-(border + 2), -(border + 1));
    return area.IsEmpty() ? gfx::Rect() : area;
}

void Edit::ScrollToCaret(const std::u32string& chars) {
    int32_t width = TextArea().Width();
    if (width <= 0) {
        scroll = 0;
        return;
    }
    Measure measure(GetFont());
    // Example: with a width of 100 and scroll 0, a caret at 120 moves scroll to 120 - 100 + 1 + 25
    // = 46.
    int32_t caretX = measure.XOf(chars, std::min(caret, chars.size()));
    // A quarter of the box's width of context comes into view with each jump.
    if (caretX < scroll)
        scroll = std::max(0, caretX - width / 4);
    else if (caretX >= scroll + width)
        scroll = caretX - width + 1 + width / 4;
    int32_t textWidth = measure.XOf(chars, chars.size());
    // The extra pixel holds the caret after the last character. If the text also ends at 120, the
    // clamp cuts 46 to 21 and the caret shows in column 99, the last one. Text that fits gives an
    // upper bound of 0.
    scroll = std::clamp(scroll, 0, std::max(0, textWidth + 1 - width));
}

size_t Edit::IndexAt(const std::u32string& chars, int32_t clientX) const {
    int32_t x = clientX - TextArea().left + scroll;
    Measure measure(GetFont());
    // The boundaries lie left to right: find the first at or after x, then
    // take whichever neighbour is nearer.
    size_t lo = 0;
    // The boundary after the last character is a valid answer too, so a click beyond the text
    // gives its length.
    size_t hi = chars.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (measure.XOf(chars, mid) < x)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With boundaries at 10 and 18 and x 13, the search stops at 18, and 3 < 5 steps back to 10. A
    // tie stays on the right.
    if (lo > 0 && x - measure.XOf(chars, lo - 1) < measure.XOf(chars, lo) - x)
        --lo;
    return lo;
}

WindowClass Edit::GetWindowClass() const {
    WindowClass c;
    c.background = gfx::Brush::Solid(DialogLook::Field);
    return c;
}

void Edit::OnPaint() {
    PaintDC paint(*this);
    gfx::Rect client = GetClientRect();
    bool enabled = IsEnabled();
    // Everything is drawn into this bitmap and copied to the window in one go at the end, so no
    // half-drawn state shows.
    gfx::Bitmap buffer(client.Width(), client.Height(),
                       enabled ? DialogLook::Field : DialogLook::Face);
    if (buffer.IsNull())
        return;
    buffer.SetPixelsPerInch(GetPixelsPerInch());
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    std::string text_ = GetWindowText();
    gfx::Rect area = TextArea();
    bool focused = HasFocus();
    {
        gfx::RasterDC dc(buffer);
        if (Has(GetControlStyle(), ControlStyle::Border))
            DialogLook::DrawFrame(dc, client, focused ? DialogLook::Accent : DialogLook::Border);
    }
    if (!area.IsEmpty()) {
        Measure measure(GetFont());
        int32_t x0 = area.left - scroll;
        // Starts left of the area by the scroll offset; the contexts that draw the text are
        // clipped, which hides what sticks out.
        gfx::Rect line(x0, area.top, x0 + measure.XOf(chars, chars.size()) + 1, area.bottom);
        constexpr gfx::TextFormat kLine =
            gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter | gfx::TextFormat::NoClip;
        {
            gfx::RasterDC dc(buffer, {0, 0}, area);
            dc.SelectFont(GetFont());
            dc.SetBkMode(gfx::BkMode::Transparent);
            dc.SetTextColor(enabled ? DialogLook::Text : DialogLook::DisabledText);
            gfx::Rect r = line;
            dc.DrawText(text_, r, kLine);
        }
        Selection sel = GetSel();
        // The selection shows only while the box has the focus, though its positions are kept
        // without it.
        if (focused && sel.start != sel.end) {
            gfx::Rect selRect(x0 + measure.XOf(chars, sel.start), area.top,
                              x0 + measure.XOf(chars, sel.end), area.bottom);
            selRect = selRect.Intersect(area);
            if (!selRect.IsEmpty()) {
                // The same text again, clipped to the selection, in the
                // selection's colours.
                gfx::RasterDC dc(buffer, {0, 0}, selRect);
                dc.FillSolidRect(selRect, DialogLook::SelectionBack);
                dc.SelectFont(GetFont());
                dc.SetBkMode(gfx::BkMode::Transparent);
                dc.SetTextColor(DialogLook::SelectionText);
                // Using the same line rectangle puts the recoloured glyphs exactly over the first
                // ones.
                gfx::Rect r = line;
                dc.DrawText(text_, r, kLine);
            }
        }
        if (focused) {
            int32_t x = x0 + measure.XOf(chars, GetCaret());
            // This context is not clipped to the text area, so the test keeps a caret scrolled out
            // of view off the frame.
            if (x >= area.left && x < area.right) {
                gfx::RasterDC dc(buffer);
                dc.FillSolidRect({x, area.top, x + 1, area.bottom}, DialogLook::Text);
            }
        }
    }
    paint.DrawBitmap(client, buffer, client);
}

void Edit::OnSize(int32_t, int32_t) {
    // A new width can push the caret out of view or leave needless scroll.
    ScrollToCaret(gfx::TextLayout::Decode(GetWindowText()));
}

void Edit::OnLButtonDown(uint32_t flags, gfx::Point point) {
    // Taken before SetFocus, whose handlers may destroy this control; after that no member may be
    // touched.
    const Watched self = Watch();
    if (!HasFocus()) {
        SetFocus();
        if (self.IsGone())
            return;
    }
    // Read after the focus change, since handlers may have altered the text.
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    MoveCaret(IndexAt(chars, point.x), (flags & KeyFlag::Shift) ? Extend::Yes : Extend::No);
    // Capture keeps the moves coming when the pointer leaves the box. The flag is set afterwards
    // because a capture change clears it.
    SetCapture();
    selecting = true;
}

void Edit::OnMouseMove(uint32_t, gfx::Point point) {
    if (!selecting)
        return;
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    MoveCaret(IndexAt(chars, point.x), Extend::Yes);
}

void Edit::OnLButtonUp(uint32_t, gfx::Point) {
    if (!selecting)
        return;
    selecting = false;
    if (GetCapture() == this)
        ReleaseCapture();
}

void Edit::OnCaptureChanged(Window*) {
    // Losing the capture ends the drag, as the button's release may then go to another window.
    selecting = false;
}

void Edit::OnKeyDown(uint32_t vk) {
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    Selection sel = GetSel();
    const Extend extend = ShiftHeld() ? Extend::Yes : Extend::No;
    size_t caret_ = GetCaret();
    switch (vk) {
    case Vk::Left:
        // Without Shift, an arrow collapses a selection to its own side and goes no further: from
        // {2, 5}, Left gives 2 and Right gives 5.
        if (sel.start != sel.end && extend == Extend::No)
            MoveCaret(sel.start, Extend::No);
        else
            MoveCaret(caret_ > 0 ? caret_ - 1 : 0, extend);
        break;
    case Vk::Right:
        if (sel.start != sel.end && extend == Extend::No)
            MoveCaret(sel.end, Extend::No);
        else
            MoveCaret(caret_ + 1, extend);
        break;
    case Vk::Home:
        MoveCaret(0, extend);
        break;
    case Vk::End:
        MoveCaret(chars.size(), extend);
        break;
    case Vk::Delete:
        if (sel.start != sel.end)
            Splice(chars, sel.start, sel.end, {});
        else if (caret_ < chars.size())
            Splice(chars, caret_, caret_ + 1, {});
        break;
    case 'A':
        if (ControlHeld())
            SelectAll();
        break;
    default:
        break;
    }
}

void Edit::OnChar(uint32_t codePoint) {
    char32_t c = static_cast<char32_t>(codePoint);
    std::u32string chars = gfx::TextLayout::Decode(GetWindowText());
    Selection sel = GetSel();
    // Backspace arrives as a character and is handled before the IsInsertable test, which would
    // refuse it. With nothing selected, sel.start is the caret.
    if (c == U'\b') {
        if (sel.start != sel.end)
            Splice(chars, sel.start, sel.end, {});
        else if (sel.start > 0)
            Splice(chars, sel.start - 1, sel.start, {});
        return;
    }
    // Characters typed with Control held are shortcuts, not text.
    if (!IsInsertable(c) || ControlHeld())
        return;
    // Typing over a selection works in a full box: 8 characters with 1 selected count as 7 against
    // a limit of 8.
    if (chars.size() - (sel.end - sel.start) >= limit)
        return;
    Splice(chars, sel.start, sel.end, std::u32string(1, c));
}

} // namespace pv::ui
