/*
 * Scrolls a window over content larger than its client area. Scroll messages, ScrollToPosition and
 * direct callers meet in OnScrollBy, which clamps the move, sets both bars and then shifts the
 * children and repaints. The position lives in the bars alone, and OnPaint reads it back as a
 * drawing offset. SetScrollSizes and OnSize lead to UpdateBars, which does nothing until the sizes
 * are set and the window is created.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/InputCodes.h"
#include "platform/ui/Metrics.h"
#include "platform/ui/WindowDC.h"

#include <algorithm>
#include <climits>

namespace pv::ui {

void ScrollView::SetScrollSizes(MapMode mode, gfx::Size total_, gfx::Size page_, gfx::Size line_) {
    mapMode = mode;
    total = {std::max(total_.cx, 0), std::max(total_.cy, 0)};
    // Steps derive from one another: a total height of 2000 gives a page of 200 and a line of 20.
    page = {page_.cx > 0 ? page_.cx : total.cx / 10, page_.cy > 0 ? page_.cy : total.cy / 10};
    line = {line_.cx > 0 ? line_.cx : page.cx / 10, line_.cy > 0 ? line_.cy : page.cy / 10};
    sizesSet = true;
    UpdateBars();
}

gfx::Point ScrollView::GetScrollPosition() const {
    return {GetScrollPos(Bar::Horz), GetScrollPos(Bar::Vert)};
}

void ScrollView::ScrollToPosition(gfx::Point p) {
    gfx::Point now = GetScrollPosition();
    OnScrollBy({p.x - now.x, p.y - now.y});
}

bool ScrollView::OnScrollBy(gfx::Size delta, bool doScroll) {
    gfx::Point from = GetScrollPosition();
    gfx::Point to = from;
    // Only a bar that is shown scrolls.
    if (HasStyle(Style::HScroll))
        to.x = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(from.x) + delta.cx, 0,
                                                        GetScrollLimit(Bar::Horz)));
    if (HasStyle(Style::VScroll))
        to.y = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(from.y) + delta.cy, 0,
                                                        GetScrollLimit(Bar::Vert)));
    if (to == from)
        return false;
    if (doScroll) {
        SetScrollPos(Bar::Horz, to.x);
        SetScrollPos(Bar::Vert, to.y);
        // Content moves against the scroll: from 90 to a limit of 120 shifts the children by -30,
        // whatever larger delta was asked for.
        ScrollWindow(from.x - to.x, from.y - to.y);
    }
    return true;
}

void ScrollView::OnInitialUpdate() {
    Invalidate(Erase::Yes);
}

void ScrollView::OnPrepareDC(gfx::DeviceContext& dc) {
    gfx::Point pos = GetScrollPosition();
    // At position 40 the content row 40 lands on client row 0.
    dc.SetViewportOrg({-pos.x, -pos.y});
}

WindowClass ScrollView::GetWindowClass() const {
    return WindowClass::View();
}

void ScrollView::OnPaint() {
    PaintDC dc(*this);
    OnPrepareDC(dc);
    OnDraw(dc);
}

void ScrollView::OnSize(int32_t, int32_t) {
    UpdateBars();
}

void ScrollView::OnHScroll(uint32_t code, int32_t pos) {
    OnScroll(Bar::Horz, code, pos);
}

void ScrollView::OnVScroll(uint32_t code, int32_t pos) {
    OnScroll(Bar::Vert, code, pos);
}

bool ScrollView::OnScroll(Bar bar, uint32_t code, int32_t pos) {
    bool horz = bar == Bar::Horz;
    int32_t line_ = horz ? line.cx : line.cy;
    int32_t page_ = horz ? page.cx : page.cy;
    int32_t now = GetScrollPos(bar);
    int64_t step = 0;
    switch (code) {
    case ScrollCode::Top:
        step = -static_cast<int64_t>(now);
        break;
    case ScrollCode::Bottom:
        // Just a step large enough to be cut to the bar's limit in OnScrollBy.
        step = INT_MAX;
        break;
    case ScrollCode::LineUp:
        step = -line_;
        break;
    case ScrollCode::LineDown:
        step = line_;
        break;
    case ScrollCode::PageUp:
        step = -page_;
        break;
    case ScrollCode::PageDown:
        step = page_;
        break;
    case ScrollCode::ThumbTrack:
        // The message carries an absolute position, OnScrollBy wants a distance.
        step = static_cast<int64_t>(pos) - now;
        break;
    default:
        // ThumbPosition and EndScroll: the thumb's moves have scrolled already.
        return false;
    }
    int32_t d = static_cast<int32_t>(std::clamp<int64_t>(step, INT_MIN / 2, INT_MAX / 2));
    return OnScrollBy(horz ? gfx::Size(d, 0) : gfx::Size(0, d));
}

// Shows a bar only where the content does not fit, taking into account that
// one bar narrows the room left for the content in the other direction.
void ScrollView::UpdateBars() {
    if (!sizesSet || inUpdate || !IsCreated())
        return;
    // ShowScrollBar can send Size at once, which comes back here through OnSize; the flag stops
    // that inner call.
    inUpdate = true;
    constexpr int32_t bar = Metrics::ScrollBarSize;
    gfx::Rect client = GetClientRect();
    // The room as if neither bar were shown, so the result does not depend on the present bars.
    gfx::Size room(client.Width() + (HasStyle(Style::VScroll) ? bar : 0),
                   client.Height() + (HasStyle(Style::HScroll) ? bar : 0));
    bool needH = total.cx > room.cx;
    bool needV = total.cy > room.cy;
    // With room 300x200, bars 16 thick and content 310x190, the horizontal bar leaves 184 rows, so
    // the vertical one is needed too.
    if (needH && !needV)
        needV = total.cy > room.cy - bar;
    if (needV && !needH)
        needH = total.cx > room.cx - bar;
    gfx::Size view(std::max(0, room.cx - (needV ? bar : 0)),
                   std::max(0, room.cy - (needH ? bar : 0)));

    gfx::Point from = GetScrollPosition();
    ShowScrollBar(Bar::Horz, needH);
    ShowScrollBar(Bar::Vert, needV);
    // The maximum is inclusive: total 1000 and view 300 give a limit of 999 - 300 + 1 = 700.
    SetScrollInfo(Bar::Horz, {0, total.cx - 1, view.cx, from.x});
    SetScrollInfo(Bar::Vert, {0, total.cy - 1, view.cy, from.y});
    gfx::Point to = GetScrollPosition();
    // A grown view lowers the limit and may pull the position back, so the children must follow.
    if (to != from)
        ScrollWindow(from.x - to.x, from.y - to.y);
    inUpdate = false;
}

} // namespace pv::ui
