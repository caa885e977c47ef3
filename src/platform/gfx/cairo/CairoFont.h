#pragma once

// The native font technology: faces matched by fontconfig and loaded from
// their files, sized and rendered by cairo with antialiasing off and
// metrics hinted, so that glyphs land on whole pixels and measure as they
// draw.

#include "platform/gfx/FontEngine.h"

#include <cairo.h>

#include <array>
#include <unordered_map>
#include <vector>

namespace pv::gfx {

class CairoSizedFace : public SizedFace {
public:
    CairoSizedFace(cairo_font_face_t* face, int32_t pixelSize);
    ~CairoSizedFace() override;
    CairoSizedFace(const CairoSizedFace&) = delete;
    CairoSizedFace& operator=(const CairoSizedFace&) = delete;

    int32_t Ascent() const override { return ascent; }
    int32_t Descent() const override { return descent; }
    double Advance(char32_t c) override;
    void MarkGlyphs(Coverage& coverage, std::span<const PlacedGlyph> glyphs) override;

    // The face's glyph for a character (0 when it has none), looked up once.
    unsigned long GlyphIndex(char32_t c);
    cairo_scaled_font_t* Scaled() const { return scaled; }

private:
    // The pixels a glyph covers when its origin is on the pixel (0, 0),
    // rendered alone once: hinted glyphs stand on whole pixels, so every
    // place a line puts them shows the same pixels shifted. The box holds
    // them all.
    struct GlyphMask {
        Rect box;
        std::vector<Point> pixels;
    };
    const GlyphMask& MaskOf(unsigned long index);
    const GlyphMask& MaskFor(char32_t c);
    void MarkRendered(Coverage& coverage, std::span<const PlacedGlyph> placed);

    cairo_scaled_font_t* scaled = nullptr;
    int32_t ascent = 0;
    int32_t descent = 0;
    std::unordered_map<char32_t, unsigned long> indices;
    std::unordered_map<unsigned long, GlyphMask> masks;
    // The masks of the ASCII characters, found without a lookup; a map's
    // entries stay where they are.
    std::array<const GlyphMask*, 128> asciiMasks{};
};

} // namespace pv::gfx
