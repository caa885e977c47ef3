#include "model/DragImage.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterDC.h"
#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

// A picture of one horizontal line from (10, 10) to (30, 10), shown on a
// white bitmap.
class DragImageTest : public ::testing::Test {
protected:
    DragImageTest() {
        gfx::RecordingDC recorder;
        recorder.SelectPen(gfx::Pen(gfx::PenStyle::Solid, 0, gfx::Rgb(128, 128, 128)));
        recorder.MoveTo({10, 10});
        recorder.LineTo({30, 10});
        image.SetPicture(recorder.Close());
    }

    // The pixels of the line's row at x, with the picture shifted by dx.
    bool LineShownAt(int32_t dx, int32_t dy) const {
        for (int32_t x = 10; x < 30; ++x) {
            if (bitmap.GetPixel(x + dx, 10 + dy) == gfx::kWhite)
                return false;
        }
        return true;
    }

    gfx::Bitmap bitmap{80, 60};
    gfx::RasterDC dc{bitmap};
    const std::vector<gfx::Color> white = bitmap.Pixels();
    DragImage image;
};

TEST_F(DragImageTest, ShowsAtTheOffsetAndMovesByErasingFirst) {
    image.ShowAt({5, 20}, dc);
    EXPECT_TRUE(image.IsShown());
    EXPECT_EQ(image.GetOffset(), gfx::Point(5, 20));
    EXPECT_TRUE(LineShownAt(5, 20));
    const std::vector<gfx::Color> once = bitmap.Pixels();

    // At the same offset again nothing is drawn (twice would erase it).
    image.ShowAt({5, 20}, dc);
    EXPECT_EQ(bitmap.Pixels(), once);

    image.ShowAt({0, 30}, dc);
    EXPECT_TRUE(LineShownAt(0, 30));
    EXPECT_FALSE(LineShownAt(5, 20));
    EXPECT_EQ(image.GetOffset(), gfx::Point(0, 30));
}

TEST_F(DragImageTest, EndErasesDropsThePictureAndGoesIdle) {
    EXPECT_EQ(image.GetOffset(), DragImage::kNoOffset);
    image.ShowAt({12, 7}, dc);
    image.End(dc);
    EXPECT_EQ(bitmap.Pixels(), white);
    EXPECT_FALSE(image.IsShown());
    EXPECT_FALSE(image.HasPicture());
    EXPECT_EQ(image.GetOffset(), DragImage::kNoOffset);
    // Ending again, with nothing shown, draws nothing.
    image.End(dc);
    EXPECT_EQ(bitmap.Pixels(), white);
}

TEST_F(DragImageTest, PlayingLeavesTheContextAsItWas) {
    dc.SetViewportOrg({3, 4});
    image.ShowAt({10, 10}, dc);
    EXPECT_EQ(dc.GetViewportOrg(), gfx::Point(3, 4));
    EXPECT_EQ(dc.GetRasterOp(), gfx::RasterOp::CopyPen);
    EXPECT_TRUE(LineShownAt(13, 14));
}

} // namespace
} // namespace pv
