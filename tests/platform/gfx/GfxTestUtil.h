#pragma once

// Small helpers shared by the drawing tests: a random background and the
// bounding box of the pixels that differ from a colour.

#include "platform/gfx/Bitmap.h"

#include <random>

namespace pv::gfx::test {

// A bitmap of random opaque colours, the same for the same seed.
inline Bitmap Noise(int32_t w, int32_t h, uint32_t seed = 7) {
    std::mt19937 rng(seed);
    std::vector<Color> px(static_cast<size_t>(w) * h);
    for (Color& c : px)
        c = rng() & 0xFFFFFF;
    return Bitmap::FromPixels(w, h, px);
}

// Smallest rectangle holding every pixel that is not `background`.
inline Rect InkBox(const Bitmap& b, Color background) {
    Rect box;
    bool any = false;
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            if (b.GetPixel(x, y) == background)
                continue;
            Rect px(x, y, x + 1, y + 1);
            box = any ? box.Union(px) : px;
            any = true;
        }
    return box;
}

inline int CountPixels(const Bitmap& b, Color c) {
    int n = 0;
    for (Color p : b.Pixels())
        n += p == c;
    return n;
}

} // namespace pv::gfx::test
