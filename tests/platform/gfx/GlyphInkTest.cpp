/*
 * Checks how a glyph's 8-bit coverage is turned into plain ink or no ink, and how soft that
 * coverage is judged to be. Cases are drawn as rows of characters, turned into row-by-row bytes
 * for the call, and the resulting ink is turned back into rows, so a failure prints as a picture.
 * Thin strokes have to survive even where no pixel is half covered, yet soft edges and smudges
 * must not thicken the glyph.
 */
#include "platform/gfx/GlyphInk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv::gfx {
namespace {

// Pictures of a glyph's coverage, one character a pixel: '.' none, '1' a
// faint smudge (40), '2' and '3' partly covered (100 and 110), '#' whole;
// and of its ink: 'X' ink, '.' none. Strokes are longer than the three
// pixels that a run across one may be.
std::vector<uint8_t> CoverageOf(const std::vector<std::string>& rows) {
    // Rows are simply laid end to end, so they must all be equally long or later pixels shift
    // sideways.
    std::vector<uint8_t> coverage;
    for (const std::string& row : rows)
        for (char c : row)
            coverage.push_back(c == '#'   ? 255
                               : c == '3' ? 110
                               : c == '2' ? 100
                               : c == '1' ? 40
                                          : 0);
    return coverage;
}

std::vector<std::string> Picture(const std::vector<uint8_t>& ink, size_t width) {
    std::vector<std::string> rows;
    // The width must be above zero and divide the ink's size, since the loop advances by it and
    // reads a full row each time.
    for (size_t at = 0; at < ink.size(); at += width) {
        std::string row;
        for (size_t x = 0; x < width; ++x)
            row += ink[at + x] ? 'X' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(GlyphInkTest, HalfCoveredPixelsAndThinStrokesAreInk) {
    struct Case {
        const char* what;
        std::vector<std::string> coverage;
        std::vector<std::string> ink;
    };
    // Both 100 and 110 lie under half of 255, so a plain threshold would lose the thin strokes
    // altogether; there the more covered pixel across the stroke wins. Beside whole pixels the
    // same 100 is only an edge and is dropped.
    const Case cases[] = {
        {"a wide stroke is its half-covered pixels, its soft edges add nothing",
         {"2##2", "2##2", "2##2", "2##2"},
         {".XX.", ".XX.", ".XX.", ".XX."}},
        {"an upright stroke between two columns keeps the more covered one in every row",
         {"..23..", "..23..", "..23..", "..23.."},
         {"...X..", "...X..", "...X..", "...X.."}},
        {"a level stroke between two rows keeps the more covered row",
         {"......", "222222", "333333", "......"},
         {"......", "......", "XXXXXX", "......"}},
        {"a thin slanting stroke stays one pixel wide",
         {"2....", "32...", ".32..", "..32.", "...3."},
         {"X....", "X....", ".X...", "..X..", "...X."}},
        {"a faint smudge is no stroke", {".....", "..1..", "....."}, {".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        const size_t width = c.coverage.front().size();
        const std::vector<uint8_t> ink =
            GlyphInk(CoverageOf(c.coverage), static_cast<int32_t>(width),
                     static_cast<int32_t>(c.coverage.size()));
        EXPECT_EQ(Picture(ink, width), c.ink) << c.what;
    }
}

TEST(GlyphInkTest, CoverageShortOfTheBoxGivesNoInkAndReadsNothingPast) {
    const std::vector<uint8_t> coverage(5, 255);
    // A 3 x 2 box needs six bytes and gets five. The answer still has six entries, all zero, so it
    // fits the box; a box without width gives an empty answer.
    EXPECT_EQ(GlyphInk(coverage, 3, 2), std::vector<uint8_t>(6, 0));
    EXPECT_TRUE(GlyphInk(coverage, 0, 4).empty());
    EXPECT_TRUE(GlyphInk(coverage, -2, 4).empty());
}

TEST(GlyphInkTest, StrokesOnThePixelGridAreTheLeastSoft) {
    struct Case {
        const char* what;
        std::vector<std::string> sharper;
        std::vector<std::string> softer;
    };
    const Case cases[] = {
        {"a stem in one column, the same stem across two",
         {"..#..", "..#..", "..#.."},
         {"..22.", "..22.", "..22."}},
        {"a bar in one row, the same bar across two", {"#####", "....."}, {"22222", "22222"}},
        {"a stem's soft edge faint, the same edge half covered", {"1##"}, {"2##"}},
    };
    // Only the order of the two values is checked, so the measure's scale may change as long as
    // sharper shapes score lower.
    for (const Case& c : cases)
        EXPECT_LT(CoverageSoftness(CoverageOf(c.sharper)), CoverageSoftness(CoverageOf(c.softer)))
            << c.what;
    // Pixels that are wholly covered or wholly empty add nothing, whatever the shape, so the
    // measure is exactly zero.
    EXPECT_EQ(CoverageSoftness(CoverageOf({"#..#", ".##."})), 0u);
}

} // namespace
} // namespace pv::gfx
