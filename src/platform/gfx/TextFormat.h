#pragma once

// Options of DeviceContext::DrawText. Left and Top are the defaults (0).

#include <cstdint>

namespace pv::gfx {

enum class TextFormat : uint32_t {
    Left = 0,
    Top = 0,
    Center = 0x1,      // centre each line horizontally in the rectangle
    Right = 0x2,       // align each line to the rectangle's right edge
    VCenter = 0x4,     // centre vertically; only with SingleLine
    Bottom = 0x8,      // align to the bottom edge; only with SingleLine
    WordBreak = 0x10,  // wrap at spaces where a line would pass the right edge
    SingleLine = 0x20, // one line: line breaks are not honoured
    NoClip = 0x100,    // do not clip the text to the rectangle
    CalcRect = 0x400,  // measure only: set right and bottom, draw nothing
};

constexpr TextFormat operator|(TextFormat a, TextFormat b) {
    return static_cast<TextFormat>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool Has(TextFormat set, TextFormat flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}

} // namespace pv::gfx
