/*
 * Runs a drawing callback on a temporary cairo image the size of a coverage's area, then marks the
 * pixels whose alpha is at least 128. If the image can't be created, the callback still runs, on
 * an error context that ignores drawing, and nothing is marked.
 */
#include "platform/gfx/cairo/CairoMask.h"

#include <cstdint>

namespace pv::gfx {

void MarkFromCairo(Coverage& coverage, MaskFormat format,
                   const std::function<void(cairo_t*)>& draw) {
    const Rect& area = coverage.Area();
    if (area.IsEmpty())
        return;
    const bool alpha8 = format == MaskFormat::Alpha8;
    cairo_surface_t* mask = cairo_image_surface_create(
        alpha8 ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, area.Width(), area.Height());
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // With area.left at -2, x = -2 lands in mask column 0; the marking loop adds area.left back.
    cairo_translate(cr, -area.left, -area.top);
    draw(cr);
    cairo_destroy(cr);
    // Completes pending drawing before the bytes are read directly.
    cairo_surface_flush(mask);
    if (cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        // The coverage of a pixel: its alpha, a byte of its own or the top
        // byte of a 32-bit pixel.
        auto alpha = [&](int32_t x, int32_t y) -> unsigned {
            const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
            if (alpha8)
                return row[x];
            return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
        };
        for (int32_t y = 0; y < area.Height(); ++y)
            for (int32_t x = 0; x < area.Width(); ++x)
                if (alpha(x, y) >= 128)
                    coverage.Mark(area.left + x, area.top + y, Paint::Pen);
    }
    cairo_surface_destroy(mask);
}

} // namespace pv::gfx
