#include "platform/gfx/Font.h"

#include "platform/gfx/FontCache.h"
#include "platform/gfx/MulDiv.h"

namespace pv::gfx {

Font::Font(std::string face, int32_t height, int32_t weight)
    : face_(std::move(face)), height_(height == 0 ? kDefaultHeight : height), weight_(weight) {}

Font Font::FromPoints(std::string face, int32_t tenthsOfPoint, int32_t pixelsPerInch,
                      int32_t weight) {
    int32_t h = MulDiv(tenthsOfPoint, pixelsPerInch, 720);
    return Font(std::move(face), h < 0 ? h : -h, weight);
}

std::string Font::ResolvedFamily() const {
    return FontCache::Instance().Lookup(face_, IsBold()).family;
}

} // namespace pv::gfx
