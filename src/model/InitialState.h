#pragma once

// The start node: 4 x 4 model units, drawn as the start image, with one
// connection point on its right edge from which connectors leave.

#include "model/StartableState.h"

namespace pv {

class InitialState : public StartableState {
public:
    static constexpr gfx::Rect kDefaultRect{0, 0, 4, 4};

    InitialState(int32_t id_, ViewServices* view_, const gfx::Rect& rect_);
    // For reading: filled by Read.
    InitialState();
    // Deletes the outgoing connectors.
    ~InitialState() override;

    // The start image (24 x 24), then the selection frame.
    void Draw(gfx::DeviceContext& dc) override;
    std::string_view GetClassName() const override { return "InitialState"; }
    // Re-lays out the point and lets the outgoing connectors follow.
    void OnRectChanged(const gfx::Rect& oldRect, RectChange change) override;
    // (1, SideRight) at (right, (top + bottom) / 2).
    void LayoutConnectionPoints() override;
};

} // namespace pv
