#pragma once

// The end node: 4 x 4 model units, drawn as the end image, with one
// connection point on its left edge, where connectors enter.

#include "model/EndableState.h"

namespace pv {

class FinalState : public EndableState {
public:
    static constexpr gfx::Rect kDefaultRect{0, 0, 4, 4};

    FinalState(int32_t id_, ViewServices* view_, const gfx::Rect& rect_);
    // For reading: filled by Read.
    FinalState();
    // Deletes the incoming connectors.
    ~FinalState() override;

    // The end image (24 x 24), then the selection frame.
    void Draw(gfx::DeviceContext& dc) override;
    std::string_view GetClassName() const override { return "FinalState"; }
    // Re-lays out the point and lets the incoming connectors follow.
    void OnRectChanged(const gfx::Rect& oldRect, RectChange change) override;
    // (1, SideLeft) at (left, (top + bottom) / 2).
    void LayoutConnectionPoints() override;
};

} // namespace pv
