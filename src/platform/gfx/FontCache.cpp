/*
 * Resolves a face name and weight to a font face, and that face at a pixel size to a SizedFont,
 * creating each on first request and keeping it in a map. Sized gets its face through Lookup,
 * which tries the aliased name and then the fallback face. Both maps are keyed by the lower-cased
 * name, so requests that differ only in ASCII case share an entry.
 */
#include "platform/gfx/FontCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace pv::gfx {

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, so bytes from 0x80 up must arrive
    // as unsigned char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

SizedFont::SizedFont(std::unique_ptr<SizedFace> face_, int32_t pixelSize)
    : face(std::move(face_)), ascent(face->Ascent()), descent(face->Descent()) {
    // A face that reports no extent would give lines of no height, so the pixel size, at least 1,
    // stands in as the ascent.
    if (ascent + descent < 1)
        ascent = std::max(1, pixelSize);
}

const SizedFont::Glyph& SizedFont::LookUpGlyph(char32_t c) {
    auto it = glyphs.find(c);
    if (it == glyphs.end())
        it = glyphs.emplace(c, Glyph{face->Advance(c)}).first;
    // Only characters below 128 have a slot; once it is filled, GlyphFor answers them without
    // coming here.
    if (c < asciiGlyphs.size())
        asciiGlyphs[c] = &it->second;
    return it->second;
}

int32_t SizedFont::AverageCharWidth() {
    double sum = 0;
    for (char32_t c = U'a'; c <= U'z'; ++c)
        sum += GlyphFor(c).advance;
    return static_cast<int32_t>(std::lround(sum / 26));
}

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

// The sized fonts go before the faces they were made from.
FontCache::~FontCache() {
    sized.clear();
}

std::string FontCache::Alias(const std::string& faceName) {
    std::string lower = Lower(faceName);
    if (lower.empty())
        return "sans-serif";
    // An old bitmap face of the Windows user interface, which fontconfig
    // does not alias to anything metric-compatible.
    if (lower == "ms sans serif")
        return "Liberation Sans";
    return faceName;
}

const FontCache::Face& FontCache::Lookup(const std::string& faceName, bool bold) {
    // The key holds the requested name, not its alias, so a repeated request skips both aliasing
    // and matching.
    auto key = std::make_pair(Lower(faceName), bold);
    auto it = faces.find(key);
    if (it != faces.end())
        return it->second;
    Face f;
    f.face = MatchFontFace(Alias(faceName), bold);
    if (!f.face)
        f.face = FallbackFontFace(bold);
    f.family = f.face->Family();
    f.cellPerEm = f.face->CellPerEm();
    return faces.emplace(key, std::move(f)).first->second;
}

SizedFont& FontCache::Sized(const std::string& faceName, bool bold, int32_t pixelSize) {
    auto key = std::make_tuple(Lower(faceName), bold, pixelSize);
    auto it = sized.find(key);
    if (it != sized.end())
        return *it->second;
    const Face& f = Lookup(faceName, bold);
    auto sized_ = std::make_unique<SizedFont>(f.face->AtSize(pixelSize), pixelSize);
    return *sized.emplace(key, std::move(sized_)).first->second;
}

} // namespace pv::gfx
