/*
 * Measures a font to get a dialog's base units, then scales template positions and sizes to pixels
 * with them.
 */
#include "platform/ui/DialogUnits.h"

#include "platform/gfx/MulDiv.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Desktop.h"

#include <algorithm>
#include <string_view>

namespace pv::ui {

DialogUnits::DialogUnits(int32_t baseX_, int32_t baseY_)
    : baseX(std::max(baseX_, 1)), baseY(std::max(baseY_, 1)) {}

DialogUnits DialogUnits::Of(const gfx::Font& font) {
    gfx::RasterDC dc(GetPixelsPerInch());
    dc.SelectFont(font);
    // The dialog manager's average: the 52 Latin letters, upper and lower
    // case, rounded to nearest.
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int32_t kCount = static_cast<int32_t>(kLetters.size());
    int32_t width = dc.GetTextExtent(kLetters).cx;
    // Adding half the count rounds to nearest: a width of 338 gives (338 + 26) / 52 = 7, where
    // plain division gives 6.
    return DialogUnits((width + kCount / 2) / kCount, dc.GetTextMetrics().height);
}

gfx::Font DialogUnits::FontOf(const DialogTemplate& tmpl) {
    return gfx::Font::FromPoints(tmpl.fontFace, tmpl.pointSize * 10, GetPixelsPerInch());
}

int32_t DialogUnits::ToPixelsX(int32_t x) const {
    return gfx::MulDiv(x, baseX, 4);
}

int32_t DialogUnits::ToPixelsY(int32_t y) const {
    return gfx::MulDiv(y, baseY, 8);
}

gfx::Rect DialogUnits::ToPixels(const DialogRect& r) const {
    int32_t left = ToPixelsX(r.x);
    int32_t top = ToPixelsY(r.y);
    // Sizes are converted apart from positions, so equal sizes stay equal wherever they stand.
    // With baseY 13, y 1 and cy 1 give 2 + 2 = 4; converting the bottom edge 2 directly would give
    // 3.
    return {left, top, left + ToPixelsX(r.cx), top + ToPixelsY(r.cy)};
}

} // namespace pv::ui
