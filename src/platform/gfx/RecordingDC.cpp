/*
 * Turns drawing calls into a replayable list instead of pixels: each call is stored as a line of
 * text for dumps together with a function that repeats it on another DeviceContext. Calls that
 * change state are also passed to the base class, so that save levels, the current position and
 * text measuring stay right while recording. The stored functions run after the call has returned,
 * so they hold copies of its arguments. Dump prints what has been gathered so far, and Close hands
 * the list over as a Metafile and leaves this context with an empty one.
 */
#include "platform/gfx/RecordingDC.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace pv::gfx {

namespace {

// Each point brings its own leading space, so callers append the result straight to a word:
// "MoveTo" and (3, 4) give "MoveTo 3 4". An empty span adds nothing.
std::string PointsText(std::span<const Point> points) {
    std::ostringstream os;
    for (Point p : points)
        os << ' ' << p.x << ' ' << p.y;
    return os.str();
}

// Unlike PointsText this has no leading space; callers put one in.
std::string RectText(const Rect& r) {
    std::ostringstream os;
    os << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
    return os.str();
}

// Keeps a record on one line and its end quote unambiguous: quotes and backslashes gain a
// backslash, and a line break becomes a backslash and an n. Other control characters pass through
// as they are.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

const char* StyleName(PenStyle s) {
    switch (s) {
    case PenStyle::Solid:
        return "Solid";
    case PenStyle::DashDotDot:
        return "DashDotDot";
    case PenStyle::Null:
        return "Null";
    }
    return "?";
}

} // namespace

RecordingDC::RecordingDC(int32_t pixelsPerInch_, const Rect& bounds_)
    : DeviceContext(pixelsPerInch_), bounds(bounds_.Normalized()) {}

// The int conversions make the stream print numbers; a byte-sized channel would come out as a
// character.
std::string RecordingDC::ColorText(Color c) {
    std::ostringstream os;
    os << "Rgb(" << int{RedOf(c)} << ',' << int{GreenOf(c)} << ',' << int{BlueOf(c)} << ')';
    return os.str();
}

// Names come in table order, whatever order the caller combined the flags in, so equal formats
// give equal text. "Left|Top" stands for a format with none of the named flags set.
std::string RecordingDC::FormatText(TextFormat f) {
    static constexpr std::pair<TextFormat, const char*> kNames[] = {
        {TextFormat::Center, "Center"},       {TextFormat::Right, "Right"},
        {TextFormat::VCenter, "VCenter"},     {TextFormat::Bottom, "Bottom"},
        {TextFormat::WordBreak, "WordBreak"}, {TextFormat::SingleLine, "SingleLine"},
        {TextFormat::NoClip, "NoClip"},       {TextFormat::CalcRect, "CalcRect"},
    };
    std::string out;
    for (auto [flag, name] : kNames)
        if (Has(f, flag))
            out += out.empty() ? name : std::string("|") + name;
    return out.empty() ? "Left|Top" : out;
}

// Works on a copy of the records, so recording can go on afterwards.
std::string RecordingDC::Dump() const {
    return Metafile(records).Dump();
}

// Only the records leave. The selected pen, mapping and other state stay, so a second recording on
// this context does not contain settings made before this call.
Metafile RecordingDC::Close() {
    return Metafile(std::exchange(records, {}));
}

// The text and the function are independent: replay never reads the text, so a change to one must
// be made in the other. The function's int32_t is the save level at which playing began, which
// only Restore uses.
void RecordingDC::Add(std::string text, std::function<void(DeviceContext&, int32_t)> play) {
    records.push_back({std::move(text), std::move(play)});
}

MapMode RecordingDC::SetMapMode(MapMode mode) {
    Add(std::string("SetMapMode ") + (mode == MapMode::Text ? "Text" : "Isotropic"),
        [mode](DeviceContext& dc, int32_t) { dc.SetMapMode(mode); });
    return DeviceContext::SetMapMode(mode);
}

Point RecordingDC::SetWindowOrg(Point org) {
    Add("SetWindowOrg" + PointsText({&org, 1}),
        [org](DeviceContext& dc, int32_t) { dc.SetWindowOrg(org); });
    return DeviceContext::SetWindowOrg(org);
}

Point RecordingDC::SetViewportOrg(Point org) {
    Add("SetViewportOrg" + PointsText({&org, 1}),
        [org](DeviceContext& dc, int32_t) { dc.SetViewportOrg(org); });
    return DeviceContext::SetViewportOrg(org);
}

// The delta is recorded, not the resulting origin, so replay shifts whatever origin the playing
// context has.
Point RecordingDC::OffsetViewportOrg(Point delta) {
    Add("OffsetViewportOrg" + PointsText({&delta, 1}),
        [delta](DeviceContext& dc, int32_t) { dc.OffsetViewportOrg(delta); });
    return DeviceContext::OffsetViewportOrg(delta);
}

// The record is added before the base gives its result, so a call that returns false is recorded
// too.
bool RecordingDC::SetWindowExt(Size ext) {
    Add("SetWindowExt " + std::to_string(ext.cx) + ' ' + std::to_string(ext.cy),
        [ext](DeviceContext& dc, int32_t) { dc.SetWindowExt(ext); });
    return DeviceContext::SetWindowExt(ext);
}

bool RecordingDC::SetViewportExt(Size ext) {
    Add("SetViewportExt " + std::to_string(ext.cx) + ' ' + std::to_string(ext.cy),
        [ext](DeviceContext& dc, int32_t) { dc.SetViewportExt(ext); });
    return DeviceContext::SetViewportExt(ext);
}

BkMode RecordingDC::SetBkMode(BkMode mode) {
    Add(std::string("SetBkMode ") + (mode == BkMode::Opaque ? "Opaque" : "Transparent"),
        [mode](DeviceContext& dc, int32_t) { dc.SetBkMode(mode); });
    return DeviceContext::SetBkMode(mode);
}

Color RecordingDC::SetBkColor(Color c) {
    Add("SetBkColor " + ColorText(c), [c](DeviceContext& dc, int32_t) { dc.SetBkColor(c); });
    return DeviceContext::SetBkColor(c);
}

Color RecordingDC::SetTextColor(Color c) {
    Add("SetTextColor " + ColorText(c), [c](DeviceContext& dc, int32_t) { dc.SetTextColor(c); });
    return DeviceContext::SetTextColor(c);
}

RasterOp RecordingDC::SetRasterOp(RasterOp op) {
    Add(std::string("SetRasterOp ") + (op == RasterOp::NotXorPen ? "NotXorPen" : "CopyPen"),
        [op](DeviceContext& dc, int32_t) { dc.SetRasterOp(op); });
    return DeviceContext::SetRasterOp(op);
}

// A null pen is written by its style alone, without width or colour.
Pen RecordingDC::SelectPen(const Pen& pen) {
    std::string text = std::string("SelectPen ") + StyleName(pen.Style());
    if (!pen.IsNull())
        text += ' ' + std::to_string(pen.Width()) + ' ' + ColorText(pen.GetColor());
    Add(std::move(text), [pen](DeviceContext& dc, int32_t) { dc.SelectPen(pen); });
    return DeviceContext::SelectPen(pen);
}

Brush RecordingDC::SelectBrush(const Brush& brush) {
    Add("SelectBrush " + (brush.IsNull() ? std::string("Null") : ColorText(brush.GetColor())),
        [brush](DeviceContext& dc, int32_t) { dc.SelectBrush(brush); });
    return DeviceContext::SelectBrush(brush);
}

Font RecordingDC::SelectFont(const Font& font) {
    Add("SelectFont " + Quoted(font.Face()) + ' ' + std::to_string(font.Height()) + ' ' +
            std::to_string(font.Weight()),
        [font](DeviceContext& dc, int32_t) { dc.SelectFont(font); });
    return DeviceContext::SelectFont(font);
}

Bitmap RecordingDC::SelectBitmap(const Bitmap& bitmap) {
    Add("SelectBitmap " + (bitmap.IsNull() ? std::string("null")
                                           : std::to_string(bitmap.Width()) + 'x' +
                                                 std::to_string(bitmap.Height())),
        [bitmap](DeviceContext& dc, int32_t) { dc.SelectBitmap(bitmap); });
    return DeviceContext::SelectBitmap(bitmap);
}

int32_t RecordingDC::Save() {
    Add("Save", [](DeviceContext& dc, int32_t) { dc.Save(); });
    return DeviceContext::Save();
}

// A negative level counts back from the newest save, a positive one names a save from 1 up.
bool RecordingDC::Restore(int32_t level) {
    // Played back, a Restore pops as many levels as it popped here, never
    // below the level at which playing began.
    int32_t depth = SaveLevel();
    // At depth 3, level -1 gives target 3 and one pop, while level 1 gives target 1 and three
    // pops.
    int32_t target = level < 0 ? depth + 1 + level : level;
    // Level 0 and targets outside 1 to depth pop nothing; at depth 3, level -4 gives target 0 and
    // so no pops.
    int32_t pops = level == 0 || target < 1 || target > depth ? 0 : depth - target + 1;
    // The pop count is stored because the playing context may already hold saves of its own, which
    // would make the recorded level number mean another save.
    Add("Restore " + std::to_string(level), [pops](DeviceContext& dc, int32_t floor) {
        if (pops == 0)
            return;
        int32_t to = std::max(dc.SaveLevel() - pops, floor);
        // Restoring save to + 1 leaves the context at level to: from level 5 with two pops and
        // floor 2, to is 3 and the call is Restore(4).
        if (to < dc.SaveLevel())
            dc.Restore(to + 1);
    });
    // Must follow the count above, which needs the depth from before the pop.
    return DeviceContext::Restore(level);
}

Point RecordingDC::MoveTo(Point p) {
    Add("MoveTo" + PointsText({&p, 1}), [p](DeviceContext& dc, int32_t) { dc.MoveTo(p); });
    return DeviceContext::MoveTo(p);
}

// Nothing is drawn here, but the current position must still advance as a drawing context's would.
void RecordingDC::LineTo(Point p) {
    Add("LineTo" + PointsText({&p, 1}), [p](DeviceContext& dc, int32_t) { dc.LineTo(p); });
    SetCurrentPosition(p);
}

// A span does not own its points, so the record keeps a copy that outlives the caller's array.
void RecordingDC::Polyline(std::span<const Point> points) {
    std::vector<Point> copy(points.begin(), points.end());
    Add("Polyline" + PointsText(points), [copy](DeviceContext& dc, int32_t) { dc.Polyline(copy); });
}

void RecordingDC::Polygon(std::span<const Point> points, FillMode mode) {
    std::vector<Point> copy(points.begin(), points.end());
    Add(std::string("Polygon ") + (mode == FillMode::Winding ? "Winding" : "Alternate") +
            PointsText(points),
        [copy, mode](DeviceContext& dc, int32_t) { dc.Polygon(copy, mode); });
}

void RecordingDC::Rectangle(const Rect& r) {
    Add("Rectangle " + RectText(r), [r](DeviceContext& dc, int32_t) { dc.Rectangle(r); });
}

// The function must use the parameter bounds_; naming the member bounds would make [=] capture
// this and tie the record to this context's lifetime.
void RecordingDC::Arc(const Rect& bounds_, Point start, Point end) {
    const Point ends[] = {start, end};
    Add("Arc " + RectText(bounds_) + PointsText(ends),
        [=](DeviceContext& dc, int32_t) { dc.Arc(bounds_, start, end); });
}

void RecordingDC::FillSolidRect(const Rect& r, Color c) {
    Add("FillSolidRect " + RectText(r) + ' ' + ColorText(c),
        [r, c](DeviceContext& dc, int32_t) { dc.FillSolidRect(r, c); });
    // Filling also changes the background colour. The qualified call updates it here without
    // adding a SetBkColor record, since the replayed FillSolidRect covers that.
    DeviceContext::SetBkColor(c);
}

// CalcRect calls add no record but still reach the base, so callers get their result while
// recording. The rectangle is copied before the base call, which may change it.
int32_t RecordingDC::DrawText(std::string_view text, Rect& rect, TextFormat format) {
    if (!Has(format, TextFormat::CalcRect)) {
        Rect r = rect;
        std::string copy(text);
        Add("DrawText " + Quoted(text) + ' ' + RectText(rect) + ' ' + FormatText(format),
            [copy, r, format](DeviceContext& dc, int32_t) {
                // DrawText takes its rectangle by non-const reference, so each replay gets a fresh
                // copy and starts from the recorded one.
                Rect target = r;
                dc.DrawText(copy, target, format);
            });
    }
    return DeviceContext::DrawText(text, rect, format);
}

void RecordingDC::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) {
    // A recording is a picture of this moment: later drawing on the bitmap
    // must not change it.
    Bitmap snapshot = bitmap.Clone();
    Add("DrawBitmap " + RectText(dest) + ' ' + std::to_string(bitmap.Width()) + 'x' +
            std::to_string(bitmap.Height()) + ' ' + RectText(source),
        [=](DeviceContext& dc, int32_t) { dc.DrawBitmap(dest, snapshot, source); });
}

} // namespace pv::gfx
