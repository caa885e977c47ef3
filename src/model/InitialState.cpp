#include "model/InitialState.h"

#include "model/Pictures.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"

namespace pv {

namespace {

constexpr int32_t kImageSize = 24;

} // namespace

InitialState::InitialState(int32_t id_, ViewServices* view_, const gfx::Rect& rect_)
    : State(id_, view_, rect_, "InitialState") {}

InitialState::InitialState() : State() {}

InitialState::~InitialState() {
    DeleteOutgoing();
}

void InitialState::Draw(gfx::DeviceContext& dc) {
    const gfx::Rect r = ViewServices::ModelToDrawing(rect);
    dc.BitBlt(r.TopLeft(), {kImageSize, kImageSize}, Pictures::ImageDC(Pictures::kStartImage, dc),
              {0, 0});
    RectShape::Draw(dc);
}

void InitialState::OnRectChanged(const gfx::Rect& oldRect, RectChange change) {
    ConnectableRectShape::OnRectChanged(oldRect, change);
    FollowOutgoing(change);
}

void InitialState::LayoutConnectionPoints() {
    // The keys are always the same, so after the first layout only the
    // points change and nothing is allocated.
    connectionPoints[{1, SideRight}] = {rect.right, (rect.top + rect.bottom) / 2};
}

} // namespace pv
