/*
 * Checks how a drawn picture becomes a cursor image: white paper turns clear, ink keeps its colour
 * and gains a white rim, and a picture with transparency of its own is left alone. The tests build
 * small bitmaps, convert them with FromPicture and read single pixels back through At().
 */
#include "platform/backend/gtk/CursorImage.h"

#include "platform/gfx/RasterDC.h"

#include <gtest/gtest.h>

namespace pv::ui::gtk {
namespace {

constexpr uint32_t kInk = 0xFF000000;
constexpr uint32_t kRim = 0xFFFFFFFF;
constexpr uint32_t kClear = 0;

// Pixels lie row by row without padding: in a 7 wide image (4, 3) is index 3 * 7 + 4 = 25.
uint32_t At(const CursorImage& image, int32_t x, int32_t y) {
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

// A 7 x 7 picture on white paper with one black ink pixel at (3, 3).
gfx::Bitmap Dot() {
    gfx::Bitmap picture(7, 7, gfx::kWhite);
    picture.SetPixel(3, 3, gfx::kBlack);
    return picture;
}

struct PixelCase {
    gfx::Point at;
    uint32_t expected;
};

TEST(CursorImageTest, PaperTurnsClearAndInkKeepsAWhiteRim) {
    CursorImage image = CursorImage::FromPicture(Dot(), {3, 3});
    ASSERT_EQ(image.width, 7);
    ASSERT_EQ(image.height, 7);
    // The rim covers the diagonal neighbours too, such as (2, 2), but is one pixel wide: (1, 3),
    // two away from the ink, is clear.
    const PixelCase cases[] = {
        {{3, 3}, kInk},   {{2, 2}, kRim},   {{4, 3}, kRim},   {{4, 4}, kRim},
        {{1, 3}, kClear}, {{5, 5}, kClear}, {{0, 0}, kClear}, {{6, 6}, kClear},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(At(image, c.at.x, c.at.y), c.expected) << c.at;
}

TEST(CursorImageTest, ColouredInkStaysAsDrawn) {
    gfx::Bitmap picture(3, 1, gfx::kWhite);
    picture.SetPixel(0, 0, gfx::Rgb(255, 0, 0));
    CursorImage image = CursorImage::FromPicture(picture, {0, 0});
    EXPECT_EQ(At(image, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(At(image, 1, 0), kRim);
    EXPECT_EQ(At(image, 2, 0), kClear);
}

TEST(CursorImageTest, APictureWithTransparencyIsTakenAsItIs) {
    gfx::Bitmap picture = Dot();
    // A fully transparent pixel, as cairo's clearing operator leaves it.
    picture.Data()[0] = 0;
    // With an opaque picture (5, 5) would turn clear; one transparent pixel is enough to switch
    // that off.
    CursorImage image = CursorImage::FromPicture(picture, {3, 3});
    EXPECT_EQ(At(image, 0, 0), kClear);
    EXPECT_EQ(At(image, 5, 5), kRim) << "white stays white: the picture has its own transparency";
    EXPECT_EQ(At(image, 3, 3), kInk);
}

TEST(CursorImageTest, TheHotSpotStaysInThePicture) {
    // Each coordinate is clamped to 0..6 on its own: (-2, 9) becomes (0, 6).
    const std::pair<gfx::Point, gfx::Point> cases[] = {
        {{3, 3}, {3, 3}}, {{-2, 9}, {0, 6}}, {{7, 0}, {6, 0}}};
    for (const auto& [given, kept] : cases)
        EXPECT_EQ(CursorImage::FromPicture(Dot(), given).hotSpot, kept) << given;
}

TEST(CursorImageTest, ANullPictureGivesNoImage) {
    EXPECT_TRUE(CursorImage::FromPicture(gfx::Bitmap(), {0, 0}).IsEmpty());
}

} // namespace
} // namespace pv::ui::gtk
