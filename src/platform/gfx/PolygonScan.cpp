/*
 * Finds the pixels a polygon covers by crossing its edges with the horizontal line through a row's
 * pixel centres. The constructor keeps the points and their bounding box, or drops the points and
 * leaves the box empty when nothing is enclosed, so that later queries end at the bounds test.
 * Encloses counts crossings up to one pixel centre, while RowSpans sorts a whole row's crossings
 * into runs; both rely on Crossing and must treat a crossing exactly on a centre alike.
 */
#include "platform/gfx/PolygonScan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pv::gfx {

namespace {

// Where edge a-b crosses the horizontal line through yc, and its direction.
// Vertices are integers and yc is a half-integer, so a crossing is never at
// a vertex and needs no tie rule.
bool Crossing(Point a, Point b, double yc, double& x, int& dir) {
    if (a.y == b.y)
        return false;
    double ya = a.y, yb = b.y;
    if (!((ya < yc && yc < yb) || (yb < yc && yc < ya)))
        return false;
    // Subtracting in double avoids 32-bit overflow. For an edge from (0, 0) to (4, 2), yc = 0.5
    // gives x = 1.
    x = a.x + (yc - ya) * (static_cast<double>(b.x) - a.x) / (yb - ya);
    dir = yb > ya ? 1 : -1;
    return true;
}

int32_t PixelEdge(double x) {
    // The first pixel whose centre is at or right of x: 2.5 gives 2, 2.6 gives 3. This matches the
    // x <= xc test in Encloses. Clamping comes before the cast, which is undefined out of range.
    double v = std::ceil(x - 0.5);
    if (v < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (v > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}

} // namespace

PolygonScan::PolygonScan(std::span<const Point> points_, FillMode mode_)
    : points(points_.begin(), points_.end()), mode(mode_) {
    if (points.size() < 3) {
        points.clear();
        return;
    }
    Rect b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Point p : points) {
        b.left = std::min(b.left, p.x);
        b.top = std::min(b.top, p.y);
        b.right = std::max(b.right, p.x);
        b.bottom = std::max(b.bottom, p.y);
    }
    // Points all on one line enclose nothing, whatever their box.
    bool flat = true;
    int64_t dx = 0, dy = 0;
    for (Point p : points) {
        int64_t ex = int64_t{p.x} - points[0].x, ey = int64_t{p.y} - points[0].y;
        // The first point that differs from points[0] sets the direction; a later nonzero cross
        // product proves the points are not all on one line.
        if (dx == 0 && dy == 0) {
            dx = ex;
            dy = ey;
        } else if (dx * ey != dy * ex) {
            flat = false;
            break;
        }
    }
    if (b.IsEmpty() || flat) {
        points.clear();
        return;
    }
    bounds = b;
}

bool PolygonScan::Contains(Point pixel) const {
    return bounds.Contains(pixel) && Encloses(points, mode, pixel);
}

bool PolygonScan::Encloses(std::span<const Point> points_, FillMode mode_, Point pixel) {
    double yc = pixel.y + 0.5, xc = pixel.x + 0.5;
    int winding = 0, crossings = 0;
    size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        double x;
        int dir;
        if (Crossing(points_[i], points_[(i + 1) % n], yc, x, dir) && x <= xc) {
            winding += dir;
            ++crossings;
        }
    }
    return mode_ == FillMode::Winding ? winding != 0 : (crossings & 1) != 0;
}

void PolygonScan::Offset(Point d) {
    for (Point& p : points)
        p += d;
    // A polygon that covers nothing keeps its (0, 0, 0, 0) bounds.
    if (!points.empty())
        bounds = bounds.Offset(d);
}

void PolygonScan::RowSpans(int32_t y, std::vector<int32_t>& out) const {
    out.clear();
    if (y < bounds.top || y >= bounds.bottom)
        return;
    struct Hit {
        double x;
        int dir;
    };
    thread_local std::vector<Hit> hits;
    hits.clear();
    double yc = y + 0.5;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Hit h;
        if (Crossing(points[i], points[(i + 1) % n], yc, h.x, h.dir))
            hits.push_back(h);
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.x < b.x; });
    int winding = 0, crossings = 0;
    bool inside = false;
    int32_t start = 0;
    for (const Hit& h : hits) {
        winding += h.dir;
        ++crossings;
        bool now = mode == FillMode::Winding ? winding != 0 : (crossings & 1) != 0;
        // Under Winding, a step from 1 to 2 stays inside, so overlapping parts merge into one run.
        if (now == inside)
            continue;
        int32_t edge = PixelEdge(h.x);
        if (now) {
            // A run holding no pixel centre is dropped: crossings at 2.6 and 3.4 both give edge 3.
            start = edge;
        } else if (edge > start) {
            out.push_back(start);
            out.push_back(edge);
        }
        inside = now;
    }
}

} // namespace pv::gfx
