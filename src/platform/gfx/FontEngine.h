#pragma once

// What text drawing needs from the build's font technology: faces matched
// by family and weight, and at a pixel size their metrics, the advance of
// each character and the pixels its glyph covers. fontconfig and cairo
// provide them natively (gfx/cairo); the browser does in the web build
// (gfx/web), with the faces that the page ships.

#include "platform/gfx/Coverage.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace pv::gfx {

// A character placed on a line, in device pixels: x where its advance
// starts, baseline its vertical origin.
struct PlacedGlyph {
    char32_t c = 0;
    double x = 0;
    double baseline = 0;
};

class SizedFace {
public:
    virtual ~SizedFace() = default;
    // Whole device pixels, as the line layout uses them.
    virtual int32_t Ascent() const = 0;
    virtual int32_t Descent() const = 0;
    // In device pixels; 0 for a character the face cannot show.
    virtual double Advance(char32_t c) = 0;
    // Marks the pixels the glyphs cover (at least half) as Pen, without
    // antialiasing.
    virtual void MarkGlyphs(Coverage& coverage, std::span<const PlacedGlyph> glyphs) = 0;
};

class FontFace {
public:
    virtual ~FontFace() = default;
    // The family the face was found under.
    virtual const std::string& Family() const = 0;
    // (ascent + descent) / em, to turn a cell height into an em size.
    virtual double CellPerEm() const = 0;
    virtual std::unique_ptr<SizedFace> AtSize(int32_t pixelSize) = 0;
};

// The face of `family` and weight; null when the technology has nothing
// that matches.
std::unique_ptr<FontFace> MatchFontFace(const std::string& family, bool bold);
// A face that always exists, for a family nothing matches.
std::unique_ptr<FontFace> FallbackFontFace(bool bold);

} // namespace pv::gfx
