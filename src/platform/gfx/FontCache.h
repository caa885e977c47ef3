#pragma once

// Font faces and sized fonts, looked up once and kept for the life of the
// process: creating them per draw would dominate text drawing.
//
// "MS Sans Serif", which fontconfig does not alias, is mapped to
// "Liberation Sans" here; "Arial" reaches "Liberation Sans" through the font
// technology's metric aliases. A face that matches nothing falls back to a
// sans face that always exists. Glyphs render without antialiasing.

#include "platform/gfx/FontEngine.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

namespace pv::gfx {

// One face at one pixel size, with the advance of each character it has
// been asked for.
class SizedFont {
public:
    SizedFont(std::unique_ptr<SizedFace> face_, int32_t pixelSize);
    SizedFont(const SizedFont&) = delete;
    SizedFont& operator=(const SizedFont&) = delete;

    struct Glyph {
        double advance = 0;
    };
    const Glyph& GlyphFor(char32_t c) {
        if (c < asciiGlyphs.size() && asciiGlyphs[c])
            return *asciiGlyphs[c];
        return LookUpGlyph(c);
    }

    int32_t Ascent() const { return ascent; }
    int32_t Descent() const { return descent; }
    int32_t Height() const { return ascent + descent; }
    // Average advance of the lower-case letters, in device pixels.
    int32_t AverageCharWidth();

    void MarkGlyphs(Coverage& coverage, std::span<const PlacedGlyph> glyphs_) {
        face->MarkGlyphs(coverage, glyphs_);
    }
    SizedFace& Face() { return *face; }

private:
    std::unique_ptr<SizedFace> face;
    int32_t ascent = 0;
    int32_t descent = 0;
    std::unordered_map<char32_t, Glyph> glyphs;
    // The glyphs of the ASCII characters, found without a lookup: labels
    // are measured and painted glyph by glyph. A map's entries stay where
    // they are.
    std::array<const Glyph*, 128> asciiGlyphs{};
    const Glyph& LookUpGlyph(char32_t c);
};

class FontCache {
public:
    static FontCache& Instance();

    struct Face {
        std::unique_ptr<FontFace> face;
        std::string family;
        double cellPerEm = 1.0;
    };
    const Face& Lookup(const std::string& faceName, bool bold);
    SizedFont& Sized(const std::string& faceName, bool bold, int32_t pixelSize);

    // The family name a requested face maps to before the font technology
    // sees it.
    static std::string Alias(const std::string& faceName);

private:
    FontCache() = default;
    ~FontCache();

    std::map<std::pair<std::string, bool>, Face> faces;
    std::map<std::tuple<std::string, bool, int32_t>, std::unique_ptr<SizedFont>> sized;
};

} // namespace pv::gfx
