#pragma once

// An image surface: 32-bit pixels in a cairo image surface. A Bitmap is a
// handle: copies share the same pixels (as a GDI bitmap handle does); use
// Clone for an independent copy. A default-constructed Bitmap is null: it
// has size 0 x 0, draws nothing and reads as black.
//
// Window surfaces, the headless screen and memory bitmaps are all Bitmaps;
// draw on one with a RasterDC.

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <cairo.h>

#include <span>
#include <string>
#include <vector>

namespace pv::gfx {

class Bitmap {
public:
    static constexpr int32_t kDefaultPixelsPerInch = 96;

    Bitmap() = default;
    // A width x height surface filled with `fill`. A width or height below 1
    // (or above 16384) gives a null bitmap.
    Bitmap(int32_t width, int32_t height, Color fill = kWhite);
    // Pixels row by row, top row first, in Color form. A pixel count that
    // does not match width * height gives a null bitmap.
    static Bitmap FromPixels(int32_t width, int32_t height, std::span<const Color> pixels);

    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    bool IsNull() const { return surface_ == nullptr; }
    int32_t Width() const;
    int32_t Height() const;
    Size GetSize() const { return {Width(), Height()}; }

    // Pixel density reported by device contexts on this bitmap (default 96).
    // Shared by all copies of the handle. Values below 1 are ignored.
    int32_t PixelsPerInch() const;
    void SetPixelsPerInch(int32_t ppi);

    // Black outside the bitmap.
    Color GetPixel(int32_t x, int32_t y) const;
    // Ignored outside the bitmap.
    void SetPixel(int32_t x, int32_t y, Color c);
    // All pixels row by row (empty for a null bitmap).
    std::vector<Color> Pixels() const;

    // An independent copy of the pixels and the pixel density.
    Bitmap Clone() const;

    // Writes the bitmap as PNG. False (and nothing written) for a null
    // bitmap or when the file cannot be written.
    bool WritePng(const std::string& path) const;

    // The underlying surface, for backends that present it (e.g. GTK) and
    // for RasterDC. Null for a null bitmap. Owned by the bitmap.
    cairo_surface_t* Surface() const { return surface_; }

    // Two handles to the same pixels.
    bool SameSurface(const Bitmap& o) const { return surface_ == o.surface_; }

private:
    explicit Bitmap(cairo_surface_t* adopted) : surface_(adopted) {}

    cairo_surface_t* surface_ = nullptr;
};

} // namespace pv::gfx
