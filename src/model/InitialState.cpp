#include "model/InitialState.h"

#include "model/Pictures.h"
#include "model/ViewServices.h"
#include "platform/gfx/DeviceContext.h"

#include <memory>

namespace pv {

namespace {

constexpr int32_t kImageSize = 24;

// The start image, selected into a memory context made compatible with the
// first context it is drawn on and kept for the life of the process.
gfx::DeviceContext& StartImage(const gfx::DeviceContext& target) {
    static std::unique_ptr<gfx::DeviceContext> memory;
    if (!memory) {
        memory = target.CreateCompatibleDC();
        memory->SelectBitmap(Pictures::Load(Pictures::kStartImage));
    }
    return *memory;
}

} // namespace

InitialState::InitialState(int32_t id, ViewServices* view, const gfx::Rect& rect)
    : State(id, view, rect, "InitialState") {}

InitialState::InitialState() : State() {}

InitialState::~InitialState() {
    DeleteOutgoing();
}

void InitialState::Draw(gfx::DeviceContext& dc) {
    const gfx::Rect r = ViewServices::ModelToDrawing(rect);
    dc.BitBlt(r.TopLeft(), {kImageSize, kImageSize}, StartImage(dc), {0, 0});
    RectShape::Draw(dc);
}

void InitialState::OnRectChanged(const gfx::Rect& oldRect, RectChange change) {
    ConnectableRectShape::OnRectChanged(oldRect, change);
    FollowOutgoing(change);
}

void InitialState::LayoutConnectionPoints() {
    connectionPoints.clear();
    connectionPoints[{1, SideRight}] = {rect.right, (rect.top + rect.bottom) / 2};
}

} // namespace pv
