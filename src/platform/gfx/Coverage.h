#pragma once

// Which pixels of an area one figure covers, and with what: the brush, the
// pen, or a dash gap (painted with the background colour when the
// background is opaque). A pixel holds one paint, the last one marked, so
// a figure whose fill and outline overlap still combines every pixel
// exactly once: that is what makes NotXorPen figures erase themselves.
//
// The area is the figure's box already cut to the clip box; marks outside
// it are ignored.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/PolygonScan.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pv::gfx {

enum class Paint : uint8_t { None, Brush, Pen, Gap };

// The on/off pattern of a styled one-pixel line, one entry per pixel.
class DashPattern {
public:
    // Dash, gap, dot, gap, dot, gap, in pixels of a one-pixel line; wide
    // lines scale the runs by their width.
    static constexpr std::array<uint8_t, 6> kDashDotDotRuns{9, 3, 3, 3, 3, 3};

    static const DashPattern& DashDotDot();
    bool On(int64_t position) const { return on[static_cast<size_t>(position % period)]; }
    int32_t Period() const { return period; }

private:
    explicit DashPattern(std::span<const uint8_t> runs);
    std::vector<bool> on;
    int32_t period = 1;
};

class Coverage {
public:
    explicit Coverage(const Rect& area_);
    // The area again, every cell unmarked, in the memory the cells have.
    void Reset(const Rect& area_);

    const Rect& Area() const { return area; }
    Paint At(int32_t x, int32_t y) const {
        return cells[static_cast<size_t>(y - area.top) * area.Width() + (x - area.left)];
    }
    // The cells of row y of the area, from its left edge.
    const Paint* Row(int32_t y) const {
        return &cells[static_cast<size_t>(y - area.top) * area.Width()];
    }

    void FillRect(const Rect& r, Paint paint);
    void FillPolygon(const PolygonScan& shape, Paint paint);
    // One-pixel lines through the points (closed: back to the first), each
    // segment without its end pixel; an open path may keep the last
    // point's pixel. With a pattern, pixels in its gaps get Gap when `gaps`
    // is set and nothing otherwise; the pattern runs along the whole path.
    enum class LastPixel { Excluded, Included };
    void StrokeThin(std::span<const Point> points, bool closed, const DashPattern* pattern,
                    bool gaps, LastPixel last = LastPixel::Excluded);
    // Lines `width` pixels wide with round caps and joins, drawn through the
    // pixel centres; dashed with the pattern scaled by the width. The
    // build's drawing technology rasterizes them (WideStroke*.cpp).
    void StrokeWide(std::span<const Point> points, bool closed, int32_t width, bool dashed);
    // Marks one pixel; ignored outside the area.
    void Mark(int32_t x, int32_t y, Paint paint) {
        if (area.Contains({x, y}))
            cells[static_cast<size_t>(y - area.top) * area.Width() + (x - area.left)] = paint;
    }

    // Marks the pixels, each moved by `offset`; `box` holds every pixel
    // before the move. Those outside the area are ignored.
    void MarkPixels(Point offset, const Rect& box, std::span<const Point> pixels, Paint paint);

private:
    Rect area;
    std::vector<Paint> cells;
};

} // namespace pv::gfx
