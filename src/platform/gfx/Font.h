#pragma once

// A font request: face name, height and weight. A value; the face behind it
// is looked up (and cached) by FontCache when text is measured or drawn.

#include <cstdint>
#include <string>

namespace pv::gfx {

class Font {
public:
    static constexpr int32_t kNormal = 400;
    static constexpr int32_t kBold = 700;
    // Height used for a height of 0 and by the default font: an 8-point
    // character height at 96 pixels per inch.
    static constexpr int32_t kDefaultHeight = -11;

    // The default font of a fresh device context: "MS Sans Serif", 8 points.
    Font() = default;
    // height in logical units: negative = character (em) height, positive =
    // cell height (ascent + descent), 0 = kDefaultHeight. weight 400 normal,
    // 700 bold; weights >= 600 select the bold face. An empty or unknown
    // face falls back to a sans face that always exists.
    Font(std::string face_, int32_t height_, int32_t weight_ = kNormal);

    // A font given in tenths of a point for a device with pixelsPerInch
    // pixels per inch (for the screen: 96). The height becomes the negative
    // character height -MulDiv(tenths, pixelsPerInch, 720) in device pixels,
    // which equals logical units in the text mapping.
    static Font FromPoints(std::string face_, int32_t tenthsOfPoint, int32_t pixelsPerInch,
                           int32_t weight_ = kNormal);

    const std::string& Face() const { return face; }
    int32_t Height() const { return height; }
    int32_t Weight() const { return weight; }
    bool IsBold() const { return weight >= 600; }

    // The family that fontconfig (and our own aliases) resolve the face to,
    // e.g. "Liberation Sans" for "Arial" and "MS Sans Serif".
    std::string ResolvedFamily() const;

    bool operator==(const Font&) const = default;

private:
    std::string face = "MS Sans Serif";
    int32_t height = kDefaultHeight;
    int32_t weight = kNormal;
};

} // namespace pv::gfx
