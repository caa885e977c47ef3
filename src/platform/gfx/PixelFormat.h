#pragma once

// Conversion between Color (0x00BBGGRR) and the 32-bit pixels of cairo
// image surfaces (premultiplied 0xAARRGGBB in native byte order).

#include "platform/gfx/Color.h"

#include <cstdint>

namespace pv::gfx {

constexpr uint32_t ToPixel(Color c) {
    return 0xFF000000u | (static_cast<uint32_t>(RedOf(c)) << 16) |
           (static_cast<uint32_t>(GreenOf(c)) << 8) | BlueOf(c);
}

constexpr Color FromPixel(uint32_t px) {
    uint32_t a = px >> 24;
    if (a == 0)
        return kBlack;
    auto channel = [a](uint32_t v) {
        return static_cast<uint8_t>(a == 255 ? v : (v * 255 + a / 2) / a);
    };
    return Rgb(channel((px >> 16) & 0xFF), channel((px >> 8) & 0xFF), channel(px & 0xFF));
}

} // namespace pv::gfx
