#pragma once

// An image surface: 32-bit pixels in memory. A Bitmap is a
// handle: copies share the same pixels (as a GDI bitmap handle does); use
// Clone for an independent copy. A default-constructed Bitmap is null: it
// has size 0 x 0, draws nothing and reads as black.
//
// Window surfaces, the headless screen and memory bitmaps are all Bitmaps;
// draw on one with a RasterDC.

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pv::gfx {

class Bitmap {
public:
    static constexpr int32_t kDefaultPixelsPerInch = 96;
    // The largest width and height a bitmap may have.
    static constexpr int32_t kMaxSide = 16384;

    Bitmap() = default;
    // A width x height surface filled with `fill`. A width or height below 1
    // (or above kMaxSide) gives a null bitmap.
    Bitmap(int32_t width, int32_t height, Color fill = kWhite);
    // Pixels row by row, top row first, in Color form. A pixel count that
    // does not match width * height gives a null bitmap.
    static Bitmap FromPixels(int32_t width, int32_t height, std::span<const Color> pixels);

    bool IsNull() const { return storage == nullptr; }
    int32_t Width() const { return storage ? storage->width : 0; }
    int32_t Height() const { return storage ? storage->height : 0; }
    Size GetSize() const { return {Width(), Height()}; }

    // Pixel density reported by device contexts on this bitmap (default 96).
    // Shared by all copies of the handle. Values below 1 are ignored.
    int32_t PixelsPerInch() const;
    void SetPixelsPerInch(int32_t ppi);

    // Pixels per logical pixel (default 1): the surface of a window on a
    // screen with a scale factor of 2 holds twice the pixels each way, and a
    // device context on it draws logical coordinates at that density. Shared
    // by all copies of the handle; values below 1 are ignored.
    int32_t Scale() const { return storage ? storage->scale : 1; }
    void SetScale(int32_t scale);
    // The size in logical pixels: the pixel size divided by the scale.
    Size LogicalSize() const { return {Width() / Scale(), Height() / Scale()}; }
    // Gives the picture a denser version of itself (the same picture drawn
    // at dense.Scale()), which a copy onto a target of that scale takes
    // instead. Shared by all copies of the handle.
    void AddDenser(const Bitmap& dense);
    // The version of the picture at `scale`: a denser one given, else this.
    const Bitmap& AtScale(int32_t scale) const;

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

    // The pixels row by row, top row first, each row Width() pixels long,
    // in the form of PixelFormat.h (which cairo's 32-bit image surfaces
    // share). For backends that present them and for RasterDC; null for a
    // null bitmap. Owned by the bitmap, shared by its copies.
    uint32_t* Data() const { return storage ? storage->pixels.data() : nullptr; }

    // Two handles to the same pixels.
    bool SameSurface(const Bitmap& o) const { return storage == o.storage; }

private:
    struct Storage {
        int32_t width = 0;
        int32_t height = 0;
        int32_t pixelsPerInch = kDefaultPixelsPerInch;
        int32_t scale = 1;
        std::vector<uint32_t> pixels;
        std::vector<Bitmap> denser;
    };
    std::shared_ptr<Storage> storage;
};

} // namespace pv::gfx
