#include "platform/gfx/FontCache.h"

#include "platform/gfx/Utf8.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>

// Fontconfig 2.14 loses a few blocks while it parses its configuration
// files; leak checking would otherwise fail every program that draws text.
// LeakSanitizer asks for this hook; other builds never call it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace pv::gfx {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Antialiasing off and metrics hinted, so glyphs land on whole pixels and
// measure as they draw.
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
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);
    if (!match)
        return nullptr;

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
        FcPattern* load = FcPatternCreate();
        FcPatternAddString(load, FC_FILE, file);
        FcPatternAddInteger(load, FC_INDEX, index);
        FcPatternAddBool(load, FC_ANTIALIAS, FcFalse);
        FcPatternAddBool(load, FC_EMBOLDEN, embolden);
        face = cairo_ft_font_face_create_for_pattern(load);
        FcPatternDestroy(load);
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

} // namespace

SizedFont::SizedFont(cairo_font_face_t* face, int32_t pixelSize) {
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, pixelSize, pixelSize);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* o = MonochromeOptions();
    scaled_ = cairo_scaled_font_create(face, &size, &identity, o);
    cairo_font_options_destroy(o);
    cairo_font_extents_t e{};
    cairo_scaled_font_extents(scaled_, &e);
    if (cairo_scaled_font_status(scaled_) == CAIRO_STATUS_SUCCESS) {
        ascent_ = static_cast<int32_t>(std::lround(e.ascent));
        descent_ = static_cast<int32_t>(std::lround(e.descent));
    }
    if (ascent_ + descent_ < 1)
        ascent_ = std::max(1, pixelSize);
}

SizedFont::~SizedFont() {
    cairo_scaled_font_destroy(scaled_);
}

const SizedFont::Glyph& SizedFont::GlyphFor(char32_t c) {
    auto it = glyphs_.find(c);
    if (it != glyphs_.end())
        return it->second;
    Glyph g;
    std::string utf8;
    AppendUtf8(utf8, c);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(scaled_, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0) {
        g.index = glyphs[0].index;
        cairo_text_extents_t ext{};
        cairo_scaled_font_glyph_extents(scaled_, glyphs, 1, &ext);
        g.advance = ext.x_advance;
    }
    cairo_glyph_free(glyphs);
    return glyphs_.emplace(c, g).first->second;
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

FontCache::~FontCache() {
    sized_.clear();
    for (auto& [key, face] : faces_)
        cairo_font_face_destroy(face.face);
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
    auto key = std::make_pair(Lower(faceName), bold);
    auto it = faces_.find(key);
    if (it != faces_.end())
        return it->second;
    Face f;
    f.face = MatchFace(Alias(faceName), bold, f.family);
    if (!f.face) {
        f.face =
            cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL,
                                       bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        f.family = "sans";
    }
    f.cellPerEm = CellPerEm(f.face);
    return faces_.emplace(key, f).first->second;
}

SizedFont& FontCache::Sized(const std::string& faceName, bool bold, int32_t pixelSize) {
    auto key = std::make_tuple(Lower(faceName), bold, pixelSize);
    auto it = sized_.find(key);
    if (it != sized_.end())
        return *it->second;
    const Face& f = Lookup(faceName, bold);
    auto sized = std::make_unique<SizedFont>(f.face, pixelSize);
    return *sized_.emplace(key, std::move(sized)).first->second;
}

} // namespace pv::gfx
