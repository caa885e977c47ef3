/*
 * Builds and runs a modal box sized to its text. MessageBox makes the window on its own stack,
 * DoModal runs it, and the number given to EndDialog comes back as the answer. OnInitDialog does
 * the layout: it measures the text, places icon, text and buttons, and leaves iconRect and
 * stripTop for OnPaint. AnswerIds decides which buttons exist, so the default, the labels and the
 * accepted clicks all follow from it.
 */
#include "platform/ui/MessageBox.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Static.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <numbers>

namespace pv::ui {

namespace {

constexpr int32_t kMargin = 14;
constexpr int32_t kIconSize = 32;
constexpr int32_t kIconGap = 12;
constexpr int32_t kTextWidth = 400; // where long texts wrap
constexpr int32_t kButtonWidth = 80;
constexpr int32_t kButtonHeight = 24;
constexpr int32_t kButtonGap = 8;
constexpr int32_t kStripPadding = 12;
constexpr int32_t kMinWidth = 180;

constexpr gfx::Color kStopRed = gfx::Rgb(210, 40, 40);

// The size of 100 by 40 only serves until OnInitDialog has measured the text and set the client
// size.
DialogTemplate BoxTemplate() {
    DialogTemplate t;
    t.caption = LoadResourceText(AFX_IDS_APP_TITLE);
    t.rect = {0, 0, 100, 40};
    return t;
}

// The disc is a polygon with a corner every 9 degrees, the cross two thick strokes over it. For
// the 32 pixel icon at 14, 14 the centre is 30, 30, the radius 16 and the arm 32 / 5 = 6, so the
// cross runs from 24 to 36 both ways.
void DrawStopIcon(gfx::DeviceContext& dc, const gfx::Rect& r) {
    constexpr int kSides = 40;
    std::array<gfx::Point, kSides> circle;
    double cx = r.left + r.Width() / 2.0;
    double cy = r.top + r.Height() / 2.0;
    double radius = r.Width() / 2.0;
    for (int i = 0; i < kSides; ++i) {
        double a = 2 * std::numbers::pi * i / kSides;
        circle[i] = {static_cast<int32_t>(std::lround(cx + radius * std::cos(a))),
                     static_cast<int32_t>(std::lround(cy + radius * std::sin(a)))};
    }
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, kStopRed));
    dc.SelectBrush(gfx::Brush::Solid(kStopRed));
    dc.Polygon(circle);
    int32_t arm = r.Width() / 5;
    gfx::Point c(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
    dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 3, DialogLook::Field));
    dc.MoveTo({c.x - arm, c.y - arm});
    dc.LineTo({c.x + arm, c.y + arm});
    dc.MoveTo({c.x + arm, c.y - arm});
    dc.LineTo({c.x - arm, c.y + arm});
}

} // namespace

int MessageBox(Window* owner, std::string_view text, MessageBoxFlags flags) {
    MessageBoxWindow box(std::string(text), flags);
    int answer = box.DoModal(owner);
    // Any other result of DoModal becomes IDCANCEL, so a caller that asks Yes or No can still get
    // a third answer.
    return answer == IDOK || answer == IDYES || answer == IDNO ? answer : IDCANCEL;
}

MessageBoxWindow::MessageBoxWindow(std::string text_, MessageBoxFlags flags_)
    : Dialog(BoxTemplate()), text(std::move(text_)), flags(flags_) {}

MessageBoxWindow* MessageBoxWindow::Open() {
    const auto& running_ = Dialog::Running();
    for (auto it = running_.rbegin(); it != running_.rend(); ++it)
        if (auto* box = dynamic_cast<MessageBoxWindow*>(*it))
            return box;
    return nullptr;
}

// Ok has the value 0, so Has can never find it; OK is simply what remains when YesNo is not set.
std::vector<int32_t> MessageBoxWindow::AnswerIds() const {
    if (Has(flags, MessageBoxFlags::YesNo))
        return {IDYES, IDNO};
    return {IDOK};
}

int32_t MessageBoxWindow::DefaultAnswer() const {
    std::vector<int32_t> ids = AnswerIds();
    // DefaultButton2 has no effect on an OK box, which has no second answer to pick.
    return Has(flags, MessageBoxFlags::DefaultButton2) && ids.size() > 1 ? ids[1] : ids[0];
}

std::vector<MessageBoxWindow::ButtonInfo> MessageBoxWindow::Buttons() const {
    std::vector<ButtonInfo> buttons;
    for (int32_t id_ : AnswerIds()) {
        const char* label = id_ == IDYES ? "Yes" : id_ == IDNO ? "No" : "OK";
        // Null until OnInitDialog has added the button; that method takes ids and labels from here
        // before any button exists.
        Window* button = GetDlgItem(id_);
        buttons.push_back({id_, label, button ? button->GetWindowRect() : gfx::Rect()});
    }
    return buttons;
}

bool MessageBoxWindow::OnInitDialog() {
    gfx::RasterDC measure(GetPixelsPerInch());
    measure.SelectFont(GetDialogFont());
    gfx::Rect textBox(0, 0, kTextWidth, 0);
    measure.DrawText(text, textBox, gfx::TextFormat::WordBreak | gfx::TextFormat::CalcRect);
    gfx::Size screen = GetScreenSize();
    // Caps a text that measures wider than the wrap width. A screen 1024 wide gives 1024 - 28 - 80
    // = 916, an unknown width gives 800, and the cap never falls below 400.
    int32_t widest = screen.cx > 0 ? screen.cx - 2 * kMargin - 80 : kTextWidth * 2;
    int32_t textWidth = std::min(textBox.Width() + 1, std::max(widest, kTextWidth));
    int32_t textHeight = textBox.Height();

    int32_t textLeft = kMargin;
    if (HasStopIcon()) {
        iconRect = {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize};
        textLeft = iconRect.right + kIconGap;
    }
    // The lower of icon and text is centred against the other: with the icon and a text 13 high,
    // the text starts at 14 + 9 = 23 and the strip at 14 + 32 + 14 = 60.
    int32_t contentHeight = std::max(textHeight, HasStopIcon() ? kIconSize : 0);
    int32_t textTop = kMargin + (contentHeight - textHeight) / 2;
    stripTop = kMargin + contentHeight + kMargin;

    std::vector<int32_t> ids = AnswerIds();
    int32_t count = static_cast<int32_t>(ids.size());
    int32_t buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    int32_t captionWidth = measure.GetTextExtent(GetWindowText()).cx + 40;
    // The widest need wins. Yes and No take 2 * 80 + 8 = 168, with margins 196, which is already
    // past the minimum of 180.
    int32_t width = std::max(
        {textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin, captionWidth, kMinWidth});
    int32_t height = stripTop + kButtonHeight + 2 * kStripPadding;

    // A box without its text or one of its answers cannot be answered as
    // asked, so one that memory is too short to make whole is not shown.
    auto add = [this](std::unique_ptr<DialogControl> control, const gfx::Rect& rect, int32_t id_,
                      std::string_view text_) {
        if (!AddControl(std::move(control), rect, id_, text_))
            throw std::bad_alloc();
    };
    add(std::make_unique<Static>(), {textLeft, textTop, textLeft + textWidth, textTop + textHeight},
        IDC_STATIC, text);
    // Aligns the row to the right: at width 300, Yes starts at 300 - 14 - 168 = 118 and No at 206,
    // ending at the margin.
    int32_t x = width - kMargin - buttonsWidth;
    int32_t y = stripTop + kStripPadding;
    int32_t answer = DefaultAnswer();
    for (const ButtonInfo& info : Buttons()) {
        ControlStyle style_ = ControlStyle::TabStop;
        if (info.id == answer)
            style_ = style_ | ControlStyle::DefaultButton;
        add(std::make_unique<Button>(style_), {x, y, x + kButtonWidth, y + kButtonHeight}, info.id,
            info.label);
        x += kButtonWidth + kButtonGap;
    }
    // The size comes before the centring, which depends on it.
    SetClientSize({width, height});
    CenterOver(GetParent());
    if (auto* button = GetControl<Button>(answer))
        GotoDlgCtrl(*button);
    // By the platform's convention, false says that the handler has placed the focus itself.
    return false;
}

// Never ends the box with IDCANCEL, so MessageBox can keep that result for a box that got no
// answer.
void MessageBoxWindow::OnCancel() {
    if (!Has(flags, MessageBoxFlags::YesNo))
        EndDialog(IDOK);
}

bool MessageBoxWindow::OnCommand(uint32_t id_, uint32_t notifyCode, Window* control) {
    if (notifyCode == Button::kClicked) {
        std::vector<int32_t> ids = AnswerIds();
        // Only the id of an answer this box offers ends it here; IDYES in an OK box goes on to the
        // base class.
        if (std::find(ids.begin(), ids.end(), static_cast<int32_t>(id_)) != ids.end()) {
            EndDialog(static_cast<int32_t>(id_));
            return true;
        }
    }
    return Dialog::OnCommand(id_, notifyCode, control);
}

void MessageBoxWindow::OnPaint() {
    PaintDC dc(*this);
    gfx::Rect client = GetClientRect();
    // The text is a child control, so only the two backgrounds and the icon are painted here.
    dc.FillSolidRect({0, 0, client.right, stripTop}, DialogLook::Field);
    dc.FillSolidRect({0, stripTop, client.right, client.bottom}, DialogLook::Face);
    if (HasStopIcon())
        DrawStopIcon(dc, iconRect);
}

} // namespace pv::ui
