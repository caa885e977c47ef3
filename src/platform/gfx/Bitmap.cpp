#include "platform/gfx/Bitmap.h"

#include "platform/gfx/PixelFormat.h"

#include <cstring>

namespace pv::gfx {

namespace {

constexpr int32_t kMaxSide = 16384;
const cairo_user_data_key_t kPpiKey{};

bool ValidSize(int32_t w, int32_t h) {
    return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide;
}

cairo_surface_t* NewSurface(int32_t w, int32_t h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

uint32_t* Row(cairo_surface_t* s, int32_t y) {
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                       static_cast<ptrdiff_t>(y) *
                                           cairo_image_surface_get_stride(s));
}

} // namespace

Bitmap::Bitmap(int32_t width, int32_t height, Color fill) {
    if (!ValidSize(width, height))
        return;
    surface_ = NewSurface(width, height);
    if (!surface_)
        return;
    uint32_t px = ToPixel(fill);
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = Row(surface_, y);
        for (int32_t x = 0; x < width; ++x)
            row[x] = px;
    }
    cairo_surface_mark_dirty(surface_);
}

Bitmap Bitmap::FromPixels(int32_t width, int32_t height, std::span<const Color> pixels) {
    if (!ValidSize(width, height) ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    Bitmap b(width, height);
    if (b.IsNull())
        return b;
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = Row(b.surface_, y);
        for (int32_t x = 0; x < width; ++x)
            row[x] = ToPixel(pixels[static_cast<size_t>(y) * width + x]);
    }
    cairo_surface_mark_dirty(b.surface_);
    return b;
}

Bitmap::Bitmap(const Bitmap& other)
    : surface_(other.surface_ ? cairo_surface_reference(other.surface_) : nullptr) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        Bitmap copy(other);
        std::swap(surface_, copy.surface_);
    }
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept : surface_(other.surface_) {
    other.surface_ = nullptr;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    std::swap(surface_, other.surface_);
    return *this;
}

Bitmap::~Bitmap() {
    if (surface_)
        cairo_surface_destroy(surface_);
}

int32_t Bitmap::Width() const {
    return surface_ ? cairo_image_surface_get_width(surface_) : 0;
}

int32_t Bitmap::Height() const {
    return surface_ ? cairo_image_surface_get_height(surface_) : 0;
}

int32_t Bitmap::PixelsPerInch() const {
    if (!surface_)
        return kDefaultPixelsPerInch;
    // The density is stored in the user-data pointer itself.
    auto v = reinterpret_cast<intptr_t>(cairo_surface_get_user_data(surface_, &kPpiKey));
    return v > 0 ? static_cast<int32_t>(v) : kDefaultPixelsPerInch;
}

void Bitmap::SetPixelsPerInch(int32_t ppi) {
    if (!surface_ || ppi < 1)
        return;
    cairo_surface_set_user_data(surface_, &kPpiKey, reinterpret_cast<void*>(intptr_t{ppi}),
                                nullptr);
}

Color Bitmap::GetPixel(int32_t x, int32_t y) const {
    if (!surface_ || x < 0 || y < 0 || x >= Width() || y >= Height())
        return kBlack;
    cairo_surface_flush(surface_);
    return FromPixel(Row(surface_, y)[x]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color c) {
    if (!surface_ || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    cairo_surface_flush(surface_);
    Row(surface_, y)[x] = ToPixel(c);
    cairo_surface_mark_dirty_rectangle(surface_, x, y, 1, 1);
}

std::vector<Color> Bitmap::Pixels() const {
    std::vector<Color> out;
    if (!surface_)
        return out;
    cairo_surface_flush(surface_);
    out.reserve(static_cast<size_t>(Width()) * Height());
    for (int32_t y = 0; y < Height(); ++y) {
        const uint32_t* row = Row(surface_, y);
        for (int32_t x = 0; x < Width(); ++x)
            out.push_back(FromPixel(row[x]));
    }
    return out;
}

Bitmap Bitmap::Clone() const {
    if (!surface_)
        return {};
    cairo_surface_t* s = NewSurface(Width(), Height());
    if (!s)
        return {};
    cairo_surface_flush(surface_);
    for (int32_t y = 0; y < Height(); ++y)
        std::memcpy(Row(s, y), Row(surface_, y), static_cast<size_t>(Width()) * 4);
    cairo_surface_mark_dirty(s);
    Bitmap b(s);
    b.SetPixelsPerInch(PixelsPerInch());
    return b;
}

bool Bitmap::WritePng(const std::string& path) const {
    if (!surface_ || path.empty())
        return false;
    cairo_surface_flush(surface_);
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace pv::gfx
