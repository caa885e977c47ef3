/*
 * Runs a popup menu as a window with a message loop of its own. Track builds the window, takes the
 * capture and enters Loop, whose handlers move the highlight or call End; Track then reads the
 * result and destroys the window. A submenu is a nested Track started from one of those handlers,
 * so open levels sit on the call stack and each parent reads its submenu's Result to decide
 * whether to go on. Items, labels and tops share one index, and Show must fill the tops before any
 * item has a rectangle.
 */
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
constexpr int32_t kShortcutGap = 24; // between an item's text and its shortcut
constexpr gfx::Color kMenuBorder = gfx::Rgb(180, 180, 180);

// The innermost running menu. Track saves the previous value and puts it back, so nested menus
// unwind in order.
MenuWindow* openMenu = nullptr;

// Folds ASCII letters only; a mnemonic outside a to z matches just the same character.
char32_t FoldCase(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The first `chars` characters of UTF-8 `text`.
std::string Utf8Prefix(std::string_view text, int32_t chars) {
    // Each round takes one lead byte and the continuation bytes (10xxxxxx) after it, so the cut
    // never splits a character.
    size_t i = 0;
    for (int32_t n = 0; n < chars && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
    }
    return std::string(text.substr(0, i));
}

} // namespace

// "Create &Task\tCtrl+T" gives the text "Create Task", mnemonic 'T' at position 7 and the shortcut
// "Ctrl+T"; "R&&D" gives "R&D" and no mnemonic. The position counts characters, not bytes, as
// Utf8Prefix expects when the underline is drawn.
MenuWindow::Label MenuWindow::ParseLabel(std::string_view text_) {
    Label label;
    if (size_t tab = text_.find('\t'); tab != std::string_view::npos) {
        label.shortcut = std::string(text_.substr(tab + 1));
        text_ = text_.substr(0, tab);
    }
    int32_t chars = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        char c = text_[i];
        // An '&' at the very end has no letter to mark and stays in the text.
        if (c == '&' && i + 1 < text_.size()) {
            if (text_[i + 1] == '&') {
                label.text += '&';
                ++chars;
                ++i;
                continue;
            }
            // The first mark wins; later single marks are still dropped from the text. Decoding
            // the rest yields a whole code point even where the letter takes several bytes.
            if (label.mnemonicPos < 0) {
                label.mnemonicPos = chars;
                std::u32string rest = gfx::TextLayout::Decode(text_.substr(i + 1));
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

MenuWindow::MenuWindow(const std::vector<MenuItemTemplate>& items_, const Options& options_)
    : items(items_), options(options_) {
    for (const MenuItemTemplate& item : items)
        labels.push_back(ParseLabel(item.text));
}

MenuWindow* MenuWindow::Open() {
    return openMenu;
}

uint32_t MenuWindow::Run(const std::vector<MenuItemTemplate>& items_, gfx::Point screen,
                         Window& owner_) {
    return Track(items_, screen, owner_, {}).command;
}

MenuWindow::Result MenuWindow::Track(const std::vector<MenuItemTemplate>& items_, gfx::Point screen,
                                     Window& owner_, const Options& options_) {
    if (items_.empty() || !owner_.IsCreated())
        return {};
    // The menu takes all pointer input while it runs.
    if (ui::GetCapture())
        ReleaseCapture();
    // The menu keeps its own copy of the items, so the caller's list need not stay unchanged while
    // the loop runs.
    MenuWindow menu(items_, options_);
    if (!menu.Show(screen, owner_))
        return {};
    menu.SetCapture();
    MenuWindow* outer = openMenu;
    openMenu = &menu;
    // With nothing highlighted yet, Step(1) lands on the first item that can be chosen, not
    // necessarily on item 0.
    if (options_.highlight == Highlight::First)
        menu.Step(1);
    menu.Loop(owner_);
    openMenu = outer;
    // A loop that broke off without End leaves the state Open; that counts as dismissed, with
    // command 0 and no press.
    Result result_ = menu.state == State::Ended ? menu.result : Result{};
    menu.Destroy();
    return result_;
}

void MenuWindow::Loop(Window& owner_) {
    ModalScope scope("a popup menu");
    const Watched ownerGone = owner_.Watch();
    const Watched self = Watch();
    Window* focus = ui::GetFocus();
    Message msg;
    while (state == State::Open) {
        if (!GetMessage(msg))
            break;
        // Checked after every wait, before the message is used: an earlier dispatch may have
        // destroyed either window or moved the focus. The message just fetched is then dropped.
        if (ownerGone.IsGone() || self.IsGone() || ui::GetFocus() != focus)
            break;
        // Pointer and key input is handled here whatever window it was meant for, so the menu
        // works without the focus and no other window reacts. Key-up messages are swallowed;
        // everything else goes on to its window.
        if (IsPointerMessage(msg.message))
            OnPointer(msg);
        else if (msg.message == Msg::KeyDown)
            OnKey(static_cast<uint32_t>(msg.wParam));
        else if (msg.message == Msg::Char)
            OnLetter(static_cast<char32_t>(msg.wParam));
        else if (msg.message != Msg::KeyUp)
            DispatchMessage(msg);
    }
}

bool MenuWindow::Show(gfx::Point screen, Window& owner_) {
    // The window does not exist yet, so the text is measured on a raster surface at the same
    // resolution.
    gfx::RasterDC dc(GetPixelsPerInch());
    dc.SelectFont(DialogLook::DefaultFont());
    int32_t itemHeight = dc.GetTextMetrics().height + kItemPadding;
    int32_t width = kMinWidth;
    int32_t y = 1;
    for (size_t i = 0; i < items.size(); ++i) {
        // Rows start below the one-pixel frame. With a font 16 high, an item, a separator and an
        // item get the tops 1, 27 and 36; the closing entry is 62 and the window is 63 high.
        tops.push_back(y);
        y += items[i].IsSeparator() ? kSeparatorHeight : itemHeight;
        int32_t shortcut =
            labels[i].shortcut.empty() ? 0 : dc.GetTextExtent(labels[i].shortcut).cx + kShortcutGap;
        // The frame takes a pixel on either side.
        width =
            std::max(width, dc.GetTextExtent(labels[i].text).cx + shortcut + 2 * kTextPadding + 2);
    }
    tops.push_back(y);
    int32_t height = y + 1;

    // Where the menu would leave the screen it opens to the other side of
    // the point, and stays on the screen in any case.
    gfx::Size area = GetScreenSize();
    // On a screen 1000 wide, a menu 200 wide asked for at x 900 opens at 700. On one 300 wide,
    // asked for at 150, neither side has room and it moves to 100. A screen size of 0 leaves the
    // point as it is.
    gfx::Point at = screen;
    if (area.cx > 0 && at.x + width > area.cx)
        at.x = at.x - width >= 0 ? at.x - width : std::max(0, area.cx - width);
    if (area.cy > 0 && at.y + height > area.cy)
        at.y = at.y - height >= 0 ? at.y - height : std::max(0, area.cy - height);
    if (!Create(&owner_, {at.x, at.y, at.x + width, at.y + height}, Style::Popup))
        return false;
    Window::Show();
    return true;
}

std::string MenuWindow::ItemText(size_t index) const {
    return index < labels.size() ? labels[index].text : std::string();
}

std::string MenuWindow::ItemShortcut(size_t index) const {
    return index < labels.size() ? labels[index].shortcut : std::string();
}

bool MenuWindow::IsSeparator(size_t index) const {
    return index < items.size() && items[index].IsSeparator();
}

bool MenuWindow::HasSubmenu(size_t index) const {
    return index < items.size() && !items[index].submenu.empty();
}

bool MenuWindow::IsEnabled(size_t index) const {
    return index < items.size() && items[index].IsEnabled();
}

uint32_t MenuWindow::ItemCommand(size_t index) const {
    return index < items.size() ? items[index].command : 0;
}

gfx::Rect MenuWindow::ItemRect(size_t index) const {
    // Tops holds one entry more than items, so the last item has a bottom too; before Show has run
    // it is empty, and so is the rectangle.
    if (index >= items.size() || index + 1 >= tops.size())
        return {};
    return {1, tops[index], GetClientRect().right - 1, tops[index + 1]};
}

gfx::Rect MenuWindow::ItemScreenRect(size_t index) const {
    gfx::Rect r = ItemRect(index);
    return r.IsEmpty() || !IsCreated() ? gfx::Rect() : ClientToScreen(r);
}

// Compares the text as shown: "Save" finds "&Save\tCtrl+S". Separators are skipped, so an empty
// text does not find one.
int32_t MenuWindow::FindItem(std::string_view text_) const {
    for (size_t i = 0; i < labels.size(); ++i)
        if (!IsSeparator(i) && labels[i].text == text_)
            return static_cast<int32_t>(i);
    return -1;
}

bool MenuWindow::Selectable(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < items.size() && items[index].IsEnabled();
}

int32_t MenuWindow::ItemAt(gfx::Point point) const {
    // A separator or greyed item under the point gives -1, so moving over it clears the highlight.
    for (size_t i = 0; i < items.size(); ++i)
        if (ItemRect(i).Contains(point))
            return Selectable(static_cast<int32_t>(i)) ? static_cast<int32_t>(i) : -1;
    return -1;
}

void MenuWindow::SetHot(int32_t index) {
    if (index == hot)
        return;
    if (hot >= 0)
        Invalidate(ItemRect(hot));
    hot = index;
    if (hot >= 0)
        Invalidate(ItemRect(hot));
}

// Only records the outcome. Loop sees the state once the handler has returned, and Track destroys
// the window after that.
void MenuWindow::End(Result::End end) {
    result.end = end;
    state = State::Ended;
}

void MenuWindow::Choose(int32_t index, Highlight submenuHighlight) {
    if (!Selectable(index))
        return;
    if (HasSubmenu(static_cast<size_t>(index))) {
        OpenSubmenu(index, submenuHighlight);
        return;
    }
    result.command = items[index].command;
    End(Result::End::Chosen);
}

// The submenu ends this menu too when it chose, was dismissed from outside
// both, or was left to the right in a bar; Escape and Left there, and the
// pointer coming back here, keep this menu open.
void MenuWindow::OpenSubmenu(int32_t index, Highlight highlight) {
    // Moves the highlight first, so the parent item shows as chosen while its submenu is open.
    SetHot(index);
    gfx::Rect item = ItemScreenRect(static_cast<size_t>(index));
    gfx::Rect self = ClientToScreen(GetClientRect());
    Options sub;
    sub.highlight = highlight;
    sub.sides = Sides::End;
    // Moves over this item keep the submenu open; a press on it opens the
    // submenu afresh.
    sub.handOver = [self, item](gfx::Point p, bool press) {
        return self.Contains(p) && (press || !item.Contains(p));
    };
    UpdateWindow();
    // Must be set before Track, which releases this menu's capture; OnCaptureChanged would
    // otherwise take that for a dismissal.
    inSubmenu = true;
    const Watched gone = Watch();
    // The submenu overlaps this menu by two pixels. Starting one pixel higher makes up for its
    // frame: for an item at 200 the window starts at 199 and its first row at 200.
    Result r = Track(items[index].submenu, {self.right - 2, item.top - 1}, *GetParent(), sub);
    if (gone.IsGone())
        return;
    inSubmenu = false;
    // The submenu held the capture. Without taking it back, this menu would miss presses outside
    // its window.
    SetCapture();
    switch (r.end) {
    case Result::End::Chosen:
        result.command = r.command;
        End(Result::End::Chosen);
        break;
    // Right passes up through each level that ends on the sides; a menu started by Run ignores it
    // and stays open.
    case Result::End::Right:
        if (options.sides == Sides::End)
            End(Result::End::Right);
        break;
    // Replays the move or press that left the submenu as if it had come here, so another item is
    // highlighted, or its submenu opened, without waiting for further input.
    case Result::End::HandedOver:
        OnPointerAt(ScreenToClient(r.point), true, r.press ? Msg::LButtonDown : Msg::MouseMove);
        break;
    case Result::End::Dismissed:
        // Escape there comes back here; a press elsewhere ends both.
        if (r.press)
            End(Result::End::Dismissed);
        break;
    case Result::End::Left:
        break;
    }
}

void MenuWindow::Step(int32_t direction) {
    int32_t count = static_cast<int32_t>(items.size());
    // With no highlight the search starts just outside the list: of 3 items, down goes from -1 to
    // 0, up from 3 to 2. Adding count keeps the remainder from going negative. After count tries
    // without a selectable item the highlight stays put.
    int32_t i = hot < 0 ? (direction > 0 ? -1 : count) : hot;
    for (int32_t n = 0; n < count; ++n) {
        i = (i + direction + count) % count;
        if (Selectable(i)) {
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
    bool press = IsPressMessage(msg.message);
    // Asked before the dismissal below, or a press on the parent menu would close everything
    // instead of going back to it.
    if (mine && !inside && options.handOver && (press || msg.message == Msg::MouseMove) &&
        options.handOver(ClientToScreen(point), press)) {
        result.point = ClientToScreen(point);
        result.press = press;
        End(Result::End::HandedOver);
        return;
    }
    // A press meant for another window counts as outside, because `inside` requires the message to
    // be this window's.
    if (press && !inside) {
        result.press = true;
        End(Result::End::Dismissed);
        return;
    }
    OnPointerAt(point, inside, msg.message);
}

void MenuWindow::OnPointerAt(gfx::Point point, bool inside, uint32_t message) {
    int32_t item = inside ? ItemAt(point) : -1;
    switch (message) {
    case Msg::MouseMove:
    case Msg::LButtonDown:
        SetHot(item);
        // Moving onto the item is enough to open its submenu; after Escape there, the next move
        // over the item opens it again.
        if (item >= 0 && HasSubmenu(static_cast<size_t>(item)))
            OpenSubmenu(item, Highlight::None);
        break;
    case Msg::LButtonUp:
        // A release outside is ignored, so the button that opened the menu may come up elsewhere
        // without closing it.
        if (inside)
            Choose(item, Highlight::None);
        break;
    default:
        break;
    }
}

void MenuWindow::OnCaptureChanged(Window*) {
    // Once the menu has ended, losing the capture must not overwrite the recorded result.
    if (state == State::Open && !inSubmenu)
        End(Result::End::Dismissed);
}

void MenuWindow::OnKey(uint32_t vk) {
    switch (vk) {
    case Vk::Escape:
        End(Result::End::Dismissed);
        break;
    case Vk::Return:
        // With nothing highlighted the index is -1, which Choose ignores.
        Choose(hot, Highlight::First);
        break;
    case Vk::Up:
        Step(-1);
        break;
    case Vk::Down:
        Step(1);
        break;
    case Vk::Home:
        // Clearing the highlight makes Step search from the edge of the list instead of from the
        // current item.
        SetHot(-1);
        Step(1);
        break;
    case Vk::End:
        SetHot(-1);
        Step(-1);
        break;
    case Vk::Right:
        if (hot >= 0 && HasSubmenu(static_cast<size_t>(hot)))
            OpenSubmenu(hot, Highlight::First);
        else if (options.sides == Sides::End)
            End(Result::End::Right);
        break;
    case Vk::Left:
        if (options.sides == Sides::End)
            End(Result::End::Left);
        break;
    default:
        break;
    }
}

void MenuWindow::OnLetter(char32_t letter) {
    // Control characters, such as the one Enter produces, are no mnemonics.
    if (letter < 0x20)
        return;
    std::vector<int32_t> matches;
    for (size_t i = 0; i < labels.size(); ++i)
        if (Selectable(static_cast<int32_t>(i)) && labels[i].mnemonic != 0 &&
            FoldCase(labels[i].mnemonic) == FoldCase(letter))
            matches.push_back(static_cast<int32_t>(i));
    if (matches.size() == 1) {
        Choose(matches.front(), Highlight::First);
        return;
    }
    if (matches.empty())
        return;
    // Matches were gathered in ascending order, as upper_bound needs. For matches 1, 4 and 6, a
    // highlight on 4 moves to 6, and from 6 it wraps to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), hot);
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
    // Must be the font Show measured with, or the texts would not fit the rows and width worked
    // out there.
    dc.SelectFont(DialogLook::DefaultFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    gfx::TextMetrics tm = dc.GetTextMetrics();
    for (size_t i = 0; i < items.size(); ++i)
        PaintItem(dc, i, tm);
}

void MenuWindow::PaintItem(gfx::DeviceContext& dc, size_t index, const gfx::TextMetrics& tm) const {
    gfx::Rect r = ItemRect(index);
    if (IsSeparator(index)) {
        int32_t y = r.top + r.Height() / 2;
        dc.FillSolidRect({r.left + 4, y, r.right - 4, y + 1}, DialogLook::Separator);
        return;
    }
    // Filled before the text is drawn, which would otherwise be covered.
    if (static_cast<int32_t>(index) == hot)
        dc.FillSolidRect(r.Inflate(-2, 0), DialogLook::HotBack);
    gfx::Color ink = IsEnabled(index) ? DialogLook::Text : DialogLook::DisabledText;
    dc.SetTextColor(ink);
    int32_t top = r.top + (r.Height() - tm.height) / 2;
    gfx::Rect text_(r.left + kTextPadding, top, r.right - kTextPadding, top + tm.height);
    const Label& label = labels[index];
    gfx::Rect name = text_;
    dc.DrawText(label.text, name, gfx::TextFormat::SingleLine);
    if (!label.shortcut.empty()) {
        gfx::Rect keys = text_;
        dc.DrawText(label.shortcut, keys, gfx::TextFormat::SingleLine | gfx::TextFormat::Right);
    }
    if (label.mnemonicPos >= 0) {
        // The underline runs from the width of the text before the letter to the width including
        // it: for "Create Task", from the end of "Create " to the end of "Create T".
        int32_t x0 = dc.GetTextExtent(Utf8Prefix(label.text, label.mnemonicPos)).cx;
        int32_t x1 = dc.GetTextExtent(Utf8Prefix(label.text, label.mnemonicPos + 1)).cx;
        int32_t y = top + tm.ascent + 1;
        dc.FillSolidRect({text_.left + x0, y, text_.left + x1, y + 1}, ink);
    }
    if (HasSubmenu(index)) {
        // A small triangle pointing to where the submenu opens.
        int32_t cx = r.right - kTextPadding / 2, cy = r.top + r.Height() / 2;
        const gfx::Point arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
        dc.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, ink));
        dc.SelectBrush(gfx::Brush::Solid(ink));
        dc.Polygon(arrow);
    }
}

} // namespace pv::ui
