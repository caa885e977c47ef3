#pragma once

// The pixels of a one-pixel line from a to b, b's own pixel excluded, as
// every backend that plots lines itself must agree on: pixel i (0 <= i < n,
// n the longer of |dx| and |dy|) steps i along the major axis and rounds
// i * minor / n to nearest (halves up) on the other. Only pixels inside
// `clip` are visited, and the loop runs over the clip's extent only, so a
// line far longer than the clip costs no more than one across it.

#include "platform/gfx/Geometry.h"

#include <algorithm>
#include <cstdint>

namespace pv::gfx {

// visit(x, y, i) for each visible pixel; returns n, the line's length in
// pixels (to advance a dash pattern).
template <typename Visit>
int64_t ForEachLinePixel(Point a, Point b, const Rect& clip, Visit&& visit) {
    int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
    int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    int64_t n = std::max(adx, ady);
    if (n == 0 || clip.IsEmpty())
        return n;
    if (std::max(a.x, b.x) < clip.left || std::min(a.x, b.x) >= clip.right ||
        std::max(a.y, b.y) < clip.top || std::min(a.y, b.y) >= clip.bottom)
        return n;

    bool xMajor = adx >= ady;
    int64_t major0 = xMajor ? a.x : a.y, minor0 = xMajor ? a.y : a.x;
    int64_t sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
    int64_t sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
    int64_t md = xMajor ? ady : adx;
    int64_t cLo = xMajor ? clip.left : clip.top, cHi = xMajor ? clip.right : clip.bottom;
    int64_t mLo = xMajor ? clip.top : clip.left, mHi = xMajor ? clip.bottom : clip.right;

    int64_t i0, i1;
    if (sMaj > 0) {
        i0 = std::max<int64_t>(0, cLo - major0);
        i1 = std::min<int64_t>(n, cHi - major0);
    } else {
        i0 = std::max<int64_t>(0, major0 - cHi + 1);
        i1 = std::min<int64_t>(n, major0 - cLo + 1);
    }
    if (i0 >= i1)
        return n;

    // Coordinates are 32-bit, so 2 * i0 * md can pass 64 bits.
    int64_t twoN = 2 * n;
    __int128 num = static_cast<__int128>(2 * i0) * md + n;
    int64_t minor = minor0 + sMin * static_cast<int64_t>(num / twoN);
    int64_t err = static_cast<int64_t>(num % twoN);
    int64_t major = major0 + sMaj * i0;
    for (int64_t i = i0; i < i1; ++i) {
        if (minor >= mLo && minor < mHi) {
            if (xMajor)
                visit(static_cast<int32_t>(major), static_cast<int32_t>(minor), i);
            else
                visit(static_cast<int32_t>(minor), static_cast<int32_t>(major), i);
        }
        major += sMaj;
        err += 2 * md;
        if (err >= twoN) {
            err -= twoN;
            minor += sMin;
        }
    }
    return n;
}

} // namespace pv::gfx
