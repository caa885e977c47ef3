#include "model/FinalState.h"

namespace pv {

FinalState::FinalState(int32_t id, ViewServices* view, const gfx::Rect& rect)
    : State(id, view, rect, "FinalState") {}

FinalState::FinalState() : State() {}

FinalState::~FinalState() {
    DeleteIncoming();
}

void FinalState::OnRectChanged(const gfx::Rect& oldRect, RectChange change) {
    ConnectableRectShape::OnRectChanged(oldRect, change);
    FollowIncoming(change);
}

void FinalState::LayoutConnectionPoints() {
    connectionPoints.clear();
    connectionPoints[{1, SideLeft}] = {rect.left, (rect.top + rect.bottom) / 2};
}

} // namespace pv
