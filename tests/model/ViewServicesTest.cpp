/*
 * Checks the arithmetic that converts between client pixels, model units and drawing units. Each
 * test sets the zoom and scroll fields of a test view directly and compares the results, including
 * rounding, odd zoom values and the limits of 32-bit integers.
 */
#include "support/TestView.h"

#include <gtest/gtest.h>

#include <limits>

namespace pv {
namespace {

using test::TestView;

// At zoom 6, 3 pixels are half a unit and round to 1, and -3 round to -1, while 8 pixels (1.33)
// give 1 and 9 (1.5) give 2. Zooms 0 and -4 are calculated as 6.
TEST(ViewServicesTest, PixelsToModelRoundsHalvesAwayFromZero) {
    TestView view;
    struct Case {
        int16_t zoom;
        int32_t pixels;
        int32_t model;
    };
    const Case cases[] = {
        {6, 3, 1},  {6, -3, -1},   {6, 2, 0}, {6, -2, 0}, {6, 9, 2},   {6, 8, 1}, {6, 60, 10},
        {12, 6, 1}, {12, -18, -2}, {5, 7, 1}, {5, 8, 2},  {1, -7, -7}, {0, 3, 1}, {-4, 9, 2},
    };
    for (const Case& c : cases) {
        view.zoom = c.zoom;
        EXPECT_EQ(view.PixelsToModel(c.pixels), c.model)
            << "zoom " << c.zoom << ", " << c.pixels << " px";
    }
}

TEST(ViewServicesTest, ZoomOfZeroOrBelowCountsAsSix) {
    TestView view;
    for (int16_t zoom :
         {int16_t{0}, int16_t{-1}, int16_t{-6}, std::numeric_limits<int16_t>::min()}) {
        view.zoom = zoom;
        EXPECT_EQ(view.Zoom(), 6);
        EXPECT_EQ(view.ModelToPixels(gfx::Point{2, -3}), (gfx::Point{12, -18}));
    }
}

TEST(ViewServicesTest, ScrollOriginIsTheScrollPositionInWholeModelUnits) {
    TestView view;
    struct Case {
        int16_t zoom;
        gfx::Point scroll;
        gfx::Point origin;
    };
    const Case cases[] = {
        {6, {0, 0}, {0, 0}},   {6, {3, 2}, {1, 0}},      {6, {9, 15}, {2, 3}},
        {12, {30, 6}, {3, 1}}, {6, {600, 36}, {100, 6}},
    };
    // The origin follows the same rounding: at zoom 6 a scroll of (9, 15) is 1.5 and 2.5 units,
    // giving (2, 3).
    for (const Case& c : cases) {
        view.zoom = c.zoom;
        view.scroll = c.scroll;
        EXPECT_EQ(view.ScrollOrigin(), c.origin) << "scroll " << c.scroll;
    }
}

TEST(ViewServicesTest, ClientAndModelConvertThroughTheScrollOrigin) {
    TestView view;
    view.zoom = 6;
    view.scroll = {9, 15}; // origin (2, 3)
    // The origin is subtracted before scaling: (10 - 2) * 6 = 48 and (5 - 3) * 6 = 12.
    EXPECT_EQ(view.ModelToClient(gfx::Point{10, 5}), (gfx::Point{48, 12}));
    EXPECT_EQ(view.ClientToModel(gfx::Point{48, 12}), (gfx::Point{10, 5}));
    EXPECT_EQ(view.ModelToClient(gfx::Rect(10, 5, 23, 20)), gfx::Rect(48, 12, 126, 102));
    EXPECT_EQ(view.AddScrollOffset(gfx::Rect(0, 0, 1, 1)), gfx::Rect(2, 3, 3, 4));
    EXPECT_EQ(view.SubtractScrollOffset(gfx::Point{2, 3}), (gfx::Point{0, 0}));
    // This is a static function, so neither zoom nor scroll can affect it; the factor is a fixed
    // 6.
    EXPECT_EQ(ViewServices::ModelToDrawing(gfx::Rect(10, 5, 23, 20)), gfx::Rect(60, 30, 138, 120));
}

TEST(ViewServicesTest, ConversionsSaturateInsteadOfOverflowing) {
    TestView view;
    view.zoom = std::numeric_limits<int16_t>::max();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(view.ModelToPixels(kMax / 2), kMax);
    EXPECT_EQ(view.ModelToPixels(kMin / 2), kMin);
    EXPECT_EQ(ViewServices::ModelToDrawing(kMax), kMax);
    view.zoom = 1;
    view.scroll = {kMax, kMax};
    EXPECT_EQ(view.AddScrollOffset(gfx::Point{kMax, 1}), (gfx::Point{kMax, kMax}));
    // At zoom 1 the origin equals the scroll. The x difference would fall below the minimum and is
    // held there, while 0 - kMax still fits and is exact.
    EXPECT_EQ(view.SubtractScrollOffset(gfx::Point{kMin, 0}), (gfx::Point{kMin, -kMax}));
}

} // namespace
} // namespace pv
