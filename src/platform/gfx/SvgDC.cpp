/*
 * Turns drawing calls into SVG elements, appended to one text stream in call order, so later
 * shapes lie over earlier ones. The drawing methods convert logical coordinates to device pixels
 * with LPtoDP and read the pen, brush, font and colours held by the base class at that moment, so
 * state must be selected before the call that uses it. Bitmaps pass through PngOf and Base64 and
 * are embedded in the document. Svg wraps the stream in the root element, and WriteFile saves the
 * result.
 */
#include "platform/gfx/SvgDC.h"

#include "platform/gfx/Utf8.h"

#include "platform/gfx/FontCache.h"
#include "platform/gfx/PngEncoder.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace pv::gfx {

namespace {

std::string Hex(Color c) {
    // Exactly enough for '#', six hex digits and the terminating zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return buf;
}

std::string PointList(const std::vector<Point>& points) {
    std::string out;
    for (Point p : points) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return out;
}

// The result serves both as element text and inside double-quoted attributes, which is why the
// quote is escaped too.
std::string Escaped(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'"':
            out += "&quot;";
            break;
        default:
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string Base64(const std::string& bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t matter where char is signed: a byte of 0x80 or more would otherwise
        // extend its sign over the other bits of v.
        uint32_t v =
            (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int k = 3; k >= 0; --k)
            out += kAlphabet[(v >> (6 * k)) & 63];
    }
    // One or two bytes are left over and are padded to four characters. A lone 'M' (77) gives
    // indexes 19 and 16, so "TQ==".
    if (i < bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            v |= uint8_t(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The part `source` of a bitmap as PNG bytes ("" when nothing is left).
std::string PngOf(const Bitmap& bitmap, const Rect& source) {
    // Clipping to the bitmap keeps the GetPixel calls below within its bounds.
    Rect s = source.Normalized().Intersect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
    if (s.IsEmpty())
        return {};
    Bitmap part(s.Width(), s.Height());
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x)
            part.SetPixel(x, y, bitmap.GetPixel(s.left + x, s.top + y));
    return EncodePng(part);
}

} // namespace

// If either side is below 1, both become 1: 0 x 500 gives 1 x 1, not 1 x 500.
SvgDC::SvgDC(Size size_, int32_t pixelsPerInch_)
    : DeviceContext(pixelsPerInch_), size(size_.cx < 1 || size_.cy < 1 ? Size(1, 1) : size_) {}

// The viewBox equals the width and height, so one SVG unit is one device pixel. The stream is only
// copied, so drawing can go on afterwards.
std::string SvgDC::Svg() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(size.cx) + "\" height=\"" + std::to_string(size.cy) +
           "\" viewBox=\"0 0 " + std::to_string(size.cx) + ' ' + std::to_string(size.cy) + "\">\n" +
           body.str() + "</svg>\n";
}

bool SvgDC::WriteFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << Svg();
    // Flushing first brings out errors of buffered writes; a file that did not open also leaves
    // the stream failed and yields false.
    return static_cast<bool>(out.flush());
}

// A null pen gives an explicit stroke="none", so Polygon and Rectangle can still draw their fill
// with it.
std::string SvgDC::StrokeAttributes() const {
    const Pen& pen = GetPen();
    if (pen.IsNull())
        return " stroke=\"none\"";
    int32_t w = DevicePenWidth(pen);
    std::string out =
        " stroke=\"" + Hex(pen.GetColor()) + "\" stroke-width=\"" + std::to_string(w) + "\"";
    // Dash, gap, dot, gap, dot, gap, all scaled by the pen width: a width of 2 gives 18 6 6 6 6 6.
    if (pen.Style() == PenStyle::DashDotDot)
        out += " stroke-dasharray=\"" + std::to_string(9 * w) + ' ' + std::to_string(3 * w) + ' ' +
               std::to_string(3 * w) + ' ' + std::to_string(3 * w) + ' ' + std::to_string(3 * w) +
               ' ' + std::to_string(3 * w) + "\"";
    return out;
}

std::string SvgDC::FillAttribute() const {
    const Brush& b = GetBrush();
    return b.IsNull() ? " fill=\"none\"" : " fill=\"" + Hex(b.GetColor()) + "\"";
}

void SvgDC::LineTo(Point p) {
    Point a = LPtoDP(GetCurrentPosition()), b = LPtoDP(p);
    // The position moves even when nothing is drawn, so a following LineTo starts from p under a
    // null pen as well.
    SetCurrentPosition(p);
    if (GetPen().IsNull() || a == b)
        return;
    // Adding 0.5 puts the line through pixel centres, so a stroke 1 wide fills one row or column
    // instead of straddling two.
    body << "<line x1=\"" << a.x + 0.5 << "\" y1=\"" << a.y + 0.5 << "\" x2=\"" << b.x + 0.5
         << "\" y2=\"" << b.y + 0.5 << "\"" << StrokeAttributes() << "/>\n";
}

void SvgDC::Polyline(std::span<const Point> points) {
    if (points.size() < 2 || GetPen().IsNull())
        return;
    std::vector<Point> d;
    for (Point p : points)
        d.push_back(LPtoDP(p));
    // The translate makes the same half-pixel shift as in LineTo, while the point list stays in
    // whole numbers.
    body << "<polyline transform=\"translate(0.5 0.5)\" points=\"" << PointList(d)
         << "\" fill=\"none\"" << StrokeAttributes() << "/>\n";
}

void SvgDC::Polygon(std::span<const Point> points, FillMode mode) {
    if (points.size() < 2)
        return;
    std::vector<Point> d;
    for (Point p : points)
        d.push_back(LPtoDP(p));
    body << "<polygon points=\"" << PointList(d) << "\" fill-rule=\""
         << (mode == FillMode::Winding ? "nonzero" : "evenodd") << "\"" << FillAttribute()
         << StrokeAttributes() << "/>\n";
}

void SvgDC::Rectangle(const Rect& r) {
    Rect d = LPtoDP(r);
    if (d.IsEmpty())
        return;
    // The outline runs along the border pixels, so its centre line lies
    // half a pixel inside the rectangle.
    double inset = GetPen().IsNull() ? 0 : DevicePenWidth(GetPen()) / 2.0;
    // With a pen 3 wide, a 10 x 6 rectangle is written as 7 x 3, moved in by 1.5. The max keeps
    // the size from going negative when the pen is thicker than a side.
    body << "<rect x=\"" << d.left + inset << "\" y=\"" << d.top + inset << "\" width=\""
         << std::max(0.0, d.Width() - 2 * inset) << "\" height=\""
         << std::max(0.0, d.Height() - 2 * inset) << "\"" << FillAttribute() << StrokeAttributes()
         << "/>\n";
}

// Draws the outline counterclockwise from start to end. The two points only give directions from
// the centre and need not lie on the ellipse.
void SvgDC::Arc(const Rect& bounds, Point start, Point end) {
    Rect d = LPtoDP(bounds);
    if (d.IsEmpty() || GetPen().IsNull())
        return;
    double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
    double a = d.Width() / 2.0, b = d.Height() / 2.0;
    Point s = LPtoDP(start), e = LPtoDP(end);
    // Converts a direction into the ellipse parameter t, where the curve is at (a cos t, b sin t).
    // With a = 20 and b = 10, a 45 degree direction gives t of about 63.4 degrees, the point
    // (8.94, 8.94) on that same ray. The y difference is negated because device y grows downwards.
    auto param = [&](Point p) {
        double phi = std::atan2(-(p.y - cy), p.x - cx);
        return std::atan2(a * std::sin(phi), b * std::cos(phi));
    };
    double t0 = param(s), t1 = param(e);
    // Keeps the sweep positive, which the large-arc flag below relies on: from right to top is a
    // quarter turn (flag 0), from top to right three quarters (flag 1).
    if (t1 <= t0)
        t1 += 2 * std::numbers::pi;
    // An SVG arc whose ends coincide draws nothing, so a full turn needs an ellipse element.
    if (s == e || std::abs(t1 - t0) < 1e-12) {
        body << "<ellipse cx=\"" << cx << "\" cy=\"" << cy << "\" rx=\"" << a << "\" ry=\"" << b
             << "\" fill=\"none\"" << StrokeAttributes() << "/>\n";
        return;
    }
    // Counterclockwise on a y-down screen is SVG's negative sweep.
    body << "<path d=\"M " << cx + a * std::cos(t0) << ' ' << cy - b * std::sin(t0) << " A " << a
         << ' ' << b << " 0 " << (t1 - t0 > std::numbers::pi ? 1 : 0) << " 0 "
         << cx + a * std::cos(t1) << ' ' << cy - b * std::sin(t1) << "\" fill=\"none\""
         << StrokeAttributes() << "/>\n";
}

void SvgDC::FillSolidRect(const Rect& r, Color c) {
    // The background colour is set before the empty check, so it changes even when no rectangle is
    // written.
    DeviceContext::SetBkColor(c);
    Rect d = LPtoDP(r);
    if (d.IsEmpty())
        return;
    body << "<rect x=\"" << d.left << "\" y=\"" << d.top << "\" width=\"" << d.Width()
         << "\" height=\"" << d.Height() << "\" fill=\"" << Hex(c) << "\"/>\n";
}

void SvgDC::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) {
    Rect d = LPtoDP(dest);
    if (bitmap.IsNull() || d.IsEmpty())
        return;
    std::string png = PngOf(bitmap, source);
    if (png.empty())
        return;
    // With the aspect ratio released, the picture stretches to fill the destination exactly.
    body << "<image x=\"" << d.left << "\" y=\"" << d.top << "\" width=\"" << d.Width()
         << "\" height=\"" << d.Height()
         << "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" "
            "href=\"data:image/png;base64,"
         << Base64(png) << "\"/>\n";
}

void SvgDC::PaintText(const TextLayout& layout, TextFormat format) {
    const Font& f = GetFont();
    int32_t size_ = DeviceFontSize();
    SizedFont& sf = SelectedFont();
    // Decode replaces malformed UTF-8, and Escaped makes the name fit for an attribute.
    std::string family = Escaped(TextLayout::Decode(f.ResolvedFamily()));
    if (Has(format, TextFormat::NoClip)) {
        body << "<g>\n";
    } else {
        Rect c = LPtoDP(layout.Bounds());
        // The running count gives each clip path its own id within the document, as the url
        // reference needs.
        std::string id = "text" + std::to_string(++clipCount);
        body << "<clipPath id=\"" << id << "\"><rect x=\"" << c.left << "\" y=\"" << c.top
             << "\" width=\"" << c.Width() << "\" height=\"" << c.Height()
             << "\"/></clipPath>\n<g clip-path=\"url(#" << id << ")\">\n";
    }
    for (const TextLayout::Line& line : layout.Lines()) {
        Rect d = LPtoDP(line.box);
        // The background goes out before the glyphs, which would otherwise be hidden under it.
        if (GetBkMode() == BkMode::Opaque)
            body << "<rect x=\"" << d.left << "\" y=\"" << d.top << "\" width=\"" << d.Width()
                 << "\" height=\"" << d.Height() << "\" fill=\"" << Hex(GetBkColor()) << "\"/>\n";
        if (line.text.empty())
            continue;
        // SVG places text by its baseline, so the ascent is added to the top of the line: top 40
        // and ascent 12 give y = 52. Preserving space keeps runs of blanks, which the layout has
        // measured.
        body << "<text x=\"" << d.left << "\" y=\"" << d.top + sf.Ascent() << "\" font-family=\""
             << family << "\" font-size=\"" << size_ << "\" font-weight=\""
             << (f.IsBold() ? "bold" : "normal") << "\" fill=\"" << Hex(GetTextColor())
             << "\" xml:space=\"preserve\">" << Escaped(line.text) << "</text>\n";
    }
    body << "</g>\n";
}

} // namespace pv::gfx
