#include "platform/gfx/RasterDC.h"

#include "platform/gfx/FontCache.h"
#include "platform/gfx/LinePixels.h"
#include "platform/gfx/PixelFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pv::gfx {

namespace {

constexpr uint32_t kRgbMask = 0x00FFFFFF;
// Enough points for any arc on a screen; keeps huge arcs from looping long.
constexpr int32_t kMaxArcSteps = 4096;

Rect BoundsOf(std::span<const Point> points) {
    if (points.empty())
        return {};
    Rect b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Point p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    return b;
}

// The box of pixels a path of points can touch with a pen `width` wide.
Rect Reach(const Rect& box, int32_t width) {
    int64_t m = width / 2 + 1;
    auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return {clamp(box.left - m), clamp(box.top - m), clamp(int64_t{box.right} + m + 1),
            clamp(int64_t{box.bottom} + m + 1)};
}

// Points of the arc of the ellipse inscribed in r (device pixels), from the
// radial through `start` counterclockwise on the screen to the radial
// through `end`.
std::vector<Point> FlattenArc(const Rect& r, Point start, Point end) {
    double cx = (static_cast<double>(r.left) + r.right) / 2;
    double cy = (static_cast<double>(r.top) + r.bottom) / 2;
    double a = r.Width() / 2.0, b = r.Height() / 2.0;
    // Radial angles, measured counterclockwise with y pointing up, turned
    // into the ellipse's parameter.
    auto param = [&](Point p) {
        double phi = std::atan2(-(p.y - cy), p.x - cx);
        return std::atan2(a * std::sin(phi), b * std::cos(phi));
    };
    double t0 = param(start), t1 = param(end);
    if (t1 <= t0)
        t1 += 2 * std::numbers::pi;
    if (std::abs(t1 - t0) < 1e-12 || start == end)
        t1 = t0 + 2 * std::numbers::pi;
    double length = (t1 - t0) * std::max(a, b);
    int32_t steps =
        static_cast<int32_t>(std::clamp(std::ceil(length / 1.5), 2.0, double{kMaxArcSteps}));
    std::vector<Point> out;
    out.reserve(static_cast<size_t>(steps) + 1);
    for (int32_t i = 0; i <= steps; ++i) {
        double t = t0 + (t1 - t0) * i / steps;
        Point p{static_cast<int32_t>(std::lround(cx + a * std::cos(t))),
                static_cast<int32_t>(std::lround(cy - b * std::sin(t)))};
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    }
    return out;
}

} // namespace

// The pixels one context draws on: a surface, where the context's device
// origin lies on it, and the clip (box plus, for regions that are not one
// rectangle, a byte per pixel of the box).
class RasterDC::Target {
public:
    Target(const Bitmap& surface_, Point origin_, const Region* clip_)
        : surface(surface_), origin(origin_), scale(surface_.Scale()) {
        if (surface.IsNull())
            return;
        const Size logical = surface.LogicalSize();
        Rect bounds(-origin_.x, -origin_.y, logical.cx - origin_.x, logical.cy - origin_.y);
        box = clip_ ? clip_->BoundingBox().Intersect(bounds) : bounds;
        if (box.IsEmpty()) {
            box = {};
            return;
        }
        data = surface.Data();
        stride = surface.Width();
        if (clip_ && !clip_->IsRectangle())
            BuildMask(*clip_);
    }

    const Rect& Box() const { return box; }
    const Bitmap& Surface() const { return surface; }
    // Pixels per logical pixel. Above 1, At and Row are not to be used: a
    // logical pixel is a block of pixels (Put), and text and pictures are
    // drawn at the surface's own density (Dense).
    int32_t Scale() const { return scale; }

    bool HasMask() const { return !mask.empty(); }
    bool Visible(int32_t x, int32_t y) const {
        return mask.empty() ||
               mask[static_cast<size_t>(y - box.top) * box.Width() + (x - box.left)];
    }
    uint32_t& At(int32_t x, int32_t y) {
        return data[static_cast<ptrdiff_t>(y + origin.y) * stride + (x + origin.x)];
    }
    // Row y of the box from its left edge, and of the mask (null without).
    uint32_t* Row(int32_t y) { return &At(box.left, y); }
    const uint8_t* MaskRow(int32_t y) const {
        return mask.empty() ? nullptr : &mask[static_cast<size_t>(y - box.top) * box.Width()];
    }
    // (x, y) must lie in the box.
    void Put(int32_t x, int32_t y, uint32_t px, bool notXor) {
        if (!Visible(x, y))
            return;
        for (int32_t j = 0; j < scale; ++j)
            for (int32_t i = 0; i < scale; ++i) {
                uint32_t& d = Dense(x * scale + i, y * scale + j);
                d = notXor ? (d & ~kRgbMask) | (~(px ^ d) & kRgbMask) : px;
            }
    }
    // A pixel of the surface, in this context's coordinates times the
    // scale; it must lie in the box (times the scale).
    uint32_t& Dense(int32_t x, int32_t y) {
        return data[static_cast<ptrdiff_t>(y + origin.y * scale) * stride + (x + origin.x * scale)];
    }

private:
    void BuildMask(const Region& clip_) {
        mask.assign(static_cast<size_t>(box.Width()) * box.Height(), 0);
        auto row = [this](int32_t y) {
            return &mask[static_cast<size_t>(y - box.top) * box.Width()];
        };
        for (const Rect& part : clip_.Rects()) {
            Rect r = part.Intersect(box);
            for (int32_t y = r.top; y < r.bottom; ++y)
                std::fill(row(y) + (r.left - box.left), row(y) + (r.right - box.left), 1);
        }
        for (const Region::PolygonPart& part : clip_.Polygons()) {
            Rect lim = part.limit.Intersect(box);
            for (int32_t y = lim.top; y < lim.bottom; ++y)
                part.shape.ForEachSpan(y, [&](int32_t x0, int32_t x1) {
                    x0 = std::max(x0, lim.left);
                    x1 = std::min(x1, lim.right);
                    if (x0 < x1)
                        std::fill(row(y) + (x0 - box.left), row(y) + (x1 - box.left), 1);
                });
        }
    }

    Bitmap surface;
    Point origin;
    int32_t scale = 1;
    Rect box;
    uint32_t* data = nullptr;
    ptrdiff_t stride = 0;
    std::vector<uint8_t> mask;
};

RasterDC::RasterDC(int32_t pixelsPerInch_) : DeviceContext(pixelsPerInch_) {
    Retarget();
}

RasterDC::RasterDC(const Bitmap& target_) : DeviceContext(target_.PixelsPerInch()) {
    DeviceContext::SelectBitmap(target_);
    Retarget();
}

RasterDC::RasterDC(const Bitmap& surface_, Point origin_, const Region& clip_)
    : DeviceContext(surface_.PixelsPerInch()), windowContext(true), surface(surface_),
      origin(origin_), clip(clip_) {
    Retarget();
}

RasterDC::RasterDC(const Bitmap& surface_, Point origin_, const Rect& clip_)
    : RasterDC(surface_, origin_, Region(clip_)) {}

RasterDC::~RasterDC() = default;

void RasterDC::Retarget() {
    if (windowContext)
        target = std::make_unique<Target>(surface, origin, &clip);
    else
        target = std::make_unique<Target>(GetBitmap(), Point{}, nullptr);
}

Bitmap RasterDC::SelectBitmap(const Bitmap& bitmap) {
    if (windowContext)
        return {};
    Bitmap old = DeviceContext::SelectBitmap(bitmap);
    if (!old.SameSurface(bitmap))
        Retarget();
    return old;
}

bool RasterDC::Restore(int32_t level) {
    Bitmap before = GetBitmap();
    if (!DeviceContext::Restore(level))
        return false;
    if (!windowContext && !before.SameSurface(GetBitmap()))
        Retarget();
    return true;
}

Rect RasterDC::DeviceClipBox() const {
    return target->Box();
}

std::vector<Point> RasterDC::ToDevice(std::span<const Point> points) const {
    std::vector<Point> out;
    out.reserve(points.size());
    for (Point p : points)
        out.push_back(LPtoDP(p));
    return out;
}

Point RasterDC::MoveTo(Point p) {
    dashPhase = 0;
    return DeviceContext::MoveTo(p);
}

void RasterDC::Combine(const Coverage& coverage) {
    const Rect& area = coverage.Area();
    if (area.IsEmpty())
        return;
    bool notXor = GetRasterOp() == RasterOp::NotXorPen;
    const uint32_t colour[] = {0, ToPixel(GetBrush().GetColor()), ToPixel(GetPen().GetColor()),
                               ToPixel(GetBkColor())};
    // Under not-XOR white changes nothing, so those pixels are skipped.
    bool skip[4] = {true, false, false, false};
    for (int i = 1; i < 4; ++i)
        skip[i] = notXor && (colour[i] & kRgbMask) == kRgbMask;
    if (target->Scale() != 1) {
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                if (auto p = static_cast<int>(coverage.At(x, y)); !skip[p])
                    target->Put(x, y, colour[p], notXor);
        return;
    }
    int32_t offset = area.left - target->Box().left;
    for (int32_t y = area.top; y < area.bottom; ++y) {
        uint32_t* row = target->Row(y) + offset;
        const uint8_t* mask = target->MaskRow(y);
        for (int32_t x = 0; x < area.Width(); ++x) {
            auto p = static_cast<int>(coverage.At(area.left + x, y));
            if (skip[p] || (mask && !mask[offset + x]))
                continue;
            uint32_t px = colour[p];
            row[x] = notXor ? (row[x] & ~kRgbMask) | (~(px ^ row[x]) & kRgbMask) : px;
        }
    }
}

void RasterDC::StrokeDevice(std::span<const Point> points) {
    const Pen& pen = GetPen();
    const Rect& box = target->Box();
    if (pen.IsNull() || points.size() < 2 || box.IsEmpty())
        return;
    int32_t width = DevicePenWidth(pen);
    bool dashed = pen.Style() == PenStyle::DashDotDot;
    if (width > 1) {
        Coverage cov(Reach(BoundsOf(points), width).Intersect(box));
        cov.StrokeWide(points, false, width, dashed);
        Combine(cov);
        return;
    }
    // One-pixel lines go straight to the pixels: a path never covers a
    // pixel twice except where it crosses itself.
    Rect reach = Reach(BoundsOf(points), 1).Intersect(box);
    if (reach.IsEmpty()) {
        for (size_t i = 0; i + 1 < points.size(); ++i)
            dashPhase += ForEachLinePixel(points[i], points[i + 1], Rect{},
                                          [](int32_t, int32_t, int64_t) {});
        return;
    }
    const DashPattern* pattern = dashed ? &DashPattern::DashDotDot() : nullptr;
    bool gaps = GetBkMode() == BkMode::Opaque;
    bool notXor = GetRasterOp() == RasterOp::NotXorPen;
    uint32_t on = ToPixel(pen.GetColor()), off = ToPixel(GetBkColor());
    // Plain solid lines with no mask to consult are the bulk of a paint.
    if (!pattern && !target->HasMask() && target->Scale() == 1) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            if (notXor)
                dashPhase += ForEachLinePixel(points[i], points[i + 1], box,
                                              [&](int32_t x, int32_t y, int64_t) {
                                                  uint32_t& d = target->At(x, y);
                                                  d = (d & ~kRgbMask) | (~(on ^ d) & kRgbMask);
                                              });
            else
                dashPhase +=
                    ForEachLinePixel(points[i], points[i + 1], box,
                                     [&](int32_t x, int32_t y, int64_t) { target->At(x, y) = on; });
        }
        return;
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        int64_t phase = dashPhase;
        dashPhase +=
            ForEachLinePixel(points[i], points[i + 1], box, [&](int32_t x, int32_t y, int64_t k) {
                if (!pattern || pattern->On(phase + k))
                    target->Put(x, y, on, notXor);
                else if (gaps)
                    target->Put(x, y, off, notXor);
            });
    }
}

void RasterDC::LineTo(Point p) {
    Point from = LPtoDP(GetCurrentPosition());
    SetCurrentPosition(p);
    const Point path[] = {from, LPtoDP(p)};
    StrokeDevice(path);
}

void RasterDC::Polyline(std::span<const Point> points) {
    std::vector<Point> device = ToDevice(points);
    int64_t saved_ = std::exchange(dashPhase, 0);
    StrokeDevice(device);
    dashPhase = saved_;
}

void RasterDC::Polygon(std::span<const Point> points, FillMode mode) {
    if (points.size() < 2)
        return;
    std::vector<Point> device = ToDevice(points);
    const Pen& pen = GetPen();
    int32_t width = pen.IsNull() ? 0 : DevicePenWidth(pen);
    Coverage cov(Reach(BoundsOf(device), width).Intersect(target->Box()));
    if (cov.Area().IsEmpty())
        return;
    if (!GetBrush().IsNull())
        cov.FillPolygon(PolygonScan(device, mode), gfx::Paint::Brush);
    bool dashed = pen.Style() == PenStyle::DashDotDot;
    if (width > 1)
        cov.StrokeWide(device, true, width, dashed);
    else if (width == 1)
        cov.StrokeThin(device, true, dashed ? &DashPattern::DashDotDot() : nullptr,
                       GetBkMode() == BkMode::Opaque);
    Combine(cov);
}

void RasterDC::Rectangle(const Rect& r) {
    Rect d = LPtoDP(r);
    if (d.IsEmpty())
        return;
    const Pen& pen = GetPen();
    gfx::Paint inside = GetBrush().IsNull() ? gfx::Paint::None : gfx::Paint::Brush;
    if (!pen.IsNull() && DevicePenWidth(pen) <= 1 && inside == gfx::Paint::None && d.Width() > 1 &&
        d.Height() > 1) {
        // A thin frame without a fill visits its own pixels only, each once
        // (every side leaves out its last pixel), as a closed thin stroke
        // does: a drag rectangle costs its perimeter, not its area.
        const Point frame[] = {{d.left, d.top},
                               {d.right - 1, d.top},
                               {d.right - 1, d.bottom - 1},
                               {d.left, d.bottom - 1},
                               {d.left, d.top}};
        int64_t saved_ = std::exchange(dashPhase, 0);
        StrokeDevice(frame);
        dashPhase = saved_;
        return;
    }
    Coverage cov(d.Intersect(target->Box()));
    if (cov.Area().IsEmpty())
        return;
    if (pen.IsNull()) {
        cov.FillRect(d, inside);
    } else if (int32_t width = DevicePenWidth(pen); width > 1) {
        cov.FillRect(d, gfx::Paint::Pen);
        cov.FillRect(d.Inflate(-width), inside);
    } else {
        cov.FillRect(d.Inflate(-1), inside);
        const Point frame[] = {{d.left, d.top},
                               {d.right - 1, d.top},
                               {d.right - 1, d.bottom - 1},
                               {d.left, d.bottom - 1}};
        bool dashed = pen.Style() == PenStyle::DashDotDot;
        cov.StrokeThin(frame, true, dashed ? &DashPattern::DashDotDot() : nullptr,
                       GetBkMode() == BkMode::Opaque);
        // A frame one pixel thin or short has no interior; its pixels are
        // all pen, which closing the path alone does not reach.
        if (d.Width() == 1 || d.Height() == 1)
            cov.FillRect(d, gfx::Paint::Pen);
    }
    Combine(cov);
}

void RasterDC::Arc(const Rect& bounds, Point start, Point end) {
    const Pen& pen = GetPen();
    Rect d = LPtoDP(bounds);
    if (pen.IsNull() || d.IsEmpty())
        return;
    int32_t width = DevicePenWidth(pen);
    Coverage cov(Reach(d, width).Intersect(target->Box()));
    if (cov.Area().IsEmpty())
        return;
    std::vector<Point> points = FlattenArc(d, LPtoDP(start), LPtoDP(end));
    bool dashed = pen.Style() == PenStyle::DashDotDot;
    if (width > 1)
        cov.StrokeWide(points, false, width, dashed);
    else
        cov.StrokeThin(points, false, dashed ? &DashPattern::DashDotDot() : nullptr,
                       GetBkMode() == BkMode::Opaque, Coverage::LastPixel::Included);
    Combine(cov);
}

void RasterDC::FillSolidRect(const Rect& r, Color c) {
    DeviceContext::SetBkColor(c);
    Rect d = LPtoDP(r).Intersect(target->Box());
    if (d.IsEmpty())
        return;
    uint32_t px = ToPixel(c);
    if (target->Scale() != 1) {
        for (int32_t y = d.top; y < d.bottom; ++y)
            for (int32_t x = d.left; x < d.right; ++x)
                target->Put(x, y, px, false);
        return;
    }
    // Row by row: erasing whole windows is the most common fill.
    const int32_t maskLeft = target->Box().left;
    for (int32_t y = d.top; y < d.bottom; ++y) {
        uint32_t* row = &target->At(d.left, y);
        const uint8_t* mask = target->MaskRow(y);
        if (!mask) {
            std::fill_n(row, d.Width(), px);
            continue;
        }
        for (int32_t x = d.left; x < d.right; ++x)
            if (mask[x - maskLeft])
                row[x - d.left] = px;
    }
}

void RasterDC::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) {
    Rect d = LPtoDP(dest);
    Rect s = source.Normalized();
    if (bitmap.IsNull() || d.IsEmpty() || s.IsEmpty())
        return;
    Rect visible = d.Intersect(target->Box());
    if (visible.IsEmpty())
        return;
    if (target->Scale() != 1) {
        DrawBitmapDense(d, visible, bitmap, s);
        return;
    }
    // Copying within one surface reads from a snapshot, so overlapping
    // areas copy as a whole.
    Bitmap from = bitmap.SameSurface(target->Surface()) ? bitmap.Clone() : bitmap;
    const uint32_t* data = from.Data();
    ptrdiff_t stride = from.Width();
    int64_t sw = s.Width(), sh = s.Height(), dw = d.Width(), dh = d.Height();
    // Source column of each visible column (nearest neighbour); -1 off the bitmap.
    std::vector<int32_t> columns(static_cast<size_t>(visible.Width()));
    for (int32_t x = visible.left; x < visible.right; ++x) {
        int64_t sx = s.left + ((2 * (int64_t{x} - d.left) + 1) * sw) / (2 * dw);
        columns[x - visible.left] = sx < 0 || sx >= from.Width() ? -1 : static_cast<int32_t>(sx);
    }
    int32_t offset = visible.left - target->Box().left;
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        int64_t sy = s.top + ((2 * (int64_t{y} - d.top) + 1) * sh) / (2 * dh);
        if (sy < 0 || sy >= from.Height())
            continue;
        const uint32_t* src = data + sy * stride;
        uint32_t* row = target->Row(y) + offset;
        const uint8_t* mask = target->MaskRow(y);
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] < 0 || (mask && !mask[offset + i]))
                continue;
            uint32_t px = src[columns[i]];
            row[i] = (px >> 24) == 0xFF ? px : ToPixel(FromPixel(px));
        }
    }
}

namespace {

// One row of a line's coverage onto the target: every painted cell the
// mask (if any) lets through takes its colour, the others keep the pixel.
// Every pixel of the row is written, a kept one with itself, so that the
// loop holds no store that hangs on a cell.
// A line of text's coverage and glyphs, in memory kept from line to line:
// a paint draws thousands of labels, each connector's on a context of its
// own.
struct TextLineScratch {
    Coverage coverage{Rect{}};
    std::vector<PlacedGlyph> glyphs;
};

TextLineScratch& LineScratch() {
    thread_local TextLineScratch scratch;
    return scratch;
}

// The colour of a cell is chosen by selects rather than looked up, so that
// the compiler can paint several pixels at once.
inline uint32_t CellColour(Paint cell, uint32_t kept, const uint32_t (&colour)[4]) {
    uint32_t v = cell == Paint::Brush ? colour[1] : kept;
    v = cell == Paint::Pen ? colour[2] : v;
    return cell == Paint::Gap ? colour[3] : v;
}

void PaintTextRow(uint32_t* row, const Paint* cells, const uint8_t* mask, int32_t width,
                  const uint32_t (&colour)[4]) {
    if (!mask) {
        for (int32_t x = 0; x < width; ++x)
            row[x] = CellColour(cells[x], row[x], colour);
        return;
    }
    for (int32_t x = 0; x < width; ++x)
        row[x] = mask[x] ? CellColour(cells[x], row[x], colour) : row[x];
}

} // namespace

void RasterDC::PaintText(const TextLayout& layout, TextFormat format) {
    const Rect& box = target->Box();
    Rect clip_ = Has(format, TextFormat::NoClip) ? box : LPtoDP(layout.Bounds()).Intersect(box);
    if (clip_.IsEmpty())
        return;
    if (target->Scale() != 1) {
        PaintTextDense(layout, format, clip_);
        return;
    }
    int32_t size = DeviceFontSize();
    SizedFont& sf = SelectedFont();
    bool opaque = GetBkMode() == BkMode::Opaque;
    // Text is always painted, whatever the raster op; as a figure the
    // background is its "brush" and the glyphs its "pen".
    const uint32_t colour[] = {0, ToPixel(GetBkColor()), ToPixel(GetTextColor()), 0};
    auto& [cov, glyphs] = LineScratch();
    for (const TextLayout::Line& line : layout.Lines()) {
        Rect d = LPtoDP(line.box);
        cov.Reset(d.Intersect(clip_));
        const Rect& area = cov.Area();
        if (area.IsEmpty())
            continue;
        if (opaque)
            cov.FillRect(d, gfx::Paint::Brush);
        glyphs.clear();
        double x = d.left, baseline = static_cast<double>(d.top) + sf.Ascent();
        for (char32_t c : line.text) {
            const SizedFont::Glyph& g = sf.GlyphFor(c);
            if (x + g.advance + size >= area.left && x - size < area.right)
                glyphs.push_back({c, x, baseline});
            x += g.advance;
        }
        sf.MarkGlyphs(cov, glyphs);
        // Row by row, as Combine goes, since every line box lies in the
        // target's box.
        const int32_t offset = area.left - target->Box().left;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            const uint8_t* mask = target->MaskRow(y);
            PaintTextRow(target->Row(y) + offset, cov.Row(y), mask ? mask + offset : nullptr,
                         area.Width(), colour);
        }
    }
}

// On a denser surface the picture comes from its version of that density
// where it has one, sampled pixel for pixel of the surface, so that it is
// not a small picture blown up; the source rectangle is in the picture's
// logical pixels.
void RasterDC::DrawBitmapDense(const Rect& d, const Rect& visible, const Bitmap& bitmap,
                               const Rect& source) {
    const int32_t scale = target->Scale();
    const Bitmap& version = bitmap.AtScale(scale);
    Bitmap from = version.SameSurface(target->Surface()) ? version.Clone() : version;
    const int32_t density = from.Scale();
    const Rect s{source.left * density, source.top * density, source.right * density,
                 source.bottom * density};
    const Rect dense{d.left * scale, d.top * scale, d.right * scale, d.bottom * scale};
    const uint32_t* data = from.Data();
    const int64_t sw = s.Width(), sh = s.Height(), dw = dense.Width(), dh = dense.Height();
    for (int32_t y = visible.top * scale; y < visible.bottom * scale; ++y) {
        const int64_t sy = s.top + ((2 * (int64_t{y} - dense.top) + 1) * sh) / (2 * dh);
        if (sy < 0 || sy >= from.Height())
            continue;
        for (int32_t x = visible.left * scale; x < visible.right * scale; ++x) {
            const int64_t sx = s.left + ((2 * (int64_t{x} - dense.left) + 1) * sw) / (2 * dw);
            if (sx < 0 || sx >= from.Width() || !target->Visible(x / scale, y / scale))
                continue;
            const uint32_t px = data[sy * from.Width() + sx];
            target->Dense(x, y) = (px >> 24) == 0xFF ? px : ToPixel(FromPixel(px));
        }
    }
}

// On a denser surface the glyphs come from the face at the surface's own
// size, placed where the line's layout at the logical size puts them, so
// that text is sharp at every density and takes the room it was measured
// to take.
void RasterDC::PaintTextDense(const TextLayout& layout, TextFormat format, const Rect& clip_) {
    const int32_t scale = target->Scale();
    const int32_t size = DeviceFontSize();
    SizedFont& sf = SelectedFont();
    SizedFont& dense =
        FontCache::Instance().Sized(GetFont().Face(), GetFont().IsBold(), size * scale);
    const bool opaque = GetBkMode() == BkMode::Opaque;
    const uint32_t colour[] = {0, ToPixel(GetBkColor()), ToPixel(GetTextColor()), 0};
    auto times = [scale](const Rect& r) {
        return Rect{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
    };
    auto& [cov, glyphs] = LineScratch();
    for (const TextLayout::Line& line : layout.Lines()) {
        const Rect d = LPtoDP(line.box);
        cov.Reset(times(d.Intersect(clip_)));
        const Rect& area = cov.Area();
        if (area.IsEmpty())
            continue;
        if (opaque)
            cov.FillRect(times(d), gfx::Paint::Brush);
        glyphs.clear();
        // The dense face's own advances space the glyphs. Its line is a
        // little narrower or wider than the logical one times the scale
        // (each size rounds its advances): a narrower one keeps the line's
        // alignment, a wider one is drawn closer to fit.
        double logical = 0, width = 0;
        for (char32_t c : line.text) {
            logical += sf.GlyphFor(c).advance;
            width += dense.GlyphFor(c).advance;
        }
        const double fit = width > logical * scale ? logical * scale / width : 1.0;
        const double spare = std::max(0.0, logical * scale - width);
        double x = d.left * scale + (Has(format, TextFormat::Right)    ? spare
                                     : Has(format, TextFormat::Center) ? spare / 2
                                                                       : 0);
        const double baseline = (static_cast<double>(d.top) + sf.Ascent()) * scale;
        for (char32_t c : line.text) {
            const double advance = dense.GlyphFor(c).advance * fit;
            if (x + advance + size * scale >= area.left && x - size * scale < area.right)
                glyphs.push_back({c, x, baseline});
            x += advance;
        }
        dense.MarkGlyphs(cov, glyphs);
        for (int32_t y = area.top; y < area.bottom; ++y) {
            const gfx::Paint* cells = cov.Row(y);
            for (int32_t px = area.left; px < area.right; ++px)
                if (Paint p = cells[px - area.left];
                    p != gfx::Paint::None && target->Visible(px / scale, y / scale))
                    target->Dense(px, y) = colour[static_cast<int>(p)];
        }
    }
}

} // namespace pv::gfx
