/*
 * Draws real figures on small bitmaps and checks the exact pixels, so the coverage rules of
 * RasterDC are fixed here. Two rules carry most of the tests: lines leave out their end pixel and
 * rectangles their right and bottom edges, so neighbouring figures meet without overlap, and under
 * not-XOR the same figure drawn twice restores what was below. Clipping, copying between contexts
 * and the choice of target surface are checked against the whole bitmap, so stray pixels show up
 * as well. A context without a bitmap has an empty clip until one is selected.
 */
#include "platform/gfx/RasterDC.h"

#include "GfxTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace pv::gfx {
namespace {

using test::CountPixels;
using test::InkBox;
using test::Noise;

constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);

// The pixels of b as a picture: '#' where `ink` is, '.' elsewhere.
std::string Picture(const Bitmap& b, Color ink) {
    // Every row ends in a newline, the last one too, so expected pictures need it as well.
    std::string out;
    for (int32_t y = 0; y < b.Height(); ++y) {
        for (int32_t x = 0; x < b.Width(); ++x)
            out += b.GetPixel(x, y) == ink ? '#' : '.';
        out += '\n';
    }
    return out;
}

// The extents follow the map mode because Text mode refuses them. Zoom 12 makes a logical unit two
// pixels and zoom 18 three.
void Zoom(DeviceContext& dc, int32_t zoom) {
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExt({3000, 3000});
    dc.SetViewportExt({3000 * zoom / 6, 3000 * zoom / 6});
}

TEST(RasterDCLines, LineExcludesItsEndPixel) {
    Bitmap b(7, 4);
    RasterDC dc(b);
    dc.MoveTo({0, 0});
    dc.LineTo({5, 0});
    dc.MoveTo({0, 1});
    dc.LineTo({4, 3});
    // The slanting line climbs half a row a column: at x = 1 it is at 1.5 and takes row 2, at x =
    // 3 it is at 2.5 and takes row 3. Its end (4, 3) stays white, as does (5, 0) on the level
    // line.
    EXPECT_EQ(Picture(b, kBlack), "#####..\n"
                                  "#......\n"
                                  ".##....\n"
                                  "...#...\n");
}

TEST(RasterDCLines, ConsecutiveLinesMeetWithoutOverlap) {
    Bitmap b(6, 6);
    RasterDC dc(b);
    // Not-XOR makes a corner that two lines both draw visible, which a plain copy would hide.
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.Select(Pen(PenStyle::Solid, 0, kBlack));
    dc.MoveTo({1, 1});
    dc.LineTo({4, 1});
    dc.LineTo({4, 4});
    dc.LineTo({1, 4});
    dc.LineTo({1, 1});
    // Not-XOR of black on white is black: a pixel drawn twice would be white.
    EXPECT_EQ(Picture(b, kBlack), "......\n"
                                  ".####.\n"
                                  ".#..#.\n"
                                  ".#..#.\n"
                                  ".####.\n"
                                  "......\n");
    EXPECT_EQ(dc.GetCurrentPosition(), Point(1, 1));
}

TEST(RasterDCLines, WidthZeroStaysOnePixelUnderScaling) {
    Bitmap b(50, 30);
    RasterDC dc(b);
    Zoom(dc, 12);
    dc.Select(Pen(PenStyle::Solid, 0, kRed));
    dc.MoveTo({5, 5});
    dc.LineTo({20, 5});
    // At two pixels a unit the line runs from x = 10 up to but not including 40, thirty pixels,
    // and the pen stays one row high however large the zoom.
    EXPECT_EQ(InkBox(b, kWhite), Rect(10, 10, 40, 11));
    EXPECT_EQ(CountPixels(b, kRed), 30);
}

TEST(RasterDCLines, WidthOneScalesWithTheMapping) {
    Bitmap b(50, 30);
    RasterDC dc(b);
    Zoom(dc, 18);
    dc.Select(Pen(PenStyle::Solid, 1, kRed));
    dc.MoveTo({4, 4});
    dc.LineTo({12, 4});
    Rect ink = InkBox(b, kWhite);
    // A width of 1 is one logical unit, so at zoom 18 the pen is three pixels thick, unlike width
    // 0.
    EXPECT_EQ(ink.Height(), 3);
    EXPECT_EQ(CountPixels(b, kRed) % 3, 0) << "three rows of the same length";
}

TEST(RasterDCLines, DashDotDotLeavesGapsOnlyWhenTransparent) {
    for (BkMode mode : {BkMode::Transparent, BkMode::Opaque}) {
        Bitmap b(60, 1, kBlue);
        RasterDC dc(b);
        dc.SetBkMode(mode);
        dc.SetBkColor(kWhite);
        dc.Select(Pen(PenStyle::DashDotDot, 0, kRed));
        dc.MoveTo({0, 0});
        dc.LineTo({60, 0});
        int red = CountPixels(b, kRed);
        // The bounds are loose so that the dash lengths may change, while an unbroken line of 60
        // or an almost empty one still fails.
        EXPECT_GT(red, 20);
        EXPECT_LT(red, 50);
        // In opaque mode the gaps are painted in the background colour, so red and white make up
        // all 60 pixels. In transparent mode no white appears and the gaps keep the blue below.
        EXPECT_EQ(CountPixels(b, kWhite), mode == BkMode::Opaque ? 60 - red : 0);
    }
}

TEST(RasterDCLines, DashPatternRestartsAtMoveTo) {
    Bitmap a(40, 1), b(40, 1);
    for (Bitmap* target : {&a, &b}) {
        RasterDC dc(*target);
        dc.Select(Pen(PenStyle::DashDotDot, 0, kRed));
        if (target == &b) {
            // Seven pixels are drawn first to move the pattern on. If MoveTo didn't restart it,
            // the long line would begin seven pixels into its dashes. The default opaque
            // background repaints the gaps, so nothing of the short line is left to spoil the
            // comparison.
            dc.MoveTo({0, 0});
            dc.LineTo({7, 0});
        }
        dc.MoveTo({0, 0});
        dc.LineTo({40, 0});
    }
    EXPECT_EQ(a.Pixels(), b.Pixels());
}

TEST(RasterDCShapes, RectangleIsHalfOpenWithPenBorder) {
    Bitmap b(8, 7);
    RasterDC dc(b);
    dc.Select(Pen(PenStyle::Solid, 0, kRed));
    dc.Select(Brush::Solid(kBlue));
    // The corners are given in reverse and are put in order first: columns 2 to 5 and rows 1 to 4
    // are covered. The border takes the outer ring and leaves 2 x 2 pixels to the brush.
    dc.Rectangle({6, 5, 2, 1});
    EXPECT_EQ(Picture(b, kRed), "........\n"
                                "..####..\n"
                                "..#..#..\n"
                                "..#..#..\n"
                                "..####..\n"
                                "........\n"
                                "........\n");
    EXPECT_EQ(InkBox(b, kWhite), Rect(2, 1, 6, 5));
    EXPECT_EQ(CountPixels(b, kBlue), 4);
}

TEST(RasterDCShapes, RectangleWithNullPenOrBrush) {
    Bitmap b(8, 8);
    RasterDC dc(b);
    dc.Select(Pen::Null());
    dc.Select(Brush::Solid(kBlue));
    dc.Rectangle({1, 1, 4, 3});
    // Without a pen the brush fills the full half-open area, 3 x 2 pixels, with no ring left out
    // for a border.
    EXPECT_EQ(CountPixels(b, kBlue), 6);
    dc.Select(Pen(PenStyle::Solid, 0, kRed));
    dc.Select(Brush::Null());
    dc.Rectangle({0, 0, 8, 8});
    EXPECT_EQ(CountPixels(b, kBlue), 6);
    // The border of an 8 x 8 square is 4 * 8 - 4 = 28 pixels, as each corner counts once. The null
    // brush keeps the six blue pixels inside.
    EXPECT_EQ(CountPixels(b, kRed), 28);
}

TEST(RasterDCShapes, PolygonFillModes) {
    // A pentagram: its centre is inside under winding, outside under alternate.
    const Point star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (FillMode mode : {FillMode::Winding, FillMode::Alternate}) {
        Bitmap b(40, 40);
        RasterDC dc(b);
        dc.Select(Pen::Null());
        dc.Select(Brush::Solid(kBlue));
        dc.Polygon(star, mode);
        // The outline winds around the centre twice: not zero, so winding fills it, but even, so
        // alternate leaves it out. The tip at (20, 6) is enclosed once and is filled in both
        // modes.
        EXPECT_EQ(b.GetPixel(20, 20) == kBlue, mode == FillMode::Winding);
        EXPECT_EQ(b.GetPixel(20, 6), kBlue);
    }
}

TEST(RasterDCShapes, AxisAlignedPolygonCoversTheHalfOpenRectangle) {
    Bitmap b(10, 10);
    RasterDC dc(b);
    dc.Select(Pen::Null());
    dc.Select(Brush::Grey());
    // The corner points lie on the excluded right and bottom edges, so 5 x 5 pixels are filled,
    // just as a rectangle with these edges would be.
    const Point square[] = {{2, 3}, {7, 3}, {7, 8}, {2, 8}};
    dc.Polygon(square);
    EXPECT_EQ(InkBox(b, kWhite), Rect(2, 3, 7, 8));
    EXPECT_EQ(CountPixels(b, kGrey), 25);
}

// Which quadrants around the centre (10, 10) hold arc pixels.
std::set<std::string> Quadrants(const Bitmap& b) {
    std::set<std::string> q;
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            // Pixels on the centre row or column belong to no single quadrant; counting them would
            // make an arc that ends on an axis appear to reach into the next one.
            if (b.GetPixel(x, y) != kBlack || x == 10 || y == 10)
                continue;
            q.insert(std::string(y < 10 ? "top" : "bottom") + (x < 10 ? "-left" : "-right"));
        }
    return q;
}

struct ArcCase {
    const char* name;
    Point start;
    Point end;
    std::set<std::string> quadrants;
};

// The ellipse is centred on (10, 10) and touches column and row 20, which is why the bitmaps for
// it are 21 pixels wide and high.
class RasterDCArc : public testing::TestWithParam<ArcCase> {};

TEST_P(RasterDCArc, RunsCounterclockwiseFromStartToEnd) {
    const ArcCase& c = GetParam();
    Bitmap b(21, 21);
    RasterDC dc(b);
    dc.Arc({0, 0, 20, 20}, c.start, c.end);
    EXPECT_EQ(Quadrants(b), c.quadrants);
}

const Point kEast{20, 10}, kNorth{10, 0}, kWest{0, 10}, kSouth{10, 20};

// Start and end give only directions from the centre: (100, 10) lies due east and (10, -90) due
// north, so they act as kEast and kNorth. Equal directions mean a full turn, not an empty arc.
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterDCArc,
    testing::Values(ArcCase{"east_to_north", kEast, kNorth, {"top-right"}},
                    ArcCase{"north_to_west", kNorth, kWest, {"top-left"}},
                    ArcCase{"west_to_south", kWest, kSouth, {"bottom-left"}},
                    ArcCase{"south_to_east", kSouth, kEast, {"bottom-right"}},
                    ArcCase{"north_to_east_goes_the_long_way",
                            kNorth,
                            kEast,
                            {"top-left", "bottom-left", "bottom-right"}},
                    ArcCase{"far_radials_count_by_direction", {100, 10}, {10, -90}, {"top-right"}},
                    ArcCase{"same_radial_is_whole_ellipse",
                            kEast,
                            kEast,
                            {"top-left", "top-right", "bottom-left", "bottom-right"}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(RasterDCShapes, ArcIncludesBothEndsOnTheEllipse) {
    Bitmap b(21, 21);
    RasterDC dc(b);
    dc.Arc({0, 0, 20, 20}, kEast, kNorth);
    EXPECT_EQ(b.GetPixel(20, 10), kBlack);
    EXPECT_EQ(b.GetPixel(10, 0), kBlack);
    // Unlike a line, an arc draws both its ends. The pixels just before the start and just past
    // the end must stay white, so the arc neither begins early nor overshoots.
    EXPECT_EQ(b.GetPixel(20, 11), kWhite);
    EXPECT_EQ(b.GetPixel(9, 0), kWhite);
}

TEST(RasterDCShapes, RoundedCornerJoinsItsLinesWithoutGaps) {
    // Right along a leg, a quarter circle of radius 6 on the right-hand
    // corner, then down; such an arc runs from its east end to its north
    // end, against the path.
    Bitmap b(30, 30);
    RasterDC dc(b);
    dc.MoveTo({0, 5});
    dc.LineTo({10, 5});
    // The circle's centre is (10, 11). The first line stops short of (10, 5), and the arc fills
    // that pixel because it includes its ends; (16, 11) is drawn by both the arc and the second
    // line.
    dc.Arc({4, 5, 16, 17}, {16, 11}, {10, 5});
    dc.MoveTo({16, 11});
    dc.LineTo({16, 25});
    // Every pixel of the path has a neighbour on each side but the ends.
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 30; ++x) {
            // The path's two ends have only one neighbour. The last pixel is (16, 24), since the
            // line down leaves out (16, 25).
            if (b.GetPixel(x, y) != kBlack || (x == 0 && y == 5) || (x == 16 && y == 24))
                continue;
            int neighbours = 0;
            // A read outside the bitmap gives black and would count as a neighbour, but the only
            // path pixel on the border is (0, 5), which was skipped above.
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx)
                    neighbours += (dx || dy) && b.GetPixel(x + dx, y + dy) == kBlack;
            EXPECT_GE(neighbours, 2) << x << ',' << y;
        }
    EXPECT_EQ(b.GetPixel(10, 5), kBlack);
    EXPECT_EQ(b.GetPixel(16, 11), kBlack);
}

// Figures drawn twice under not-XOR, each on a noisy background.
struct XorCase {
    const char* name;
    std::function<void(DeviceContext&)> draw;
};

class RasterDCNotXor : public testing::TestWithParam<XorCase> {};

// Not-XOR turns a pixel d into ~(p ^ d) for a drawing colour p, and doing so again with the same p
// gives d back. Pixels hit several times in one pass cancel as well, whatever the order, so the
// test holds when both passes touch the same pixels with the same colours.
TEST_P(RasterDCNotXor, DrawingTwiceRestoresEveryPixel) {
    Bitmap b = Noise(64, 48);
    std::vector<Color> before = b.Pixels();
    RasterDC dc(b);
    dc.SetRasterOp(RasterOp::NotXorPen);
    // These are the defaults for every figure; a figure may select something else before it draws.
    // With the opaque background the dash gaps are drawn too, and must be restored like the
    // dashes.
    dc.Select(Pen(PenStyle::DashDotDot, 0, kGrey));
    dc.Select(Brush::Grey());
    GetParam().draw(dc);
    // Without this check a figure that was clipped away or cancelled itself would pass.
    EXPECT_NE(b.Pixels(), before) << "the figure drew nothing";
    // The context is not reset in between, so a figure starts the second pass with whatever state
    // the first one left. It has to set its own start and settings to retrace itself.
    GetParam().draw(dc);
    EXPECT_EQ(b.Pixels(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, RasterDCNotXor,
    testing::Values(XorCase{"dashed_lines_transparent",
                            [](DeviceContext& dc) {
                                dc.SetBkMode(BkMode::Transparent);
                                dc.MoveTo({2, 2});
                                dc.LineTo({60, 2});
                                dc.LineTo({60, 40});
                                dc.LineTo({2, 2});
                            }},
                    XorCase{"dashed_lines_opaque",
                            [](DeviceContext& dc) {
                                dc.SetBkColor(Rgb(10, 200, 30));
                                dc.MoveTo({1, 40});
                                dc.LineTo({63, 3});
                            }},
                    XorCase{"polyline_crossing_itself",
                            [](DeviceContext& dc) {
                                dc.Select(Pen(PenStyle::Solid, 0, kRed));
                                // The first and last segments cross near (20, 20), so a pixel
                                // there can be drawn twice within a single pass.
                                const Point p[] = {{0, 0}, {40, 40}, {40, 0}, {0, 40}};
                                dc.Polyline(p);
                            }},
                    XorCase{"rectangle_with_grey_brush",
                            [](DeviceContext& dc) {
                                dc.Rectangle({5, 5, 30, 20});
                            }},
                    XorCase{"thin_rectangle",
                            [](DeviceContext& dc) {
                                // The rectangle is one pixel high, so its top and bottom borders
                                // share a row. Drawing them separately could cancel that row
                                // within one pass.
                                dc.Rectangle({5, 5, 30, 6});
                            }},
                    XorCase{"polygon_with_outline",
                            [](DeviceContext& dc) {
                                const Point p[] = {{10, 10}, {50, 12}, {30, 40}, {12, 30}};
                                dc.Polygon(p, FillMode::Winding);
                            }},
                    XorCase{"arrow_head_zoomed",
                            [](DeviceContext& dc) {
                                // Setting the same mapping again on the second pass changes
                                // nothing, so both passes land on the same pixels; the tip (20,
                                // 10) is at pixel (40, 20).
                                Zoom(dc, 12);
                                dc.Select(Pen(PenStyle::Solid, 0, kGrey));
                                const Point p[] = {{4, 4}, {20, 10}, {4, 16}};
                                dc.Polygon(p);
                            }},
                    XorCase{"arc",
                            [](DeviceContext& dc) {
                                dc.Arc({4, 4, 44, 30}, {44, 4}, {4, 30});
                            }},
                    XorCase{"wide_pen",
                            [](DeviceContext& dc) {
                                dc.Select(Pen(PenStyle::Solid, 3, kBlue));
                                dc.MoveTo({3, 3});
                                dc.LineTo({50, 30});
                                dc.LineTo({10, 40});
                                dc.Arc({10, 10, 40, 40}, {40, 25}, {25, 10});
                            }}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(RasterDCNotXor, WhiteBrushLeavesTheInteriorUnchanged) {
    Bitmap b = Noise(20, 20);
    Bitmap original = b.Clone();
    RasterDC dc(b);
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.Select(Pen(PenStyle::Solid, 1, kRed));
    dc.Rectangle({4, 4, 16, 16});
    // The default white brush is 0xFFFFFF, and ~(0xFFFFFF ^ d) is d within the 24 colour bits, so
    // filling with it changes nothing. The loop leaves out the border, which covers columns and
    // rows 4 and 15.
    for (int32_t y = 5; y < 15; ++y)
        for (int32_t x = 5; x < 15; ++x)
            ASSERT_EQ(b.GetPixel(x, y), original.GetPixel(x, y)) << x << ',' << y;
    Color d = original.GetPixel(4, 4);
    // The mask removes the top byte that the complement has set, leaving the 24 colour bits to
    // compare.
    EXPECT_EQ(b.GetPixel(4, 4), ~(kRed ^ d) & 0xFFFFFF);
}

TEST(RasterDCNotXor, WhiteBackgroundLeavesDashGapsUnchanged) {
    // Tracker feedback: the grey dash pen on a fresh (opaque, white) context.
    Bitmap b = Noise(60, 1);
    Bitmap original = b.Clone();
    RasterDC dc(b);
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.Select(Pen(PenStyle::DashDotDot, 0, kGrey));
    dc.MoveTo({0, 0});
    dc.LineTo({60, 0});
    int changed = 0, inverted = 0;
    for (int32_t x = 0; x < 60; ++x) {
        Color d = original.GetPixel(x, 0);
        changed += b.GetPixel(x, 0) != d;
        inverted += b.GetPixel(x, 0) == (~(kGrey ^ d) & 0xFFFFFF);
    }
    // Grey is not white, so a pixel inverted with it always differs from before. Equal counts
    // therefore mean that dashes are the only changes and that no gap was touched.
    EXPECT_EQ(changed, inverted);
    EXPECT_GT(changed, 20);
    EXPECT_LT(changed, 50);
}

TEST(RasterDCClip, WindowContextDrawsOnlyInItsClipOnTheSurface) {
    Bitmap surface(40, 40);
    // The point is the context's origin on the surface and the clip is relative to it, so context
    // (0, 0) to (10, 10) is surface (10, 20) to (20, 30).
    RasterDC dc(surface, {10, 20}, Rect(0, 0, 10, 10));
    EXPECT_EQ(dc.GetClipBox(), Rect(0, 0, 10, 10));
    dc.FillSolidRect({-1000, -1000, 1000, 1000}, kBlue);
    EXPECT_EQ(InkBox(surface, kWhite), Rect(10, 20, 20, 30));
    EXPECT_EQ(CountPixels(surface, kBlue), 100);
}

// Fills covering the clip and fills starting inside its bounding box.
TEST(RasterDCClip, RegionClipsToItsRectanglesAndPolygons) {
    Region clip(Rect(0, 0, 4, 4));
    clip.AddRect({10, 10, 12, 13});
    const Point tri[] = {{0, 10}, {8, 10}, {0, 18}};
    clip.AddPolygon(tri);
    for (const Rect fill : {Rect(0, 0, 20, 20), Rect(2, 3, 11, 16)}) {
        SCOPED_TRACE(fill);
        Bitmap surface(20, 20);
        RasterDC dc(surface, {}, clip);
        dc.FillSolidRect(fill, kBlue);
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x)
                ASSERT_EQ(surface.GetPixel(x, y) == kBlue,
                          clip.Contains({x, y}) && fill.Contains({x, y}))
                    << x << ',' << y;
    }
}

TEST(RasterDCClip, DrawingOutsideTheClipChangesNothing) {
    Bitmap surface = Noise(30, 30);
    std::vector<Color> before = surface.Pixels();
    RasterDC dc(surface, {5, 5}, Rect(0, 0, 10, 10));
    // The clip ends before column 10. A pen of width 4 around x = 12 comes right up to that edge,
    // so a pen placed one pixel too far left would show.
    dc.Select(Pen(PenStyle::Solid, 4, kRed));
    dc.MoveTo({12, -50});
    dc.LineTo({12, 80});
    dc.Rectangle({-40, -40, -1, 100});
    // Corners at the 32-bit minimum check that the edges are worked out without wrapping round
    // into the clip.
    const Point far[] = {{INT32_MIN, INT32_MIN}, {-5, INT32_MIN}, {-5, -5}};
    dc.Polygon(far);
    dc.Arc({20, 20, 5000, 5000}, {0, 0}, {1, 1});
    Rect r(11, 0, 400, 40);
    // The text height is returned even though nothing is visible, so a layout that relies on it
    // doesn't depend on the clip.
    EXPECT_EQ(dc.DrawText("outside", r, TextFormat::SingleLine), dc.GetTextMetrics().height);
    EXPECT_EQ(surface.Pixels(), before);
}

TEST(RasterDCClip, VeryLongLineCrossingTheClipIsDrawn) {
    Bitmap b(16, 16);
    RasterDC dc(b);
    dc.MoveTo({INT32_MIN + 1, 5});
    dc.LineTo({INT32_MAX, 5});
    dc.MoveTo({-2000000000, -2000000000});
    dc.LineTo({2000000000, 2000000000});
    // The level line gives 16 pixels and the diagonal 16 more, but they share (5, 5). Both lines
    // span more than a 32-bit integer holds, so their lengths need wider arithmetic, and stepping
    // through them from the start would take billions of steps.
    EXPECT_EQ(CountPixels(b, kBlack), 16 + 15);
    EXPECT_EQ(b.GetPixel(7, 7), kBlack);
}

TEST(RasterDCFill, FillSolidRectSetsBackgroundAndIgnoresRasterOp) {
    Bitmap b(4, 4);
    RasterDC dc(b);
    dc.SetRasterOp(RasterOp::NotXorPen);
    // The fill colour stays behind as the background colour, so later opaque text or dash gaps use
    // it. A caller that needs the old one has to put it back.
    dc.FillSolidRect({0, 0, 2, 2}, kBlue);
    EXPECT_EQ(dc.GetBkColor(), kBlue);
    EXPECT_EQ(CountPixels(b, kBlue), 4);
}

// Four different colours, red and blue above black and grey, so a copy that is mirrored, turned or
// shifted can't pass for a right one.
Bitmap Checker() {
    return Bitmap::FromPixels(2, 2, std::vector<Color>{kRed, kBlue, kBlack, kGrey});
}

TEST(RasterDCBlit, CopiesFromAMemoryContext) {
    Bitmap target(6, 6);
    RasterDC dc(target);
    auto mem = dc.CreateCompatibleDC();
    mem->Select(Checker());
    // A copy ignores the raster op, which applies to pens and brushes; combined with white, the
    // copied colours would happen to look right only by chance of the background.
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.BitBlt({3, 1}, {2, 2}, *mem, {0, 0});
    EXPECT_EQ(target.GetPixel(3, 1), kRed);
    EXPECT_EQ(target.GetPixel(4, 1), kBlue);
    EXPECT_EQ(target.GetPixel(3, 2), kBlack);
    EXPECT_EQ(target.GetPixel(4, 2), kGrey);
    EXPECT_EQ(InkBox(target, kWhite), Rect(3, 1, 5, 3));
}

TEST(RasterDCBlit, StretchesWhenTheMappingsDiffer) {
    Bitmap target(8, 8);
    RasterDC dc(target);
    Zoom(dc, 12);
    RasterDC mem(Checker());
    // Position and size are logical for both contexts: the target covers 4 x 4 pixels from (2, 2),
    // the unzoomed source only 2 x 2. Each source pixel becomes a 2 x 2 block, hence four red
    // ones.
    dc.BitBlt({1, 1}, {2, 2}, mem, {0, 0});
    EXPECT_EQ(InkBox(target, kWhite), Rect(2, 2, 6, 6));
    EXPECT_EQ(CountPixels(target, kRed), 4);
    EXPECT_EQ(target.GetPixel(5, 2), kBlue);
    EXPECT_EQ(target.GetPixel(2, 5), kBlack);
}

TEST(RasterDCBlit, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
    Bitmap b = Bitmap::FromPixels(4, 1, std::vector<Color>{kRed, kBlue, kGrey, kBlack});
    RasterDC dc(b);
    // Source and target overlap by two pixels. Copying in place from left to right would read
    // pixels already overwritten and spread red over the whole row.
    dc.BitBlt({1, 0}, {3, 1}, dc, {0, 0});
    EXPECT_EQ(b.Pixels(), (std::vector<Color>{kRed, kRed, kBlue, kGrey}));
}

TEST(RasterDCBlit, NothingWithoutASourceBitmap) {
    Bitmap target = Noise(8, 8);
    std::vector<Color> before = target.Pixels();
    RasterDC dc(target);
    RasterDC empty;
    dc.BitBlt({0, 0}, {8, 8}, empty, {0, 0});
    dc.DrawBitmap({0, 0, 8, 8}, Bitmap(), {0, 0, 2, 2});
    // This source rectangle lies wholly outside the 2 x 2 picture, so there is nothing to copy and
    // the target must not be filled with a made-up colour.
    dc.DrawBitmap({0, 0, 8, 8}, Checker(), {5, 5, 9, 9});
    EXPECT_EQ(target.Pixels(), before);
}

TEST(RasterDCMemory, ContextWithoutBitmapDrawsNothingAndSelectingRedirects) {
    RasterDC mem;
    EXPECT_TRUE(mem.GetClipBox().IsEmpty());
    mem.MoveTo({0, 0});
    mem.LineTo({10, 10});
    Bitmap a(4, 4), b(4, 4);
    mem.Select(a);
    mem.FillSolidRect({0, 0, 4, 4}, kRed);
    // The selected bitmap is part of the saved state, so Restore makes the context draw on a
    // again.
    int32_t level = mem.Save();
    mem.Select(b);
    mem.FillSolidRect({0, 0, 1, 1}, kBlue);
    mem.Restore(level);
    mem.FillSolidRect({1, 1, 2, 2}, kBlue);
    // The last fill covers just pixel (1, 1) and turns one of the 16 red pixels blue; b keeps the
    // single pixel drawn while it was selected.
    EXPECT_EQ(CountPixels(a, kRed), 15);
    EXPECT_EQ(a.GetPixel(1, 1), kBlue);
    EXPECT_EQ(CountPixels(b, kBlue), 1);
}

TEST(RasterDCMemory, WindowContextKeepsDrawingOnItsSurface) {
    Bitmap surface(4, 4), other(4, 4);
    RasterDC dc(surface, {}, Rect(0, 0, 4, 4));
    // A context made with an origin and a clip is tied to its surface. Select reports no previous
    // bitmap and doesn't redirect the drawing.
    EXPECT_TRUE(dc.Select(other).IsNull());
    dc.FillSolidRect({0, 0, 4, 4}, kRed);
    EXPECT_EQ(CountPixels(surface, kRed), 16);
    EXPECT_EQ(CountPixels(other, kRed), 0);
}

TEST(RasterDCDensity, ReportsTheSurfaceDensity) {
    Bitmap b(2, 2);
    EXPECT_EQ(RasterDC(b).LogPixelsY(), 96);
    b.SetPixelsPerInch(144);
    EXPECT_EQ(RasterDC(b).LogPixelsY(), 144);
    // The new context has no bitmap of its own yet and takes the density from the context that
    // made it, so fonts sized for it fit the final surface.
    EXPECT_EQ(RasterDC(b).CreateCompatibleDC()->LogPixelsY(), 144);
}

TEST(RasterDCBadInput, DegenerateFiguresDrawNothing) {
    Bitmap b = Noise(10, 10);
    std::vector<Color> before = b.Pixels();
    RasterDC dc(b);
    dc.Rectangle({3, 3, 3, 8});
    dc.Arc({2, 2, 2, 9}, {0, 0}, {1, 1});
    const Point one[] = {{1, 1}};
    dc.Polyline(one);
    dc.Polygon(one);
    dc.Polyline({});
    dc.MoveTo({4, 4});
    // A line to its own start is empty because the end pixel is left out.
    dc.LineTo({4, 4});
    dc.Select(Pen::Null());
    // The null pen draws nothing even though this line has a length.
    dc.LineTo({9, 9});
    EXPECT_EQ(b.Pixels(), before);
}

} // namespace
} // namespace pv::gfx
