#include "platform/gfx/ClipSegment.h"
#include "platform/gfx/Coverage.h"

#include <algorithm>
#include <cmath>

// Wide lines rasterized here, where no cairo is at hand: a pixel belongs to
// the line when its centre lies within half the width of a segment, which
// gives round caps and round joins. Dashes keep butt ends: only the part
// of the line beside a dash is taken.

namespace pv::gfx {

namespace {

struct Segment {
    double ax, ay, bx, by;
    // Where the segment starts along the whole path, for the dashes.
    double start;
};

// Whether distance `along` from the path's start falls in a dash.
bool InDash(double along, int32_t width) {
    double period = 0;
    for (uint8_t run : DashPattern::kDashDotDotRuns)
        period += run * width;
    double at = std::fmod(along, period);
    bool on = true;
    for (uint8_t run : DashPattern::kDashDotDotRuns) {
        if (at < run * width)
            return on;
        at -= run * width;
        on = !on;
    }
    return false;
}

void MarkSegment(Coverage& coverage, const Segment& s, int32_t width, bool dashed) {
    const double half = width / 2.0;
    const double dx = s.bx - s.ax, dy = s.by - s.ay;
    const double length = std::hypot(dx, dy);
    const Rect& area = coverage.Area();
    const int32_t left =
        std::max(area.left, static_cast<int32_t>(std::floor(std::min(s.ax, s.bx) - half)));
    const int32_t right =
        std::min(area.right, static_cast<int32_t>(std::ceil(std::max(s.ax, s.bx) + half)) + 1);
    const int32_t top =
        std::max(area.top, static_cast<int32_t>(std::floor(std::min(s.ay, s.by) - half)));
    const int32_t bottom =
        std::min(area.bottom, static_cast<int32_t>(std::ceil(std::max(s.ay, s.by) + half)) + 1);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) {
            const double px = x - s.ax, py = y - s.ay;
            double t = length > 0 ? (px * dx + py * dy) / length : 0;
            if (dashed && (t < 0 || t > length || !InDash(s.start + t, width)))
                continue;
            t = std::clamp(t, 0.0, length);
            const double nx = length > 0 ? s.ax + dx * t / length : s.ax;
            const double ny = length > 0 ? s.ay + dy * t / length : s.ay;
            if (std::hypot(x - nx, y - ny) <= half)
                coverage.Mark(x, y, Paint::Pen);
        }
}

} // namespace

void Coverage::StrokeWide(std::span<const Point> points, bool closed, int32_t width, bool dashed) {
    size_t n = points.size();
    if (n < 2)
        return;
    double m = width + 2.0;
    double l = area.left - m, t = area.top - m, r = area.right + m, b = area.bottom + m;
    size_t segments = closed ? n : n - 1;
    double along = 0;
    for (size_t s = 0; s < segments; ++s) {
        double ax = points[s].x, ay = points[s].y;
        double bx = points[(s + 1) % n].x, by = points[(s + 1) % n].y;
        const double full = std::hypot(bx - ax, by - ay);
        const double fromX = ax, fromY = ay;
        if (ClipSegment(ax, ay, bx, by, l, t, r, b))
            MarkSegment(*this, {ax, ay, bx, by, along + std::hypot(ax - fromX, ay - fromY)}, width,
                        dashed);
        along += full;
    }
}

} // namespace pv::gfx
