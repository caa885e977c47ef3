#pragma once

// Font faces and sized fonts, looked up once and kept for the life of the
// process: creating them per draw would dominate text drawing.
//
// Faces resolve through fontconfig. "MS Sans Serif", which fontconfig does
// not alias, is mapped to "Liberation Sans" here; "Arial" reaches
// "Liberation Sans" through fontconfig's metric aliases. A face fontconfig
// cannot match at all falls back to cairo's built-in "sans" face, which
// always exists. Glyphs render without antialiasing.

#include "platform/gfx/Font.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

namespace pv::gfx {

// One face at one pixel size, with the glyph and advance of each character
// it has been asked for.
class SizedFont {
public:
    SizedFont(cairo_font_face_t* face, int32_t pixelSize);
    ~SizedFont();
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    struct Glyph {
        unsigned long index = 0;
        double advance = 0;
    };
    const Glyph& GlyphFor(char32_t c);

    cairo_scaled_font_t* Scaled() const { return scaled_; }
    // Whole device pixels, as the line layout uses them.
    int32_t Ascent() const { return ascent_; }
    int32_t Descent() const { return descent_; }
    int32_t Height() const { return ascent_ + descent_; }
    // Average advance of the lower-case letters, in device pixels.
    int32_t AverageCharWidth();

private:
    cairo_scaled_font_t* scaled_ = nullptr;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontCache {
public:
    static FontCache& Instance();

    struct Face {
        cairo_font_face_t* face = nullptr;
        std::string family;
        // (ascent + descent) / em, to turn a cell height into an em size.
        double cellPerEm = 1.0;
    };
    const Face& Lookup(const std::string& faceName, bool bold);
    SizedFont& Sized(const std::string& faceName, bool bold, int32_t pixelSize);

    // The family name a requested face maps to before fontconfig sees it.
    static std::string Alias(const std::string& faceName);

private:
    FontCache() = default;
    ~FontCache();

    std::map<std::pair<std::string, bool>, Face> faces_;
    std::map<std::tuple<std::string, bool, int32_t>, std::unique_ptr<SizedFont>> sized_;
};

} // namespace pv::gfx
