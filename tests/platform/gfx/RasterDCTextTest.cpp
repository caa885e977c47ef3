/*
 * Checks the text side of the raster context by drawing strings into small in-memory bitmaps and
 * looking at the pixels that result. Most tests share one path: a font is selected into a context,
 * DrawText runs, and the box around the non-white pixels is compared with expected sizes or with
 * what the measuring calls report. One test uses cairo directly as a pixel-exact reference. The
 * FontLookup tests at the end cover how face names, weights and heights turn into usable fonts,
 * and that sized fonts are shared. No state passes between tests except what the font cache keeps.
 */
#include "platform/gfx/FontCache.h"
#include "platform/gfx/MulDiv.h"
#include "platform/gfx/RasterDC.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/cairo/CairoFont.h"

#include "GfxTestUtil.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

namespace pv::gfx {
namespace {

using test::InkBox;

// Blue sits in the high byte, so this is the same colour as Rgb(0, 0, 128).
constexpr Color kNavy = 0x800000;
constexpr Color kBlue = Rgb(0, 0, 255);

// The view's task-name font: bold Arial of 7 points at the screen density.
Font NameFont() {
    // 7 * 96 / 72 is 9.33, which MulDiv rounds to 9, so the height is -9. The minus sign asks for
    // the character height and not the taller cell height.
    return Font("Arial", -MulDiv(7, 96, 72), Font::kBold);
}

// Ink box of "Task1" drawn in the view's mapping at the zoom.
Rect TaskNameInk(int32_t zoom) {
    Bitmap b(400, 200);
    RasterDC dc(b);
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExt({3000, 3000});
    // Zoom 6 is the one-to-one scale: the viewport is then 3000 for a window of 3000. Zoom 12
    // gives 6000, so each logical unit covers two pixels.
    dc.SetViewportExt({3000 * zoom / 6, 3000 * zoom / 6});
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(kNavy);
    dc.Select(NameFont());
    // A rectangle in logical units. Its horizontal middle is 39, which lands at pixel 39 at zoom 6
    // and at 78 at zoom 12.
    Rect r(0, 43, 78, 90);
    dc.DrawText("Task1", r, TextFormat::SingleLine | TextFormat::Center | TextFormat::VCenter);
    return InkBox(b, kWhite);
}

TEST(RasterDCText, NameFontScalesWithTheZoom) {
    Rect at6 = TaskNameInk(6), at12 = TaskNameInk(12);
    // Without this floor, an empty ink box at both zooms would satisfy the doubling checks below.
    // The tolerances there allow for glyph outlines snapping to whole pixels.
    ASSERT_GT(at6.Height(), 4);
    EXPECT_NEAR(at12.Height(), 2 * at6.Height(), 1);
    EXPECT_NEAR(at12.Width(), 2 * at6.Width(), 2);
    EXPECT_NEAR(at12.Center().x, 2 * at6.Center().x, 1) << "stays centred on the node";
}

TEST(RasterDCText, TextModeFontDoesNotScale) {
    // Connector labels: the point font in the text mapping, whatever the zoom.
    Bitmap b(200, 40);
    RasterDC dc(b);
    // FromPoints takes tenths of a point, so 70 is the same 7 point size that NameFont computes by
    // hand. That is why the ink height must equal the one at zoom 6, where a logical unit is one
    // pixel.
    dc.Select(Font::FromPoints("Arial", 70, dc.LogPixelsY(), Font::kBold));
    dc.SetBkMode(BkMode::Transparent);
    Rect r(0, 0, 78, 40);
    dc.DrawText("Task1", r, TextFormat::SingleLine | TextFormat::Center | TextFormat::VCenter);
    EXPECT_EQ(InkBox(b, kWhite).Height(), TaskNameInk(6).Height());
    // A single line is as tall as the font's cell, whichever letters it holds, so the extent's
    // height must match the metrics.
    EXPECT_EQ(dc.GetTextExtent("Task1").cy, dc.GetTextMetrics().height);
}

TEST(RasterDCText, GlyphsAreNotAntialiased) {
    Bitmap b(120, 30);
    RasterDC dc(b);
    dc.SetTextColor(kNavy);
    dc.Select(Font("Arial", -13));
    Rect r(0, 0, 120, 30);
    dc.DrawText("Antialias off?", r, TextFormat::SingleLine);
    int ink = 0;
    for (Color c : b.Pixels()) {
        // The bitmap starts white and the text is navy, so a blended edge pixel would be a third
        // colour and stop the test at once.
        ASSERT_TRUE(c == kWhite || c == kNavy) << std::hex << c;
        ink += c == kNavy;
    }
    // Guards against a pass on a bitmap where nothing was drawn, since an all-white one meets the
    // loop's check too.
    EXPECT_GT(ink, 50);
}

// A context that shows which sized font it draws with.
struct FontShowingDC : RasterDC {
    using DeviceContext::SelectedFont;
    using RasterDC::RasterDC;
};

// Text covers exactly the pixels that cairo's monochrome glyphs cover, the
// glyphs placed one after the other from the line's left edge on its
// baseline: the reference is cairo drawing the same glyphs into an 8-bit
// mask.
TEST(RasterDCText, TextCoversExactlyThePixelsOfItsGlyphs) {
    // The first five strings are ASCII and between them include the printable range. The last
    // holds two-byte UTF-8 sequences, which must decode to one glyph each.
    const char* texts[] = {"Task 1234",
                           "Unsolicited Message Receive",
                           "!\"#$%&'()*+,-./0123456789:;<=>?@",
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`",
                           "abcdefghijklmnopqrstuvwxyz{|}~",
                           "Zo\xC3\xAB and \xC3\x86sop"};
    const Rect box(3, 4, 420, 60);
    for (int32_t weight : {Font::kNormal, Font::kBold})
        for (int32_t height : {-2, -9, -12, -24})
            for (const char* text : texts) {
                SCOPED_TRACE(testing::Message() << text << ' ' << height << ' ' << weight);
                // Sized to the box's right and bottom edges, so box coordinates serve as pixel
                // coordinates in both this bitmap and the mask.
                Bitmap drawn(box.right, box.bottom);
                FontShowingDC dc(drawn);
                dc.SetBkMode(BkMode::Transparent);
                dc.SetTextColor(kBlack);
                dc.Select(Font("Arial", height, weight));
                Rect r = box;
                dc.DrawText(text, r, TextFormat::SingleLine);

                SizedFont& sf = dc.SelectedFont();
                // A reference cast throws std::bad_cast if the face is not a cairo one, so the
                // test fails there and does not go on with a wrong type.
                auto& face = dynamic_cast<CairoSizedFace&>(sf.Face());
                std::vector<cairo_glyph_t> glyphs;
                double x = box.left;
                for (char32_t c : TextLayout::Decode(text)) {
                    const SizedFont::Glyph& g = sf.GlyphFor(c);
                    // Cairo places a glyph by its origin on the baseline, hence the box top of 4
                    // plus the ascent. The x position is the running sum of advances, so any
                    // kerning or other spacing in DrawText would show up as a mismatch.
                    glyphs.push_back(
                        {face.GlyphIndex(c), x, static_cast<double>(box.top + sf.Ascent())});
                    x += g.advance;
                }
                cairo_surface_t* mask =
                    cairo_image_surface_create(CAIRO_FORMAT_A8, box.right, box.bottom);
                cairo_t* cr = cairo_create(mask);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                // Uses the very scaled font behind the selected face, so size, weight and hinting
                // cannot differ between the two drawings.
                cairo_set_scaled_font(cr, face.Scaled());
                cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
                cairo_destroy(cr);
                // Cairo requires a flush before the surface memory is read directly.
                cairo_surface_flush(mask);
                const unsigned char* data = cairo_image_surface_get_data(mask);
                const int stride = cairo_image_surface_get_stride(mask);
                int32_t ink = 0;
                for (int32_t y = box.top; y < box.bottom; ++y)
                    for (int32_t px = box.left; px < box.right; ++px) {
                        // Rows are stride bytes apart, which can be more than the width because
                        // cairo pads them. The threshold turns the alpha byte into a yes or no.
                        const bool covered = data[y * stride + px] >= 128;
                        ink += covered;
                        ASSERT_EQ(drawn.GetPixel(px, y) == kBlack, covered) << px << ',' << y;
                    }
                cairo_surface_destroy(mask);
                // Even at height -2 some pixel must be set; otherwise two blank images would count
                // as equal.
                EXPECT_GT(ink, 0);
            }
}

struct CalcCase {
    const char* name;
    int32_t zoom; // 0: text mapping
    // Added to CalcRect for the measuring call; the drawing that follows uses SingleLine in every
    // case.
    TextFormat format;
};

class RasterDCCalcRect : public testing::TestWithParam<CalcCase> {};

TEST_P(RasterDCCalcRect, EqualsTheExtentThatDrawingUses) {
    const CalcCase& c = GetParam();
    Bitmap b(600, 300);
    RasterDC dc(b);
    if (c.zoom) {
        dc.SetMapMode(MapMode::Isotropic);
        dc.SetWindowExt({3000, 3000});
        // At zoom 9 the viewport is 4500 for a window of 3000, a scale of 1.5, so the logical
        // corner (10, 20) falls on pixel (15, 30). This covers a scale that is not a whole number.
        dc.SetViewportExt({3000 * c.zoom / 6, 3000 * c.zoom / 6});
    }
    dc.Select(Font::FromPoints("Arial", 70, 96));
    dc.SetBkColor(kBlue);
    const char* text = "Tracker link clicked";
    // Starts 1000 wide with no height. CalcRect must keep the top left corner, pull the right edge
    // in to the text's width and push the bottom down to its height.
    Rect r(10, 20, 10 + 1000, 20);
    int32_t height = dc.DrawText(text, r, TextFormat::CalcRect | c.format);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.Height(), height);
    EXPECT_EQ(r.Width(), dc.GetTextExtent(text).cx);
    EXPECT_EQ(InkBox(b, kWhite), Rect()) << "measuring draws nothing";

    // Draws into the rectangle just measured, so a measurement that is too small would clip the
    // text or its background.
    EXPECT_EQ(dc.DrawText(text, r, TextFormat::SingleLine), height);
    // The opaque background fills exactly the measured extent, and every
    // glyph pixel lies inside it.
    EXPECT_EQ(InkBox(b, kWhite), dc.LPtoDP(r));
    Rect inner = dc.LPtoDP(r);
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x) {
            // Black is the default text colour and differs from the blue background, so this picks
            // out the glyph pixels.
            if (b.GetPixel(x, y) == kBlack) {
                ASSERT_TRUE(inner.Contains({x, y})) << x << ',' << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Cases, RasterDCCalcRect,
                         testing::Values(CalcCase{"text_mapping", 0, TextFormat::Left},
                                         CalcCase{"single_line", 0, TextFormat::SingleLine},
                                         CalcCase{"zoom_12", 12, TextFormat::Left},
                                         CalcCase{"zoom_9", 9, TextFormat::SingleLine}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(RasterDCText, ClipsToTheRectangleUnlessNoClip) {
    // Left stands for the case without an extra flag, as the centring flags are given anyway.
    for (TextFormat extra : {TextFormat::Left, TextFormat::NoClip}) {
        Bitmap b(200, 40);
        RasterDC dc(b);
        // Only 20 pixels wide, far less than the text. Being centred, the text overflows on both
        // sides, which is what the NoClip case looks for.
        Rect r(20, 5, 40, 35);
        dc.DrawText("A long task name", r,
                    TextFormat::SingleLine | TextFormat::Center | TextFormat::VCenter | extra);
        Rect ink = InkBox(b, kWhite);
        if (extra == TextFormat::NoClip) {
            EXPECT_TRUE(ink.left < 20 && ink.right > 40) << ink;
        } else {
            EXPECT_EQ(ink.Intersect(r), ink) << ink;
        }
    }
}

// Under a clip of several parts text shows in the parts alone: there each
// pixel is the unclipped drawing's, elsewhere the surface keeps its own.
TEST(RasterDCText, UnderAClipOfSeveralPartsTextShowsInThePartsAlone) {
    Region clip;
    clip.AddRect({12, 0, 61, 40});
    // The second part is shorter than the text rectangle, so it also cuts the drawing at top and
    // bottom and not just at the sides.
    clip.AddRect({90, 9, 151, 27});
    for (BkMode mode : {BkMode::Transparent, BkMode::Opaque}) {
        SCOPED_TRACE(mode == BkMode::Opaque ? "opaque" : "transparent");
        auto draw = [mode](RasterDC& dc) {
            dc.SetBkMode(mode);
            dc.SetBkColor(kBlue);
            dc.SetTextColor(kNavy);
            dc.Select(Font("Arial", -14, Font::kNormal));
            Rect r(2, 4, 196, 36);
            dc.DrawText("Unsolicited Message Receive", r, TextFormat::SingleLine);
        };
        Bitmap whole(200, 40);
        Bitmap clipped(200, 40);
        {
            RasterDC dc(whole);
            draw(dc);
        }
        {
            RasterDC dc(clipped, {0, 0}, clip);
            draw(dc);
        }
        int32_t shown = 0;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                const bool inside = clip.Contains({x, y});
                // Counts glyph pixels within the clip; without any, the comparison would say
                // nothing about text.
                shown += inside && whole.GetPixel(x, y) == kNavy;
                ASSERT_EQ(clipped.GetPixel(x, y), inside ? whole.GetPixel(x, y) : kWhite)
                    << x << ',' << y;
            }
        EXPECT_GT(shown, 0);
    }
}

TEST(RasterDCText, WordBreakWrapsTheCornerNotice) {
    Bitmap b(300, 120);
    RasterDC dc(b);
    dc.SetTextColor(kGrey);
    dc.Select(NameFont());
    Rect client(0, 0, 60, 120);
    int32_t one = dc.GetTextMetrics().height;
    int32_t h = dc.DrawText("Drawn by a small notice that wraps", client,
                            TextFormat::Right | TextFormat::Top | TextFormat::WordBreak);
    EXPECT_GE(h, 3 * one);
    // The returned height covers all lines, so it must be a whole multiple of the line height.
    EXPECT_EQ(h % one, 0);
    Rect ink = InkBox(b, kWhite);
    EXPECT_LE(ink.right, 60);
    // The ink box spans every line, so its right edge is that of the line reaching farthest. Up to
    // five pixels are allowed for blank space beside the last glyph.
    EXPECT_GE(ink.right, 55) << "lines are right-aligned";
    EXPECT_GT(ink.Height(), 2 * one);
}

TEST(RasterDCText, EmptyTextDrawsNothing) {
    Bitmap b(40, 40);
    RasterDC dc(b);
    dc.SetBkColor(kBlue);
    Rect r(1, 2, 30, 30);
    // The background is opaque and blue here, so even an empty background fill would leave ink.
    EXPECT_EQ(dc.DrawText("", r, TextFormat::SingleLine), 0);
    EXPECT_EQ(InkBox(b, kWhite), Rect());
    EXPECT_EQ(dc.DrawText("", r, TextFormat::CalcRect), 0);
    // Measuring empty text collapses the rectangle onto its top left corner.
    EXPECT_EQ(r, Rect(1, 2, 1, 2));
}

TEST(RasterDCText, BadTextAndFontsNeverFail) {
    Bitmap b(100, 40);
    RasterDC dc(b);
    Rect r(0, 0, 100, 40);
    // INT32_MIN has no positive counterpart in 32 bits, so code that negates a height to get its
    // size must cope with it. Zero and a huge height test the other ends of the range.
    for (const Font& f : {Font("", -12), Font("No Such Face 123", -12), Font("Arial", 0),
                          Font("Arial", 200000000), Font("Arial", INT32_MIN)}) {
        dc.Select(f);
        // CalcRect rewrites its rectangle, so it works on a copy and r keeps the full area for the
        // drawing call.
        Rect rr = r;
        // The bytes FF and FE cannot occur in UTF-8, and C3 opens a two-byte sequence that the
        // string ends without completing.
        dc.DrawText("\xFF\xFE bad \xC3", rr, TextFormat::SingleLine | TextFormat::CalcRect);
        EXPECT_GE(rr.Height(), 1);
        dc.DrawText("\xFF\xFE bad \xC3", r, TextFormat::WordBreak);
    }
}

TEST(FontLookup, ProductFacesResolveToLiberationSans) {
    struct Case {
        const char* face;
        bool bold;
    };
    // The lower-case name shows that the lookup ignores case.
    for (Case c : {Case{"Arial", false}, Case{"Arial", true}, Case{"MS Sans Serif", false},
                   Case{"ms sans serif", true}})
        EXPECT_EQ(Font(c.face, -9, c.bold ? Font::kBold : Font::kNormal).ResolvedFamily(),
                  "Liberation Sans")
            << c.face;
}

TEST(FontLookup, UnknownFaceFallsBackToAFaceThatDraws) {
    Font odd("Definitely Not A Font", -14);
    EXPECT_FALSE(odd.ResolvedFamily().empty());
    Bitmap b(100, 30);
    RasterDC dc(b);
    dc.Select(odd);
    Rect r(0, 0, 100, 30);
    dc.DrawText("Fallback", r, TextFormat::SingleLine);
    // Finding a family name is not enough: the fallback must also produce visible glyphs.
    EXPECT_GT(InkBox(b, kWhite).Width(), 20);
}

TEST(FontLookup, BoldIsWiderThanRegular) {
    // Built without a bitmap, as measuring needs no surface.
    RasterDC dc;
    dc.Select(Font("Arial", -20));
    int32_t regular = dc.GetTextExtent("Send document").cx;
    dc.Select(Font("Arial", -20, Font::kBold));
    EXPECT_GT(dc.GetTextExtent("Send document").cx, regular);
}

TEST(FontLookup, PositiveHeightIsTheCellHeight) {
    RasterDC dc;
    dc.Select(Font("Arial", 20));
    EXPECT_NEAR(dc.GetTextMetrics().height, 20, 1);
    dc.Select(Font("Arial", -20));
    // With a negative height the 20 excludes the space above the characters, so the whole cell
    // comes out taller.
    EXPECT_GT(dc.GetTextMetrics().height, 20);
}

TEST(FontLookup, SizedFontsAreCached) {
    SizedFont& a = FontCache::Instance().Sized("Arial", false, 13);
    SizedFont& b = FontCache::Instance().Sized("ARIAL", false, 13);
    // Comparing addresses shows that both spellings reach one shared object, while the bold
    // request below must get another.
    EXPECT_EQ(&a, &b);
    EXPECT_NE(&a, &FontCache::Instance().Sized("Arial", true, 13));
}

} // namespace
} // namespace pv::gfx
