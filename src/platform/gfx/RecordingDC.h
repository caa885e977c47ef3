#pragma once

// A device context that records every call that draws or changes state, as
// Metafile records; queries (measuring, conversions, CalcRect) are answered
// but not recorded. The dump has one call per line, for example
//   SelectPen DashDotDot 0 Rgb(128,128,128)
//   MoveTo 10 20
//   LineTo 30 20
//   DrawText "Task1" 0 43 78 90 Center|VCenter|SingleLine
// Coordinates are the logical values the caller passed. Colours print as
// Rgb(r,g,b), flags by name joined with '|'.

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Metafile.h"

#include <string>
#include <vector>

namespace pv::gfx {

class RecordingDC : public DeviceContext {
public:
    // `bounds` is the device area the recording answers for GetClipBox.
    explicit RecordingDC(int32_t pixelsPerInch_ = Bitmap::kDefaultPixelsPerInch,
                         const Rect& bounds_ = Rect(-(1 << 24), -(1 << 24), 1 << 24, 1 << 24));

    // The calls so far, one per line.
    std::string Dump() const;
    const std::vector<Metafile::Record>& Records() const { return records; }
    // Hands the recording over as a metafile; the recorder starts empty (its
    // state stays as it is).
    Metafile Close();
    void Clear() { records.clear(); }

    MapMode SetMapMode(MapMode mode) override;
    Point SetWindowOrg(Point org) override;
    Point SetViewportOrg(Point org) override;
    Point OffsetViewportOrg(Point delta) override;
    bool SetWindowExt(Size ext) override;
    bool SetViewportExt(Size ext) override;
    BkMode SetBkMode(BkMode mode) override;
    Color SetBkColor(Color c) override;
    Color SetTextColor(Color c) override;
    RasterOp SetRasterOp(RasterOp op) override;
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    Bitmap SelectBitmap(const Bitmap& bitmap) override;
    int32_t Save() override;
    bool Restore(int32_t level = -1) override;
    Point MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polyline(std::span<const Point> points) override;
    void Polygon(std::span<const Point> points, FillMode mode = FillMode::Alternate) override;
    void Rectangle(const Rect& r) override;
    void Arc(const Rect& bounds_, Point start, Point end) override;
    void FillSolidRect(const Rect& r, Color c) override;
    int32_t DrawText(std::string_view text, Rect& rect, TextFormat format) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source) override;

    // The dump's spelling of values, shared with tests and other dumps.
    static std::string ColorText(Color c);
    static std::string FormatText(TextFormat f);

protected:
    Rect DeviceClipBox() const override { return bounds; }
    void PaintText(const TextLayout&, TextFormat) override {}

private:
    void Add(std::string text, std::function<void(DeviceContext&, int32_t)> play);

    Rect bounds;
    std::vector<Metafile::Record> records;
};

} // namespace pv::gfx
