/*
 * Tests the context that stores drawing calls instead of painting them, and the picture that
 * closing it yields. Calls go into a RecordingDC, Close moves them into a Metafile, and Play
 * issues them again on a target context. The text from Dump shows exactly what was stored, while
 * playing onto a noisy bitmap shows that the pixels match direct drawing. Several tests use a
 * recorder as the target too, since it keeps pen, colours, origin and saved states like other
 * contexts.
 */
#include "platform/gfx/RecordingDC.h"
#include "platform/gfx/RasterDC.h"

#include "GfxTestUtil.h"

#include <gtest/gtest.h>

namespace pv::gfx {
namespace {

using test::Noise;

// The shape of a connector's route picture: a line with a rounded corner
// and a filled arrow head, in client pixels.
void DrawRouteLike(DeviceContext& dc) {
    // Select and SetBkMode return the previous setting, which is put back at the end. The function
    // can therefore be called on any context without changing its pen, brush or background mode.
    Pen old = dc.Select(Pen(PenStyle::DashDotDot, 0, kGrey));
    BkMode mode = dc.SetBkMode(BkMode::Transparent);
    dc.MoveTo({10, 10});
    dc.LineTo({34, 10});
    // The box is 12 by 12, so this is a quarter circle of radius 6 around (34, 16). It runs from
    // its right end up to its top end, against the direction of the route, and the next MoveTo
    // therefore continues from (40, 16).
    dc.Arc({28, 10, 40, 22}, {40, 16}, {34, 10});
    dc.MoveTo({40, 16});
    dc.LineTo({40, 40});
    Brush brush = dc.Select(Brush::Grey());
    // The base lies at the line's end, y = 40, and the tip is 6 pixels below it.
    const Point arrow[] = {{37, 40}, {40, 46}, {43, 40}};
    dc.Polygon(arrow);
    dc.Select(brush);
    dc.Select(old);
    dc.SetBkMode(mode);
}

TEST(RecordingDC, DumpsOneCallPerLine) {
    RecordingDC rec;
    DrawRouteLike(rec);
    rec.SetMapMode(MapMode::Isotropic);
    rec.SetWindowExt({3000, 3000});
    rec.SetViewportExt({6000, 6000});
    rec.SetTextColor(0x800000);
    rec.Select(Font("Arial", -9, Font::kBold));
    Rect r(0, 43, 78, 90);
    rec.DrawText("Say \"hi\"", r, TextFormat::SingleLine | TextFormat::Center);
    // Has no line in the expected dump: measuring changes the caller's rectangle and draws
    // nothing, so it is not recorded. The earlier DrawText record keeps the rectangle as it was at
    // that call.
    rec.DrawText("measured", r, TextFormat::CalcRect);
    rec.FillSolidRect({1, 2, 3, 4}, Rgb(0, 0, 255));
    rec.SetRasterOp(RasterOp::NotXorPen);
    rec.Rectangle({5, 6, 7, 8});
    rec.OffsetViewportOrg({-3, 4});
    rec.Save();
    rec.Restore(-1);
    // The restored defaults appear as calls of their own: a white brush, a solid black pen and the
    // opaque mode. Text flags are printed in a fixed order, so SingleLine | Center comes out as
    // Center|SingleLine, and quotes inside text are escaped.
    EXPECT_EQ(rec.Dump(), "SelectPen DashDotDot 0 Rgb(128,128,128)\n"
                          "SetBkMode Transparent\n"
                          "MoveTo 10 10\n"
                          "LineTo 34 10\n"
                          "Arc 28 10 40 22 40 16 34 10\n"
                          "MoveTo 40 16\n"
                          "LineTo 40 40\n"
                          "SelectBrush Rgb(128,128,128)\n"
                          "Polygon Alternate 37 40 40 46 43 40\n"
                          "SelectBrush Rgb(255,255,255)\n"
                          "SelectPen Solid 0 Rgb(0,0,0)\n"
                          "SetBkMode Opaque\n"
                          "SetMapMode Isotropic\n"
                          "SetWindowExt 3000 3000\n"
                          "SetViewportExt 6000 6000\n"
                          "SetTextColor Rgb(0,0,128)\n"
                          "SelectFont \"Arial\" -9 700\n"
                          "DrawText \"Say \\\"hi\\\"\" 0 43 78 90 Center|SingleLine\n"
                          "FillSolidRect 1 2 3 4 Rgb(0,0,255)\n"
                          "SetRasterOp NotXorPen\n"
                          "Rectangle 5 6 7 8\n"
                          "OffsetViewportOrg -3 4\n"
                          "Save\n"
                          "Restore -1\n");
    // FillSolidRect also leaves its colour as the background colour, a side effect the recorder
    // has to mirror without adding a SetBkColor line.
    EXPECT_EQ(rec.GetBkColor(), Rgb(0, 0, 255));
}

TEST(RecordingDC, AnswersQueriesLikeOtherContexts) {
    RecordingDC rec;
    RasterDC raster;
    for (DeviceContext* dc :
         {static_cast<DeviceContext*>(&rec), static_cast<DeviceContext*>(&raster)})
        dc->Select(Font::FromPoints("Arial", 70, 96));
    EXPECT_EQ(rec.GetTextExtent("Opened"), raster.GetTextExtent("Opened"));
    // Both start from the same rectangle, so equal results mean that the recorder measures with
    // the same fonts as the raster context.
    Rect a(0, 0, 500, 0), b = a;
    rec.DrawText("E-mail opened", a, TextFormat::CalcRect);
    raster.DrawText("E-mail opened", b, TextFormat::CalcRect);
    EXPECT_EQ(a, b);
    EXPECT_EQ(rec.Records().size(), 1u) << "only the font selection is recorded";
}

TEST(Metafile, PlayedAtAnOffsetEqualsDrawingThere) {
    RecordingDC rec;
    DrawRouteLike(rec);
    Metafile picture = rec.Close();
    // Close empties the recorder, as the calls now belong to the picture.
    EXPECT_TRUE(rec.Records().empty());

    // Noise makes a stray or missing pixel visible that might vanish on a plain background. The
    // clone gives both drawings the same start.
    Bitmap played = Noise(80, 80), direct = played.Clone();
    RasterDC a(played);
    // The picture sets no origin itself, so the one on the target shifts it as a whole; the arrow
    // tip at (40, 46) lands on (53, 67).
    a.OffsetViewportOrg({13, 21});
    picture.Play(a);
    RasterDC b(direct);
    b.SetViewportOrg({13, 21});
    DrawRouteLike(b);
    EXPECT_EQ(played.Pixels(), direct.Pixels());
}

TEST(Metafile, PlayedTwiceUnderNotXorLeavesTheTargetUnchanged) {
    RecordingDC rec;
    DrawRouteLike(rec);
    Metafile picture = rec.Close();
    Bitmap screen = Noise(90, 90);
    std::vector<Color> before = screen.Pixels();
    RasterDC dc(screen);
    for (Point offset : {Point(5, 5), Point(-4, 30), Point(5, 5)}) {
        dc.OffsetViewportOrg(offset);
        // This mode writes NOT(pen XOR pixel), which undoes itself when repeated. With the grey
        // byte 0x80 on 0x12, the first pass gives 0x6D and the second gives 0x12 again. It works
        // because the picture records no raster operation that would replace the target's.
        dc.SetRasterOp(RasterOp::NotXorPen);
        picture.Play(dc);
        // Shows that the first play did draw, as two plays without effect would also leave the
        // screen unchanged.
        EXPECT_NE(screen.Pixels(), before);
        picture.Play(dc);
        dc.SetRasterOp(RasterOp::CopyPen);
        // Offsets add up, so each round takes its own back and the next starts from the origin.
        dc.OffsetViewportOrg({-offset.x, -offset.y});
        EXPECT_EQ(screen.Pixels(), before) << offset;
    }
}

TEST(Metafile, PlayRestoresTheTargetState) {
    RecordingDC rec;
    rec.Select(Pen(PenStyle::Solid, 3, Rgb(1, 2, 3)));
    // Each recorded setting differs from what the target holds at play time, so one that leaked
    // out would fail a check below.
    rec.SetRasterOp(RasterOp::CopyPen);
    rec.SetViewportOrg({50, 50});
    Metafile picture = rec.Close();
    RecordingDC target;
    target.SetRasterOp(RasterOp::NotXorPen);
    picture.Play(target);
    EXPECT_EQ(target.GetPen(), Pen());
    EXPECT_EQ(target.GetRasterOp(), RasterOp::NotXorPen);
    EXPECT_EQ(target.GetViewportOrg(), Point(0, 0));
}

TEST(Metafile, StrayRestoreCannotPopTheTargetsSavedStates) {
    RecordingDC rec;
    rec.Save();
    rec.Restore(-1);
    // The first Restore matched the Save. From here on nothing saved in the recording is left to
    // undo: run as they stand, -1 would undo the state Play itself saves, and 1 would return to
    // the target's own first saved state.
    rec.Restore(-1);
    rec.Restore(1);
    Metafile picture = rec.Close();
    RecordingDC target;
    target.SetTextColor(Rgb(9, 9, 9));
    target.Save();
    target.SetTextColor(Rgb(7, 7, 7));
    picture.Play(target);
    // The level is still the target's own single Save, and the Restore below must find the colour
    // stored with it.
    EXPECT_EQ(target.SaveLevel(), 1);
    EXPECT_EQ(target.GetTextColor(), Rgb(7, 7, 7));
    target.Restore();
    EXPECT_EQ(target.GetTextColor(), Rgb(9, 9, 9));
}

TEST(Metafile, PlayingIntoARecorderRecordsTheCalls) {
    RecordingDC first;
    first.MoveTo({1, 2});
    first.LineTo({3, 4});
    Metafile picture = first.Close();
    RecordingDC second;
    picture.Play(second);
    // Play brackets the calls with a save and a restore. The positive argument is an absolute
    // level: the target had nothing saved, so its new state is level 1, and saves left open by the
    // picture would be dropped with it.
    EXPECT_EQ(second.Dump(), "Save\nMoveTo 1 2\nLineTo 3 4\nRestore 1\n");
}

TEST(Metafile, KeepsThePixelsOfACopiedBitmapAsTheyWere) {
    Bitmap image(2, 2, Rgb(0, 0, 255));
    RasterDC mem(image);
    RecordingDC rec;
    // The recorder stores the source's pixels at this moment and not a link to the context. The
    // dump therefore shows a DrawBitmap with the 2x2 image.
    rec.BitBlt({0, 0}, {2, 2}, mem, {0, 0});
    Metafile picture = rec.Close();
    EXPECT_EQ(picture.Dump(), "DrawBitmap 0 0 2 2 2x2 0 0 2 2\n");
    // Turns the source red after recording; the played copy must still come out blue.
    mem.FillSolidRect({0, 0, 2, 2}, Rgb(255, 0, 0));
    Bitmap out(2, 2);
    RasterDC dc(out);
    picture.Play(dc);
    EXPECT_EQ(out.GetPixel(1, 1), Rgb(0, 0, 255));
}

TEST(Metafile, EmptyPictureDrawsNothing) {
    // A default-constructed picture holds no calls, and playing it must be valid and leave the
    // pixels alone.
    Metafile empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Dump(), "");
    Bitmap b = Noise(4, 4);
    std::vector<Color> before = b.Pixels();
    RasterDC dc(b);
    empty.Play(dc);
    EXPECT_EQ(b.Pixels(), before);
}

} // namespace
} // namespace pv::gfx
