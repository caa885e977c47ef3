// The canvas view's navigation: the zoom a person or a host chooses, the
// wheel, and the scroll range that follows the diagram.

#include "view/LayoutMgr.h"

#include "model/ModelMgr.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Metrics.h"
#include "view/ZoomLadder.h"

#include <algorithm>
#include <limits>

namespace pv {

namespace {

// Scroll positions and sizes stay well inside 32 bits.
constexpr int64_t kLargestScroll = std::numeric_limits<int32_t>::max() / 2;

int32_t WithinScroll(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kLargestScroll));
}

} // namespace

void LayoutMgr::SetZoom(int16_t zoom_) {
    zoom = zoom_;
    UpdateScrollRange();
}

// The origin in whole model units that keeps the model point under the
// anchor is the model point less the anchor in units of the new zoom.
void LayoutMgr::ZoomAround(int32_t zoom_, gfx::Point anchor) {
    const int16_t chosen = WithinLadder(zoom_);
    if (chosen == zoom)
        return;
    if (!IsCreated()) {
        zoom = chosen;
        return;
    }
    const gfx::Point model = ClientToModel(anchor);
    hoverMark.Hide();
    zoom = chosen;
    UpdateScrollRange();
    const gfx::Point origin_ = model - PixelsToModel(anchor);
    ScrollToPosition(
        {WithinScroll(int64_t{origin_.x} * zoom), WithinScroll(int64_t{origin_.y} * zoom)});
    Invalidate(ui::Erase::Yes);
}

void LayoutMgr::ZoomTo(int32_t zoom_) {
    ZoomAround(zoom_, GetClientRect().Center());
}

// The room is the client area's with both bars, which a diagram too large
// for the window shows.
void LayoutMgr::FitToWindow() {
    const gfx::Rect bounds = modelMgr->GetDiagramBounds();
    if (bounds == gfx::Rect()) {
        ZoomTo(kActualSizeZoom);
        ScrollToPosition({0, 0});
        return;
    }
    const gfx::Rect shown = bounds.Inflate(1);
    const gfx::Rect client = GetClientRect();
    const int32_t bar = ui::Metrics::ScrollBarSize;
    const gfx::Size room(client.Width() - (HasStyle(ui::Style::VScroll) ? 0 : bar),
                         client.Height() - (HasStyle(ui::Style::HScroll) ? 0 : bar));
    ZoomTo(FitZoom({shown.Width(), shown.Height()}, room));
    ScrollToPosition(
        {WithinScroll(int64_t{shown.left} * zoom), WithinScroll(int64_t{shown.top} * zoom)});
    Invalidate(ui::Erase::Yes);
}

void LayoutMgr::OnDiagramExtentChanged() {
    UpdateScrollRange();
}

void LayoutMgr::OnSize(int32_t width, int32_t height) {
    UpdateScrollRange();
    ScrollView::OnSize(width, height);
}

void LayoutMgr::UpdateScrollRange() {
    if (!scrollSized || !modelMgr || !IsCreated())
        return;
    const gfx::Size total_ = ScrollTotal();
    if (total_ == GetTotalSize())
        return;
    SetScrollSizes(MapMode::Text, total_, GetPageSize(), GetLineSize());
}

// One page is the room the client area has without scroll bars, which does
// not change with the bars the range shows or hides.
gfx::Size LayoutMgr::ScrollTotal() const {
    const gfx::Point extent = modelMgr ? modelMgr->GetDiagramExtent() : gfx::Point();
    const gfx::Rect client = GetClientRect();
    const int32_t bar = ui::Metrics::ScrollBarSize;
    const gfx::Size page_(client.Width() + (HasStyle(ui::Style::VScroll) ? bar : 0),
                          client.Height() + (HasStyle(ui::Style::HScroll) ? bar : 0));
    auto side = [this](int32_t canvas, int32_t far, int32_t room) {
        const int64_t diagram = int64_t{far} * Zoom() + room;
        return WithinScroll(std::max<int64_t>(int64_t{canvas} * kUnitScale, diagram));
    };
    return {side(canvasSize.cx, extent.x, page_.cx), side(canvasSize.cy, extent.y, page_.cy)};
}

bool LayoutMgr::OnMouseWheel(ui::WheelAxis axis, uint32_t flags, int32_t delta, gfx::Point screen) {
    if (axis == ui::WheelAxis::Vertical && (flags & ui::KeyFlag::Control)) {
        if (readOnly == 0)
            ZoomByWheel(delta, ScreenToClient(screen));
        return true;
    }
    const bool sideways = axis == ui::WheelAxis::Horizontal || (flags & ui::KeyFlag::Shift);
    // A sideways wheel turned right scrolls right; a wheel turned away from
    // the person scrolls up, or left with Shift.
    if (sideways)
        ScrollByWheel(ui::Bar::Horz, wheelRest[0],
                      axis == ui::WheelAxis::Horizontal ? delta : -delta);
    else
        ScrollByWheel(ui::Bar::Vert, wheelRest[1], -delta);
    return true;
}

void LayoutMgr::ScrollByWheel(ui::Bar bar, int32_t& rest, int32_t delta) {
    rest += delta;
    const int32_t notches = rest / ui::kWheelDelta;
    rest -= notches * ui::kWheelDelta;
    const uint32_t code = notches > 0 ? ui::ScrollCode::LineDown : ui::ScrollCode::LineUp;
    for (int32_t i = 0; i < std::abs(notches) * kWheelLines; ++i) {
        if (bar == ui::Bar::Horz)
            OnHScroll(code, 0);
        else
            OnVScroll(code, 0);
    }
}

void LayoutMgr::ZoomByWheel(int32_t delta, gfx::Point clientPoint) {
    zoomWheelRest += delta;
    const int32_t notches = zoomWheelRest / ui::kWheelDelta;
    zoomWheelRest -= notches * ui::kWheelDelta;
    for (int32_t i = 0; i < std::abs(notches); ++i)
        ZoomAround(notches > 0 ? ZoomInFrom(Zoom()) : ZoomOutFrom(Zoom()), clientPoint);
}

bool LayoutMgr::NavigationCommand(uint32_t id_) {
    switch (id_) {
    case ID_ZOOM_IN:
        ZoomTo(ZoomInFrom(Zoom()));
        return true;
    case ID_ZOOM_OUT:
        ZoomTo(ZoomOutFrom(Zoom()));
        return true;
    case ID_ZOOM_ACTUAL:
        ZoomTo(kActualSizeZoom);
        return true;
    case ID_ZOOM_FIT:
        FitToWindow();
        return true;
    case ID_SELECT_ALL:
        modelMgr->SelectAll();
        return true;
    default:
        return false;
    }
}

} // namespace pv
