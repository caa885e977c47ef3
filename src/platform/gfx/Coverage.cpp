#include "platform/gfx/Coverage.h"

#include "platform/gfx/LinePixels.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pv::gfx {

namespace {

constexpr std::array<uint8_t, 6> kDashDotDotRuns{9, 3, 3, 3, 3, 3};

// Clips segment a-b to r (Liang-Barsky); false when nothing is left.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double l, double t, double r,
                 double b) {
    double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - l, r - ax, ay - t, b - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double u = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
        if (t0 > t1)
            return false;
    }
    double sx = ax, sy = ay;
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    return true;
}

} // namespace

DashPattern::DashPattern(std::span<const uint8_t> runs) {
    bool on = true;
    for (uint8_t run : runs) {
        on_.insert(on_.end(), run, on);
        on = !on;
    }
    period_ = static_cast<int32_t>(on_.size());
}

const DashPattern& DashPattern::DashDotDot() {
    static const DashPattern pattern(kDashDotDotRuns);
    return pattern;
}

Coverage::Coverage(const Rect& area) : area_(area.IsEmpty() ? Rect{} : area) {
    cells_.assign(static_cast<size_t>(area_.Width()) * area_.Height(), Paint::None);
}

void Coverage::FillRect(const Rect& r, Paint paint) {
    Rect c = r.Intersect(area_);
    for (int32_t y = c.top; y < c.bottom; ++y) {
        Paint* row = &cells_[static_cast<size_t>(y - area_.top) * area_.Width()];
        std::fill(row + (c.left - area_.left), row + (c.right - area_.left), paint);
    }
}

void Coverage::FillPolygon(const PolygonScan& shape, Paint paint) {
    Rect rows = shape.Bounds().Intersect(area_);
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        Paint* row = &cells_[static_cast<size_t>(y - area_.top) * area_.Width()];
        shape.ForEachSpan(y, [&](int32_t x0, int32_t x1) {
            x0 = std::max(x0, area_.left);
            x1 = std::min(x1, area_.right);
            if (x0 < x1)
                std::fill(row + (x0 - area_.left), row + (x1 - area_.left), paint);
        });
    }
}

void Coverage::StrokeThin(std::span<const Point> points, bool closed, const DashPattern* pattern,
                          bool gaps, LastPixel last) {
    size_t n = points.size();
    if (n < 2)
        return;
    int64_t phase = 0;
    auto mark = [&](int32_t x, int32_t y, int64_t i) {
        Paint p = Paint::Pen;
        if (pattern && !pattern->On(phase + i)) {
            if (!gaps)
                return;
            p = Paint::Gap;
        }
        cells_[static_cast<size_t>(y - area_.top) * area_.Width() + (x - area_.left)] = p;
    };
    size_t segments = closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s)
        phase += ForEachLinePixel(points[s], points[(s + 1) % n], area_, mark);
    Point end = points[n - 1];
    if (!closed && last == LastPixel::Included && area_.Contains(end))
        mark(end.x, end.y, 0);
}

template <typename Draw> void Coverage::MarkFromCairo(cairo_format_t format, Draw&& draw) {
    if (area_.IsEmpty())
        return;
    cairo_surface_t* mask = cairo_image_surface_create(format, area_.Width(), area_.Height());
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, -area_.left, -area_.top);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        // The coverage of a pixel: its alpha, a byte of its own or the top
        // byte of a 32-bit pixel.
        auto alpha = [&](int32_t x, int32_t y) -> unsigned {
            const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
            if (format == CAIRO_FORMAT_A8)
                return row[x];
            return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
        };
        for (int32_t y = 0; y < area_.Height(); ++y)
            for (int32_t x = 0; x < area_.Width(); ++x)
                if (alpha(x, y) >= 128)
                    cells_[static_cast<size_t>(y) * area_.Width() + x] = Paint::Pen;
    }
    cairo_surface_destroy(mask);
}

void Coverage::StrokeWide(std::span<const Point> points, bool closed, int32_t width, bool dashed) {
    size_t n = points.size();
    if (n < 2)
        return;
    // Segments are cut to the area (plus the pen's reach) first, so that
    // far-away coordinates never reach cairo's fixed-point arithmetic.
    double m = width + 2.0;
    double l = area_.left - m, t = area_.top - m, r = area_.right + m, b = area_.bottom + m;
    MarkFromCairo(CAIRO_FORMAT_A8, [&](cairo_t* cr) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, dashed ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (dashed) {
            std::array<double, kDashDotDotRuns.size()> dashes;
            for (size_t i = 0; i < dashes.size(); ++i)
                dashes[i] = kDashDotDotRuns[i] * width;
            cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        }
        size_t segments = closed ? n : n - 1;
        bool pathOpen = false;
        for (size_t s = 0; s < segments; ++s) {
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

void Coverage::Glyphs(cairo_scaled_font_t* font, std::span<const cairo_glyph_t> glyphs) {
    if (glyphs.empty())
        return;
    // Into 32-bit pixels: compositing monochrome glyphs there takes one of
    // pixman's fast paths, where an 8-bit mask would take its general path
    // and clear 24 KB of scanline buffers for every glyph.
    MarkFromCairo(CAIRO_FORMAT_ARGB32, [&](cairo_t* cr) {
        cairo_set_scaled_font(cr, font);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    });
}

} // namespace pv::gfx
