// A screen whose scale factor changes while windows are open (a page
// dragged to a denser monitor): every top-level window gets a surface of
// the new density and is painted whole again, its frame and its children
// too, and a picture of a window stays in logical pixels.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pv::ui {
namespace {

using gfx::Color;
using test::Log;
using test::TestWindow;

constexpr Color kRed = gfx::Rgb(255, 0, 0);
constexpr Color kBlue = gfx::Rgb(0, 0, 255);

class ScaledBackend : public headless::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    int32_t ScaleFactor() const override { return scale; }
    int32_t scale = 1;
};

class ScaleChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        top.onPaint = [](PaintDC& dc) { dc.FillSolidRect({0, 0, 1000, 1000}, kBlue); };
        child.onPaint = [](PaintDC& dc) { dc.FillSolidRect({0, 0, 1000, 1000}, kRed); };
        ASSERT_TRUE(top.Create(nullptr, {100, 100, 300, 250}, Style::Visible | Style::Border));
        ASSERT_TRUE(child.Create(&top, {20, 30, 60, 50}, Style::Child | Style::Visible));
        DispatchPending();
        log.clear();
    }

    bool Painted(const std::string& name) const {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.starts_with(name + " Paint");
        });
    }

    ScaledBackend backend{{600, 400}};
    Log log;
    TestWindow top{"top", log};
    TestWindow child{"child", log};
};

TEST_F(ScaleChangeTest, TheWindowsAreMadeAsDenseAsTheScreenAndPaintedAgain) {
    for (const int32_t scale : {2, 3, 1}) {
        SCOPED_TRACE(scale);
        backend.scale = scale;
        Desktop::Get().ScaleChanged();
        DispatchPending();
        const gfx::Bitmap& surface = top.GetSurface();
        EXPECT_EQ(surface.Scale(), scale);
        EXPECT_EQ(surface.GetSize(), (gfx::Size{200 * scale, 150 * scale}));
        EXPECT_TRUE(Painted("top"));
        EXPECT_TRUE(Painted("child"));
        // The child's client starts at (21, 31) inside the border; every
        // pixel of its blocks is painted, the first and the last.
        EXPECT_EQ(surface.GetPixel(21 * scale, 31 * scale), kRed);
        EXPECT_EQ(surface.GetPixel(61 * scale - 1, 51 * scale - 1), kRed);
        EXPECT_EQ(surface.GetPixel(61 * scale, 51 * scale), kBlue);
        EXPECT_EQ(surface.GetPixel(0, 0), surface.GetPixel(scale - 1, scale - 1))
            << "the border is drawn in whole blocks";
        log.clear();
    }
}

TEST_F(ScaleChangeTest, APictureOfAWindowOnADenseSurfaceIsOfItsLogicalPixels) {
    backend.scale = 2;
    Desktop::Get().ScaleChanged();
    DispatchPending();
    const gfx::Bitmap picture = backend.CaptureWindow(child);
    ASSERT_EQ(picture.GetSize(), (gfx::Size{40, 20}));
    for (const gfx::Point p : {gfx::Point{0, 0}, gfx::Point{39, 19}, gfx::Point{20, 10}})
        EXPECT_EQ(picture.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
}

} // namespace
} // namespace pv::ui
