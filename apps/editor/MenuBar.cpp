#include "MenuBar.h"

#include "platform/gfx/RasterDC.h"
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
    gfx::RasterDC dc(pixelsPerInch);
    dc.SelectFont(ui::DialogLook::DefaultFont());
    return dc.GetTextMetrics().height + kVerticalPadding;
}

void MenuBar::SetPopups(std::vector<ui::MenuPopupTemplate> popups) {
    popups_ = std::move(popups);
    titles_.clear();
    gfx::RasterDC dc(ui::GetPixelsPerInch());
    dc.SelectFont(ui::DialogLook::DefaultFont());
    int32_t x = 2;
    int32_t height = Height(ui::GetPixelsPerInch());
    for (const ui::MenuPopupTemplate& popup : popups_) {
        int32_t width = dc.GetTextExtent(ui::MenuWindow::ParseLabel(popup.title).text).cx;
        titles_.push_back({x, 0, x + width + 2 * kTitlePadding, height});
        x = titles_.back().right;
    }
    Invalidate();
}

gfx::Rect MenuBar::TitleRect(size_t index) const {
    return index < titles_.size() ? titles_[index] : gfx::Rect();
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
    for (size_t i = 0; i < titles_.size(); ++i) {
        gfx::Rect r = titles_[i];
        if (static_cast<int32_t>(i) == open_)
            dc.FillSolidRect({r.left, r.top + 2, r.right, r.bottom - 2}, ui::DialogLook::HotBack);
        gfx::Rect text = r;
        dc.DrawText(ui::MenuWindow::ParseLabel(popups_[i].title).text, text,
                    gfx::TextFormat::SingleLine | gfx::TextFormat::Center |
                        gfx::TextFormat::VCenter);
    }
}

void MenuBar::OnLButtonDown(uint32_t, gfx::Point point) {
    for (size_t i = 0; i < titles_.size(); ++i) {
        if (!titles_[i].Contains(point))
            continue;
        Window* owner = GetParent();
        if (!owner)
            return;
        ui::WindowHandle self = GetHandle();
        ui::WindowHandle ownerHandle = owner->GetHandle();
        open_ = static_cast<int32_t>(i);
        Invalidate(titles_[i]);
        uint32_t command = ui::MenuWindow::Run(
            popups_[i].items, ClientToScreen(gfx::Point{titles_[i].left, titles_[i].bottom}),
            *owner);
        // The menu's loop may have taken the window away.
        if (!self.IsAlive())
            return;
        open_ = -1;
        Invalidate(titles_[i]);
        if (command)
            ui::PostMessage(ownerHandle, ui::Msg::Command, ui::MakeCommandParam(command));
        return;
    }
}

} // namespace pv::apps
