// How `pathvane render` sizes its picture: at the diagram's own zoom, at
// --zoom N, or at the largest zoom that fits --fit W H; a PNG within 16384
// pixels on a side, an SVG without a limit.

#include "Pathvane.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cairo.h>

#include <string>
#include <vector>

namespace pv {
namespace {

using test::Pathvane;
using test::Ran;
using test::ScratchPath;

std::string Saved(const std::string& name, const std::string& text) {
    const std::string path = ScratchPath(name);
    test::WriteWholeFile(path, text);
    return path;
}

// Two tasks `apart` model units apart side by side; at zoom z the picture
// is (apart + 13) z + 16 pixels wide and 15 z + 16 high.
std::string TwoTasks(int apart) {
    const std::string right = std::to_string(apart) + " 0 " + std::to_string(apart + 13) + " 15";
    return "4004 1 1\n6\nBEGIN DATA\n"
           "BEGIN GenericState 1\n1 10\n0 0 13 15\nA\nSEND_DOC\n"
           "BEGIN GenericState 2\n2 10\n" +
           right + "\nB\nSEND_DOC\nEND DATA\n";
}

// The width and height of a PNG or SVG picture; 0 x 0 when there is none.
std::pair<int, int> SizeOf(const std::string& path) {
    if (path.ends_with(".svg")) {
        tinyxml2::XMLDocument svg;
        if (svg.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
            return {0, 0};
        return {svg.RootElement()->IntAttribute("width"),
                svg.RootElement()->IntAttribute("height")};
    }
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    std::pair<int, int> size{0, 0};
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS)
        size = {cairo_image_surface_get_width(png), cairo_image_surface_get_height(png)};
    cairo_surface_destroy(png);
    return size;
}

TEST(PictureRequestTest, ThePictureTakesTheZoomAskedForOrTheLargestThatFits) {
    const std::string far = Saved("far", TwoTasks(3000));
    struct Case {
        std::vector<std::string> options;
        const char* out;
        std::pair<int, int> size;
    };
    const Case cases[] = {
        {{}, "own.svg", {3013 * 6 + 16, 15 * 6 + 16}},
        {{"--zoom", "2"}, "two.png", {3013 * 2 + 16, 15 * 2 + 16}},
        {{"--fit", "10000", "1000"}, "fit.png", {3013 * 3 + 16, 15 * 3 + 16}},
        {{"--fit", "1000000", "500"}, "fit-height.svg", {3013 * 32 + 16, 15 * 32 + 16}},
        // The largest bitmap bounds a PNG's box.
        {{"--fit", "100000", "100000"}, "fit-bitmap.png", {3013 * 5 + 16, 15 * 5 + 16}},
    };
    for (const Case& c : cases) {
        const std::string out = ScratchPath(c.out);
        std::remove(out.c_str());
        std::vector<std::string> args{"render", far, "-o", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Ran ran = Pathvane(args);
        EXPECT_EQ(ran.code, 0) << c.out << ": " << ran.err;
        EXPECT_EQ(SizeOf(out), c.size) << c.out;
    }
}

TEST(PictureRequestTest, APictureThatCannotBeMadeSaysWhatWould) {
    const std::string far = Saved("far", TwoTasks(3000));
    const std::string farther = Saved("farther", TwoTasks(20000));
    const std::string out = ScratchPath("never.png");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"render", far, "-o", out},
         "the picture would be 18094 x 106 pixels, more than 16384 on a side; the largest zoom "
         "that fits is 5 (--zoom 5), or give --fit W H"},
        {{"render", farther, "-o", out, "--zoom", "1"},
         "the picture would be 20029 x 31 pixels, more than 16384 on a side; even at zoom 1 it is "
         "larger, but an SVG has no such limit"},
        {{"render", far, "-o", out, "--fit", "3000", "3000"},
         "the diagram does not fit in 3000 x 3000 pixels: at zoom 1 its picture is 3029 x 31"},
        {{"render", far, "-o", out, "--fit", "100", "100", "--zoom", "1"},
         "give one of --zoom and --fit"},
        {{"render", far, "-o", out, "--fit", "100"}, "--fit needs two values"},
        {{"render", far, "-o", out, "--fit", "0", "100"},
         "--fit takes a width and a height in pixels, each a whole number from 1 to 1000000, not "
         "'0' '100'"},
    };
    for (const Case& c : cases) {
        std::remove(out.c_str());
        const Ran ran = Pathvane(c.args);
        EXPECT_EQ(ran.code, 3) << c.err;
        EXPECT_TRUE(ran.err.starts_with("pathvane render: " + c.err + "\n")) << ran.err;
        EXPECT_EQ(SizeOf(out), std::make_pair(0, 0)) << c.err;
    }
}

// render draws what the canvas shows; the export's checks are export's and
// check's, as the help says.
TEST(PictureRequestTest, ADiagramThatFailsTheChecksIsDrawnAllTheSame) {
    const std::string lonely = Saved("lonely", "4004 1 1\n6\nBEGIN DATA\nBEGIN InitialState 101\n"
                                               "101 10\n10 10 14 14\nInitialState\nEND DATA\n");
    ASSERT_EQ(Pathvane({"check", lonely}).code, 1);
    const std::string out = ScratchPath("lonely.png");
    const Ran ran = Pathvane({"render", lonely, "-o", out});
    EXPECT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.err, "");
    EXPECT_GT(SizeOf(out).first, 16);
    const Ran help = Pathvane({"render", "--help"});
    EXPECT_NE(help.out.find("The export's checks do not\napply"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("  1  the diagram fails a check of the export (export, check)\n"),
              std::string::npos);
}

} // namespace
} // namespace pv
