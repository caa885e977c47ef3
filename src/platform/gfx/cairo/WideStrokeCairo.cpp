/*
 * Strokes a wide line through a cairo mask, cutting each segment to the surroundings of the area
 * first so that far-off coordinates don't reach cairo's limited fixed-point range.
 */
#include "platform/gfx/ClipSegment.h"
#include "platform/gfx/Coverage.h"
#include "platform/gfx/cairo/CairoMask.h"

namespace pv::gfx {

void Coverage::StrokeWide(std::span<const Point> points, bool closed, int32_t width, bool dashed) {
    size_t n = points.size();
    if (n < 2)
        return;
    // A width of 5 gives a margin of 7, while a cap reaches 2.5 past its end, so the caps at cut
    // ends stay outside the area.
    double m = width + 2.0;
    double l = area.left - m, t = area.top - m, r = area.right + m, b = area.bottom + m;
    MarkFromCairo(*this, MaskFormat::Alpha8, [&](cairo_t* cr) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (dashed) {
            std::array<double, DashPattern::kDashDotDotRuns.size()> dashes;
            for (size_t i = 0; i < dashes.size(); ++i)
                dashes[i] = DashPattern::kDashDotDotRuns[i] * width;
            cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        }
        // A closed figure has one more segment, which the modulo below leads back to the first
        // point.
        size_t segments = closed ? n : n - 1;
        bool pathOpen = false;
        for (size_t s = 0; s < segments; ++s) {
            // Adding 0.5 moves the line from pixel corners to pixel centres.
            double ax = points[s].x + 0.5, ay = points[s].y + 0.5;
            double bx = points[(s + 1) % n].x + 0.5, by = points[(s + 1) % n].y + 0.5;
            double ox = bx, oy = by;
            if (!ClipSegment(ax, ay, bx, by, l, t, r, b)) {
                pathOpen = false;
                continue;
            }
            if (!pathOpen)
                cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            // A segment cut short ends the connected path here.
            pathOpen = bx == ox && by == oy;
        }
        cairo_stroke(cr);
    });
}

} // namespace pv::gfx
