/*
 * Flattens a text to one line when it is set and paints that stored line. SetText compares the
 * flattened forms, so a text differing only in line breaks at its ends or in empty lines causes no
 * repaint.
 */
#include "StatusLine.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <utility>

namespace pv::apps {

namespace {

constexpr int32_t kPadding = 8;

} // namespace

int32_t StatusLine::Height(int32_t pixelsPerInch) {
    gfx::RasterDC dc(pixelsPerInch);
    dc.SelectFont(ui::DialogLook::DefaultFont());
    return dc.GetTextMetrics().height + kPadding;
}

std::string StatusLine::OneLine(std::string_view text_) {
    std::string line;
    size_t begin = 0;
    // A missing final newline is covered by cutting end to the text's size; begin then becomes
    // size + 1 and ends the loop. "a\r\n\nb" has the parts "a", "" and "b" and gives "a — b".
    while (begin <= text_.size()) {
        size_t end = std::min(text_.find('\n', begin), text_.size());
        std::string_view part = text_.substr(begin, end - begin);
        if (part.ends_with('\r'))
            part.remove_suffix(1);
        // An empty line so far means this is the first part kept, so no dash leads the text.
        if (!part.empty())
            line += (line.empty() ? "" : " \u2014 ") + std::string(part);
        begin = end + 1;
    }
    return line;
}

void StatusLine::SetText(std::string_view text_) {
    std::string line = OneLine(text_);
    if (line == text)
        return;
    text = std::move(line);
    Invalidate();
}

void StatusLine::OnPaint() {
    ui::PaintDC dc(*this);
    gfx::Rect client = GetClientRect();
    dc.FillSolidRect(client, ui::DialogLook::Face);
    dc.FillSolidRect({0, 0, client.right, 1}, ui::DialogLook::Separator);
    dc.SelectFont(ui::DialogLook::DefaultFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(ui::DialogLook::Text);
    // The text starts one pixel down, below the separator, and is centred in what remains.
    gfx::Rect text_{client.left + kPadding, client.top + 1, client.right - kPadding, client.bottom};
    dc.DrawText(text, text_, gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter);
}

} // namespace pv::apps
