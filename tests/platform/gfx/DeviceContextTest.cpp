/*
 * Pins down the device context's coordinate mapping, visibility test and saved state, using a
 * RecordingDC so that no pixels are involved. Logical points have the window origin subtracted,
 * are scaled by the extents and then have the viewport origin added; results round to nearest,
 * halves away from zero, and saturate instead of wrapping. Extents count only in Isotropic mode,
 * so the map mode has to be set before them. The integer rounding and the font height derived from
 * it are checked at the end.
 */
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/MulDiv.h"
#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

namespace pv::gfx {
namespace {

// The view's mapping: 3000 x 3000 drawing units onto 3000 * zoom / 6 pixels.
void ProductMapping(DeviceContext& dc, int32_t zoom) {
    // The mode comes first because a context in Text mode refuses extents. Zoom 6 gives one pixel
    // a unit, zoom 12 two.
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExt({3000, 3000});
    dc.SetViewportExt({3000 * zoom / 6, 3000 * zoom / 6});
}

struct MappingCase {
    const char* name;
    Size windowExt;
    Size viewportExt;
    Point windowOrg;
    Point viewportOrg;
    Point logical;
    Point device;
};

class IsotropicMapping : public testing::TestWithParam<MappingCase> {};

// Isotropic mode scales both axes by the smaller of the two ratios, so circles stay round; the
// sign of an extent still applies to its own axis.
TEST_P(IsotropicMapping, ConvertsLogicalToDevice) {
    const MappingCase& c = GetParam();
    RecordingDC dc;
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExt(c.windowExt);
    dc.SetViewportExt(c.viewportExt);
    dc.SetWindowOrg(c.windowOrg);
    dc.SetViewportOrg(c.viewportOrg);
    EXPECT_EQ(dc.LPtoDP(c.logical), c.device);
}

// With extents 3000 to 3500 the ratio is 7/6: 3 becomes 3.5 and rounds to 4, -3 rounds to -4, and
// 2 becomes 2.33 and rounds to 2. With the origins, x is (110 - 100) * 2 + 5 = 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsotropicMapping,
    testing::Values(
        MappingCase{"zoom6_identity", {3000, 3000}, {3000, 3000}, {}, {}, {10, 20}, {10, 20}},
        MappingCase{"zoom12_doubles", {3000, 3000}, {6000, 6000}, {}, {}, {10, 20}, {20, 40}},
        MappingCase{"half_rounds_away_up", {3000, 3000}, {3500, 3500}, {}, {}, {3, 3}, {4, 4}},
        MappingCase{
            "half_rounds_away_down", {3000, 3000}, {3500, 3500}, {}, {}, {-3, -3}, {-4, -4}},
        MappingCase{"below_half_rounds_down", {3000, 3000}, {3500, 3500}, {}, {}, {1, 2}, {1, 2}},
        MappingCase{
            "tall_viewport_keeps_x_ratio", {3000, 3000}, {3000, 6000}, {}, {}, {10, 20}, {10, 20}},
        MappingCase{
            "wide_viewport_keeps_y_ratio", {3000, 3000}, {6000, 3000}, {}, {}, {10, 20}, {10, 20}},
        MappingCase{"negative_extent_mirrors_its_axis",
                    {3000, 3000},
                    {3000, -3000},
                    {},
                    {},
                    {10, 20},
                    {10, -20}},
        MappingCase{
            "origins_apply", {3000, 3000}, {6000, 6000}, {100, 0}, {5, 5}, {110, 0}, {25, 5}},
        MappingCase{"shrinks", {3000, 3000}, {1500, 1500}, {}, {}, {7, 8}, {4, 4}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(DeviceContextMapping, DeviceToLogicalRoundsToNearest) {
    RecordingDC dc;
    ProductMapping(dc, 12);
    // At two pixels a unit, 3 is 1.5 units and rounds to 2, and -3 rounds to -2. Whole logical
    // points survive the trip to pixels and back at this zoom, as the last check shows.
    EXPECT_EQ(dc.DPtoLP(Point(3, -3)), Point(2, -2));
    EXPECT_EQ(dc.DPtoLP(Point(4, 5)), Point(2, 3));
    EXPECT_EQ(dc.DPtoLP(dc.LPtoDP(Point(-17, 33))), Point(-17, 33));
}

TEST(DeviceContextMapping, TextModeIgnoresExtentsAndKeepsOrigins) {
    RecordingDC dc;
    EXPECT_FALSE(dc.SetWindowExt({10, 10}));
    EXPECT_FALSE(dc.SetViewportExt({20, 20}));
    dc.SetViewportOrg({-5, 7});
    EXPECT_EQ(dc.LPtoDP(Point(10, 10)), Point(5, 17));
    ProductMapping(dc, 12);
    dc.SetMapMode(MapMode::Text);
    // Going back to Text resets the extents to 1 x 1 but keeps the viewport origin (-5, 7), so
    // (10, 10) still lands on (5, 17).
    EXPECT_EQ(dc.GetViewportExt(), Size(1, 1));
    EXPECT_EQ(dc.LPtoDP(Point(10, 10)), Point(5, 17));
}

TEST(DeviceContextMapping, ZeroExtentIsRefused) {
    RecordingDC dc;
    ProductMapping(dc, 12);
    // One zero side is enough to refuse the whole pair. The old extents stay in force, which is
    // why (1, 1) still maps to (2, 2).
    EXPECT_FALSE(dc.SetViewportExt({0, 600}));
    EXPECT_FALSE(dc.SetWindowExt({3000, 0}));
    EXPECT_EQ(dc.LPtoDP(Point(1, 1)), Point(2, 2));
}

TEST(DeviceContextMapping, OffsetViewportOrgShiftsAndReturnsPrevious) {
    RecordingDC dc;
    dc.SetViewportOrg({-100, -50});
    // The offset is added to the origin already set: -100 + 30 = -70 and -50 + 20 = -30.
    EXPECT_EQ(dc.OffsetViewportOrg({30, 20}), Point(-100, -50));
    EXPECT_EQ(dc.LPtoDP(Point(0, 0)), Point(-70, -30));
}

TEST(DeviceContextMapping, HugeValuesSaturate) {
    RecordingDC dc;
    ProductMapping(dc, 60);
    // Zoom 60 is ten pixels a unit, so both products leave the 32-bit range and are clamped to the
    // limit on their own side.
    EXPECT_EQ(dc.LPtoDP(Point(INT32_MAX, INT32_MIN)), Point(INT32_MAX, INT32_MIN));
}

TEST(DeviceContextMapping, RectanglesComeOutNormalised) {
    RecordingDC dc;
    ProductMapping(dc, 12);
    // The left edge 10 maps to 20 and the right edge 0 to 0, so they are swapped; the vertical
    // edges 10 and 5 give 20 and 10 and are swapped too.
    EXPECT_EQ(dc.LPtoDP(Rect(10, 10, 0, 5)), Rect(0, 10, 20, 20));
}

// A rectangle counts as visible when its device pixels meet the clip box:
// the same test the drawing calls make before they draw anything.
TEST(DeviceContextClip, RectVisibleWhenItsPixelsMeetTheClipBox) {
    struct Case {
        const char* name;
        bool zoomed;
        Rect logical;
        bool visible;
    };
    // The clip box is device (100, 100, 200, 200); zoomed, 6 logical units
    // make 3 pixels.
    const Case cases[] = {
        {"inside", false, {120, 120, 130, 130}, true},
        {"around", false, {0, 0, 500, 500}, true},
        {"overlapping the top-left pixel", false, {90, 90, 101, 101}, true},
        {"ending at the left edge", false, {50, 120, 100, 130}, false},
        {"starting at the right edge", false, {200, 120, 250, 130}, false},
        {"below", false, {120, 200, 130, 260}, false},
        {"inverted, inside", false, {130, 130, 120, 120}, true},
        {"empty, inside", false, {120, 120, 120, 130}, false},
        {"zoomed, inside", true, {240, 240, 260, 260}, true},
        {"zoomed, reaching the last column", true, {390, 240, 420, 260}, true},
        {"zoomed, starting at the right edge", true, {400, 240, 420, 260}, false},
        {"zoomed, above", true, {240, 0, 260, 200}, false},
    };
    // Right and bottom edges are exclusive. Zoomed, 390 maps to 195 and still meets the clip, 400
    // maps to 200 and misses it, and a bottom of 200 maps to 100, where the clip only begins.
    for (const Case& c : cases) {
        RecordingDC dc(96, {100, 100, 200, 200});
        if (c.zoomed) {
            dc.SetMapMode(MapMode::Isotropic);
            dc.SetWindowExt({6, 6});
            dc.SetViewportExt({3, 3});
        }
        EXPECT_EQ(dc.RectVisible(c.logical), c.visible) << c.name;
    }
}

TEST(DeviceContextState, SelectReturnsThePreviousObject) {
    RecordingDC dc;
    Pen grey(PenStyle::Solid, 0, kGrey);
    // Select hands back what was selected before, so a caller can put it back later; the first
    // call on a fresh context returns the default object.
    EXPECT_EQ(dc.Select(grey), Pen());
    EXPECT_EQ(dc.Select(Pen::Null()), grey);
    EXPECT_EQ(dc.Select(Brush::Grey()), Brush::White());
    Font arial("Arial", -9, Font::kBold);
    EXPECT_EQ(dc.Select(arial), Font());
    EXPECT_EQ(dc.GetFont(), arial);
    Bitmap b(2, 2);
    EXPECT_TRUE(dc.Select(b).IsNull());
    // Selecting a null bitmap takes b out of the context and returns it.
    EXPECT_TRUE(dc.Select(Bitmap()).SameSurface(b));
}

TEST(DeviceContextState, FreshContextDefaults) {
    RecordingDC dc;
    EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);
    EXPECT_EQ(dc.GetBkColor(), kWhite);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetRasterOp(), RasterOp::CopyPen);
    EXPECT_EQ(dc.GetMapMode(), MapMode::Text);
    EXPECT_EQ(dc.LogPixelsY(), 96);
}

TEST(DeviceContextState, SaveAndRestoreByLevel) {
    RecordingDC dc;
    dc.SetTextColor(Rgb(1, 0, 0));
    EXPECT_EQ(dc.Save(), 1);
    dc.SetTextColor(Rgb(2, 0, 0));
    dc.MoveTo({5, 5});
    EXPECT_EQ(dc.Save(), 2);
    dc.SetTextColor(Rgb(3, 0, 0));
    EXPECT_EQ(dc.Save(), 3);
    dc.SetRasterOp(RasterOp::NotXorPen);

    // Without an argument only the newest level is undone, so the colour set before the third Save
    // is still there.
    EXPECT_TRUE(dc.Restore());
    EXPECT_EQ(dc.GetRasterOp(), RasterOp::CopyPen);
    EXPECT_EQ(dc.GetTextColor(), Rgb(3, 0, 0));
    // Restoring level 1 drops level 2 along with it and brings back the state of the first Save,
    // including the current position from before MoveTo.
    EXPECT_TRUE(dc.Restore(1));
    EXPECT_EQ(dc.GetTextColor(), Rgb(1, 0, 0));
    EXPECT_EQ(dc.GetCurrentPosition(), Point(0, 0));
    EXPECT_EQ(dc.SaveLevel(), 0);
}

TEST(DeviceContextState, RestoringAnUnsavedLevelChangesNothing) {
    RecordingDC dc;
    dc.Save();
    dc.SetBkMode(BkMode::Transparent);
    // Only level 1 is saved, so none of these names a saved state. A refused Restore must leave
    // both the attributes and the stack as they were.
    for (int32_t level : {0, 2, -2, 7}) {
        EXPECT_FALSE(dc.Restore(level)) << level;
        EXPECT_EQ(dc.GetBkMode(), BkMode::Transparent) << level;
    }
    EXPECT_EQ(dc.SaveLevel(), 1);
}

TEST(MulDiv, RoundsHalvesAwayFromZero) {
    struct Case {
        int32_t a, b, c, want;
    };
    // 7 * 96 / 72 is 9.33 and gives 9, while 7 * 120 / 72 is 11.67 and gives 12; 3 * 5 / -2 is
    // -7.5 and gives -8. A zero divisor yields -1, and a result too large for 32 bits is held at
    // INT32_MAX.
    for (Case t : {Case{7, 96, 72, 9}, Case{7, 120, 72, 12}, Case{1, 1, 2, 1}, Case{-1, 1, 2, -1},
                   Case{70, 96, 720, 9}, Case{3, 5, -2, -8}, Case{5, 5, 0, -1},
                   Case{INT32_MAX, 4, 1, INT32_MAX}})
        EXPECT_EQ(MulDiv(t.a, t.b, t.c), t.want) << t.a << '*' << t.b << '/' << t.c;
}

TEST(FontFromPoints, IsANegativeCharacterHeightForTheDensity) {
    // The size is in tenths of a point: 70 * 96 / 720 is 9.33, hence -9, and 70 * 192 / 720 is
    // 18.67, hence -19. A size of zero falls back to the default height.
    EXPECT_EQ(Font::FromPoints("Arial", 70, 96).Height(), -9);
    EXPECT_EQ(Font::FromPoints("Arial", 70, 192).Height(), -19);
    EXPECT_EQ(Font::FromPoints("Arial", 0, 96).Height(), Font::kDefaultHeight);
}

} // namespace
} // namespace pv::gfx
