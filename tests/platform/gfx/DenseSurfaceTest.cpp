// Drawing on a surface of more pixels than logical ones (a window on a
// screen with a scale factor of 2): figures cover blocks of pixels exactly
// as they cover pixels at scale 1, so every rule of the pixel backend
// holds; text and pictures are drawn at the surface's own density.

#include "GfxTestUtil.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/RasterDC.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace pv::gfx {
namespace {

constexpr Size kLogical{48, 40};
constexpr Color kInk = Rgb(20, 40, 160);

Bitmap Surface(int32_t scale, Color fill = kWhite) {
    Bitmap b(kLogical.cx * scale, kLogical.cy * scale, fill);
    b.SetScale(scale);
    return b;
}

// True when `dense` holds `plain` with each pixel a block of scale x scale.
bool IsBlownUp(const Bitmap& plain, const Bitmap& dense, int32_t scale) {
    for (int32_t y = 0; y < dense.Height(); ++y)
        for (int32_t x = 0; x < dense.Width(); ++x)
            if (dense.GetPixel(x, y) != plain.GetPixel(x / scale, y / scale))
                return false;
    return true;
}

TEST(DenseSurfaceTest, FiguresCoverBlocksAsTheyCoverPixelsAtScaleOne) {
    const struct {
        const char* name;
        std::function<void(DeviceContext&)> draw;
    } cases[] = {
        {"lines",
         [](DeviceContext& dc) {
             dc.SelectPen(Pen(PenStyle::Solid, 0, kInk));
             dc.MoveTo({2, 3});
             dc.LineTo({40, 17});
             dc.LineTo({5, 30});
         }},
        {"dashed frame on an opaque background",
         [](DeviceContext& dc) {
             dc.SelectPen(Pen(PenStyle::DashDotDot, 0, kInk));
             dc.SelectBrush(Brush::Null());
             dc.Rectangle({3, 4, 44, 36});
         }},
        {"filled polygon with an outline",
         [](DeviceContext& dc) {
             dc.SelectPen(Pen(PenStyle::Solid, 0, kInk));
             dc.SelectBrush(Brush::Solid(Rgb(200, 220, 60)));
             const Point p[] = {{4, 4}, {40, 10}, {20, 35}};
             dc.Polygon(p);
         }},
        {"arc and a wide pen",
         [](DeviceContext& dc) {
             dc.SelectPen(Pen(PenStyle::Solid, 3, kInk));
             dc.Arc({5, 5, 40, 34}, {40, 5}, {5, 34});
         }},
        {"not-XOR drawn once over noise",
         [](DeviceContext& dc) {
             dc.SetRasterOp(RasterOp::NotXorPen);
             dc.SelectPen(Pen(PenStyle::Solid, 0, kInk));
             dc.SelectBrush(Brush::Solid(Rgb(90, 10, 10)));
             dc.Rectangle({6, 6, 30, 25});
         }},
        {"fill",
         [](DeviceContext& dc) {
             dc.FillSolidRect({7, 9, 33, 21}, kInk);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap plain = test::Noise(kLogical.cx, kLogical.cy);
        Bitmap dense = Surface(2);
        // The same noise below, blown up.
        for (int32_t y = 0; y < dense.Height(); ++y)
            for (int32_t x = 0; x < dense.Width(); ++x)
                dense.SetPixel(x, y, plain.GetPixel(x / 2, y / 2));
        {
            RasterDC a(plain);
            c.draw(a);
            RasterDC b(dense);
            c.draw(b);
        }
        EXPECT_TRUE(IsBlownUp(plain, dense, 2));
    }
}

TEST(DenseSurfaceTest, NotXorDrawnTwiceRestoresEveryPixel) {
    Bitmap dense = Surface(2);
    for (int32_t y = 0; y < dense.Height(); ++y)
        for (int32_t x = 0; x < dense.Width(); ++x)
            dense.SetPixel(x, y, Rgb(x * 3, y * 5, (x + y) % 256));
    const Bitmap before = dense.Clone();
    RasterDC dc(dense);
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.SelectPen(Pen(PenStyle::DashDotDot, 0, kInk));
    dc.SelectBrush(Brush::Solid(Rgb(50, 60, 70)));
    const Point p[] = {{3, 3}, {44, 12}, {12, 37}};
    for (int i = 0; i < 2; ++i) {
        dc.Polygon(p);
        dc.MoveTo({1, 38});
        dc.LineTo({46, 2});
    }
    EXPECT_EQ(dense.Pixels(), before.Pixels());
}

TEST(DenseSurfaceTest, TextIsDrawnAtTheSurfacesDensityInsideItsBox) {
    Bitmap plain = Surface(1), dense = Surface(2);
    const Font font = Font::FromPoints("Arial", 90, 96);
    Rect box{2, 2, 46, 38};
    for (Bitmap* b : {&plain, &dense}) {
        RasterDC dc(*b);
        dc.SelectFont(font);
        dc.SetTextColor(kInk);
        Rect r = box;
        dc.DrawText("Swg", r, TextFormat::SingleLine);
    }
    // Sharp, not smoothed: the text's two colours only.
    std::set<Color> colours;
    for (Color c : dense.Pixels())
        colours.insert(c);
    EXPECT_EQ(colours, (std::set<Color>{kWhite, kInk}));
    EXPECT_FALSE(IsBlownUp(plain, dense, 2)) << "glyphs of the dense face, not blocks";
    // Measured at the logical size, and drawn within what was measured.
    RasterDC measure(plain);
    measure.SelectFont(font);
    const Size extent = measure.GetTextExtent("Swg");
    const Rect ink = test::InkBox(dense, kWhite);
    EXPECT_GE(ink.left, box.left * 2);
    EXPECT_LE(ink.right, (box.left + extent.cx) * 2);
    EXPECT_LE(ink.bottom, (box.top + extent.cy) * 2);
    EXPECT_GT(ink.Width(), test::InkBox(plain, kWhite).Width() * 3 / 2);
}

TEST(DenseSurfaceTest, APictureWithADenserVersionIsCopiedFromIt) {
    // A 4 x 4 picture whose denser version is 8 x 8 of other colours, so
    // that either shows which one was copied.
    Bitmap picture(4, 4, Rgb(200, 0, 0));
    Bitmap denser(8, 8, Rgb(0, 0, 200));
    denser.SetScale(2);
    denser.SetPixel(1, 0, Rgb(0, 200, 0));
    picture.AddDenser(denser);
    const struct {
        int32_t scale;
        Color at00;
        Color at10;
    } cases[] = {
        {1, Rgb(200, 0, 0), Rgb(200, 0, 0)},
        {2, Rgb(0, 0, 200), Rgb(0, 200, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Bitmap target = Surface(c.scale);
        RasterDC dc(target);
        dc.DrawBitmap({10, 10, 14, 14}, picture, {0, 0, 4, 4});
        EXPECT_EQ(target.GetPixel(10 * c.scale, 10 * c.scale), c.at00);
        EXPECT_EQ(target.GetPixel(10 * c.scale + 1, 10 * c.scale), c.at10);
        EXPECT_EQ(target.GetPixel(14 * c.scale, 10 * c.scale), kWhite) << "within its rectangle";
    }
    // Without a denser version the picture is blown up, pixel for block.
    Bitmap plain(4, 4, Rgb(200, 0, 0));
    Bitmap target = Surface(2);
    RasterDC(target).DrawBitmap({10, 10, 14, 14}, plain, {0, 0, 4, 4});
    EXPECT_EQ(test::InkBox(target, kWhite), (Rect{20, 20, 28, 28}));
}

} // namespace
} // namespace pv::gfx
