#include "platform/ui/ComboBoxList.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogInput.h"
#include "platform/ui/DialogLook.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>

namespace pv::ui {

namespace {

ComboBoxList* openList = nullptr;

} // namespace

ComboBoxList::ComboBoxList(ComboBox& box) : box_(box) {}

ComboBoxList* ComboBoxList::Open() {
    return openList;
}

int32_t ComboBoxList::Run(ComboBox& box) {
    if (!box.IsCreated())
        return -1;
    ComboBoxList list(box);
    int32_t count = box.GetCount();
    int32_t visible = std::clamp(count, 1, box.VisibleItems());
    bool scrollBar = count > visible && Has(box.GetControlStyle(), ControlStyle::VScroll);
    if (!list.Show(visible, scrollBar))
        return -1;

    list.SetCapture();
    ComboBoxList* outer = openList;
    openList = &list;
    ModalScope scope("a drop-down list");
    const Watched boxGone = box.Watch();
    const Watched listGone = list.Watch();
    Window* focus = ui::GetFocus();
    Message msg;
    while (list.state_ == State::Open) {
        if (!GetMessage(msg))
            break;
        if (boxGone.IsGone() || listGone.IsGone() || ui::GetFocus() != focus)
            break;
        if (IsPointerMessage(msg.message)) {
            list.OnPointer(msg);
            continue;
        }
        if (msg.message == Msg::KeyDown) {
            list.OnKey(static_cast<uint32_t>(msg.wParam));
            continue;
        }
        if (msg.message == Msg::Char) {
            if (msg.wParam >= 0x20)
                list.OnLetter(static_cast<char32_t>(msg.wParam));
            continue;
        }
        if (msg.message == Msg::KeyUp)
            continue;
        DispatchMessage(msg);
    }
    openList = outer;
    int32_t chosen = list.state_ == State::Chosen ? list.chosen_ : -1;
    list.Destroy();
    return chosen;
}

bool ComboBoxList::Show(int32_t visible, bool scrollBar) {
    visible_ = visible;
    int32_t itemHeight = box_.ItemHeight();
    gfx::Rect boxRect = box_.GetWindowRect();
    int32_t height = visible * itemHeight + 2 * Metrics::Border;
    gfx::Rect rect(boxRect.left, boxRect.bottom, boxRect.right, boxRect.bottom + height);
    // A list that would leave the bottom of the screen opens above the box.
    gfx::Size screen = GetScreenSize();
    if (screen.cy > 0 && rect.bottom > screen.cy && boxRect.top - height >= 0)
        rect = {boxRect.left, boxRect.top - height, boxRect.right, boxRect.top};
    Style style = Style::Popup | Style::Border;
    if (scrollBar)
        style |= Style::VScroll;
    if (!Create(&box_, rect, style))
        return false;
    int32_t current = box_.GetCurSel();
    hot_ = current;
    if (scrollBar) {
        SetScrollInfo(Bar::Vert, {0, box_.GetCount() - 1, visible, 0});
        ScrollTo(current - visible / 2);
    }
    Window::Show();
    return true;
}

int32_t ComboBoxList::Count() const {
    return box_.GetCount();
}

std::string ComboBoxList::ItemText(int32_t index) const {
    return box_.GetLBText(index);
}

gfx::Rect ComboBoxList::ItemRect(int32_t index) const {
    int32_t height = box_.ItemHeight();
    return {0, (index - top_) * height, GetClientRect().right, (index - top_ + 1) * height};
}

gfx::Rect ComboBoxList::ItemScreenRect(int32_t index) const {
    if (!IsCreated() || index < top_ || index >= std::min(top_ + visible_, Count()))
        return {};
    return ClientToScreen(ItemRect(index));
}

int32_t ComboBoxList::ItemAt(gfx::Point point) const {
    if (!GetClientRect().Contains(point))
        return -1;
    int32_t index = top_ + point.y / std::max(1, box_.ItemHeight());
    return index < Count() ? index : -1;
}

void ComboBoxList::SetHot(int32_t index) {
    if (index == hot_)
        return;
    hot_ = index;
    if (hot_ >= 0 && hot_ < top_)
        ScrollTo(hot_);
    else if (hot_ >= top_ + visible_)
        ScrollTo(hot_ - visible_ + 1);
    Invalidate();
}

void ComboBoxList::ScrollTo(int32_t top) {
    int32_t next = std::clamp(top, 0, std::max(0, Count() - visible_));
    if (next == top_)
        return;
    top_ = next;
    if (HasStyle(Style::VScroll))
        SetScrollPos(Bar::Vert, top_);
    Invalidate();
}

void ComboBoxList::Choose(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    chosen_ = index;
    state_ = State::Chosen;
}

void ComboBoxList::OnKey(uint32_t vk) {
    int32_t last = Count() - 1;
    switch (vk) {
    case Vk::Escape:
        state_ = State::Cancelled;
        break;
    case Vk::Return:
    case Vk::Tab:
        if (hot_ >= 0)
            Choose(hot_);
        else
            state_ = State::Cancelled;
        break;
    case Vk::Up:
        SetHot(std::max(hot_ - 1, 0));
        break;
    case Vk::Down:
        SetHot(std::min(hot_ + 1, last));
        break;
    case Vk::PageUp:
        SetHot(std::max(hot_ - visible_, 0));
        break;
    case Vk::PageDown:
        SetHot(std::clamp(hot_ + visible_, 0, last));
        break;
    case Vk::Home:
        SetHot(0);
        break;
    case Vk::End:
        SetHot(last);
        break;
    default:
        break;
    }
}

void ComboBoxList::OnLetter(char32_t letter) {
    int32_t next = box_.NextWithLetter(hot_, letter);
    if (next >= 0)
        SetHot(next);
}

WindowClass ComboBoxList::GetWindowClass() const {
    WindowClass c;
    c.background = gfx::Brush::Solid(DialogLook::Field);
    return c;
}

void ComboBoxList::OnPaint() {
    PaintDC dc(*this);
    dc.SelectFont(box_.GetFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    int32_t end = std::min(top_ + visible_, Count());
    for (int32_t i = top_; i < end; ++i) {
        gfx::Rect r = ItemRect(i);
        bool hot = i == hot_;
        if (hot)
            dc.FillSolidRect(r, DialogLook::SelectionBack);
        dc.SetTextColor(hot ? DialogLook::SelectionText : DialogLook::Text);
        gfx::Rect text = r.Inflate(-4, 0);
        dc.DrawText(ItemText(i), text, gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter);
    }
}

void ComboBoxList::OnPointer(const Message& msg) {
    // The list holds the capture, so pointer input anywhere comes here in
    // client coordinates; input queued for other windows before it opened
    // can still arrive.
    bool mine = msg.window == GetHandle() &&
                !(msg.message >= Msg::NcMouseMove && msg.message <= Msg::NcLButtonUp);
    gfx::Point point = PointFromParam(msg.lParam);
    if (mine && msg.message == Msg::LButtonDown && HasStyle(Style::VScroll)) {
        gfx::Point screen = ClientToScreen(point);
        gfx::Rect bar = GetScrollBarRect(Bar::Vert).Offset(GetWindowRect().TopLeft());
        if (bar.Contains(screen)) {
            TrackScrollBar(screen);
            return;
        }
    }
    bool inside = mine && GetClientRect().Contains(point);
    if (IsPressMessage(msg.message) && !inside) {
        state_ = State::Cancelled;
        return;
    }
    int32_t index = inside ? ItemAt(point) : -1;
    switch (msg.message) {
    case Msg::MouseMove:
    case Msg::LButtonDown:
        if (index >= 0)
            SetHot(index);
        break;
    case Msg::LButtonUp:
        if (index >= 0)
            Choose(index);
        break;
    default:
        break;
    }
}

void ComboBoxList::TrackScrollBar(gfx::Point screen) {
    const Watched self = Watch();
    trackingBar_ = true;
    ScrollBar::Track(*this, Bar::Vert, screen);
    trackingBar_ = false;
    if (!self.IsGone() && state_ == State::Open)
        SetCapture();
}

void ComboBoxList::OnCaptureChanged(Window*) {
    if (!trackingBar_ && state_ == State::Open)
        state_ = State::Cancelled;
}

void ComboBoxList::OnVScroll(uint32_t code, int32_t pos) {
    switch (code) {
    case ScrollCode::LineUp:
        ScrollTo(top_ - 1);
        break;
    case ScrollCode::LineDown:
        ScrollTo(top_ + 1);
        break;
    case ScrollCode::PageUp:
        ScrollTo(top_ - visible_);
        break;
    case ScrollCode::PageDown:
        ScrollTo(top_ + visible_);
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition:
        ScrollTo(pos);
        break;
    case ScrollCode::Top:
        ScrollTo(0);
        break;
    case ScrollCode::Bottom:
        ScrollTo(Count());
        break;
    default:
        break;
    }
}

} // namespace pv::ui
