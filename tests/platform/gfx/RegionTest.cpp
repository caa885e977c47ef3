/*
 * Pins down the pixel rules of Region and PolygonScan. Rectangles and polygons go in, and point
 * queries, bounding boxes and part counts come out. ConnectorLike builds a mixed region of three
 * rectangles and a triangle, which the offset, intersection and absorption tests reuse. The later
 * tests compare whole grids of pixels with an independent answer, so that an error in one row or
 * column shows up. The RegionAbsorb tests look at what the region stores as well as what it
 * covers, because covered rectangles must not pile up.
 */
#include "platform/gfx/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pv::gfx {
namespace {

// A connector's hit region: segments grown by 4, an arrow triangle and the
// middle handle.
Region ConnectorLike() {
    // The first two rectangles have no height or no width and get their area from Inflate: (10,
    // 20, 60, 20) becomes (6, 16, 64, 24) and (60, 20, 60, 50) becomes (56, 16, 64, 54). The arrow
    // sticks out to x = 68, which is why the bounding box is (6, 16, 68, 54).
    Region r;
    r.AddRect(Rect(10, 20, 60, 20).Inflate(4));
    r.AddRect(Rect(60, 20, 60, 50).Inflate(4));
    const Point arrow[] = {{52, 42}, {68, 42}, {60, 50}};
    r.AddPolygon(arrow);
    r.AddRect({32, 17, 39, 24});
    return r;
}

struct PointCase {
    Point p;
    bool inside;
};

TEST(Region, PointTestsAreHalfOpen) {
    // Left and top belong to the rectangle, right and bottom do not: x runs from 10 to 19 and y
    // from 10 to 29. The cases step just over each of the four sides.
    Region r(Rect(10, 10, 20, 30));
    for (PointCase c :
         {PointCase{{10, 10}, true}, PointCase{{19, 29}, true}, PointCase{{20, 15}, false},
          PointCase{{15, 30}, false}, PointCase{{9, 15}, false}, PointCase{{15, 9}, false}})
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
}

TEST(Region, TriangleCoversThePixelsWhoseCentresItEncloses) {
    // A pixel is tested at its centre. The slanted edge is x + y = 8, so (6, 0) with its centre
    // sum of 7 is inside, and (4, 4) with a sum of 9 is outside.
    const Point tri[] = {{0, 0}, {8, 0}, {0, 8}};
    Region r = Region::FromPolygon(tri);
    // (7, 0) and (0, 7) have their centres on the slanted edge: the
    // right-hand side of a span is open, as for rectangles.
    for (PointCase c : {PointCase{{0, 0}, true}, PointCase{{6, 0}, true}, PointCase{{7, 0}, false},
                        PointCase{{3, 3}, true}, PointCase{{4, 4}, false}, PointCase{{0, 6}, true},
                        PointCase{{0, 7}, false}, PointCase{{-1, 0}, false}})
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
}

TEST(Region, UnionOfRectanglesAndPolygon) {
    Region r = ConnectorLike();
    // The points (65, 43) and (66, 43) lie to the right of the vertical segment and depend on the
    // arrow alone. At the centre of row 43 its right edge is at 68 - 1.5 = 66.5, so centre 65.5 is
    // inside and centre 66.5 falls on the open edge.
    for (PointCase c :
         {PointCase{{6, 16}, true}, PointCase{{5, 20}, false}, PointCase{{35, 23}, true},
          PointCase{{35, 24}, false}, PointCase{{64, 40}, false}, PointCase{{65, 43}, true},
          PointCase{{66, 43}, false}, PointCase{{80, 80}, false}})
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
    EXPECT_EQ(r.BoundingBox(), Rect(6, 16, 68, 54));
}

TEST(Region, WindingAndAlternateDifferForOverlaps) {
    // An outline that goes around the same square twice.
    const Point twice[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The winding number at (5, 5) is 2, which is not zero and so counts as inside. Alternate
    // looks at parity, and two turns are even, so the same point is outside.
    EXPECT_TRUE(Region::FromPolygon(twice, FillMode::Winding).Contains({5, 5}));
    EXPECT_FALSE(Region::FromPolygon(twice, FillMode::Alternate).Contains({5, 5}));
}

TEST(Region, EmptyRegionContainsNothing) {
    Region r;
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.BoundingBox(), Rect());
    EXPECT_FALSE(r.Contains({0, 0}));
    // None of these steps adds area: a rectangle of zero width, three points on one line, a
    // polygon of two points and an empty region. The offset must also leave the bounding box at
    // Rect() and not move it to (3, 3, 3, 3).
    r.AddRect({5, 5, 5, 9});
    const Point line[] = {{0, 0}, {5, 5}, {10, 10}};
    r.AddPolygon(line);
    const Point two[] = {{0, 0}, {5, 5}};
    r.AddPolygon(two);
    r.Union(Region());
    r.Offset(3, 3);
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.BoundingBox(), Rect());
}

TEST(Region, InvertedRectangleIsNormalised) {
    Region r(Rect(20, 20, 10, 10));
    EXPECT_TRUE(r.Contains({10, 10}));
    EXPECT_EQ(r.BoundingBox(), Rect(10, 10, 20, 20));
}

TEST(Region, OffsetMovesEveryPart) {
    Region r = ConnectorLike();
    Region moved = r;
    moved.Offset(-6, 100);
    EXPECT_EQ(moved.BoundingBox(), r.BoundingBox().Offset(-6, 100));
    // The grid reaches past the box (6, 16, 68, 54) on each side, so stray pixels next to the
    // region are found as well as lost ones.
    for (int32_t y = 10; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x)
            ASSERT_EQ(moved.Contains({x - 6, y + 100}), r.Contains({x, y})) << x << ',' << y;
}

TEST(Region, IntersectKeepsOnlyThePartInside) {
    Region r = ConnectorLike();
    // The window cuts through the arrow, which spans x 52 to 68 and y 42 to 50, so a polygon has
    // to be clipped and not just kept or dropped whole. The middle handle lies outside the window
    // altogether.
    Rect window(50, 0, 64, 46);
    Region cut = r.Intersect(window);
    for (int32_t y = 10; y < 60; ++y)
        for (int32_t x = 0; x < 80; ++x)
            ASSERT_EQ(cut.Contains({x, y}), r.Contains({x, y}) && window.Contains({x, y}))
                << x << ',' << y;
    EXPECT_TRUE(r.Intersect(Rect(200, 200, 300, 300)).IsEmpty());
}

TEST(Region, IsRectangleOnlyForOnePlainRectangle) {
    // An empty region counts as a rectangle too, so a true result does not mean that there is
    // area.
    EXPECT_TRUE(Region().IsRectangle());
    EXPECT_TRUE(Region(Rect(0, 0, 4, 4)).IsRectangle());
    EXPECT_FALSE(ConnectorLike().IsRectangle());
}

// Rectangles added one after the other: how many the region keeps, and
// that it still holds exactly the points of every one of them.
struct AbsorbCase {
    const char* name;
    std::vector<Rect> added;
    // Number of rectangles stored after the last add. Two that touch or overlap without one
    // covering the other stay separate, even where their union would itself be a rectangle.
    size_t kept;
};

TEST(RegionAbsorb, CoveredRectanglesAreNotKept) {
    const Rect whole(0, 0, 40, 30);
    const std::vector<AbsorbCase> cases = {
        {"the same area again and again", std::vector<Rect>(1000, whole), 1},
        {"a smaller one inside", {whole, {5, 5, 10, 10}}, 1},
        {"a larger one around", {{5, 5, 10, 10}, {20, 2, 30, 8}, whole}, 1},
        {"a larger one around some", {{5, 5, 10, 10}, {30, 20, 45, 28}, {0, 0, 20, 20}}, 2},
        {"inverted inside", {whole, {10, 10, 5, 5}}, 1},
        {"overlapping, neither inside", {{0, 0, 20, 20}, {10, 10, 30, 30}}, 2},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, 2},
    };
    for (const AbsorbCase& c : cases) {
        Region r;
        for (const Rect& added : c.added)
            r.AddRect(added);
        EXPECT_EQ(r.Rects().size(), c.kept) << c.name;
        // The grid goes two pixels or more beyond the outermost coordinates, 45 across and 30
        // down.
        for (int32_t y = -2; y < 34; ++y)
            for (int32_t x = -2; x < 48; ++x) {
                // The expected answer comes straight from the list of added rectangles. They are
                // normalised first because one case is given with its corners swapped.
                const bool inAny = std::any_of(c.added.begin(), c.added.end(), [&](Rect a) {
                    return a.Normalized().Contains({x, y});
                });
                ASSERT_EQ(r.Contains({x, y}), inAny) << c.name << ' ' << x << ',' << y;
            }
    }
}

TEST(RegionAbsorb, RectangleAroundEverythingReplacesPolygonsAndManyParts) {
    Region r = ConnectorLike();
    // Adds 2 by 2 squares with gaps between them, in 20 columns and 10 rows ending at (59, 47).
    // The final rectangle covers these, the connector's rectangles and its polygon.
    for (int32_t i = 0; i < 200; ++i)
        r.AddRect(Rect(i % 20 * 3, i / 20 * 5, i % 20 * 3 + 2, i / 20 * 5 + 2));
    r.AddRect({0, 0, 80, 80});
    EXPECT_TRUE(r.IsRectangle());
    EXPECT_EQ(r.BoundingBox(), Rect(0, 0, 80, 80));
    EXPECT_TRUE(r.Contains({79, 79}));
    EXPECT_FALSE(r.Contains({80, 5}));
}

TEST(RegionAbsorb, UnionAndIntersectKeepOneRectangleForCoveredParts) {
    Region r(Rect(0, 0, 100, 100));
    Region inside(Rect(10, 10, 20, 20));
    inside.AddRect({50, 50, 60, 70});
    r.Union(inside);
    EXPECT_TRUE(r.IsRectangle());
    // The two parts form an L. Cut to the window, each becomes exactly (0, 40, 10, 50), and the
    // duplicate has to be dropped.
    Region parts(Rect(0, 0, 10, 50));
    parts.AddRect({0, 40, 50, 50});
    const Region cut = parts.Intersect({0, 40, 10, 50});
    EXPECT_TRUE(cut.IsRectangle());
    EXPECT_EQ(cut.BoundingBox(), Rect(0, 40, 10, 50));
}

TEST(PolygonScan, SpansMatchPointTests) {
    // The corner at (9, 7) makes the outline concave, so a row can have more than one span: row 10
    // covers columns 2 to 4 and 10 to 14. The x values stay between 1 and 17, which keeps the
    // indices within the 20 entries of a row.
    const Point shape[] = {{3, 1}, {17, 4}, {12, 19}, {9, 7}, {1, 15}};
    for (FillMode mode : {FillMode::Winding, FillMode::Alternate}) {
        PolygonScan scan(shape, mode);
        for (int32_t y = 0; y < 20; ++y) {
            std::vector<bool> row(20, false);
            scan.ForEachSpan(y, [&](int32_t x0, int32_t x1) {
                for (int32_t x = x0; x < x1; ++x)
                    row[x] = true;
            });
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(row[x], scan.Contains({x, y})) << x << ',' << y;
        }
    }
}

} // namespace
} // namespace pv::gfx
