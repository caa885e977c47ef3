/*
 * Shows the items in a popup that lives on Run's stack, and feeds it from a nested message loop.
 * Run keeps pointer and key input for the list and dispatches the rest. The handlers don't close
 * anything: they record the outcome in `state` and `chosen`, and the loop ends once `state` is no
 * longer Open. Run then destroys the popup and returns the index, leaving the box's selection to
 * the caller. `hot` is the highlighted item and `top` the first one in view; moving the highlight
 * scrolls the view after it, while scrolling leaves the highlight alone.
 */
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

// Points at a list on the stack of a running Run, so it must not be kept beyond that call. Run
// saves and restores the former value, which lets calls nest.
ComboBoxList* openList = nullptr;

} // namespace

ComboBoxList::ComboBoxList(ComboBox& box_) : box(box_) {}

ComboBoxList* ComboBoxList::Open() {
    return openList;
}

int32_t ComboBoxList::Run(ComboBox& box_) {
    if (!box_.IsCreated())
        return -1;
    ComboBoxList list(box_);
    int32_t count = box_.GetCount();
    // An empty box still opens with one blank row; 10 items with room for 3 give 3.
    int32_t visible_ = std::clamp(count, 1, box_.VisibleItems());
    bool scrollBar = count > visible_ && Has(box_.GetControlStyle(), ControlStyle::VScroll);
    if (!list.Show(visible_, scrollBar))
        return -1;

    list.SetCapture();
    ComboBoxList* outer = openList;
    openList = &list;
    ModalScope scope("a drop-down list");
    // The popup is created with the box as its owner, and a dispatched message may destroy either
    // of them, so both are watched.
    const Watched boxGone = box_.Watch();
    const Watched listGone = list.Watch();
    Window* focus = ui::GetFocus();
    Message msg;
    while (list.state == State::Open) {
        // Leaving the loop by a break keeps `state` at Open, which counts as no choice below.
        if (!GetMessage(msg))
            break;
        if (boxGone.IsGone() || listGone.IsGone() || ui::GetFocus() != focus)
            break;
        // Pointer input is consumed even when it is meant for another window, so nothing beneath
        // the list reacts to the press that closes it.
        if (IsPointerMessage(msg.message)) {
            list.OnPointer(msg);
            continue;
        }
        if (msg.message == Msg::KeyDown) {
            list.OnKey(static_cast<uint32_t>(msg.wParam));
            continue;
        }
        if (msg.message == Msg::Char) {
            // Enter, Escape and Tab have already acted through their KeyDown; the characters that
            // follow them are dropped.
            if (msg.wParam >= 0x20)
                list.OnLetter(static_cast<char32_t>(msg.wParam));
            continue;
        }
        if (msg.message == Msg::KeyUp)
            continue;
        DispatchMessage(msg);
    }
    // Put back before Destroy, so Open() no longer hands out a list that is being taken down.
    openList = outer;
    int32_t chosen_ = list.state == State::Chosen ? list.chosen : -1;
    list.Destroy();
    return chosen_;
}

bool ComboBoxList::Show(int32_t visible_, bool scrollBar) {
    visible = visible_;
    int32_t itemHeight = box.ItemHeight();
    gfx::Rect boxRect = box.GetWindowRect();
    int32_t height = visible_ * itemHeight + 2 * Metrics::Border;
    gfx::Rect rect(boxRect.left, boxRect.bottom, boxRect.right, boxRect.bottom + height);
    // A list that would leave the bottom of the screen opens above the box.
    gfx::Size screen = GetScreenSize();
    // A screen height of 0 means that it is unknown, and the list stays below. On a screen 600
    // high, a box from 560 to 586 with a list 62 high would reach 648, so the list opens from 498
    // to 560. When it fits neither way it stays below as well.
    if (screen.cy > 0 && rect.bottom > screen.cy && boxRect.top - height >= 0)
        rect = {boxRect.left, boxRect.top - height, boxRect.right, boxRect.top};
    Style style_ = Style::Popup | Style::Border;
    if (scrollBar)
        style_ |= Style::VScroll;
    if (!Create(&box, rect, style_))
        return false;
    int32_t current = box.GetCurSel();
    hot = current;
    if (scrollBar) {
        SetScrollInfo(Bar::Vert, {0, box.GetCount() - 1, visible_, 0});
        // Brings the selection to the middle: item 10 with 3 rows starts the view at 9. With no
        // selection the value is negative and ScrollTo makes it 0.
        ScrollTo(current - visible_ / 2);
    }
    // Qualified because this class's own Show hides the one that makes the window visible.
    Window::Show();
    return true;
}

int32_t ComboBoxList::Count() const {
    return box.GetCount();
}

std::string ComboBoxList::ItemText(int32_t index) const {
    return box.GetLBText(index);
}

gfx::Rect ComboBoxList::ItemRect(int32_t index) const {
    int32_t height = box.ItemHeight();
    // With `top` 5 and items 20 high, item 7 lies from 40 to 60; items above the view get negative
    // positions.
    return {0, (index - top) * height, GetClientRect().right, (index - top + 1) * height};
}

gfx::Rect ComboBoxList::ItemScreenRect(int32_t index) const {
    if (!IsCreated() || index < top || index >= std::min(top + visible, Count()))
        return {};
    return ClientToScreen(ItemRect(index));
}

int32_t ComboBoxList::ItemAt(gfx::Point point) const {
    if (!GetClientRect().Contains(point))
        return -1;
    // The client test above rules out a negative y. With `top` 5 and items 20 high, y 45 gives 5 +
    // 2 = 7; a point below the last item gives -1.
    int32_t index = top + point.y / std::max(1, box.ItemHeight());
    return index < Count() ? index : -1;
}

void ComboBoxList::SetHot(int32_t index) {
    if (index == hot)
        return;
    // Set before scrolling, then the view moves just far enough: with 3 rows from `top` 0,
    // highlighting item 3 scrolls to 1 and shows 1 to 3.
    hot = index;
    if (hot >= 0 && hot < top)
        ScrollTo(hot);
    else if (hot >= top + visible)
        ScrollTo(hot - visible + 1);
    Invalidate();
}

void ComboBoxList::ScrollTo(int32_t top_) {
    // Keeps the last page full: 10 items in 3 rows allow a `top` of 0 to 7. When everything fits,
    // 0 is the one valid value.
    int32_t next = std::clamp(top_, 0, std::max(0, Count() - visible));
    if (next == top)
        return;
    top = next;
    if (HasStyle(Style::VScroll))
        SetScrollPos(Bar::Vert, top);
    Invalidate();
}

void ComboBoxList::Choose(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    // Only records the choice; Run's loop sees the new state and closes the list.
    chosen = index;
    state = State::Chosen;
}

void ComboBoxList::OnKey(uint32_t vk) {
    int32_t last = Count() - 1;
    switch (vk) {
    case Vk::Escape:
        state = State::Cancelled;
        break;
    case Vk::Return:
    case Vk::Tab:
        if (hot >= 0)
            Choose(hot);
        else
            state = State::Cancelled;
        break;
    case Vk::Up:
        SetHot(std::max(hot - 1, 0));
        break;
    case Vk::Down:
        SetHot(std::min(hot + 1, last));
        break;
    case Vk::PageUp:
        SetHot(std::max(hot - visible, 0));
        break;
    case Vk::PageDown:
        // From item 8 of 0 to 9 with 3 rows, 11 is cut back to 9.
        SetHot(std::clamp(hot + visible, 0, last));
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
    // Searches from the highlight, not from the box's selection, which stays untouched until the
    // list closes.
    int32_t next = box.NextWithLetter(hot, letter);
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
    dc.SelectFont(box.GetFont());
    dc.SetBkMode(gfx::BkMode::Transparent);
    int32_t end = std::min(top + visible, Count());
    for (int32_t i = top; i < end; ++i) {
        gfx::Rect r = ItemRect(i);
        bool hot_ = i == hot;
        if (hot_)
            dc.FillSolidRect(r, DialogLook::SelectionBack);
        dc.SetTextColor(hot_ ? DialogLook::SelectionText : DialogLook::Text);
        gfx::Rect text_ = r.Inflate(-4, 0);
        dc.DrawText(ItemText(i), text_, gfx::TextFormat::SingleLine | gfx::TextFormat::VCenter);
    }
}

void ComboBoxList::OnPointer(const Message& msg) {
    // The list holds the capture, so pointer input anywhere comes here in
    // client coordinates; input queued for other windows before it opened
    // can still arrive.
    bool mine = msg.window == GetHandle() &&
                !(msg.message >= Msg::NcMouseMove && msg.message <= Msg::NcLButtonUp);
    // Non-client messages carry screen coordinates, so `mine` keeps their points from being tested
    // against the client area.
    gfx::Point point = PointFromParam(msg.lParam);
    if (mine && msg.message == Msg::LButtonDown && HasStyle(Style::VScroll)) {
        // Under the capture a press on the scroll bar arrives as a client press with a point
        // outside the client area. It has to be recognized here, or the test below would take it
        // for a press outside and cancel the list.
        gfx::Point screen = ClientToScreen(point);
        gfx::Rect bar = GetScrollBarRect(Bar::Vert).Offset(GetWindowRect().TopLeft());
        if (bar.Contains(screen)) {
            TrackScrollBar(screen);
            return;
        }
    }
    bool inside = mine && GetClientRect().Contains(point);
    // A press on the box ends here too: it closes the list and is consumed, so it does not open
    // the list again.
    if (IsPressMessage(msg.message) && !inside) {
        state = State::Cancelled;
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
        // No press inside the list is needed: the press that opened the list can be dragged onto
        // an item and released there. A release on the box finds no item and leaves the list open.
        if (index >= 0)
            Choose(index);
        break;
    default:
        break;
    }
}

void ComboBoxList::TrackScrollBar(gfx::Point screen) {
    const Watched self = Watch();
    // Tells OnCaptureChanged that losing the capture to the scroll bar is expected and must not
    // cancel the list.
    trackingBar = true;
    ScrollBar::Track(*this, Bar::Vert, screen);
    trackingBar = false;
    // The drag may end with the list destroyed or cancelled; the capture is taken back only for a
    // list still open.
    if (!self.IsGone() && state == State::Open)
        SetCapture();
}

void ComboBoxList::OnCaptureChanged(Window*) {
    // Leaves a state already decided alone, so a capture lost while the list closes cannot turn a
    // choice into a cancellation.
    if (!trackingBar && state == State::Open)
        state = State::Cancelled;
}

void ComboBoxList::OnVScroll(uint32_t code, int32_t pos) {
    switch (code) {
    case ScrollCode::LineUp:
        ScrollTo(top - 1);
        break;
    case ScrollCode::LineDown:
        ScrollTo(top + 1);
        break;
    case ScrollCode::PageUp:
        ScrollTo(top - visible);
        break;
    case ScrollCode::PageDown:
        ScrollTo(top + visible);
        break;
    case ScrollCode::ThumbTrack:
    case ScrollCode::ThumbPosition:
        // The thumb's position is the index of the first item in view.
        ScrollTo(pos);
        break;
    case ScrollCode::Top:
        ScrollTo(0);
        break;
    case ScrollCode::Bottom:
        // Deliberately too far: ScrollTo cuts it back to the last full page.
        ScrollTo(Count());
        break;
    default:
        break;
    }
}

} // namespace pv::ui
