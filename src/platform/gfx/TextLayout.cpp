/*
 * Turns UTF-8 text into lines of code points, each with its box in logical units. The constructor
 * decodes the text, splits it at line breaks, lets Wrap divide the paragraphs further when
 * WordBreak is set, then measures and places each line. Character widths are summed in the units
 * of measure.advance and pass through measure.toLogical before they are compared or stored.
 */
#include "platform/gfx/TextLayout.h"

#include <algorithm>

namespace pv::gfx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Splits a paragraph into lines no wider than `width` where spaces allow.
// Widths grow by one advance per character, so wrapping stays linear.
void Wrap(std::u32string_view para, int32_t width, const TextLayout::Measure& measure,
          std::vector<std::u32string>& out) {
    size_t pos = 0;
    bool first = true;
    while (true) {
        // The spaces where a line wraps belong to neither line.
        if (!first) {
            while (pos < para.size() && para[pos] == U' ')
                ++pos;
            // Spaces left over at the end of a wrapped paragraph do not produce another, empty
            // line.
            if (pos >= para.size())
                return;
        }
        first = false;
        size_t start = pos;
        double pixels = 0;
        while (pos < para.size()) {
            // Each step tries the spaces before a word together with the word, so pos stops before
            // those spaces if they do not fit.
            size_t wordEnd = pos;
            double candidate = pixels;
            while (wordEnd < para.size() && para[wordEnd] == U' ')
                candidate += measure.advance(para[wordEnd++]);
            while (wordEnd < para.size() && para[wordEnd] != U' ')
                candidate += measure.advance(para[wordEnd++]);
            // The first word is taken even when it is too wide, which guarantees progress. With 10
            // per character and a width of 50, "aaa bbb c" breaks at 70 into "aaa" and "bbb c",
            // the latter just fitting.
            if (pos > start && measure.toLogical(candidate) > width)
                break;
            pixels = candidate;
            pos = wordEnd;
        }
        // An empty paragraph still adds one empty line, so blank lines keep their height.
        out.emplace_back(para.substr(start, pos - start));
        if (pos >= para.size())
            return;
    }
}

} // namespace

std::u32string TextLayout::Decode(std::string_view text) {
    // Most text is printable ASCII, which widens as it is.
    if (std::all_of(text.begin(), text.end(), [](char ch) {
            const auto b = static_cast<unsigned char>(ch);
            return (b >= 0x20 && b < 0x7F) || b == '\n';
        }))
        return std::u32string(text.begin(), text.end());
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        char32_t c;
        size_t len;
        if (b < 0x80) {
            c = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            len = 4;
        } else {
            // Only one byte is skipped after an error, so decoding picks up again at the next
            // valid lead byte.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text fails here, before its missing bytes are read.
        bool ok = i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) {
            auto cb = static_cast<unsigned char>(text[i + k]);
            ok = (cb & 0xC0) == 0x80;
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are invalid.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes E2 82 AC combine to 0x20AC and pass. C0 80 gives 0, below the two-byte minimum
        // of 0x80, so it becomes two replacements, one for each byte.
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        i += len;
        if (c == U'\t')
            c = U' ';
        // Control characters are dropped, so a CR LF pair leaves just the line break.
        if (c < 0x20 && c != U'\n')
            continue;
        if (c == 0x7F)
            continue;
        out.push_back(c);
    }
    return out;
}

TextLayout::TextLayout(std::string_view text, const Rect& rect, TextFormat format,
                       int32_t lineHeight, const Measure& measure)
    : bounds(rect.Normalized()) {
    std::u32string chars = Decode(text);
    // Empty text leaves no lines and this zero-size extent at the top left corner.
    extent = {bounds.left, bounds.top, bounds.left, bounds.top};
    if (chars.empty())
        return;

    bool single = Has(format, TextFormat::SingleLine);
    std::vector<std::u32string> texts;
    if (single) {
        // A single line goes straight to its place.
        std::erase(chars, U'\n');
        lines.push_back({std::move(chars), {}});
    } else {
        size_t start = 0;
        while (true) {
            size_t nl = chars.find(U'\n', start);
            // The view points into chars, which stays unchanged while texts receives its copies. A
            // trailing line break gives a final empty line.
            std::u32string_view para(chars.data() + start,
                                     (nl == std::u32string::npos ? chars.size() : nl) - start);
            if (Has(format, TextFormat::WordBreak))
                Wrap(para, bounds.Width(), measure, texts);
            else
                texts.emplace_back(para);
            if (nl == std::u32string::npos)
                break;
            start = nl + 1;
        }
        lines.reserve(texts.size());
        for (std::u32string& t : texts)
            lines.push_back({std::move(t), {}});
    }

    int32_t total = lineHeight * static_cast<int32_t>(lines.size());
    int32_t y = bounds.top;
    // From 43 to 90 with a line height of 16, y is 43 + 31 / 2 = 58. Text taller than the
    // rectangle starts above its top.
    if (single && Has(format, TextFormat::VCenter))
        y = bounds.top + (bounds.Height() - total) / 2;
    else if (single && Has(format, TextFormat::Bottom))
        y = bounds.bottom - total;

    int32_t widest = 0;
    for (Line& line : lines) {
        // Fractional advances are summed over the whole line and converted once, so rounding does
        // not build up per character.
        double pixels = 0;
        for (char32_t c : line.text)
            pixels += measure.advance(c);
        int32_t w = measure.toLogical(pixels);
        widest = std::max(widest, w);
        int32_t x = bounds.left;
        // Center wins if Right is set too. A line wider than the rectangle then starts left of it.
        if (Has(format, TextFormat::Center))
            x = bounds.left + (bounds.Width() - w) / 2;
        else if (Has(format, TextFormat::Right))
            x = bounds.right - w;
        line.box = Rect(x, y, x + w, y + lineHeight);
        y += lineHeight;
    }
    // The extent is measured from the top left corner whatever the alignment, so it gives the size
    // of the text, not where the lines were placed.
    extent.right = bounds.left + widest;
    extent.bottom = bounds.top + total;
}

} // namespace pv::gfx
