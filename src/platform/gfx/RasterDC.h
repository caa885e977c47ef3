#pragma once

// The pixel backend: draws into a Bitmap (32-bit pixels in memory) with
// antialiasing off for shapes and glyphs.
//
// On a bitmap whose scale is above 1 (a window on a high-density screen)
// the context draws logical pixels: every figure covers blocks of
// scale x scale pixels, exactly as it covers pixels at scale 1, while text
// and pictures are drawn at the bitmap's own density.
//
// Lines of one device pixel (width-0 pens, and wider pens that map to one
// pixel) are plotted directly; fills and wide strokes are rendered into a
// coverage mask first. Either way every covered pixel is combined exactly
// once per figure with the raster op, which makes NotXorPen an exact pixel
// XOR (drawing twice restores). Figures entirely outside the clip box are
// dropped before any work.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Coverage.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Region.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pv::gfx {

class RasterDC : public DeviceContext {
public:
    // A memory context without a bitmap: it draws nothing until a bitmap is
    // selected, and then draws on the selected bitmap.
    explicit RasterDC(int32_t pixelsPerInch_ = Bitmap::kDefaultPixelsPerInch);
    // A memory context with `target` selected.
    explicit RasterDC(const Bitmap& target_);
    // A context on part of `surface` (a window's client area, an update
    // region): this context's device point (0, 0) is surface pixel
    // `origin`, and drawing reaches only `clip` (in this context's device
    // pixels) inside the surface. Selecting a bitmap into such a context
    // does not redirect drawing; it returns a null bitmap.
    RasterDC(const Bitmap& surface_, Point origin_, const Region& clip_);
    RasterDC(const Bitmap& surface_, Point origin_, const Rect& clip_);
    ~RasterDC() override;

    Bitmap SelectBitmap(const Bitmap& bitmap) override;
    bool Restore(int32_t level = -1) override;

    // Also restarts the dash pattern, so that a figure drawn twice is drawn
    // the same way both times.
    Point MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points, FillMode mode = FillMode::Alternate) override;
    void Rectangle(const Rect& r) override;
    void Arc(const Rect& bounds, Point start, Point end) override;
    void FillSolidRect(const Rect& r, Color c) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) override;

protected:
    Rect DeviceClipBox() const override;
    void PaintText(const TextLayout& layout, TextFormat format) override;

private:
    class Target;

    // Points the drawing at the surface or selected bitmap.
    void Retarget();
    // Strokes a path of device points with the selected pen, the dash
    // pattern running on from dashPhase.
    void StrokeDevice(std::span<const Point> points);
    // Combines a figure's coverage with the pen, brush and background
    // colours under the raster op.
    void Combine(const Coverage& coverage);
    std::vector<Point> ToDevice(std::span<const Point> points) const;
    // DrawBitmap and PaintText on a surface of more pixels than logical
    // ones (Bitmap::Scale).
    void DrawBitmapDense(const Rect& d, const Rect& visible, const Bitmap& bitmap,
                         const Rect& source);
    void PaintTextDense(const TextLayout& layout, TextFormat format, const Rect& clip_);

    bool windowContext = false;
    Bitmap surface;
    Point origin;
    Region clip;
    std::unique_ptr<Target> target;
    int64_t dashPhase = 0;
};

} // namespace pv::gfx
