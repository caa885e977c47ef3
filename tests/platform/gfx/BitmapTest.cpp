/*
 * Checks how a bitmap stores, shares and saves its pixels, through the public calls alone. Copying
 * a Bitmap gives a second handle to the same surface, so pixels and density changed through one
 * show in the other, while Clone detaches the pixels and carries the density over. Refused input
 * never throws here: a bad size gives a null bitmap, and bad coordinates or densities leave the
 * old state.
 */
#include "platform/gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>

namespace pv::gfx {
namespace {

TEST(Bitmap, FromPixelsKeepsEveryColour) {
    std::vector<Color> px{Rgb(1, 2, 3), Rgb(255, 0, 0), 0x800000, kWhite, kBlack, kGrey};
    Bitmap b = Bitmap::FromPixels(3, 2, px);
    ASSERT_FALSE(b.IsNull());
    EXPECT_EQ(b.GetSize(), Size(3, 2));
    EXPECT_EQ(b.Pixels(), px);
    EXPECT_EQ(b.GetPixel(0, 1), kWhite);
}

TEST(Bitmap, BadSizesGiveANullBitmap) {
    std::vector<Color> four(4, kBlack);
    // The fourth bitmap is null because 3 x 1 needs three colours and gets four: the count must
    // match exactly, not merely suffice.
    for (Bitmap b : {Bitmap(0, 5), Bitmap(-3, 5), Bitmap(5, 100000), Bitmap::FromPixels(3, 1, four),
                     Bitmap::FromPixels(0, 0, {})}) {
        EXPECT_TRUE(b.IsNull());
        EXPECT_EQ(b.GetSize(), Size(0, 0));
        EXPECT_TRUE(b.Pixels().empty());
        EXPECT_EQ(b.GetPixel(0, 0), kBlack);
        b.SetPixel(0, 0, kWhite);
        EXPECT_TRUE(b.Clone().IsNull());
        EXPECT_FALSE(b.WritePng(testing::TempDir() + "null.png"));
    }
}

TEST(Bitmap, CopiesShareThePixelsAndClonesDoNot) {
    Bitmap a(2, 2);
    Bitmap shared = a;
    Bitmap clone = a.Clone();
    a.SetPixel(1, 1, kBlack);
    EXPECT_EQ(shared.GetPixel(1, 1), kBlack);
    EXPECT_EQ(clone.GetPixel(1, 1), kWhite);
    EXPECT_TRUE(shared.SameSurface(a));
    EXPECT_FALSE(clone.SameSurface(a));
}

TEST(Bitmap, OutOfRangePixelsAreIgnored) {
    Bitmap b(2, 2);
    b.SetPixel(-1, 0, kBlack);
    b.SetPixel(2, 0, kBlack);
    b.SetPixel(0, 2, kBlack);
    EXPECT_EQ(b.Pixels(), std::vector<Color>(4, kWhite));
    // A read outside gives black, which can't be mistaken for this bitmap's white fill.
    EXPECT_EQ(b.GetPixel(5, 5), kBlack);
}

TEST(Bitmap, PixelDensityIsSharedAndValidated) {
    Bitmap b(1, 1);
    EXPECT_EQ(b.PixelsPerInch(), 96);
    Bitmap copy = b;
    copy.SetPixelsPerInch(120);
    EXPECT_EQ(b.PixelsPerInch(), 120);
    b.SetPixelsPerInch(0);
    EXPECT_EQ(b.PixelsPerInch(), 120);
    EXPECT_EQ(b.Clone().PixelsPerInch(), 120);
}

TEST(Bitmap, WritesAPngThatReadsBack) {
    Bitmap b(5, 3, Rgb(10, 20, 30));
    b.SetPixel(4, 2, Rgb(255, 0, 0));
    std::string path = testing::TempDir() + "pv_bitmap_test.png";
    ASSERT_TRUE(b.WritePng(path));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(back), 5);
    EXPECT_EQ(cairo_image_surface_get_height(back), 3);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(back));
    // Cairo gives the stride in bytes; divided by 4 it counts 32-bit pixels, and rows may be
    // padded beyond the width.
    int stride = cairo_image_surface_get_stride(back) / 4;
    // Index 2 * stride + 4 is pixel (4, 2). The mask drops the top byte, which holds no colour.
    EXPECT_EQ(data[2 * stride + 4] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(data[0] & 0xFFFFFF, 0x0A141Eu);
    cairo_surface_destroy(back);
    std::remove(path.c_str());
    EXPECT_FALSE(b.WritePng("/nonexistent-dir/x.png"));
}

} // namespace
} // namespace pv::gfx
