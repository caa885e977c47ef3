/*
 * Measures the popup titles once, in SetPopups, and uses the resulting rectangles for painting,
 * hit testing and placing the menus. The vectors popups and titles run parallel, so an index into
 * one is valid in the other. OpenMenu holds control in a loop while menus are tracked, moving from
 * title to title, and keeps the member open up to date for OnPaint to highlight.
 */
#include "MenuBar.h"

#include "platform/gfx/RasterDC.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/Utf8.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowDC.h"

namespace pv::apps {

namespace {

constexpr int32_t kTitlePadding = 10;
constexpr int32_t kVerticalPadding = 10;

} // namespace

int32_t MenuBar::Height(int32_t pixelsPerInch) {
    // An off-screen context supplies the font's metrics, so the height can be asked for before any
    // bar exists.
    gfx::RasterDC dc(pixelsPerInch);
    dc.SelectFont(ui::DialogLook::DefaultFont());
    return dc.GetTextMetrics().height + kVerticalPadding;
}

void MenuBar::SetPopups(std::vector<ui::MenuPopupTemplate> popups_) {
    popups = std::move(popups_);
    titles.clear();
    gfx::RasterDC dc(ui::GetPixelsPerInch());
    dc.SelectFont(ui::DialogLook::DefaultFont());
    // Each title starts where the one before it ends, leaving no gap between them. Texts 30 and 40
    // pixels wide give the spans 2 to 52 and 52 to 112, padding included.
    int32_t x = 2;
    int32_t height = Height(ui::GetPixelsPerInch());
    for (const ui::MenuPopupTemplate& popup : popups) {
        int32_t width = dc.GetTextExtent(ui::MenuWindow::ParseLabel(popup.title).text).cx;
        titles.push_back({x, 0, x + width + 2 * kTitlePadding, height});
        x = titles.back().right;
    }
    Invalidate();
}

gfx::Rect MenuBar::TitleRect(size_t index) const {
    return index < titles.size() ? titles[index] : gfx::Rect();
}

int32_t MenuBar::FindMnemonic(char32_t letter) const {
    // Only the letters a to z are folded; other characters must match exactly.
    auto fold = [](char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; };
    for (size_t i = 0; i < popups.size(); ++i) {
        char32_t mnemonic = ui::MenuWindow::ParseLabel(popups[i].title).mnemonic;
        // A title without a mnemonic yields 0 and is passed over, so a letter of 0 finds nothing.
        // If two titles share a mnemonic, the first wins.
        if (mnemonic && fold(mnemonic) == fold(letter))
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t MenuBar::TitleAt(gfx::Point screen) const {
    if (!IsCreated())
        return -1;
    gfx::Point p = ScreenToClient(screen);
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].Contains(p))
            return static_cast<int32_t>(i);
    return -1;
}

void MenuBar::OnPaint() {
    ui::PaintDC dc(*this);
    gfx::Rect client = GetClientRect();
    dc.FillSolidRect(client, ui::DialogLook::Face);
    dc.FillSolidRect({0, client.bottom - 1, client.right, client.bottom},
                     ui::DialogLook::Separator);
    dc.SelectFont(ui::DialogLook::DefaultFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(ui::DialogLook::Text);
    gfx::TextMetrics tm = dc.GetTextMetrics();
    for (size_t i = 0; i < titles.size(); ++i) {
        gfx::Rect r = titles[i];
        if (static_cast<int32_t>(i) == open)
            dc.FillSolidRect({r.left, r.top + 2, r.right, r.bottom - 2}, ui::DialogLook::HotBack);
        ui::MenuWindow::Label label = ui::MenuWindow::ParseLabel(popups[i].title);
        gfx::Rect text_ = r;
        dc.DrawText(label.text, text_,
                    gfx::TextFormat::SingleLine | gfx::TextFormat::Center |
                        gfx::TextFormat::VCenter);
        if (label.mnemonicPos < 0)
            continue;
        // The mnemonic's letter is underlined, as in the menus.
        std::u32string chars = gfx::TextLayout::Decode(label.text);
        // Gives the width of the first n characters. The text is decoded first because the
        // position counts characters, while a character may take several bytes in UTF-8.
        auto width = [&](size_t n) {
            std::string prefix;
            for (size_t k = 0; k < n && k < chars.size(); ++k)
                gfx::AppendUtf8(prefix, chars[k]);
            return dc.GetTextExtent(prefix).cx;
        };
        // Repeats the centring that DrawText does, so that the line falls under the right letter.
        // A 30 pixel text in a 50 pixel title starts 10 pixels in; the line then runs from the
        // width before the letter to the width including it.
        int32_t left = r.left + (r.Width() - width(chars.size())) / 2;
        int32_t y = r.top + (r.Height() - tm.height) / 2 + tm.ascent + 1;
        auto at = static_cast<size_t>(label.mnemonicPos);
        dc.FillSolidRect({left + width(at), y, left + width(at + 1), y + 1}, ui::DialogLook::Text);
    }
}

void MenuBar::OnLButtonDown(uint32_t, gfx::Point point) {
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].Contains(point)) {
            OpenMenu(i, ui::MenuWindow::Highlight::None);
            return;
        }
}

void MenuBar::OpenMenu(size_t index, ui::MenuWindow::Highlight highlight) {
    Window* owner_ = GetParent();
    if (!owner_ || index >= popups.size())
        return;
    // Track runs a message loop in which this bar or its parent may be destroyed. The watch tells
    // whether members may still be touched, and the handle lets the command be addressed without
    // using the parent's pointer.
    const ui::Watched self = Watch();
    ui::WindowHandle ownerHandle = owner_->GetHandle();
    const auto count = static_cast<int32_t>(popups.size());
    auto current = static_cast<int32_t>(index);
    ui::MenuWindow::Options options;
    options.sides = ui::MenuWindow::Sides::End;
    // Another title takes over; a press on the open one closes its menu.
    options.handOver = [this, &current](gfx::Point p, bool) {
        // Because current is captured by reference, this compares with the menu that is open now,
        // even after the loop below has moved on.
        int32_t title = TitleAt(p);
        return title >= 0 && title != current;
    };
    for (;;) {
        open = current;
        Invalidate();
        options.highlight = highlight;
        gfx::Rect title = titles[current];
        ui::MenuWindow::Result result = ui::MenuWindow::Track(
            popups[current].items, ClientToScreen(gfx::Point{title.left, title.bottom}), *owner_,
            options);
        // The menu's loop may have taken the window away.
        if (self.IsGone())
            return;
        using End = ui::MenuWindow::Result::End;
        if (result.end == End::Left || result.end == End::Right) {
            // Wraps round at both ends: with 4 titles, Left from 0 gives (0 + 3) % 4 = 3 and Right
            // from 3 gives 0. Adding count - 1 instead of subtracting 1 avoids a negative
            // remainder.
            current = (current + (result.end == End::Left ? count - 1 : 1)) % count;
            highlight = ui::MenuWindow::Highlight::First;
            continue;
        }
        if (result.end == End::HandedOver) {
            // The handOver callback answers only yes or no, so the title is looked up again from
            // the point where the menu ended.
            current = TitleAt(result.point);
            highlight = ui::MenuWindow::Highlight::None;
            continue;
        }
        // The highlight is cleared before the command is posted. Posting queues the command
        // instead of running it inside this call.
        open = -1;
        Invalidate();
        if (result.end == End::Chosen && result.command)
            ui::PostMessage(ownerHandle, ui::Msg::Command, ui::MakeCommandParam(result.command));
        return;
    }
}

} // namespace pv::apps
