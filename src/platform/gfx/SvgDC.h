#pragma once

// A device context that writes vector SVG: lines, polylines, rectangles,
// polygons, arcs, text and embedded bitmaps, in device pixels of a canvas
// of the given size, for pictures of a diagram. SVG has no raster ops:
// NotXorPen figures are drawn as CopyPen.

#include "platform/gfx/DeviceContext.h"

#include <sstream>
#include <string>

namespace pv::gfx {

class SvgDC : public DeviceContext {
public:
    // An empty size is taken as 1 x 1.
    explicit SvgDC(Size size_, int32_t pixelsPerInch_ = Bitmap::kDefaultPixelsPerInch);

    // The complete SVG document of what was drawn so far.
    std::string Svg() const;
    // Writes Svg() to path; false when the file cannot be written.
    bool WriteFile(const std::string& path) const;

    void LineTo(Point p) override;
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points, FillMode mode = FillMode::Alternate) override;
    void Rectangle(const Rect& r) override;
    void Arc(const Rect& bounds, Point start, Point end) override;
    void FillSolidRect(const Rect& r, Color c) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) override;

protected:
    Rect DeviceClipBox() const override { return {0, 0, size.cx, size.cy}; }
    void PaintText(const TextLayout& layout, TextFormat format) override;

private:
    // The stroke attributes of the selected pen ("" for the null pen).
    std::string StrokeAttributes() const;
    std::string FillAttribute() const;

    Size size;
    std::ostringstream body;
    int32_t clipCount = 0;
};

} // namespace pv::gfx
