#pragma once

// Cuts a segment to a rectangle before it is rasterized, so that
// far-away coordinates never reach the rasterizer's arithmetic.

#include <algorithm>

namespace pv::gfx {

// Clips segment a-b to the rectangle l, t, r, b (Liang-Barsky); false when
// nothing is left.
inline bool ClipSegment(double& ax, double& ay, double& bx, double& by, double l, double t,
                        double r, double b) {
    double t0 = 0, t1 = 1, dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - l, r - ax, ay - t, b - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double u = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, u);
        else
            t1 = std::min(t1, u);
        if (t0 > t1)
            return false;
    }
    double sx = ax, sy = ay;
    ax = sx + t0 * dx;
    ay = sy + t0 * dy;
    bx = sx + t1 * dx;
    by = sy + t1 * dy;
    return true;
}

} // namespace pv::gfx
