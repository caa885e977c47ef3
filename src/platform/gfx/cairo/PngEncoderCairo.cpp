/*
 * Encodes a bitmap as PNG by lending its pixels to a cairo surface and collecting the bytes that
 * cairo streams out.
 */
#include "platform/gfx/PngEncoder.h"

#include <cairo.h>

namespace pv::gfx {

namespace {

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string EncodePng(const Bitmap& bitmap) {
    if (bitmap.IsNull())
        return {};
    // Our pixels are cairo's ARGB32 form, whose rows need no padding.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap.Data()), CAIRO_FORMAT_ARGB32, bitmap.Width(),
        bitmap.Height(), bitmap.Width() * 4);
    std::string png;
    // A failed write may already have appended some bytes; clearing them leaves callers with a
    // complete PNG or an empty string.
    if (cairo_surface_write_to_png_stream(surface, AppendPng, &png) != CAIRO_STATUS_SUCCESS)
        png.clear();
    cairo_surface_destroy(surface);
    return png;
}

} // namespace pv::gfx
