#include "DiagramPicture.h"

#include "model/ModelMgr.h"
#include "model/RectShape.h"
#include "model/Transition.h"
#include "platform/gfx/DeviceContext.h"
#include "view/LayoutMgr.h"

namespace pv::apps {

DiagramPicture::DiagramPicture(LayoutMgr& view_, int16_t zoom) : view(view_) {
    view.SetZoom(zoom);
    gfx::Rect covered;
    for (const auto& shape : view.GetModelMgr().GetModelData().Shapes()) {
        if (auto* connector = dynamic_cast<Transition*>(shape.get())) {
            // The region, in client pixels, follows the zoom only when it is
            // rebuilt; it covers the route, the arrow head and the label.
            connector->RebuildRegion();
            if (const HitArea* region = connector->GetRegion())
                covered = covered.Union(region->BoundingBox());
        } else if (const auto* node = dynamic_cast<const RectShape*>(shape.get())) {
            covered = covered.Union(node->GetClientRect());
        }
    }
    area = covered.Inflate(kMargin);
}

// Nodes draw in drawing units on the context they are given; connectors
// paint in client pixels, so each gets the mapping it expects, with the
// picture's corner at the device origin. Layers go in the canvas's order.
void DiagramPicture::Draw(gfx::DeviceContext& dc) const {
    const gfx::Point origin{-area.left, -area.top};
    const gfx::Size canvas = view.GetCanvasSize();
    dc.FillSolidRect({0, 0, area.Width(), area.Height()}, gfx::kWhite);
    dc.SetBkMode(gfx::BkMode::Transparent);
    for (int16_t layer : ModelMgr::kDrawOrder) {
        for (const auto& shape : view.GetModelMgr().GetModelData().Shapes()) {
            if (shape->GetLayer() != layer)
                continue;
            const int32_t saved = dc.Save();
            dc.SetViewportOrg(origin);
            if (const auto* connector = dynamic_cast<const Transition*>(shape.get())) {
                connector->Paint(dc);
            } else {
                dc.SetMapMode(gfx::MapMode::Isotropic);
                dc.SetWindowExt(
                    {canvas.cx * ViewServices::kUnitScale, canvas.cy * ViewServices::kUnitScale});
                dc.SetViewportExt({canvas.cx * view.Zoom(), canvas.cy * view.Zoom()});
                shape->Draw(dc);
            }
            dc.Restore(saved);
        }
    }
}

} // namespace pv::apps
