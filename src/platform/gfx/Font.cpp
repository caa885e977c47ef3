/*
 * Stores a font request with its height settled, and asks the shared FontCache for the family only
 * when wanted.
 */
#include "platform/gfx/Font.h"

#include "platform/gfx/FontCache.h"
#include "platform/gfx/MulDiv.h"

namespace pv::gfx {

Font::Font(std::string face_, int32_t height_, int32_t weight_)
    : face(std::move(face_)), height(height_ == 0 ? kDefaultHeight : height_), weight(weight_) {}

Font Font::FromPoints(std::string face_, int32_t tenthsOfPoint, int32_t pixelsPerInch,
                      int32_t weight_) {
    int32_t h = MulDiv(tenthsOfPoint, pixelsPerInch, 720);
    // 80 tenths at 96 gives 10.67, rounded to 11 and stored as -11; a result of 0 becomes
    // kDefaultHeight.
    return Font(std::move(face_), h < 0 ? h : -h, weight_);
}

std::string Font::ResolvedFamily() const {
    return FontCache::Instance().Lookup(face, IsBold()).family;
}

} // namespace pv::gfx
