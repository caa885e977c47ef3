#pragma once

// A picture of a diagram as the canvas shows it (nodes with their images
// and names, connectors with their arrows and labels, nothing selected),
// cropped to the part of the canvas the diagram covers plus a margin. The
// same drawing calls go to any device context: pixels for a PNG, vector
// elements for an SVG.

#include "platform/gfx/Geometry.h"

#include <cstdint>

namespace pv {

namespace gfx {
class DeviceContext;
}

class LayoutMgr;

namespace apps {

class DiagramPicture {
public:
    // Blank pixels around the diagram on every side.
    static constexpr int32_t kMargin = 8;

    // Shows the view's diagram at `zoom` (pixels per model unit, at least 1;
    // the view keeps it) and finds where it lies.
    DiagramPicture(LayoutMgr& view_, int16_t zoom);

    // The picture's size in pixels; a margin-sized square for an empty
    // diagram.
    gfx::Size GetSize() const { return {area.Width(), area.Height()}; }
    // Draws the picture with its top-left corner at device pixel (0, 0),
    // on a white background.
    void Draw(gfx::DeviceContext& dc) const;

private:
    LayoutMgr& view;
    // The pictured part of the canvas, in client pixels.
    gfx::Rect area;
};

} // namespace apps
} // namespace pv
