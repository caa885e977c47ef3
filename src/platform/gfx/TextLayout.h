#pragma once

// Where DrawText puts each line of a text in a rectangle, in logical units.
// Measuring is left to the caller (a device context with its font and
// mapping), so the same layout serves drawing, CalcRect and every backend.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/TextFormat.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::gfx {

class TextLayout {
public:
    struct Line {
        std::u32string text;
        Rect box; // the line's extent: left/top where drawn, its width and height
    };

    // How wide text is: the advance of each character in device pixels
    // (advances add up: there is no kerning), and the logical width that
    // covers a number of pixels.
    struct Measure {
        std::function<double(char32_t)> advance;
        std::function<int32_t(double)> toLogical;
    };

    // Lays out UTF-8 `text` in `rect` (normalised first). Invalid UTF-8
    // bytes become U+FFFD; control characters other than line breaks are
    // dropped. Without SingleLine, "\n" (and "\r\n") start a new line; with
    // WordBreak, lines wrap at spaces before they would pass the right edge,
    // and a word longer than the width stays whole on its own line.
    // lineHeight is the font's cell height in logical units.
    // Runs in time linear in the length of the text.
    TextLayout(std::string_view text, const Rect& rect, TextFormat format, int32_t lineHeight,
               const Measure& measure);

    const std::vector<Line>& Lines() const { return lines; }
    // Left/top of the rectangle; right/bottom extended to the widest line
    // and the last line: what CalcRect reports. Empty text: right = left,
    // bottom = top.
    const Rect& Extent() const { return extent; }
    // Total height of the lines in logical units (0 for empty text).
    int32_t Height() const { return extent.Height(); }
    // The normalised rectangle, to clip to unless NoClip.
    const Rect& Bounds() const { return bounds; }

    // UTF-8 to code points with the rules above (no line handling).
    static std::u32string Decode(std::string_view text);

private:
    std::vector<Line> lines;
    Rect extent;
    Rect bounds;
};

} // namespace pv::gfx
