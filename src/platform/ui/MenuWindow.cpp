#include "platform/ui/MenuWindow.h"

#include "platform/gfx/RasterDC.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogInput.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>

namespace pv::ui {

namespace {

constexpr int32_t kTextPadding = 28; // left and right of the text
constexpr int32_t kItemPadding = 10; // added to the font's height
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kMinWidth = 120;
constexpr gfx::Color kMenuBorder = gfx::Rgb(180, 180, 180);

MenuWindow* openMenu = nullptr;

char32_t FoldCase(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The first `chars` characters of UTF-8 `text`.
std::string Utf8Prefix(std::string_view text, int32_t chars) {
    size_t i = 0;
    for (int32_t n = 0; n < chars && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return std::string(text.substr(0, i));
}

} // namespace

MenuWindow::Label MenuWindow::ParseLabel(std::string_view text) {
    Label label;
    int32_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '&' && i + 1 < text.size()) {
            if (text[i + 1] == '&') {
                label.text += '&';
                ++chars;
                ++i;
                continue;
            }
            if (label.mnemonicPos < 0) {
                label.mnemonicPos = chars;
                std::u32string rest = gfx::TextLayout::Decode(text.substr(i + 1));
                label.mnemonic = rest.empty() ? 0 : rest[0];
            }
            continue;
        }
        label.text += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++chars;
    }
    return label;
}

MenuWindow::MenuWindow(const std::vector<MenuItemTemplate>& items) : items_(items) {
    for (const MenuItemTemplate& item : items_)
        labels_.push_back(ParseLabel(item.text));
}

MenuWindow* MenuWindow::Open() {
    return openMenu;
}

uint32_t MenuWindow::Run(const std::vector<MenuItemTemplate>& items, gfx::Point screen,
                         Window& owner) {
    if (items.empty() || !owner.IsCreated())
        return 0;
    // The menu takes all pointer input while it runs.
    if (ui::GetCapture())
        ReleaseCapture();
    MenuWindow menu(items);
    if (!menu.Show(screen, owner))
        return 0;

    menu.SetCapture();
    MenuWindow* outer = openMenu;
    openMenu = &menu;
    ModalScope scope("a popup menu");
    WindowHandle ownerHandle = owner.GetHandle();
    WindowHandle self = menu.GetHandle();
    Window* focus = ui::GetFocus();
    Message msg;
    while (menu.state_ == State::Open) {
        if (!GetMessage(msg))
            break;
        if (!ownerHandle.IsAlive() || !self.IsAlive() || ui::GetFocus() != focus)
            break;
        if (IsPointerMessage(msg.message))
            menu.OnPointer(msg);
        else if (msg.message == Msg::KeyDown)
            menu.OnKey(static_cast<uint32_t>(msg.wParam));
        else if (msg.message == Msg::Char)
            menu.OnLetter(static_cast<char32_t>(msg.wParam));
        else if (msg.message != Msg::KeyUp)
            DispatchMessage(msg);
    }
    openMenu = outer;
    uint32_t command = menu.state_ == State::Chosen ? menu.items_[menu.chosen_].command : 0;
    menu.Destroy();
    return command;
}

bool MenuWindow::Show(gfx::Point screen, Window& owner) {
    gfx::RasterDC dc(GetPixelsPerInch());
    dc.SelectFont(DialogLook::DefaultFont());
    int32_t itemHeight = dc.GetTextMetrics().height + kItemPadding;
    int32_t width = kMinWidth;
    int32_t y = 1;
    for (size_t i = 0; i < items_.size(); ++i) {
        tops_.push_back(y);
        y += items_[i].IsSeparator() ? kSeparatorHeight : itemHeight;
        width = std::max(width, dc.GetTextExtent(labels_[i].text).cx + 2 * kTextPadding);
    }
    tops_.push_back(y);
    int32_t height = y + 1;

    // Where the menu would leave the screen it opens to the other side of
    // the point, and stays on the screen in any case.
    gfx::Size area = GetScreenSize();
    gfx::Point at = screen;
    if (area.cx > 0 && at.x + width > area.cx)
        at.x = at.x - width >= 0 ? at.x - width : std::max(0, area.cx - width);
    if (area.cy > 0 && at.y + height > area.cy)
        at.y = at.y - height >= 0 ? at.y - height : std::max(0, area.cy - height);
    if (!Create(&owner, {at.x, at.y, at.x + width, at.y + height}, Style::Popup))
        return false;
    Window::Show();
    return true;
}

std::string MenuWindow::ItemText(size_t index) const {
    return index < labels_.size() ? labels_[index].text : std::string();
}

bool MenuWindow::IsSeparator(size_t index) const {
    return index < items_.size() && items_[index].IsSeparator();
}

uint32_t MenuWindow::ItemCommand(size_t index) const {
    return index < items_.size() ? items_[index].command : 0;
}

gfx::Rect MenuWindow::ItemRect(size_t index) const {
    if (index + 1 >= tops_.size())
        return {};
    return {1, tops_[index], GetClientRect().right - 1, tops_[index + 1]};
}

gfx::Rect MenuWindow::ItemScreenRect(size_t index) const {
    gfx::Rect r = ItemRect(index);
    return r.IsEmpty() || !IsCreated() ? gfx::Rect() : ClientToScreen(r);
}

int32_t MenuWindow::FindItem(std::string_view text) const {
    for (size_t i = 0; i < labels_.size(); ++i)
        if (!IsSeparator(i) && labels_[i].text == text)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t MenuWindow::ItemAt(gfx::Point point) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (ItemRect(i).Contains(point))
            return IsSeparator(i) ? -1 : static_cast<int32_t>(i);
    return -1;
}

void MenuWindow::SetHot(int32_t index) {
    if (index == hot_)
        return;
    if (hot_ >= 0)
        Invalidate(ItemRect(hot_));
    hot_ = index;
    if (hot_ >= 0)
        Invalidate(ItemRect(hot_));
}

void MenuWindow::Choose(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= items_.size() || IsSeparator(index))
        return;
    chosen_ = index;
    state_ = State::Chosen;
}

void MenuWindow::Step(int32_t direction) {
    int32_t count = static_cast<int32_t>(items_.size());
    int32_t i = hot_ < 0 ? (direction > 0 ? -1 : count) : hot_;
    for (int32_t n = 0; n < count; ++n) {
        i = (i + direction + count) % count;
        if (!IsSeparator(i)) {
            SetHot(i);
            return;
        }
    }
}

void MenuWindow::OnPointer(const Message& msg) {
    // The menu holds the capture, so pointer input anywhere comes here in
    // client coordinates; input queued for other windows before the menu
    // opened can still arrive.
    bool mine = msg.window == GetHandle() &&
                !(msg.message >= Msg::NcMouseMove && msg.message <= Msg::NcLButtonUp);
    gfx::Point point = PointFromParam(msg.lParam);
    bool inside = mine && GetClientRect().Contains(point);
    if (IsPressMessage(msg.message) && !inside) {
        state_ = State::Dismissed;
        return;
    }
    switch (msg.message) {
    case Msg::MouseMove:
    case Msg::LButtonDown:
        SetHot(inside ? ItemAt(point) : -1);
        break;
    case Msg::LButtonUp:
        if (inside)
            Choose(ItemAt(point));
        break;
    default:
        break;
    }
}

void MenuWindow::OnCaptureChanged(Window*) {
    if (state_ == State::Open)
        state_ = State::Dismissed;
}

void MenuWindow::OnKey(uint32_t vk) {
    switch (vk) {
    case Vk::Escape:
        state_ = State::Dismissed;
        break;
    case Vk::Return:
        Choose(hot_);
        break;
    case Vk::Up:
        Step(-1);
        break;
    case Vk::Down:
        Step(1);
        break;
    case Vk::Home:
        SetHot(-1);
        Step(1);
        break;
    case Vk::End:
        SetHot(-1);
        Step(-1);
        break;
    default:
        break;
    }
}

void MenuWindow::OnLetter(char32_t letter) {
    if (letter < 0x20)
        return;
    std::vector<int32_t> matches;
    for (size_t i = 0; i < labels_.size(); ++i)
        if (!IsSeparator(i) && labels_[i].mnemonic != 0 &&
            FoldCase(labels_[i].mnemonic) == FoldCase(letter))
            matches.push_back(static_cast<int32_t>(i));
    if (matches.size() == 1) {
        Choose(matches.front());
        return;
    }
    if (matches.empty())
        return;
    auto next = std::upper_bound(matches.begin(), matches.end(), hot_);
    SetHot(next == matches.end() ? matches.front() : *next);
}

WindowClass MenuWindow::GetWindowClass() const {
    WindowClass c;
    c.background = gfx::Brush::Solid(DialogLook::Field);
    return c;
}

void MenuWindow::OnPaint() {
    PaintDC dc(*this);
    gfx::Rect client = GetClientRect();
    DialogLook::DrawFrame(dc, client, kMenuBorder);
    dc.SelectFont(DialogLook::DefaultFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    dc.SetTextColor(DialogLook::Text);
    gfx::TextMetrics tm = dc.GetTextMetrics();
    for (size_t i = 0; i < items_.size(); ++i) {
        gfx::Rect r = ItemRect(i);
        if (IsSeparator(i)) {
            int32_t y = r.top + r.Height() / 2;
            dc.FillSolidRect({r.left + 4, y, r.right - 4, y + 1}, DialogLook::Separator);
            continue;
        }
        if (static_cast<int32_t>(i) == hot_)
            dc.FillSolidRect(r.Inflate(-2, 0), DialogLook::HotBack);
        int32_t top = r.top + (r.Height() - tm.height) / 2;
        gfx::Rect text(r.left + kTextPadding, top, r.right, top + tm.height);
        const Label& label = labels_[i];
        dc.DrawText(label.text, text, gfx::TextFormat::SingleLine);
        if (label.mnemonicPos >= 0) {
            int32_t x0 = dc.GetTextExtent(Utf8Prefix(label.text, label.mnemonicPos)).cx;
            int32_t x1 = dc.GetTextExtent(Utf8Prefix(label.text, label.mnemonicPos + 1)).cx;
            int32_t y = top + tm.ascent + 1;
            dc.FillSolidRect({text.left + x0, y, text.left + x1, y + 1}, DialogLook::Text);
        }
    }
}

} // namespace pv::ui
