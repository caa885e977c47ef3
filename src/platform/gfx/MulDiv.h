#pragma once

// a * b / c in 64-bit arithmetic, rounded to nearest with halves away from
// zero, as the product's font heights (-MulDiv(7, pixelsPerInch, 72)) expect.

#include <cstdint>

namespace pv::gfx {

// Returns -1 when c is 0 (the product never divides by zero here, and a
// definite value keeps a bad input from crashing). Results outside the
// 32-bit range saturate.
constexpr int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    int64_t num = static_cast<int64_t>(a) * b;
    int64_t den = c;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    int64_t q = num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
    if (q > INT32_MAX)
        return INT32_MAX;
    if (q < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(q);
}

} // namespace pv::gfx
