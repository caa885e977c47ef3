/*
 * Draws through SvgDC and looks for the expected elements in the text that Svg() returns. The
 * drawing calls take logical coordinates, and the elements must carry device pixels, the selected
 * pen, brush or font, and escaped text. Svg() gives a complete document and can be called
 * repeatedly, which the bitmap and file tests rely on. WriteFile must put the same text on disk
 * and report failure through its result.
 */
#include "platform/gfx/SvgDC.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace pv::gfx {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(SvgDC, WritesVectorElementsInDevicePixels) {
    SvgDC svg({300, 200});
    // The extents of 3000 and 6000 give a scale of 2. The line from (1, 2) to (11, 2) therefore
    // runs from 2 to 22 at height 4, and half a pixel is added to put the stroke on pixel centres.
    // Filled shapes get no such shift: the rectangle at 50 starts at exactly 100.
    svg.SetMapMode(MapMode::Isotropic);
    svg.SetWindowExt({3000, 3000});
    svg.SetViewportExt({6000, 6000});
    // A pen of width 0 is still drawn one device pixel wide and does not vanish.
    svg.Select(Pen(PenStyle::DashDotDot, 0, Rgb(255, 0, 0)));
    svg.MoveTo({1, 2});
    svg.LineTo({11, 2});
    svg.Select(Brush::Grey());
    const Point tri[] = {{0, 0}, {10, 0}, {5, 5}};
    svg.Polygon(tri, FillMode::Winding);
    svg.Arc({0, 0, 20, 20}, {20, 10}, {10, 0});
    svg.FillSolidRect({50, 50, 60, 55}, Rgb(0, 0, 255));
    std::string out = svg.Svg();
    EXPECT_THAT(out, HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\""));
    EXPECT_THAT(out,
                HasSubstr("<line x1=\"2.5\" y1=\"4.5\" x2=\"22.5\" y2=\"4.5\" stroke=\"#ff0000\" "
                          "stroke-width=\"1\" stroke-dasharray=\"9 3 3 3 3 3\"/>"));
    EXPECT_THAT(out, HasSubstr("<polygon points=\"0,0 20,0 10,10\" fill-rule=\"nonzero\" "
                               "fill=\"#808080\""));
    // A quarter arc from east to north: counterclockwise is sweep flag 0.
    EXPECT_THAT(out, HasSubstr("<path d=\"M 40 20 A 20 20 0 0 0 20 0\""));
    EXPECT_THAT(out, HasSubstr("<rect x=\"100\" y=\"100\" width=\"20\" height=\"10\" "
                               "fill=\"#0000ff\"/>"));
    EXPECT_THAT(out, HasSubstr("</svg>"));
}

TEST(SvgDC, TextIsEscapedAndClippedToItsRectangle) {
    SvgDC svg({200, 50});
    svg.SetBkMode(BkMode::Transparent);
    // The colour number has red in its lowest byte, so 0x800000 is a dark blue and comes out as
    // #000080.
    svg.SetTextColor(0x800000);
    // The negative height -12 appears as font size 12, and Arial is replaced by Liberation Sans.
    svg.Select(Font("Arial", -12, Font::kBold));
    Rect r(0, 0, 100, 30);
    svg.DrawText("Fish & <chips>", r, TextFormat::SingleLine | TextFormat::Center);
    std::string out = svg.Svg();
    EXPECT_THAT(out, HasSubstr(">Fish &amp; &lt;chips&gt;</text>"));
    EXPECT_THAT(out, HasSubstr("font-family=\"Liberation Sans\" font-size=\"12\" "
                               "font-weight=\"bold\" fill=\"#000080\""));
    EXPECT_THAT(out, HasSubstr("<clipPath id=\"text1\"><rect x=\"0\" y=\"0\" width=\"100\" "
                               "height=\"30\"/></clipPath>\n<g clip-path=\"url(#text1)\">"));
    EXPECT_THAT(out, Not(HasSubstr("fill=\"#ffffff\""))) << "transparent background";
}

TEST(SvgDC, EmbedsBitmapsAsPng) {
    SvgDC svg({20, 20});
    Bitmap image(3, 3, Rgb(0, 255, 0));
    // The target is 6 by 6 pixels and the source 3 by 3, so the size in the element comes from the
    // target rectangle and the viewer does the scaling.
    svg.DrawBitmap({1, 1, 7, 7}, image, {0, 0, 3, 3});
    EXPECT_THAT(svg.Svg(), HasSubstr("<image x=\"1\" y=\"1\" width=\"6\" height=\"6\""));
    EXPECT_THAT(svg.Svg(), HasSubstr("href=\"data:image/png;base64,iVBORw0KGgo"));
}

TEST(SvgDC, SavesTheDocument) {
    SvgDC svg({10, 10});
    svg.Rectangle({1, 1, 5, 5});
    std::string path = testing::TempDir() + "pv_svgdc_test.svg";
    ASSERT_TRUE(svg.WriteFile(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), svg.Svg());
    std::remove(path.c_str());
    // The directory does not exist, so the file cannot be opened and the result must be false.
    EXPECT_FALSE(svg.WriteFile("/nonexistent-dir/x.svg"));
}

} // namespace
} // namespace pv::gfx
