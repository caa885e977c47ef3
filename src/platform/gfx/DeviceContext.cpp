/*
 * Keeps the drawing state and does the work that backends share: coordinate conversion, font
 * sizing, text measuring, and the steps that lead to PaintText and DrawBitmap. Conversions derive
 * their ratios from the current state on each call, so a changed mapping or a Restore takes effect
 * at once with nothing to invalidate. Points go through integer ratios with 64-bit intermediates,
 * while pen widths, font sizes and text extents use the same ratios as doubles. Text is measured
 * with the font at its device size and then converted back to logical units.
 */
#include "platform/gfx/DeviceContext.h"

#include "platform/gfx/FontCache.h"
#include "platform/gfx/RasterDC.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace pv::gfx {

namespace {

constexpr int32_t kMaxPenWidth = 4096;
// Larger glyphs than this are of no use on a screen and slow to rasterise.
constexpr int32_t kMaxFontPixels = 1024;

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// a / b rounded to nearest, halves away from zero; b > 0.
int64_t RoundDiv(int64_t a, int64_t b) {
    // Integer division truncates towards zero, so the negative case is rounded as a positive one
    // and negated: 5 / 2 gives 3 and -5 / 2 gives -3.
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

int64_t Sign(int64_t v) {
    return v < 0 ? -1 : 1;
}

} // namespace

DeviceContext::DeviceContext(int32_t pixelsPerInch_)
    : pixelsPerInch(pixelsPerInch_ >= 1 ? pixelsPerInch_ : Bitmap::kDefaultPixelsPerInch) {}

DeviceContext::~DeviceContext() = default;

MapMode DeviceContext::SetMapMode(MapMode mode) {
    MapMode old = state.mapMode;
    state.mapMode = mode;
    // The extent setters refuse to work in Text mode, so the 1:1 extents set here hold until the
    // mode changes, and a later switch to Isotropic starts from them.
    if (mode == MapMode::Text) {
        state.windowExt = {1, 1};
        state.viewportExt = {1, 1};
    }
    return old;
}

Point DeviceContext::SetWindowOrg(Point org) {
    return std::exchange(state.windowOrg, org);
}

Point DeviceContext::SetViewportOrg(Point org) {
    return std::exchange(state.viewportOrg, org);
}

Point DeviceContext::OffsetViewportOrg(Point delta) {
    Point old = state.viewportOrg;
    state.viewportOrg = {Saturate(int64_t{old.x} + delta.x), Saturate(int64_t{old.y} + delta.y)};
    return old;
}

bool DeviceContext::SetWindowExt(Size ext) {
    // A zero extent must never be stored: the window extent becomes the divisor in LPtoDP, and the
    // viewport extent the divisor in DPtoLP.
    if (state.mapMode == MapMode::Text || ext.cx == 0 || ext.cy == 0)
        return false;
    state.windowExt = ext;
    return true;
}

bool DeviceContext::SetViewportExt(Size ext) {
    if (state.mapMode == MapMode::Text || ext.cx == 0 || ext.cy == 0)
        return false;
    state.viewportExt = ext;
    return true;
}

DeviceContext::Ratio DeviceContext::RatioX() const {
    if (state.mapMode == MapMode::Text)
        return {};
    int64_t vx = std::abs(int64_t{state.viewportExt.cx}),
            wx = std::abs(int64_t{state.windowExt.cx});
    int64_t vy = std::abs(int64_t{state.viewportExt.cy}),
            wy = std::abs(int64_t{state.windowExt.cy});
    int64_t sign = Sign(state.viewportExt.cx) * Sign(state.windowExt.cx);
    // Compares vx / wx with vy / wy by cross-multiplying, which avoids rounding. With a window of
    // 100 by 100 and a viewport of 300 by 200, 30000 <= 20000 fails, so x takes 200 / 100, the
    // ratio of the y axis. The sign still comes from the x extents alone.
    return vx * wy <= vy * wx ? Ratio{sign * vx, wx} : Ratio{sign * vy, wy};
}

DeviceContext::Ratio DeviceContext::RatioY() const {
    if (state.mapMode == MapMode::Text)
        return {};
    int64_t vx = std::abs(int64_t{state.viewportExt.cx}),
            wx = std::abs(int64_t{state.windowExt.cx});
    int64_t vy = std::abs(int64_t{state.viewportExt.cy}),
            wy = std::abs(int64_t{state.windowExt.cy});
    int64_t sign = Sign(state.viewportExt.cy) * Sign(state.windowExt.cy);
    // Must make the same choice as RatioX, ties included, so that both axes share one magnitude;
    // only the sign belongs to y.
    return vx * wy <= vy * wx ? Ratio{sign * vx, wx} : Ratio{sign * vy, wy};
}

Point DeviceContext::LPtoDP(Point p) const {
    if (state.mapMode == MapMode::Text)
        return {Saturate(int64_t{p.x} - state.windowOrg.x + state.viewportOrg.x),
                Saturate(int64_t{p.y} - state.windowOrg.y + state.viewportOrg.y)};
    Ratio rx = RatioX(), ry = RatioY();
    // Multiplies before dividing so that rounding happens once: an offset of 4 at ratio 200 / 300
    // is 800 / 300, which gives 3. The viewport origin is added after rounding, so moving it
    // shifts figures by whole pixels without changing their shape.
    int64_t x = RoundDiv((int64_t{p.x} - state.windowOrg.x) * rx.num, rx.den);
    int64_t y = RoundDiv((int64_t{p.y} - state.windowOrg.y) * ry.num, ry.den);
    return {Saturate(x + state.viewportOrg.x), Saturate(y + state.viewportOrg.y)};
}

Rect DeviceContext::LPtoDP(const Rect& r) const {
    // A mirrored axis swaps the converted corners, hence the normalising.
    return Rect(LPtoDP(r.TopLeft()), LPtoDP(r.BottomRight())).Normalized();
}

Point DeviceContext::DPtoLP(Point p) const {
    Ratio rx = RatioX(), ry = RatioY();
    auto back = [](int64_t d, Ratio r) {
        // RoundDiv needs a positive divisor, so a mirrored axis moves its sign to the dividend:
        // device offset 10 at ratio -2 / 1 becomes -10 / 2, which is -5.
        return r.num < 0 ? RoundDiv(-d * r.den, -r.num) : RoundDiv(d * r.den, r.num);
    };
    int64_t x = back(int64_t{p.x} - state.viewportOrg.x, rx);
    int64_t y = back(int64_t{p.y} - state.viewportOrg.y, ry);
    return {Saturate(x + state.windowOrg.x), Saturate(y + state.windowOrg.y)};
}

Rect DeviceContext::DPtoLP(const Rect& r) const {
    return Rect(DPtoLP(r.TopLeft()), DPtoLP(r.BottomRight())).Normalized();
}

double DeviceContext::ScaleX() const {
    Ratio r = RatioX();
    return static_cast<double>(r.num) / static_cast<double>(r.den);
}

double DeviceContext::ScaleY() const {
    Ratio r = RatioY();
    return static_cast<double>(r.num) / static_cast<double>(r.den);
}

BkMode DeviceContext::SetBkMode(BkMode mode) {
    return std::exchange(state.bkMode, mode);
}
Color DeviceContext::SetBkColor(Color c) {
    return std::exchange(state.bkColor, c);
}
Color DeviceContext::SetTextColor(Color c) {
    return std::exchange(state.textColor, c);
}
RasterOp DeviceContext::SetRasterOp(RasterOp op) {
    return std::exchange(state.rasterOp, op);
}
Pen DeviceContext::SelectPen(const Pen& pen) {
    return std::exchange(state.pen, pen);
}
Brush DeviceContext::SelectBrush(const Brush& brush) {
    return std::exchange(state.brush, brush);
}
Font DeviceContext::SelectFont(const Font& font) {
    return std::exchange(state.font, font);
}
Bitmap DeviceContext::SelectBitmap(const Bitmap& bitmap) {
    return std::exchange(state.bitmap, bitmap);
}

int32_t DeviceContext::Save() {
    saved.push_back(state);
    return static_cast<int32_t>(saved.size());
}

bool DeviceContext::Restore(int32_t level) {
    // A negative level counts back from the newest state: with three saved, -1 means level 3 and
    // -3 means level 1, while -4 gives 0 and is refused.
    int64_t target = level < 0 ? static_cast<int64_t>(saved.size()) + 1 + level : level;
    if (level == 0 || target < 1 || target > static_cast<int64_t>(saved.size()))
        return false;
    state = saved[static_cast<size_t>(target - 1)];
    // Drops the restored state as well as those above it, so each saved state can be returned to
    // only once.
    saved.resize(static_cast<size_t>(target - 1));
    return true;
}

Point DeviceContext::MoveTo(Point p) {
    return std::exchange(state.position, p);
}

int32_t DeviceContext::DevicePenWidth(const Pen& pen) const {
    // A width of 0 stays one pixel at any scale.
    if (pen.Width() == 0)
        return 1;
    // The x scale is enough, because both axes have the same magnitude in either mapping.
    double w = std::round(pen.Width() * std::abs(ScaleX()));
    return static_cast<int32_t>(std::clamp(w, 1.0, static_cast<double>(kMaxPenWidth)));
}

int32_t DeviceContext::DeviceFontSize() const {
    const Font& f = state.font;
    // A negative height is the em size itself; a positive one is the height of the whole cell and
    // is divided by the face's cell-to-em ratio. At a ratio of 1.2, heights of -10 and 12 both
    // mean an em of 10.
    double em = f.Height() < 0
                    ? -static_cast<double>(f.Height())
                    : f.Height() / FontCache::Instance().Lookup(f.Face(), f.IsBold()).cellPerEm;
    double px = std::round(em * std::abs(ScaleY()));
    return static_cast<int32_t>(std::clamp(px, 1.0, static_cast<double>(kMaxFontPixels)));
}

SizedFont& DeviceContext::SelectedFont() const {
    int32_t size = DeviceFontSize();
    // The device size is part of the key because a new mapping changes it without any new font
    // being selected. The pointer outlives this call, so the code relies on FontCache keeping the
    // entry in place.
    if (!sized || size != sizedAt || !(sizedFor == state.font)) {
        sized = &FontCache::Instance().Sized(state.font.Face(), state.font.IsBold(), size);
        sizedFor = state.font;
        sizedAt = size;
    }
    return *sized;
}

int32_t DeviceContext::DeviceToLogicalWidth(double pixels) const {
    // The small subtraction keeps a quotient that floating point left just above a whole number
    // from gaining an extra unit. Ten pixels at scale 3 still round up from 3.33 to 4.
    return Saturate(static_cast<int64_t>(std::ceil(pixels / std::abs(ScaleX()) - 1e-9)));
}

int32_t DeviceContext::DeviceToLogicalHeight(double pixels) const {
    return Saturate(static_cast<int64_t>(std::ceil(pixels / std::abs(ScaleY()) - 1e-9)));
}

Size DeviceContext::GetTextExtent(std::string_view text) const {
    SizedFont& sf = SelectedFont();
    double width = 0;
    // Line feeds add no width, so text with several lines is measured as one long line. Advances
    // are summed in device pixels and rounded once at the end, not per character.
    for (char32_t c : TextLayout::Decode(text))
        if (c != U'\n')
            width += sf.GlyphFor(c).advance;
    return {DeviceToLogicalWidth(width), DeviceToLogicalHeight(sf.Height())};
}

TextMetrics DeviceContext::GetTextMetrics() const {
    SizedFont& sf = SelectedFont();
    TextMetrics m;
    m.height = DeviceToLogicalHeight(sf.Height());
    m.ascent = DeviceToLogicalHeight(sf.Ascent());
    m.descent = DeviceToLogicalHeight(sf.Descent());
    m.averageCharWidth = DeviceToLogicalWidth(sf.AverageCharWidth());
    return m;
}

int32_t DeviceContext::DrawText(std::string_view text, Rect& rect, TextFormat format) {
    SizedFont& sf = SelectedFont();
    int32_t lineHeight = DeviceToLogicalHeight(sf.Height());
    // A clipped single line outside the clip box needs no layout at all.
    if (Has(format, TextFormat::SingleLine) && !Has(format, TextFormat::CalcRect) &&
        !Has(format, TextFormat::NoClip) && !LPtoDP(rect).Intersects(DeviceClipBox()))
        return TextLayout::Decode(text).empty() ? 0 : lineHeight;
    // Hands the layout the glyph advances in device pixels and the same rounding up to logical
    // units that GetTextExtent uses.
    TextLayout::Measure measure{[&sf](char32_t c) { return sf.GlyphFor(c).advance; },
                                [this](double pixels) { return DeviceToLogicalWidth(pixels); }};
    TextLayout layout(text, rect, format, lineHeight, measure);
    // Comes before the test for no lines, so a measuring call updates rect even when the text is
    // empty.
    if (Has(format, TextFormat::CalcRect)) {
        rect = layout.Extent();
        return layout.Height();
    }
    if (layout.Lines().empty())
        return 0;
    PaintText(layout, format);
    return layout.Height();
}

void DeviceContext::BitBlt(Point dest, Size size, const DeviceContext& src, Point srcOrigin) {
    auto span = [size](Point p) {
        // The far corner is added in 64 bits and saturated, so a large origin plus size cannot
        // wrap round.
        return Rect(p, {Saturate(int64_t{p.x} + size.cx), Saturate(int64_t{p.y} + size.cy)});
    };
    StretchBlt(span(dest), src, span(srcOrigin));
}

void DeviceContext::StretchBlt(const Rect& dest, const DeviceContext& src, const Rect& srcRect) {
    const Bitmap& bitmap = src.GetBitmap();
    if (bitmap.IsNull())
        return;
    // The source rectangle goes through the mapping of src and becomes bitmap pixels, while dest
    // stays in logical units of this context, as DrawBitmap expects.
    DrawBitmap(dest, bitmap, src.LPtoDP(srcRect));
}

Rect DeviceContext::GetClipBox() const {
    return DPtoLP(DeviceClipBox());
}

bool DeviceContext::RectVisible(const Rect& r) const {
    // Tests in device pixels, so the answer follows the same corner rounding as LPtoDP.
    return LPtoDP(r.Normalized()).Normalized().Intersects(DeviceClipBox());
}

std::unique_ptr<DeviceContext> DeviceContext::CreateCompatibleDC() const {
    // Only the pixel density is passed on; mapping, colours and selected objects start at their
    // defaults.
    return std::make_unique<RasterDC>(pixelsPerInch);
}

} // namespace pv::gfx
