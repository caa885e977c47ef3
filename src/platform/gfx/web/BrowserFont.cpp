#include "platform/gfx/FontEngine.h"
#include "platform/gfx/GlyphInk.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>
#include <vector>

// Text in the web build: the browser measures and draws the glyphs with the
// faces that the page ships (Liberation Sans, regular and bold, loaded
// before the control starts). Each glyph is drawn once into a scratch
// canvas and kept as a monochrome mask of its ink (GlyphInk.h: the pixels
// it covers at least half, and its thin strokes whole), so that text stays
// monochrome as natively and small text legible.

// clang-format off
EM_JS(void, pv_font_metrics, (int bold, int pixels, int* ascentDescent), {
    const context = Module.pvTextContext();
    context.font = (bold ? "bold " : "") + pixels + "px 'Liberation Sans'";
    const m = context.measureText("Hg");
    HEAP32[ascentDescent >> 2] = Math.round(m.fontBoundingBoxAscent);
    HEAP32[(ascentDescent >> 2) + 1] = Math.round(m.fontBoundingBoxDescent);
});

EM_JS(double, pv_font_advance, (int bold, int pixels, int codePoint), {
    const context = Module.pvTextContext();
    context.font = (bold ? "bold " : "") + pixels + "px 'Liberation Sans'";
    return context.measureText(String.fromCodePoint(codePoint)).width;
});

// Draws the glyph with its origin at (originX, originY) of a width x height
// box and writes one byte per pixel into coverage: how much it covers, 0 to
// 255.
EM_JS(void, pv_font_glyph, (int bold, int pixels, int codePoint, double originX, double originY,
                            int width, int height, unsigned char* coverage), {
    const context = Module.pvTextContext(width, height);
    context.clearRect(0, 0, width, height);
    context.font = (bold ? "bold " : "") + pixels + "px 'Liberation Sans'";
    context.fillStyle = "#000";
    context.textBaseline = "alphabetic";
    context.fillText(String.fromCodePoint(codePoint), originX, originY);
    const data = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < width * height; ++i)
        HEAPU8[coverage + i] = data[i * 4 + 3];
});
// clang-format on

namespace pv::gfx {

namespace {

constexpr char kFamily[] = "Liberation Sans";

// The pixels one glyph covers, relative to its origin on the baseline.
struct GlyphMask {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    std::vector<Point> ink;
};

class BrowserSizedFace : public SizedFace {
public:
    BrowserSizedFace(bool bold_, int32_t pixels_) : bold(bold_), pixels(pixels_) {
        int32_t metrics[2] = {0, 0};
        pv_font_metrics(bold, pixels, metrics);
        ascent = metrics[0];
        descent = metrics[1];
    }

    int32_t Ascent() const override { return ascent; }
    int32_t Descent() const override { return descent; }
    double Advance(char32_t c) override {
        return pv_font_advance(bold, pixels, static_cast<int>(c));
    }

    void MarkGlyphs(Coverage& coverage, std::span<const PlacedGlyph> glyphs) override {
        for (const PlacedGlyph& g : glyphs) {
            const GlyphMask& mask = MaskOf(g.c);
            const int32_t x = static_cast<int32_t>(std::lround(g.x));
            const int32_t y = static_cast<int32_t>(std::lround(g.baseline));
            for (const Point& p : mask.ink)
                coverage.Mark(x + p.x, y + p.y, Paint::Pen);
        }
    }

private:
    const GlyphMask& MaskOf(char32_t c) {
        if (auto it = masks.find(c); it != masks.end())
            return it->second;
        // Room around the advance for overhangs, above the ascent for
        // accents and below the descent.
        const int32_t margin = pixels;
        const int32_t width = static_cast<int32_t>(std::ceil(Advance(c))) + 2 * margin + 1;
        const int32_t height = ascent + descent + 2 * margin;
        const std::vector<uint8_t> coverage = SharpestCoverage(c, margin, width, height);
        const std::vector<uint8_t> ink = GlyphInk(coverage, width, height);
        GlyphMask mask;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                if (ink[static_cast<size_t>(y) * width + x])
                    mask.ink.push_back({x - margin, y - margin - ascent});
        return masks.emplace(c, std::move(mask)).first->second;
    }

    // The browser places outlines as they are, unhinted, so a stem may
    // fall across two columns and lose itself in the mask. The glyph is
    // drawn at a few offsets under a pixel, across and then down, and the
    // one with the fewest partly covered pixels is kept: its stems and
    // bars sit on the grid.
    std::vector<uint8_t> SharpestCoverage(char32_t c, int32_t margin, int32_t width,
                                          int32_t height) {
        constexpr double kOffsets[] = {0.0, 0.25, -0.25, 0.5};
        std::vector<uint8_t> best;
        std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
        uint64_t bestSoftness = 0;
        double bestX = 0;
        auto tryAt = [&](double dx, double dy) {
            pv_font_glyph(bold, pixels, static_cast<int>(c), margin + dx, margin + ascent + dy,
                          width, height, coverage.data());
            const uint64_t softness = CoverageSoftness(coverage);
            if (best.empty() || softness < bestSoftness) {
                best = coverage;
                bestSoftness = softness;
                bestX = dx;
            }
        };
        for (double dx : kOffsets)
            tryAt(dx, 0);
        for (double dy : std::span(kOffsets).subspan(1))
            tryAt(bestX, dy);
        return best;
    }

    bool bold;
    int32_t pixels;
    int32_t ascent = 0;
    int32_t descent = 0;
    std::unordered_map<char32_t, GlyphMask> masks;
};

class BrowserFace : public FontFace {
public:
    explicit BrowserFace(bool bold_) : bold(bold_) {
        constexpr int32_t kProbe = 1000;
        int32_t metrics[2] = {0, 0};
        pv_font_metrics(bold, kProbe, metrics);
        const double cell = (metrics[0] + metrics[1]) / static_cast<double>(kProbe);
        cellPerEm = cell > 0.1 && cell < 10 ? cell : 1.0;
    }
    const std::string& Family() const override { return family; }
    double CellPerEm() const override { return cellPerEm; }
    std::unique_ptr<SizedFace> AtSize(int32_t pixelSize) override {
        return std::make_unique<BrowserSizedFace>(bold, pixelSize);
    }

private:
    bool bold;
    std::string family = kFamily;
    double cellPerEm = 1.0;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

// The page ships one family; the faces the product asks for are its
// metric twins, as fontconfig's aliases make them natively.
std::unique_ptr<FontFace> MatchFontFace(const std::string& family, bool bold) {
    const std::string lower = Lower(family);
    if (lower == "liberation sans" || lower == "arial" || lower == "helvetica" ||
        lower == "sans-serif")
        return std::make_unique<BrowserFace>(bold);
    return nullptr;
}

std::unique_ptr<FontFace> FallbackFontFace(bool bold) {
    return std::make_unique<BrowserFace>(bold);
}

} // namespace pv::gfx
