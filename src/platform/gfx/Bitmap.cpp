/*
 * Keeps the pixels behind a shared handle, where null storage stands for the null bitmap and the
 * methods test for it before touching pixels. Colours pass through ToPixel on the way in and
 * FromPixel on the way out. Setters write to the shared storage, so every copy of the handle sees
 * the change; Clone is the way to separate pixels.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/gfx/PixelFormat.h"
#include "platform/gfx/PngEncoder.h"

#include <fstream>
#include <new>

namespace pv::gfx {

namespace {

// The limit bounds a surface to 16384 x 16384, or 268435456 pixels, a count that still fits an
// int32_t.
bool ValidSize(int32_t w, int32_t h) {
    return w >= 1 && h >= 1 && w <= Bitmap::kMaxSide && h <= Bitmap::kMaxSide;
}

} // namespace

Bitmap::Bitmap(int32_t width, int32_t height, Color fill) {
    if (!ValidSize(width, height))
        return;
    // A surface that memory cannot hold is a null bitmap, as any other
    // size the bitmap cannot have.
    try {
        auto storage_ = std::make_shared<Storage>();
        storage_->width = width;
        storage_->height = height;
        storage_->pixels.assign(static_cast<size_t>(width) * height, ToPixel(fill));
        // Handed over only once the pixels are allocated, so a failure never leaves a half-made
        // surface.
        storage = std::move(storage_);
    } catch (const std::bad_alloc&) {
        storage.reset();
    }
}

Bitmap Bitmap::FromPixels(int32_t width, int32_t height, std::span<const Color> pixels) {
    if (!ValidSize(width, height) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    Bitmap b(width, height);
    if (b.IsNull())
        return b;
    uint32_t* data = b.Data();
    for (size_t i = 0; i < pixels.size(); ++i)
        data[i] = ToPixel(pixels[i]);
    return b;
}

int32_t Bitmap::PixelsPerInch() const {
    return storage ? storage->pixelsPerInch : kDefaultPixelsPerInch;
}

void Bitmap::SetPixelsPerInch(int32_t ppi) {
    if (!storage || ppi < 1)
        return;
    storage->pixelsPerInch = ppi;
}

void Bitmap::SetScale(int32_t scale) {
    if (!storage || scale < 1)
        return;
    storage->scale = scale;
}

void Bitmap::AddDenser(const Bitmap& dense) {
    // A bitmap listed in its own storage would hold a reference to itself and never be freed.
    if (!storage || dense.IsNull() || dense.SameSurface(*this))
        return;
    storage->denser.push_back(dense);
}

// The result refers to this handle or to an entry of the denser list, so it must not be kept
// across an AddDenser. The first entry with the scale wins.
const Bitmap& Bitmap::AtScale(int32_t scale) const {
    if (storage && storage->scale != scale)
        for (const Bitmap& dense : storage->denser)
            if (dense.Scale() == scale)
                return dense;
    return *this;
}

Color Bitmap::GetPixel(int32_t x, int32_t y) const {
    if (!storage || x < 0 || y < 0 || x >= Width() || y >= Height())
        return kBlack;
    return FromPixel(storage->pixels[static_cast<size_t>(y) * Width() + x]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color c) {
    if (!storage || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    storage->pixels[static_cast<size_t>(y) * Width() + x] = ToPixel(c);
}

std::vector<Color> Bitmap::Pixels() const {
    std::vector<Color> out;
    if (!storage)
        return out;
    out.reserve(storage->pixels.size());
    for (uint32_t px : storage->pixels)
        out.push_back(FromPixel(px));
    return out;
}

Bitmap Bitmap::Clone() const {
    if (!storage)
        return {};
    Bitmap b;
    try {
        // Copies the scale and the denser list too, but the entries of that list are handles and
        // still share their pixels.
        b.storage = std::make_shared<Storage>(*storage);
    } catch (const std::bad_alloc&) {
        return {};
    }
    return b;
}

bool Bitmap::WritePng(const std::string& path) const {
    if (!storage || path.empty())
        return false;
    // Encoded before the file is opened, so a failed encoding leaves an existing file as it was.
    const std::string png = EncodePng(*this);
    if (png.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closing writes out what is still buffered, so the test after it also catches a late write
    // error.
    file.close();
    return !file.fail();
}

} // namespace pv::gfx
