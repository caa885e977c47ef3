#include "model/FinalState.h"

#include "model/Pictures.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"

namespace pv {

namespace {

constexpr int32_t kImageSize = 24;

} // namespace

FinalState::FinalState(int32_t id_, ViewServices* view_, const gfx::Rect& rect_)
    : State(id_, view_, rect_, "FinalState") {}

FinalState::FinalState() : State() {}

FinalState::~FinalState() {
    DeleteIncoming();
}

void FinalState::Draw(gfx::DeviceContext& dc) {
    const gfx::Rect r = ViewServices::ModelToDrawing(rect);
    dc.BitBlt(r.TopLeft(), {kImageSize, kImageSize}, Pictures::ImageDC(Pictures::kEndImage, dc),
              {0, 0});
    RectShape::Draw(dc);
}

void FinalState::OnRectChanged(const gfx::Rect& oldRect, RectChange change) {
    ConnectableRectShape::OnRectChanged(oldRect, change);
    FollowIncoming(change);
}

void FinalState::LayoutConnectionPoints() {
    // The keys are always the same, so after the first layout only the
    // points change and nothing is allocated.
    connectionPoints[{1, SideLeft}] = {rect.left, (rect.top + rect.bottom) / 2};
}

} // namespace pv
