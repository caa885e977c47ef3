/*
 * Checks how TextLayout splits text into lines, places them in a rectangle and decodes UTF-8. The
 * measuring functions are passed in, so a fixed character width replaces real fonts and each
 * expected box can be worked out by hand. The table of LayoutCase values covers alignment, line
 * breaks and wrapping. Separate tests cover very long text and the decoder, which turns bytes into
 * the code points that are laid out.
 */
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace pv::gfx {
namespace {

// Every character is 2 units wide; lines are 10 high.
const TextLayout::Measure kMeasure{[](char32_t) { return 2.0; },
                                   [](double px) { return static_cast<int32_t>(px); }};

// Keeps the low byte of each code point, which is enough for the ASCII text of the cases and makes
// failures readable.
std::string Narrow(const std::u32string& s) {
    return std::string(s.begin(), s.end());
}

struct LayoutCase {
    const char* name;
    const char* text;
    Rect rect;
    TextFormat format;
    // The expected lines in order, each with its text after breaking and its aligned box.
    std::vector<std::pair<std::string, Rect>> lines;
    // The size of the text, anchored at the top left corner of the normalised rectangle. Alignment
    // moves the line boxes but not this.
    Rect extent;
};

class TextLayoutCases : public testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCases, PlacesEachLine) {
    const LayoutCase& c = GetParam();
    TextLayout layout(c.text, c.rect, c.format, 10, kMeasure);
    std::vector<std::pair<std::string, Rect>> got;
    for (const auto& line : layout.Lines())
        got.emplace_back(Narrow(line.text), line.box);
    EXPECT_EQ(got, c.lines);
    EXPECT_EQ(layout.Extent(), c.extent);
    // The height covers the lines laid out, not the rectangle given: two lines are 20 high in a
    // rectangle of 100.
    EXPECT_EQ(layout.Height(), c.extent.Height());
}

using F = TextFormat;

// In centred_both_ways the text is 10 wide and 10 high in a rectangle of 78 by 47. That puts the
// left side at (78 - 10) / 2 = 34 and the top at 43 + 18 = 61, with the half unit dropped. In
// word_break_wraps_at_spaces a width of 16 holds "one two" at 14 but not the next word, and the
// space at the break disappears. A word wider than the rectangle gets a line of its own, uncut.
// Text that leaves no characters gives no lines and an extent of zero size.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLayoutCases,
    testing::Values(
        LayoutCase{
            "left_top", "abc", {0, 0, 100, 50}, F::Left, {{"abc", {0, 0, 6, 10}}}, {0, 0, 6, 10}},
        LayoutCase{"centred_both_ways",
                   "Task1",
                   {0, 43, 78, 90},
                   F::SingleLine | F::Center | F::VCenter,
                   {{"Task1", {34, 61, 44, 71}}},
                   {0, 43, 10, 53}},
        LayoutCase{"right_aligned",
                   "ab",
                   {0, 0, 20, 10},
                   F::Right,
                   {{"ab", {16, 0, 20, 10}}},
                   {0, 0, 4, 10}},
        LayoutCase{"bottom_single_line",
                   "ab",
                   {0, 0, 20, 30},
                   F::SingleLine | F::Bottom,
                   {{"ab", {0, 20, 4, 30}}},
                   {0, 0, 4, 10}},
        LayoutCase{"vcenter_needs_single_line",
                   "ab",
                   {0, 0, 20, 30},
                   F::VCenter,
                   {{"ab", {0, 0, 4, 10}}},
                   {0, 0, 4, 10}},
        LayoutCase{"line_breaks",
                   "ab\r\ncde",
                   {5, 5, 100, 100},
                   F::Left,
                   {{"ab", {5, 5, 9, 15}}, {"cde", {5, 15, 11, 25}}},
                   {5, 5, 11, 25}},
        LayoutCase{"single_line_ignores_breaks",
                   "ab\ncd",
                   {0, 0, 100, 10},
                   F::SingleLine,
                   {{"abcd", {0, 0, 8, 10}}},
                   {0, 0, 8, 10}},
        LayoutCase{"word_break_wraps_at_spaces",
                   "one two three",
                   {0, 0, 16, 100},
                   F::WordBreak,
                   {{"one two", {0, 0, 14, 10}}, {"three", {0, 10, 10, 20}}},
                   {0, 0, 14, 20}},
        LayoutCase{"long_word_stays_whole",
                   "a verylongword b",
                   {0, 0, 8, 100},
                   F::WordBreak,
                   {{"a", {0, 0, 2, 10}}, {"verylongword", {0, 10, 24, 20}}, {"b", {0, 20, 2, 30}}},
                   {0, 0, 24, 30}},
        LayoutCase{"wrapped_right_aligned",
                   "ab cd",
                   {0, 0, 8, 100},
                   F::WordBreak | F::Right,
                   {{"ab", {4, 0, 8, 10}}, {"cd", {4, 10, 8, 20}}},
                   {0, 0, 4, 20}},
        LayoutCase{"inverted_rect_is_normalised",
                   "ab",
                   {20, 10, 0, 0},
                   F::Left,
                   {{"ab", {0, 0, 4, 10}}},
                   {0, 0, 4, 10}},
        LayoutCase{"empty_text", "", {3, 4, 50, 50}, F::Center, {}, {3, 4, 3, 4}},
        LayoutCase{
            "only_control_characters", "\x01\x02", {3, 4, 50, 50}, F::Left, {}, {3, 4, 3, 4}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(TextLayoutWrap, LongParagraphOfShortWordsWrapsInLinearTime) {
    // Half a million words on one unbounded line: quadratic wrapping would
    // not finish.
    std::string text;
    for (int i = 0; i < 500000; ++i)
        text += "a ";
    // With the widest possible rectangle nothing wraps. The million characters measure 2 each, and
    // the space at the end counts towards the width.
    TextLayout layout(text, {0, 0, INT32_MAX, 10}, TextFormat::WordBreak, 10, kMeasure);
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(layout.Extent().Width(), 2 * 1000000);
    // A width of 2 holds one letter and no space, so each word gets its own line. The last space
    // must not start another one.
    TextLayout narrow(text, {0, 0, 2, 10}, TextFormat::WordBreak, 10, kMeasure);
    EXPECT_EQ(narrow.Lines().size(), 500000u);
}

TEST(TextLayoutDecode, ReplacesInvalidUtf8AndDropsControls) {
    EXPECT_EQ(TextLayout::Decode("a\xC3\xA9z"), U"a\u00E9z");
    // The literal is split because "a" is a hex digit and would otherwise become part of the \xFF
    // escape. The lone C3 at the end is a sequence cut short and is replaced too.
    EXPECT_EQ(TextLayout::Decode("\xFF"
                                 "a\xC3"),
              U"\uFFFDa\uFFFD");
    // Bad sequences give one replacement character for each byte, two here and three for the
    // surrogate below.
    EXPECT_EQ(TextLayout::Decode("\xC0\xAF"), U"\uFFFD\uFFFD") << "overlong form";
    EXPECT_EQ(TextLayout::Decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD") << "surrogate";
    EXPECT_EQ(TextLayout::Decode("a\tb\x07\n"), U"a b\n");
}

// Each ASCII byte alone in plain text: a tab is a space, a line feed stays,
// the other controls and DEL go, and the printable characters stay.
TEST(TextLayoutDecode, EachAsciiByteInPlainText) {
    for (char32_t b = 0; b < 0x80; ++b) {
        // The byte is added by count and not as a literal, so that zero is part of the string. The
        // letters on both sides show that a dropped byte takes no neighbour with it.
        const std::string text = "ab" + std::string(1, static_cast<char>(b)) + "cd";
        // Stays empty for bytes that are dropped, among them the carriage return, so "\r\n"
        // decodes to a single line feed.
        std::u32string kept;
        if (b == U'\t')
            kept = U" ";
        else if (b == U'\n' || (b >= 0x20 && b != 0x7F))
            kept = std::u32string(1, b);
        EXPECT_EQ(TextLayout::Decode(text), U"ab" + kept + U"cd") << "byte " << uint32_t{b};
    }
}

} // namespace
} // namespace pv::gfx
