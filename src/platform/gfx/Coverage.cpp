/*
 * Builds the grid of paints for one figure: fills, thin outlines and ready-made pixel lists are
 * cut to the area and written into cells stored row by row. A cell's index is (y - area.top) *
 * width + (x - area.left), with no check of its own, so clipping has to come before the write.
 * Later marks replace earlier ones, so a fill must be drawn before the outline that lies over it.
 */
#include "platform/gfx/Coverage.h"

#include "platform/gfx/LinePixels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pv::gfx {

// Expands run lengths into one flag per pixel, starting with on. The runs 9, 3, 3, 3, 3, 3 give 24
// flags, set at 0 to 8, 12 to 14 and 18 to 20.
DashPattern::DashPattern(std::span<const uint8_t> runs) {
    bool on_ = true;
    for (uint8_t run : runs) {
        on.insert(on.end(), run, on_);
        on_ = !on_;
    }
    period = static_cast<int32_t>(on.size());
}

const DashPattern& DashPattern::DashDotDot() {
    static const DashPattern pattern(kDashDotDotRuns);
    return pattern;
}

Coverage::Coverage(const Rect& area_) {
    Reset(area_);
}

// The area changes only once its cells are there: memory that runs out
// leaves the coverage as it was.
void Coverage::Reset(const Rect& area_) {
    // An empty area is stored as the default Rect, so a negative width or height cannot turn into
    // a huge cell count.
    const Rect kept = area_.IsEmpty() ? Rect{} : area_;
    cells.assign(static_cast<size_t>(kept.Width()) * kept.Height(), Paint::None);
    area = kept;
}

// A box wholly inside the area needs no look at each pixel.
void Coverage::MarkPixels(Point offset, const Rect& box, std::span<const Point> pixels,
                          Paint paint) {
    const int64_t left = int64_t{box.left} + offset.x, top = int64_t{box.top} + offset.y;
    const int64_t right = int64_t{box.right} + offset.x, bottom = int64_t{box.bottom} + offset.y;
    if (left < area.left || top < area.top || right > area.right || bottom > area.bottom) {
        for (const Point p : pixels)
            Mark(p.x + offset.x, p.y + offset.y, paint);
        return;
    }
    const int64_t width = area.Width();
    // Index of the cell that the unmoved pixel (0, 0) would get; it may be negative, and only its
    // sum with a pixel of the box is a real index. With an area 100 wide at (10, 20) and offset
    // (15, 22) it is 205, so pixel (1, 1) goes to cell 306.
    const int64_t origin = (int64_t{offset.y} - area.top) * width + (offset.x - area.left);
    for (const Point p : pixels)
        cells[static_cast<size_t>(origin + p.y * width + p.x)] = paint;
}

void Coverage::FillRect(const Rect& r, Paint paint) {
    Rect c = r.Intersect(area);
    for (int32_t y = c.top; y < c.bottom; ++y) {
        Paint* row = &cells[static_cast<size_t>(y - area.top) * area.Width()];
        std::fill(row + (c.left - area.left), row + (c.right - area.left), paint);
    }
}

void Coverage::FillPolygon(const PolygonScan& shape, Paint paint) {
    Rect rows = shape.Bounds().Intersect(area);
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        Paint* row = &cells[static_cast<size_t>(y - area.top) * area.Width()];
        shape.ForEachSpan(y, [&](int32_t x0, int32_t x1) {
            // The row range was cut to the area above, but a span can still stick out at either
            // side.
            x0 = std::max(x0, area.left);
            x1 = std::min(x1, area.right);
            if (x0 < x1)
                std::fill(row + (x0 - area.left), row + (x1 - area.left), paint);
        });
    }
}

void Coverage::StrokeThin(std::span<const Point> points, bool closed, const DashPattern* pattern,
                          bool gaps, LastPixel last) {
    size_t n = points.size();
    if (n < 2)
        return;
    // Pattern position at the start of the current segment; it carries over from segment to
    // segment, so dashes do not restart at corners.
    int64_t phase = 0;
    auto mark = [&](int32_t x, int32_t y, int64_t i) {
        Paint p = Paint::Pen;
        if (pattern && !pattern->On(phase + i)) {
            if (!gaps)
                return;
            p = Paint::Gap;
        }
        cells[static_cast<size_t>(y - area.top) * area.Width() + (x - area.left)] = p;
    };
    size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s)
        phase += ForEachLinePixel(points[s], points[(s + 1) % n], area, mark);
    Point end = points[n - 1];
    // By now phase has passed all the segments, so index 0 gives the end point its own place in
    // the pattern. The area test is needed because mark writes without one.
    if (!closed && last == LastPixel::Included && area.Contains(end))
        mark(end.x, end.y, 0);
}

} // namespace pv::gfx
