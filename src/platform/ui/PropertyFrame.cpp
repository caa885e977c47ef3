/*
 * Builds a dialog around one page at run time; its template supplies just a caption and a first
 * size. OnInitDialog creates the page before anything else, because the page's window size decides
 * the page frame, the place of the buttons and the client size. It leaves `tab` and `pageFrame` in
 * client pixels, which OnPaint and TabScreenRect read later. OK and Apply share one path, in which
 * the page can refuse its data before the handler runs.
 */
#include "platform/ui/PropertyFrame.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>

namespace pv::ui {

namespace {

constexpr int32_t kMargin = 8;
constexpr int32_t kPagePadding = 6;
constexpr int32_t kButtonGap = 6;

// The 100 by 60 size holds only until OnInitDialog calls SetClientSize, as the page has not been
// measured yet.
DialogTemplate FrameTemplate(std::string caption) {
    DialogTemplate t;
    t.caption = std::move(caption);
    t.rect = {0, 0, 100, 60};
    return t;
}

} // namespace

PropertyFrame::PropertyFrame(std::string caption, Dialog& page_, std::string pageCaption_)
    : Dialog(FrameTemplate(std::move(caption))), page(page_), pageCaption(std::move(pageCaption_)) {
}

gfx::Rect PropertyFrame::TabScreenRect() const {
    return IsCreated() ? ClientToScreen(tab) : gfx::Rect();
}

bool PropertyFrame::OnInitDialog() {
    const auto& pageTemplate = page.GetTemplate();
    // The page becomes a child window of the frame, so its template needs the Child style. The
    // tests run left to right: without such a template no window is created.
    if (!pageTemplate || !Has(pageTemplate->style, Style::Child) || !page.CreateModeless(this)) {
        EndDialog(-1);
        return false;
    }
    gfx::Rect page_ = page.GetWindowRect();

    gfx::RasterDC measure(GetPixelsPerInch());
    measure.SelectFont(GetDialogFont());
    gfx::Size label = measure.GetTextExtent(pageCaption);
    // A label of 30 by 13 pixels gives the tab {8, 8, 58, 29}. The page frame then starts at row
    // 28, one row inside the tab, and OnPaint relies on that overlap to join them.
    tab = {kMargin, kMargin, kMargin + label.cx + 20, kMargin + label.cy + 8};
    // Each side takes the padding and one pixel of border, so a page 200 wide gets a frame 214
    // wide.
    pageFrame = {kMargin, tab.bottom - 1, kMargin + page_.Width() + 2 * (kPagePadding + 1),
                 tab.bottom - 1 + page_.Height() + 2 * (kPagePadding + 1)};
    gfx::Point pageAt(pageFrame.left + kPagePadding + 1, pageFrame.top + kPagePadding + 1);
    page.MoveWindow({pageAt.x, pageAt.y, pageAt.x + page_.Width(), pageAt.y + page_.Height()});
    page.Show();

    int32_t buttonWidth = Units().ToPixelsX(50);
    int32_t buttonHeight = Units().ToPixelsY(14);
    int32_t rowWidth = 3 * buttonWidth + 2 * kButtonGap;
    // A narrow page must not cut off the buttons: the wider of page frame and button row decides,
    // and the row is aligned to the right.
    int32_t width = std::max(pageFrame.right + kMargin, rowWidth + 2 * kMargin);
    int32_t y = pageFrame.bottom + kMargin;
    int32_t x = width - kMargin - rowWidth;
    const struct {
        int32_t id;
        const char* text;
        ControlStyle style;
    } buttons[] = {
        {IDOK, "OK", ControlStyle::DefaultButton | ControlStyle::TabStop},
        {IDCANCEL, "Cancel", ControlStyle::TabStop},
        {kApplyId, "Apply", ControlStyle::TabStop},
    };
    for (const auto& b : buttons) {
        AddControl(std::make_unique<Button>(b.style), {x, y, x + buttonWidth, y + buttonHeight},
                   b.id, b.text);
        x += buttonWidth + kButtonGap;
    }
    SetClientSize({width, y + buttonHeight + kMargin});
    CenterOver(GetParent());
    return true;
}

bool PropertyFrame::Apply() {
    if (!page.UpdateData(ExchangeDirection::Save))
        return false;
    if (apply)
        apply();
    return true;
}

void PropertyFrame::OnOK() {
    if (Apply())
        EndDialog(IDOK);
}

bool PropertyFrame::OnCommand(uint32_t id_, uint32_t notifyCode, Window* control) {
    if (id_ == static_cast<uint32_t>(kApplyId) && notifyCode == Button::kClicked) {
        // The command counts as handled even when the page refuses its data; the frame stays open
        // either way.
        Apply();
        return true;
    }
    return Dialog::OnCommand(id_, notifyCode, control);
}

void PropertyFrame::OnPaint() {
    PaintDC dc(*this);
    dc.FillSolidRect(pageFrame, DialogLook::Field);
    DialogLook::DrawFrame(dc, pageFrame, DialogLook::Border);
    // The tab opens into the page: its frame has no bottom edge.
    dc.FillSolidRect(tab, DialogLook::Field);
    DialogLook::DrawFrame(dc, {tab.left, tab.top, tab.right, tab.bottom + 1}, DialogLook::Border);
    // The strip covers the rows tab.bottom - 1 and tab.bottom, which removes the page frame's top
    // edge below the tab. It spares the outer columns, where the tab's side edges run, and has to
    // come after both frames.
    dc.FillSolidRect({tab.left + 1, tab.bottom - 1, tab.right - 1, tab.bottom + 1},
                     DialogLook::Field);
    dc.FillSolidRect({tab.left, tab.top, tab.right, tab.top + 2}, DialogLook::Accent);
    dc.SelectFont(GetDialogFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(DialogLook::Text);
    gfx::Rect text_ = tab;
    dc.DrawText(pageCaption, text_,
                gfx::TextFormat::Center | gfx::TextFormat::VCenter | gfx::TextFormat::SingleLine);
}

} // namespace pv::ui
