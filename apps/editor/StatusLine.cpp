#include "StatusLine.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/WindowDC.h"

namespace pv::apps {

namespace {

constexpr int32_t kPadding = 8;

} // namespace

int32_t StatusLine::Height(int32_t pixelsPerInch) {
    gfx::RasterDC dc(pixelsPerInch);
    dc.SelectFont(ui::DialogLook::DefaultFont());
    return dc.GetTextMetrics().height + kPadding;
}

void StatusLine::SetText(std::string_view text) {
    if (text == text_)
        return;
    text_ = text;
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
    gfx::Rect text{client.left + kPadding, client.top + 1, client.right - kPadding, client.bottom};
    dc.DrawText(text_, text, gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter);
}

} // namespace pv::apps
