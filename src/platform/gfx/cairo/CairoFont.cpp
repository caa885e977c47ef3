/*
 * Finds a font file through fontconfig, loads it as a cairo face and turns its glyphs into pixels
 * marked on a Coverage. A face makes sized faces, and each of these remembers the glyph index of a
 * character and the pixels of a glyph, so that a glyph on whole pixels is rasterized once and
 * afterwards only shifted. A run with a fractional position skips the stored pixels and is
 * rendered by cairo in one go. The stores fill during measuring and drawing without a lock, so
 * calls on one sized face must not overlap.
 */
#include "platform/gfx/cairo/CairoFont.h"

#include "platform/gfx/Utf8.h"
#include "platform/gfx/cairo/CairoMask.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Fontconfig 2.14 loses a few blocks while it parses its configuration
// files; leak checking would otherwise fail every program that draws text.
// LeakSanitizer asks for this hook; other builds never call it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace pv::gfx {

namespace {

// Glyph places within this bound go through the pixels of single glyphs.
constexpr double kWholeLimit = 1 << 30;

// The caller owns the result and must destroy it. Hinted metrics round advances and font extents
// to whole pixels, which keeps the glyphs of a line on the grid that MarkGlyphs needs for its
// stored masks.
cairo_font_options_t* MonochromeOptions() {
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_ON);
    return o;
}

// The face fontconfig matches for family/weight, loaded from its file with
// antialiasing switched off in the pattern too (cairo lets the pattern's
// settings override the font options). Null when nothing matches.
cairo_font_face_t* MatchFace(const std::string& family, bool bold, std::string& matchedFamily) {
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(want, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before FcFontMatch: they apply the configured aliases and fill
    // in the properties that the request leaves open.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    // The match is the nearest font, not necessarily the requested one, which is why the family
    // found is reported back through matchedFamily.
    FcPattern* match = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!match)
        return nullptr;

    // file and name will point into match, so match may be destroyed only after both have been
    // copied.
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0;
    FcBool embolden = FcFalse;
    cairo_font_face_t* face = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            matchedFamily = reinterpret_cast<const char*>(name);
        // A new pattern with just these properties keeps the other settings of the match from
        // reaching cairo.
        FcPattern* load = FcPatternCreate();
        FcPatternAddString(load, FC_FILE, file);
        FcPatternAddInteger(load, FC_INDEX, index);
        FcPatternAddBool(load, FC_ANTIALIAS, FcFalse);
        // Carries over fontconfig's request for synthetic bold, which would otherwise be lost with
        // the rest of the match.
        FcPatternAddBool(load, FC_EMBOLDEN, embolden);
        face = cairo_ft_font_face_create_for_pattern(load);
        FcPatternDestroy(load);
        // Cairo reports failure through an error object rather than a null pointer, so the status
        // decides here and the caller gets null.
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            face = nullptr;
        }
    }
    FcPatternDestroy(match);
    return face;
}

double CellPerEm(cairo_font_face_t* face) {
    constexpr double kProbe = 1000;
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, kProbe, kProbe);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* sf = cairo_scaled_font_create(face, &size, &identity, o);
    cairo_font_options_destroy(o);
    cairo_font_extents_t e{};
    cairo_scaled_font_extents(sf, &e);
    bool ok = cairo_scaled_font_status(sf) == CAIRO_STATUS_SUCCESS;
    cairo_scaled_font_destroy(sf);
    double cell = (e.ascent + e.descent) / kProbe;
    return ok && cell > 0.1 && cell < 10 ? cell : 1.0;
}

// Takes over the caller's reference to the cairo face and drops it when destroyed; a copy would
// drop it twice, hence the deleted copying. Sized faces may outlive this object, because a cairo
// scaled font holds its own reference to the face.
class CairoFace : public FontFace {
public:
    // The gfx:: prefix reaches the free function, which the method of the same name hides inside
    // the class.
    CairoFace(cairo_font_face_t* face_, std::string family_)
        : face(face_), family(std::move(family_)), cellPerEm(gfx::CellPerEm(face_)) {}
    ~CairoFace() override { cairo_font_face_destroy(face); }
    CairoFace(const CairoFace&) = delete;
    CairoFace& operator=(const CairoFace&) = delete;

    const std::string& Family() const override { return family; }
    double CellPerEm() const override { return cellPerEm; }
    std::unique_ptr<SizedFace> AtSize(int32_t pixelSize) override {
        return std::make_unique<CairoSizedFace>(face, pixelSize);
    }

private:
    cairo_font_face_t* face;
    std::string family;
    double cellPerEm;
};

} // namespace

// The font matrix carries the whole size and the other matrix is the identity, so extents and
// advances come out in device pixels. If cairo fails, ascent and descent stay 0.
CairoSizedFace::CairoSizedFace(cairo_font_face_t* face, int32_t pixelSize) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, pixelSize, pixelSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* o = MonochromeOptions();
    scaled = cairo_scaled_font_create(face, &size, &identity, o);
    cairo_font_options_destroy(o);
    cairo_font_extents_t e{};
    cairo_scaled_font_extents(scaled, &e);
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS) {
        ascent = static_cast<int32_t>(std::lround(e.ascent));
        descent = static_cast<int32_t>(std::lround(e.descent));
    }
}

CairoSizedFace::~CairoSizedFace() {
    cairo_scaled_font_destroy(scaled);
}

// Lets cairo convert the character and takes the first glyph. A failure is stored as 0 too, so it
// isn't tried again.
unsigned long CairoSizedFace::GlyphIndex(char32_t c) {
    if (auto it = indices.find(c); it != indices.end())
        return it->second;
    std::string utf8;
    AppendUtf8(utf8, c);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0)
        index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    indices.emplace(c, index);
    return index;
}

// The advance is 0 once the scaled font is in an error state, which cairo never clears.
double CairoSizedFace::Advance(char32_t c) {
    cairo_glyph_t glyph{GlyphIndex(c), 0, 0};
    cairo_text_extents_t ext{};
    cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &ext);
    return cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS ? ext.x_advance : 0;
}

// Monochrome glyphs combine by covering: a pixel is covered when one of the
// glyphs over it covers it, so each glyph's own pixels can be marked in
// turn. A glyph off the whole pixels is rendered with the others instead.
void CairoSizedFace::MarkGlyphs(Coverage& coverage, std::span<const PlacedGlyph> placed) {
    if (placed.empty())
        return;
    // One glyph off the grid sends the whole run to MarkRendered: places 12 and 20 use masks, 12
    // and 20.5 don't. The bound keeps the casts to int32_t below within range; infinities fail it,
    // and NaN fails the comparison with its floor.
    const bool whole = std::all_of(placed.begin(), placed.end(), [](const PlacedGlyph& g) {
        return g.x == std::floor(g.x) && g.baseline == std::floor(g.baseline) &&
               std::abs(g.x) < kWholeLimit && std::abs(g.baseline) < kWholeLimit;
    });
    if (!whole) {
        MarkRendered(coverage, placed);
        return;
    }
    for (const PlacedGlyph& g : placed) {
        const GlyphMask& mask = MaskFor(g.c);
        coverage.MarkPixels({static_cast<int32_t>(g.x), static_cast<int32_t>(g.baseline)}, mask.box,
                            mask.pixels, Paint::Pen);
    }
}

const CairoSizedFace::GlyphMask& CairoSizedFace::MaskFor(char32_t c) {
    if (c >= asciiMasks.size())
        return MaskOf(GlyphIndex(c));
    // A reference to the table's slot, so that the assignment below fills the table for the next
    // call.
    const GlyphMask*& ascii = asciiMasks[c];
    if (!ascii)
        ascii = &MaskOf(GlyphIndex(c));
    return *ascii;
}

// Keyed by glyph rather than character, so all characters without a glyph share the mask of index
// 0.
const CairoSizedFace::GlyphMask& CairoSizedFace::MaskOf(unsigned long index) {
    if (auto found = masks.find(index); found != masks.end())
        return found->second;
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ext{};
    cairo_scaled_font_glyph_extents(scaled, &glyph, 1, &ext);
    // The ink box with a margin, so that rounding leaves no pixel outside.
    constexpr int32_t kMargin = 2;
    // With a bearing of 0.6 and a width of 5.1, the columns run from -2 up to but not including 8.
    // A blank glyph still gets a 4 by 4 area, and its empty mask is stored like any other.
    const Rect area(static_cast<int32_t>(std::floor(ext.x_bearing)) - kMargin,
                    static_cast<int32_t>(std::floor(ext.y_bearing)) - kMargin,
                    static_cast<int32_t>(std::ceil(ext.x_bearing + ext.width)) + kMargin,
                    static_cast<int32_t>(std::ceil(ext.y_bearing + ext.height)) + kMargin);
    Coverage alone(area);
    MarkFromCairo(alone, MaskFormat::Argb32, [&](cairo_t* cr) {
        cairo_set_scaled_font(cr, scaled);
        cairo_show_glyphs(cr, &glyph, 1);
    });
    GlyphMask mask;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            if (alone.At(x, y) == Paint::Pen) {
                mask.pixels.push_back({x, y});
                mask.box = mask.box.Union(Rect(x, y, x + 1, y + 1));
            }
    return masks.emplace(index, std::move(mask)).first->second;
}

// Keeps the fractions of the positions, which the stored masks can't express, and so rasterizes
// anew on each call.
void CairoSizedFace::MarkRendered(Coverage& coverage, std::span<const PlacedGlyph> placed) {
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(placed.size());
    for (const PlacedGlyph& g : placed)
        glyphs.push_back({GlyphIndex(g.c), g.x, g.baseline});
    // Into 32-bit pixels: compositing monochrome glyphs there takes one of
    // pixman's fast paths, where an 8-bit mask would take its general path
    // and clear 24 KB of scanline buffers for every glyph.
    MarkFromCairo(coverage, MaskFormat::Argb32, [&](cairo_t* cr) {
        cairo_set_scaled_font(cr, scaled);
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    });
}

// Null tells the caller that no face could be loaded. The face bears the matched family's name,
// not the requested one.
std::unique_ptr<FontFace> MatchFontFace(const std::string& family, bool bold) {
    std::string matched;
    cairo_font_face_t* face = MatchFace(family, bold, matched);
    if (!face)
        return nullptr;
    return std::make_unique<CairoFace>(face, matched);
}

// Unlike MatchFontFace this never returns null: at worst cairo supplies an error face, whose cell
// ratio becomes 1.0 and whose advances are 0.
std::unique_ptr<FontFace> FallbackFontFace(bool bold) {
    return std::make_unique<CairoFace>(
        cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL),
        "sans");
}

} // namespace pv::gfx
