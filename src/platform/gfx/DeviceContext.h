#pragma once

// The device context: the one drawing API of the product and of our own
// window system. It holds the drawing state (mapping, colours, modes,
// selected objects, current position) and the backends implement the
// drawing: RasterDC paints pixels, RecordingDC records the calls (metafiles
// and tests), SvgDC writes vector SVG.
//
// Coordinates of every drawing call are logical units, converted to device
// pixels by the mapping:
//   device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
// rounded to nearest, halves away from zero. In the Text mapping the
// extents are 1:1. In the Isotropic mapping both axes use the smaller of the
// two ratios |viewportExt / windowExt| (each axis keeps its own sign), so a
// square stays square whatever the viewport's shape.
//
// Bad input never crashes: rectangles are normalised; figures with no
// extent draw nothing; zero extents are refused; an unknown face falls back
// to a sans face; an empty text draws nothing; a null bitmap draws nothing.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Brush.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Pen.h"
#include "platform/gfx/PolygonScan.h"
#include "platform/gfx/TextFormat.h"
#include "platform/gfx/TextLayout.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pv::gfx {

class SizedFont;

enum class MapMode { Text, Isotropic };
enum class BkMode { Transparent, Opaque };
// CopyPen paints the pen (or brush) colour. NotXorPen sets each covered
// pixel to ~(colour XOR pixel), so drawing the same figure twice restores
// every pixel; a white pen or brush leaves pixels unchanged.
enum class RasterOp { CopyPen, NotXorPen };

// Font measurements in logical units.
struct TextMetrics {
    int32_t height = 0; // ascent + descent: the height of one line
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t averageCharWidth = 0;
};

class DeviceContext {
public:
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // --- Mapping ---------------------------------------------------------
    // Each setter returns the previous value. Switching to Text resets both
    // extents to (1, 1); the origins are kept.
    virtual MapMode SetMapMode(MapMode mode);
    virtual Point SetWindowOrg(Point org);
    virtual Point SetViewportOrg(Point org);
    // Moves the viewport origin by delta (used to play a metafile at an
    // offset); returns the previous origin.
    virtual Point OffsetViewportOrg(Point delta);
    // Ignored in the Text mapping. A zero cx or cy is refused: the extent
    // stays as it was and the result is false. Negative values mirror the
    // axis.
    virtual bool SetWindowExt(Size ext);
    virtual bool SetViewportExt(Size ext);

    // The extents read back as they were set; the isotropic ratio is
    // applied when converting.
    MapMode GetMapMode() const { return state.mapMode; }
    Point GetWindowOrg() const { return state.windowOrg; }
    Point GetViewportOrg() const { return state.viewportOrg; }
    Size GetWindowExt() const { return state.windowExt; }
    Size GetViewportExt() const { return state.viewportExt; }

    // Conversions through the current mapping, rounded to nearest. Results
    // saturate at the 32-bit range. Rectangles are converted corner by
    // corner and then normalised.
    Point LPtoDP(Point p) const;
    Rect LPtoDP(const Rect& r) const;
    Point DPtoLP(Point p) const;
    Rect DPtoLP(const Rect& r) const;

    // --- Attributes ------------------------------------------------------
    // Defaults of a fresh context: Opaque, background white, text black,
    // CopyPen, black width-0 pen, white brush, Font(), no bitmap.
    virtual BkMode SetBkMode(BkMode mode);
    virtual Color SetBkColor(Color c);
    virtual Color SetTextColor(Color c);
    virtual RasterOp SetRasterOp(RasterOp op);

    BkMode GetBkMode() const { return state.bkMode; }
    Color GetBkColor() const { return state.bkColor; }
    Color GetTextColor() const { return state.textColor; }
    RasterOp GetRasterOp() const { return state.rasterOp; }

    // Selecting returns the object selected before, so the caller can
    // select it back. Selecting a null bitmap deselects the bitmap.
    virtual Pen SelectPen(const Pen& pen);
    virtual Brush SelectBrush(const Brush& brush);
    virtual Font SelectFont(const Font& font);
    virtual Bitmap SelectBitmap(const Bitmap& bitmap);
    Pen Select(const Pen& pen) { return SelectPen(pen); }
    Brush Select(const Brush& brush) { return SelectBrush(brush); }
    Font Select(const Font& font) { return SelectFont(font); }
    Bitmap Select(const Bitmap& bitmap) { return SelectBitmap(bitmap); }

    const Pen& GetPen() const { return state.pen; }
    const Brush& GetBrush() const { return state.brush; }
    const Font& GetFont() const { return state.font; }
    const Bitmap& GetBitmap() const { return state.bitmap; }

    // Save pushes the whole state (mapping, attributes, objects, current
    // position) and returns its level, 1 for the first. Restore(-1) pops
    // the last saved state; Restore(n) with n > 0 returns to the state saved
    // at level n, dropping those above it. Restoring a level that was not
    // saved changes nothing and returns false.
    virtual int32_t Save();
    virtual bool Restore(int32_t level = -1);
    // The number of states saved now.
    int32_t SaveLevel() const { return static_cast<int32_t>(saved.size()); }

    // --- Drawing ---------------------------------------------------------
    // Sets the current position without drawing; returns the previous one.
    virtual Point MoveTo(Point p);
    Point GetCurrentPosition() const { return state.position; }
    // A line from the current position to p, without p's own pixel (so
    // consecutive lines meet without overlap); p becomes the current
    // position.
    virtual void LineTo(Point p) = 0;
    // Lines through the points in order, the last point's pixel excluded.
    // Fewer than 2 points draw nothing. The current position is neither
    // used nor changed.
    virtual void Polyline(std::span<const Point> points) = 0;
    // The closed polygon: filled with the brush under `mode`, outlined with
    // the pen. Fewer than 2 points draw nothing.
    virtual void Polygon(std::span<const Point> points, FillMode mode = FillMode::Alternate) = 0;
    // Outline with the pen on the border pixels of the half-open rectangle
    // (a band as wide as the pen, inside the rectangle), interior filled
    // with the brush. With the null pen the brush fills the whole
    // rectangle. Normalised first; an empty rectangle draws nothing.
    virtual void Rectangle(const Rect& r) = 0;
    // The elliptic arc of the ellipse inscribed in `bounds` (centre at the
    // middle, semi-axes half the width and height), from where the radial
    // from the centre through `start` meets it, counterclockwise (as seen on
    // the screen) to where the radial through `end` meets it, both end
    // pixels included: a rounded corner drawn between two lines, in either
    // direction, then leaves no gap. start == end draws the whole ellipse. An empty bounds
    // draws nothing. The current position is neither used nor changed.
    virtual void Arc(const Rect& bounds, Point start, Point end) = 0;
    // Fills r with c and makes c the background colour. Not affected by the
    // raster op or the background mode.
    virtual void FillSolidRect(const Rect& r, Color c) = 0;
    // Draws (or with CalcRect only measures) UTF-8 text in rect as laid out
    // by TextLayout, in the text colour, clipped to rect unless NoClip.
    // With an Opaque background each line's extent is filled with the
    // background colour first. Text ignores the raster op. With CalcRect
    // nothing is drawn and rect becomes the extent: left and top stay (a
    // rect with left > right or top > bottom is normalised first), right
    // and bottom come from the widest line and the number of lines. Returns the height of the text
    // in logical units (0 for an empty text, which draws nothing).
    virtual int32_t DrawText(std::string_view text, Rect& rect, TextFormat format);
    // Copies `source` (bitmap pixels) to `dest` (logical units); pixels of
    // dest that fall outside the bitmap stay as they are. Stretched with nearest-neighbour sampling
    // when the two sizes in device pixels differ. The copy ignores the raster op and paints opaque
    // pixels. A null bitmap or an empty rectangle draws nothing.
    virtual void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) = 0;
    // Copies size (logical units of this context) from src's selected
    // bitmap at srcOrigin (logical units of src) to dest. The source area
    // is src's mapping of (srcOrigin, size), so a copy between two
    // different mappings is stretched. Nothing when src has no bitmap.
    void BitBlt(Point dest, Size size, const DeviceContext& src, Point srcOrigin);
    void StretchBlt(const Rect& dest, const DeviceContext& src, const Rect& srcRect);

    // --- Queries ---------------------------------------------------------
    // Width and height of one line of text with the selected font, in
    // logical units (height = TextMetrics::height, also for empty text).
    Size GetTextExtent(std::string_view text) const;
    TextMetrics GetTextMetrics() const;
    // The part of the logical plane that drawing can reach.
    Rect GetClipBox() const;
    // Whether any part of the logical rectangle (normalised first) lies in
    // the clip box: drawing that stays inside a rectangle for which this is
    // false changes nothing, so it can be skipped. False for an empty one.
    bool RectVisible(const Rect& r) const;
    // Pixels per inch of the device (96 on the headless screen).
    int32_t LogPixelsY() const { return pixelsPerInch; }
    // A memory context (RasterDC without a bitmap) with this context's
    // pixel density; select a bitmap into it to draw on or copy from it.
    std::unique_ptr<DeviceContext> CreateCompatibleDC() const;

protected:
    explicit DeviceContext(int32_t pixelsPerInch_);

    // The clip box in device pixels.
    virtual Rect DeviceClipBox() const = 0;
    // Paints laid-out text (never called for CalcRect or empty text).
    virtual void PaintText(const TextLayout& layout, TextFormat format) = 0;

    void SetCurrentPosition(Point p) { state.position = p; }
    // Device pixels per logical unit on each axis (signed).
    double ScaleX() const;
    double ScaleY() const;
    // Device width of a pen: 1 for width 0, else the width scaled and
    // rounded, at least 1.
    int32_t DevicePenWidth(const Pen& pen) const;
    // Em size of the selected font in device pixels, from 1 to 1024 (larger
    // glyphs are of no use on a screen and slow to rasterise).
    int32_t DeviceFontSize() const;
    // The selected font at DeviceFontSize().
    SizedFont& SelectedFont() const;
    // Converts a distance in device pixels along x or y to logical units,
    // rounding up so that the logical extent covers the pixels.
    int32_t DeviceToLogicalWidth(double pixels) const;
    int32_t DeviceToLogicalHeight(double pixels) const;

private:
    struct State {
        MapMode mapMode = MapMode::Text;
        Point windowOrg;
        Point viewportOrg;
        Size windowExt{1, 1};
        Size viewportExt{1, 1};
        BkMode bkMode = BkMode::Opaque;
        Color bkColor = kWhite;
        Color textColor = kBlack;
        RasterOp rasterOp = RasterOp::CopyPen;
        Pen pen;
        Brush brush;
        Font font;
        Bitmap bitmap;
        Point position;
    };

    // The scale numerator and denominator of each axis (den > 0).
    struct Ratio {
        int64_t num = 1;
        int64_t den = 1;
    };
    Ratio RatioX() const;
    Ratio RatioY() const;

    State state;
    std::vector<State> saved;
    int32_t pixelsPerInch;
    // The last font looked up, so that drawing text after text skips the
    // cache's name lookup.
    mutable Font sizedFor;
    mutable int32_t sizedAt = 0;
    mutable SizedFont* sized = nullptr;
};

} // namespace pv::gfx
