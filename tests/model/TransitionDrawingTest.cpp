/*
 * Checks what a connector draws, which pixels it answers to and which areas it asks to repaint,
 * mostly against coordinates worked out by hand. Drawing goes either to a RecordingDC, whose text
 * dump fixes the order of the calls, or to bitmaps and the captured window, where the resulting
 * pixels count. The fixture supplies nodes, connectors and a view with six client pixels to a
 * model unit, unless a test changes the zoom. A new scroll or zoom reaches the connector's region
 * through a paint, so such tests invalidate the view and dispatch the pending messages before they
 * look.
 */
#include "ConnectorFixture.h"

#include "model/DrawingResources.h"
#include "platform/gfx/RasterDC.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pv::test {
namespace {

// The worked example's route in client pixels at zoom 6: head (120, 138) ->
// (126, 138), down to (126, 258), across to (252, 258), tail to (258, 258).
constexpr const char* kRouteDump = "SelectPen Solid 0 Rgb(128,128,128)\n"
                                   "SetBkMode Transparent\n"
                                   "MoveTo 120 138\n"
                                   "LineTo 126 138\n"
                                   "LineTo 126 252\n"
                                   "Arc 126 246 138 258 126 252 132 258\n"
                                   "MoveTo 132 258\n"
                                   "LineTo 252 258\n"
                                   "MoveTo 252 258\n"
                                   "LineTo 258 258\n"
                                   "SelectBrush Rgb(128,128,128)\n"
                                   "Polygon Alternate 255 255 258 258 255 261\n"
                                   "SelectBrush Rgb(255,255,255)\n"
                                   "SelectPen Solid 0 Rgb(0,0,0)\n"
                                   "SetBkMode Opaque\n";

// The route's coordinates are fixed in kRouteDump, while the label's rectangle is computed from
// the middle handle and the measured text, so the expected dumps hold whatever width the label
// font gives.
class ConnectorPictureTest : public ConnectorTest {
protected:
    // The worked example: task (10, 20) to task (40, 40), typed "Task Complete".
    Transition& Example() {
        // The source gets a statement of its own because C++ leaves the order of call arguments
        // open; this way it is created before the target.
        GenericState& source = Task(10, 20);
        return Connect(source, Task(40, 40));
    }

    // Where the label of `text` goes for the middle handle square `middle`:
    // a line of the label font centred on the square's left edge, ending 15
    // pixels above its top.
    gfx::Rect LabelAt(const gfx::Rect& middle, const std::string& text) {
        // Measuring on a separate device context keeps these calls out of the dump a test
        // compares. The font has to be selected first, since the extent depends on it.
        gfx::RecordingDC measure;
        measure.SelectFont(view.labelFont);
        const gfx::Size size = measure.GetTextExtent(text);
        // For the example's square {183, 255, 190, 262}, a text 61 pixels wide would start at 183
        // - 30 = 153, the odd half pixel being dropped. Its top would be 255 - 15 = 240, which is
        // 18 pixels above the segment at y = 258.
        const int32_t left = middle.left - size.cx / 2;
        return {left, middle.top - 15, left + size.cx, middle.top - 15 + size.cy};
    }
    // Spells one text call the way the recorder dumps it, line end included, so that it can be
    // joined to the fixed parts of a dump.
    static std::string DrawTextLine(const std::string& text, const gfx::Rect& r) {
        return "DrawText \"" + text + "\" " + std::to_string(r.left) + " " + std::to_string(r.top) +
               " " + std::to_string(r.right) + " " + std::to_string(r.bottom) + " SingleLine\n";
    }
};

TEST_F(ConnectorPictureTest, TheCornerBetweenMiddleSegmentsIsRoundedAndTheArrowFilled) {
    Transition& connector = Example();
    gfx::RecordingDC dc;
    // With no pen passed, the route is drawn with the solid grey one. Both legs at the corner
    // (126, 258) are longer than a unit, so the line down stops 6 pixels early at y = 252 and the
    // line across starts 6 pixels late at x = 132, with the arc between them. The joints with the
    // head and the tail stay square. Opaque mode has to be back at the end, or a label drawn next
    // would get no background.
    connector.DrawRoute(dc, nullptr);
    EXPECT_EQ(dc.Dump(), kRouteDump);
}

TEST_F(ConnectorPictureTest, PaintAddsTheLabelOnWhiteAndWhenSelectedTheHandlesInBlue) {
    Transition& connector = Example();
    // The long segment runs from model x 21 to 42, and its middle comes out as 31 in whole units,
    // which is pixel 186. The square reaches 3 pixels before that point and, as its right and
    // bottom edges are exclusive, has them 4 pixels after it. The expected label is built on these
    // numbers, so the test stops here if they are off.
    ASSERT_EQ(connector.GetMiddleHandleRect(), (gfx::Rect{183, 255, 190, 262}));
    const std::string label =
        "SelectFont \"Arial\" -9 400\n" +
        DrawTextLine("Task Complete", LabelAt({183, 255, 190, 262}, "Task Complete")) +
        "SelectFont \"MS Sans Serif\" -11 400\n";

    gfx::RecordingDC unselected;
    connector.Paint(unselected);
    EXPECT_EQ(unselected.Dump(), kRouteDump + label);
    // No line of the dump tells the colour behind the text, so it is asked for separately.
    EXPECT_EQ(unselected.GetBkColor(), gfx::kWhite);

    // Every handle but the head's; the label is then drawn on their blue,
    // in white.
    Select(connector);
    gfx::RecordingDC selected;
    connector.Paint(selected);
    // Each filled square lies one pixel inside its handle's square: {183, 255, 190, 262} is filled
    // as 184 256 189 261. The text colour must go back to black afterwards, or the white would
    // carry over to the next text on the same context.
    EXPECT_EQ(selected.Dump(),
              kRouteDump +
                  std::string("FillSolidRect 124 196 129 201 Rgb(0,0,255)\n"
                              "FillSolidRect 184 256 189 261 Rgb(0,0,255)\n"
                              "FillSolidRect 256 256 261 261 Rgb(0,0,255)\n"
                              "SelectFont \"Arial\" -9 400\n"
                              "SetTextColor Rgb(255,255,255)\n") +
                  DrawTextLine("Task Complete", LabelAt({183, 255, 190, 262}, "Task Complete")) +
                  "SetTextColor Rgb(0,0,0)\nSelectFont \"MS Sans Serif\" -11 400\n");
}

// The contrast of two colours as the web's accessibility guidelines define
// it, from 1 (the same) to 21 (black and white).
double Contrast(gfx::Color a, gfx::Color b) {
    // Channels are turned into linear light before they are weighted. Since 255 becomes 1 and 0
    // stays 0, pure blue has a luminance of 0.0722.
    auto luminance = [](gfx::Color c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(gfx::RedOf(c)) + 0.7152 * channel(gfx::GreenOf(c)) +
               0.0722 * channel(gfx::BlueOf(c));
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21, and white on pure blue gives 1.05 / 0.1222, about 8.6.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of the label, selected or not, are of two colours, text and
// background, far enough apart to read.
TEST_F(ConnectorPictureTest, TheLabelIsReadableSelectedOrNot) {
    Transition& connector = Example();
    const gfx::Rect label = LabelAt(connector.GetMiddleHandleRect(), "Task Complete");
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        // The unselected pass has to come first, as nothing in the loop clears the selection
        // again.
        if (selected)
            Select(connector);
        gfx::Bitmap picture(400, 400);
        {
            gfx::RasterDC dc(picture);
            connector.Paint(dc);
        }
        std::vector<gfx::Color> colours;
        for (int32_t y = label.top; y < label.bottom; ++y)
            for (int32_t x = label.left; x < label.right; ++x)
                if (std::find(colours.begin(), colours.end(), picture.GetPixel(x, y)) ==
                    colours.end())
                    colours.push_back(picture.GetPixel(x, y));
        // Exactly two colours means that the text has no blended edge pixels and that its
        // background covers the whole rectangle. With a third colour the contrast of the first two
        // found would prove nothing, so the test stops here.
        ASSERT_EQ(colours.size(), 2u);
        EXPECT_GE(Contrast(colours[0], colours[1]), 4.5);
    }
}

TEST_F(ConnectorPictureTest, StubJointsShortLegsAndCollinearNeighboursStaySquare) {
    // Head, down, one unit right, down, right, right again (two collinear
    // segments, as a loop cut can leave them), tail.
    Transition& connector =
        AddRead(ConnectorLines(0, 0, kRight, kLeft,
                               {Head(0, 0, 1, 0), V(1, 0, 1, 10), H(1, 10, 2, 10), V(2, 10, 2, 20),
                                H(2, 20, 10, 20), H(10, 20, 20, 20), Tail(20, 20, 21, 20)}));
    gfx::RecordingDC dc;
    connector.DrawRoute(dc, &DrawingResources::Instance().greyDashPen);
    // The pen passed in replaces the solid grey one. The leg from (1, 10) to (2, 10) is one unit
    // long, so on that leg the point before either corner is the corner itself, and DrawCorner
    // draws a straight line instead of an arc. At (2, 20) both legs are long enough: the line
    // stops at (2, 19), pixel y 114, and goes on from (3, 20), pixel x 18. At (10, 20) the points
    // one unit to either side are pixels 54 and 66; DrawCorner draws nothing between collinear
    // legs, which leaves the gap.
    EXPECT_EQ(dc.Dump(), "SelectPen DashDotDot 0 Rgb(128,128,128)\n"
                         "SetBkMode Transparent\n"
                         "MoveTo 0 0\n"
                         "LineTo 6 0\n"
                         // The one-unit leg keeps both its corners sharp.
                         "LineTo 6 54\n"
                         "MoveTo 6 54\n"
                         "LineTo 6 60\n"
                         "MoveTo 6 60\n"
                         "LineTo 12 60\n"
                         "MoveTo 12 60\n"
                         "LineTo 12 66\n"
                         "MoveTo 12 66\n"
                         // The one rounded corner.
                         "LineTo 12 114\n"
                         "Arc 12 108 24 120 12 114 18 120\n"
                         "MoveTo 18 120\n"
                         // Between the collinear segments a gap of two units.
                         "LineTo 54 120\n"
                         "MoveTo 66 120\n"
                         "LineTo 120 120\n"
                         "MoveTo 120 120\n"
                         "LineTo 126 120\n"
                         "SelectBrush Rgb(128,128,128)\n"
                         "Polygon Alternate 123 117 126 120 123 123\n"
                         "SelectBrush Rgb(255,255,255)\n"
                         "SelectPen Solid 0 Rgb(0,0,0)\n"
                         "SetBkMode Opaque\n");
}

// Rounding belongs to a joint between two middle segments. A single middle segment has just the
// head and the tail as neighbours, and a route of head and tail has no middle segment at all.
TEST_F(ConnectorPictureTest, ShortRoutesHaveNoRoundedCorner) {
    struct Case {
        const char* name;
        Records route;
        const char* lines;
    };
    const Case cases[] = {
        {"three segments",
         {Head(10, 10, 11, 10), V(11, 10, 11, 20), Tail(11, 20, 11, 21)},
         "MoveTo 60 60\nLineTo 66 60\nLineTo 66 120\nMoveTo 66 120\nLineTo 66 126\n"},
        {"head and tail only",
         {Head(10, 10, 11, 10), Tail(11, 10, 12, 10)},
         "MoveTo 60 60\nLineTo 66 60\nMoveTo 66 60\nLineTo 72 60\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transition& connector = AddRead(ConnectorLines(0, 0, kRight, kLeft, c.route));
        gfx::RecordingDC dc;
        connector.DrawRoute(dc, nullptr);
        const std::string dump = dc.Dump();
        EXPECT_EQ(dump.find("Arc"), std::string::npos);
        // The text searched for takes in the call before the lines and the call after them, so an
        // extra or missing move or line anywhere between makes the search fail.
        EXPECT_NE(dump.find(std::string("SetBkMode Transparent\n") + c.lines + "SelectBrush"),
                  std::string::npos)
            << dump;
        model.DeleteShape(connector);
    }
}

TEST_F(ConnectorPictureTest, TheArrowBaseShiftsAlongXWhateverTheTailsDirection) {
    // A tail entering from above: the base corners are 3 pixels either side
    // of the tail's start moved 3 pixels right.
    Transition& connector = AddRead(ConnectorLines(
        0, 0, kRight, kLeft, {Head(10, 10, 11, 10), V(11, 10, 11, 20), Tail(11, 20, 11, 21)}));
    // The tail starts at pixel (66, 120), so the middle of the base is (69, 120), its corners are
    // at x = 66 and x = 72, and the tip is at (66, 126). With the worked example's horizontal tail
    // the same shift puts the base at x = 255, halfway between the tail's start at 252 and the tip
    // at 258.
    gfx::RecordingDC dc;
    connector.DrawRoute(dc, nullptr);
    EXPECT_NE(dc.Dump().find("Polygon Alternate 66 120 66 126 72 120\n"), std::string::npos)
        << dc.Dump();
}

TEST(ConnectorCornerTest, PointBeforeCornerStepsOneUnitTowardALongEnoughLeg) {
    struct Case {
        gfx::Point neighbour;
        gfx::Point corner;
        gfx::Point expected;
    };
    // Each case is neighbour, corner, result. From (7, 5) the leg is two units long, so the step
    // gives (6, 5), short of the neighbour. From (6, 5) the step would land on the neighbour, so
    // the corner itself comes back, as it does for two equal points and for a neighbour on neither
    // axis, such as (9, 9). A point equal to the corner is how DrawCorner is told that a leg is
    // too short.
    const Case cases[] = {
        {{15, 5}, {5, 5}, {6, 5}}, {{-5, 5}, {5, 5}, {4, 5}}, {{5, 9}, {5, 5}, {5, 6}},
        {{5, 0}, {5, 5}, {5, 4}},  {{7, 5}, {5, 5}, {6, 5}},  {{6, 5}, {5, 5}, {5, 5}},
        {{5, 4}, {5, 5}, {5, 5}},  {{5, 5}, {5, 5}, {5, 5}},  {{9, 9}, {5, 5}, {5, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transition::PointBeforeCorner(c.neighbour, c.corner), c.expected)
            << c.neighbour << " " << c.corner;
}

TEST(ConnectorCornerTest, DrawCornerBulgesTowardTheCorner) {
    struct Case {
        const char* name;
        gfx::Point a;
        gfx::Point b;
        const char* dump;
    };
    const gfx::Point c{100, 100};
    // An arc is given by the box of its whole circle, then its start and end points. With legs of
    // 6 pixels the box is 12 wide and has (100, 100) as one of its own corners. The two points are
    // ordered so that a counterclockwise sweep covers the quarter nearest the corner: right then
    // down starts at the second leg's (100, 106), but right then up at the first leg's (94, 100).
    // Left then up and down then right pass the same two points in opposite order and so share one
    // arc.
    const Case cases[] = {
        {"right, then down", {94, 100}, {100, 106}, "Arc 88 100 100 112 100 106 94 100\n"},
        {"right, then up", {94, 100}, {100, 94}, "Arc 88 88 100 100 94 100 100 94\n"},
        {"left, then down", {106, 100}, {100, 106}, "Arc 100 100 112 112 106 100 100 106\n"},
        {"left, then up", {106, 100}, {100, 94}, "Arc 100 88 112 100 100 94 106 100\n"},
        {"down, then right", {100, 94}, {106, 100}, "Arc 100 88 112 100 100 94 106 100\n"},
        {"the second leg too short", {94, 100}, c, "MoveTo 94 100\nLineTo 100 100\n"},
        {"the first leg too short", c, {100, 106}, "MoveTo 100 100\nLineTo 100 106\n"},
        {"collinear legs", {94, 100}, {106, 100}, ""},
    };
    for (const Case& k : cases) {
        gfx::RecordingDC dc;
        Transition::DrawCorner(dc, k.a, c, k.b);
        EXPECT_EQ(dc.Dump(), k.dump) << k.name;
    }
}

TEST_F(ConnectorPictureTest, ThePaintedArrowHeadIsAGreyTriangleWithItsTipOnTheConnectionPoint) {
    Example();
    // The connector reaches the window when the pending paint runs, so the capture has to wait for
    // it.
    ui::DispatchPending();
    const gfx::Bitmap shot = harness.backend.CaptureWindow(view);
    auto grey = [&](int32_t x, int32_t y) { return shot.GetPixel(x, y) == gfx::kGrey; };
    // Tip at the target's left point (43, 43), base 3 pixels back, 6 wide.
    EXPECT_TRUE(grey(258, 258));
    EXPECT_FALSE(grey(259, 258));
    for (int32_t y = 255; y <= 261; ++y) {
        EXPECT_TRUE(grey(255, y)) << y;
        // At y = 258 the route's own line runs into the base from the left, so that pixel of the
        // column before the base may be grey.
        EXPECT_FALSE(grey(254, y) && y != 258) << y;
    }
    EXPECT_TRUE(grey(256, 257));
    for (int32_t x = 250; x <= 262; ++x) {
        EXPECT_FALSE(grey(x, 254)) << x;
        EXPECT_FALSE(grey(x, 262)) << x;
    }
    // The route itself, in grey.
    EXPECT_TRUE(grey(126, 200));
    EXPECT_TRUE(grey(200, 258));
}

// Wherever a connector lies, the canvas shows what its Paint draws: also
// when only its label, or only the tip of its arrow, is in view. One wholly
// out of view leaves the canvas as it was.
TEST_F(ConnectorPictureTest, TheCanvasShowsWhatPaintDrawsWhereverTheConnectorLies) {
    ui::DispatchPending();
    // Captured before the connector is added, this is the ground each expected picture starts
    // from.
    const gfx::Bitmap blank = harness.backend.CaptureWindow(view);
    // Loose ends, from model (10, 10) to (41, 10); the label sits 18 to 7
    // pixels above the long segment's middle.
    Transition& connector = AddRead(ConnectorLines(
        0, 0, kRight, kLeft, {Head(10, 10, 11, 10), H(11, 10, 40, 10), Tail(40, 10, 41, 10)},
        "TASK_COMPLETED"));
    // A client pixel is the model coordinate times 6, less the scroll. Scrolling by (0, -312) puts
    // the route at 60 + 312 = 372, below the canvas, while the label's top is at 354 and still
    // shows. Scrolling by (246, 0) puts the tip at 41 * 6 - 246 = 0, with the rest left of the
    // canvas. A connector skipped on the strength of its route alone, or by an edge off by one,
    // would go missing in these cases.
    struct Case {
        const char* name;
        gfx::Point scroll;
        bool shown;
    };
    // The canvas is 480 x 360 pixels.
    const Case cases[] = {
        {"in view", {0, 0}, true},
        {"only the label, above the bottom edge (the route at y = 372)", {0, -312}, true},
        {"only the arrow's tip, at the left edge (x = 0)", {246, 0}, true},
        {"below the bottom edge", {0, -600}, false},
        {"right of the right edge", {-480, 0}, false},
    };
    auto differing = [](const gfx::Bitmap& a, const gfx::Bitmap& b) {
        int32_t count = 0;
        for (int32_t y = 0; y < a.Height(); ++y)
            for (int32_t x = 0; x < a.Width(); ++x)
                count += a.GetPixel(x, y) != b.GetPixel(x, y);
        return count;
    };
    for (const Case& c : cases) {
        view.scroll = c.scroll;
        view.Invalidate();
        ui::DispatchPending();
        // Painting straight onto a copy of the blank canvas gives the full picture at this scroll.
        // Since whole pictures are compared, anything left over from the previous case's position
        // is caught as well.
        gfx::Bitmap expected = blank.Clone();
        {
            gfx::RasterDC dc(expected);
            connector.Paint(dc);
        }
        // Two blank pictures would also match, so each case states whether the connector should
        // leave a mark; without this the next check could pass with nothing drawn.
        EXPECT_EQ(differing(expected, blank) > 0, c.shown) << c.name;
        EXPECT_EQ(differing(harness.backend.CaptureWindow(view), expected), 0) << c.name;
    }
}

TEST_F(ConnectorPictureTest, TheRegionAnswersNearSegmentsOnTheArrowAndOnTheLabel) {
    Transition& connector = Example();
    const gfx::Rect label = LabelAt({183, 255, 190, 262}, "Task Complete");
    struct Case {
        const char* name;
        gfx::Point point;
        bool hit;
    };
    // The band around the vertical segment at x = 126 takes in pixels 122 to 129, one more on the
    // left than on the right. The label's rectangle leaves out its right and bottom edges, hence
    // the step back by (1, 1) to its last pixel.
    const Case cases[] = {
        {"4 pixels above and left of the head", {116, 134}, true},
        {"5 pixels left of the head", {115, 138}, false},
        {"4 pixels left of the vertical segment", {122, 200}, true},
        {"5 pixels left of it", {121, 200}, false},
        {"3 pixels right of it", {129, 200}, true},
        {"4 pixels right of it", {130, 200}, false},
        {"4 pixels below the horizontal segment", {200, 261}, true},
        {"5 pixels below it", {200, 263}, false},
        {"beside the arrow, inside its triangle", {250, 253}, true},
        {"beside the arrow, outside its triangle", {250, 252}, false},
        {"the label's top-left pixel", label.TopLeft(), true},
        {"the label's bottom-right pixel", label.BottomRight() - gfx::Point{1, 1}, true},
        {"left of the label", {label.left - 1, label.top + 2}, false},
        {"above the label", {label.left + 2, label.top - 1}, false},
        {"empty canvas", {300, 100}, false},
    };
    for (const Case& c : cases) {
        // Both queries get the same client point and have to agree.
        EXPECT_EQ(connector.HitTest(c.point), c.hit) << c.name;
        EXPECT_EQ(connector.HitTestModel(c.point), c.hit) << c.name;
    }
    // The press finds the connector before the node under it.
    EXPECT_EQ(model.TopShapeAt({250, 258}), &connector);
}

TEST_F(ConnectorPictureTest, TheMiddleHandleAnchorsTheLabel) {
    struct Case {
        const char* name;
        Records route;
        gfx::Rect middle;
    };
    // Of n segments, the one at index n / 2 carries the square: index 2 of four, or index 1 of
    // two, which is the tail. A tail's handle sits at its end, here (12, 10), pixel (72, 60). The
    // segment of two units has its middle at (12, 20), pixel (72, 120). For a segment of one unit
    // the square is centred on (0, 0) instead, and the label goes with it.
    const Case cases[] = {
        {"segment n / 2 one unit long: at the client origin",
         {Head(10, 10, 11, 10), V(11, 10, 11, 20), H(11, 20, 12, 20), Tail(12, 20, 13, 20)},
         {-3, -3, 4, 4}},
        {"head and tail only: at the tail's handle",
         {Head(10, 10, 11, 10), Tail(11, 10, 12, 10)},
         {69, 57, 76, 64}},
        {"segment n / 2 two units long",
         {Head(10, 10, 11, 10), V(11, 10, 11, 20), H(11, 20, 13, 20), Tail(13, 20, 14, 20)},
         {69, 117, 76, 124}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transition& connector =
            AddRead(ConnectorLines(0, 0, kRight, kLeft, c.route, "TASK_COMPLETED"));
        EXPECT_EQ(connector.GetMiddleHandleRect(), c.middle);
        // The square and the label above it are part of the region.
        EXPECT_TRUE(connector.HitTest(c.middle.TopLeft()));
        EXPECT_TRUE(connector.HitTest(c.middle.BottomRight() - gfx::Point{1, 1}));
        EXPECT_TRUE(connector.HitTest(LabelAt(c.middle, "Task Complete").TopLeft()));
        model.DeleteShape(connector);
    }
}

TEST_F(ConnectorPictureTest, TheRegionFollowsScrollingAtTheNextPaint) {
    Transition& connector = Example();
    ui::DispatchPending();
    // The target end placed at (43, 30), which leaves the region as it is:
    // the horizontal segment slides from y = 43 up to y = 30 and the
    // vertical one ends there. A paint without scrolling keeps the region
    // held since the last change.
    connector.PlaceTargetEnd({258, 180});
    ASSERT_EQ(connector.GetRoute().Records(), (Records{Head(20, 23, 21, 23), V(21, 23, 21, 30),
                                                       H(21, 30, 42, 30), Tail(42, 30, 43, 30)}));
    view.Invalidate();
    ui::DispatchPending();
    // The held region still has the vertical segment down to y = 258, so (126, 240) hits, while
    // the new horizontal segment at 30 * 6 = 180 is not in it yet.
    EXPECT_TRUE(connector.HitTest({126, 240}));
    EXPECT_FALSE(connector.HitTest({180, 180}));

    view.scroll = {60, 0};
    view.Invalidate();
    ui::DispatchPending();
    EXPECT_FALSE(connector.HitTest({126, 240}));
    EXPECT_TRUE(connector.HitTest({120, 180})) << "y = 30 from x = 21 with the origin at 10";

    // Zoom and scroll double together, so the left edge of the view stays at model x 10. The point
    // (240, 360) is then model (30, 30), on the horizontal segment, and (120, 180) has become
    // model (20, 15), well above the route.
    view.zoom = 12;
    view.scroll = {120, 0};
    view.Invalidate();
    ui::DispatchPending();
    EXPECT_TRUE(connector.HitTest({240, 360}));
    EXPECT_FALSE(connector.HitTest({120, 180}));
}

TEST_F(ConnectorPictureTest, SelectionRepaintsTheHandlesAndRoutesRepaintTheirOldAndNewArea) {
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    Transition& connector = Connect(source, target);
    // The head's square is repainted along with the others, although Paint fills no handle there.
    const std::vector<gfx::Rect> handles{
        {118, 136, 123, 141}, {124, 196, 129, 201}, {184, 256, 189, 261}, {256, 256, 261, 261}};
    view.invalidated.clear();
    Select(connector);
    EXPECT_EQ(view.invalidated, handles);
    view.invalidated.clear();
    model.ClearSelection();
    EXPECT_EQ(view.invalidated, handles);

    // The old box has to be read before the move, which gives the connector a new region.
    const gfx::Rect oldArea = connector.GetRegion()->BoundingBox();
    view.invalidated.clear();
    target.MoveRectTo({40, 30, 53, 45});
    const gfx::Rect newArea = connector.GetRegion()->BoundingBox();
    ASSERT_NE(newArea, oldArea);
    // The two areas are searched for rather than compared with the whole list, so other areas
    // repainted by the move, in any order, do not matter.
    EXPECT_NE(std::find(view.invalidated.begin(), view.invalidated.end(), oldArea),
              view.invalidated.end());
    EXPECT_NE(std::find(view.invalidated.begin(), view.invalidated.end(), newArea),
              view.invalidated.end());
}

TEST_F(ConnectorPictureTest, TheRegionsBoxGivesExtentBoundsAndContainment) {
    Transition& connector = Example();
    ASSERT_EQ(connector.GetRegion()->BoundingBox(), (gfx::Rect{116, 134, 262, 266}));
    // Pixel edges come out as the nearest model unit: 116 / 6 = 19.3 gives 19, 262 / 6 = 43.7
    // gives 44 and 266 / 6 = 44.3 gives 44.
    EXPECT_EQ(connector.GetExtent(), (gfx::Point{44, 44}));
    EXPECT_EQ(connector.GetBoundingRect(), (gfx::Rect{19, 22, 44, 44}));
    struct Case {
        gfx::Rect modelRect;
        bool within;
    };
    // Containment is as strict as the pixels, not as the rounded bounds. A bottom edge of 44 is
    // pixel 264, short of the region's 266, so it takes 45, while a right edge of 44 covers 262. A
    // rectangle equal to GetBoundingRect would therefore not contain the connector.
    const Case cases[] = {
        {{19, 22, 45, 45}, true},  {{19, 22, 44, 45}, true},  {{20, 22, 45, 45}, false},
        {{19, 23, 45, 45}, false}, {{19, 22, 43, 45}, false}, {{19, 22, 45, 44}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(connector.IsWithin(c.modelRect), c.within) << c.modelRect;

    view.invalidated.clear();
    connector.Invalidate();
    EXPECT_EQ(view.invalidated, (std::vector<gfx::Rect>{{116, 134, 262, 266}}));
}

TEST(ConnectorWithoutRegionTest, AConnectorNotShownHasNoArea) {
    // Standing alone, the connector has no region, and each query gives an empty answer instead of
    // failing. The large rectangle shows that having no area does not count as lying within
    // everything. Draw gets no further than setting the background mode.
    Transition unattached;
    EXPECT_EQ(unattached.GetRegion(), nullptr);
    EXPECT_FALSE(unattached.HitTest({0, 0}));
    EXPECT_FALSE(unattached.IsWithin({-100, -100, 100, 100}));
    EXPECT_EQ(unattached.GetExtent(), (gfx::Point{0, 0}));
    EXPECT_EQ(unattached.GetBoundingRect(), gfx::Rect{});
    EXPECT_EQ(unattached.GetMiddleHandleRect(), gfx::Rect{});
    gfx::RecordingDC dc;
    unattached.Draw(dc);
    EXPECT_EQ(dc.Dump(), "SetBkMode Transparent\n");
}

} // namespace
} // namespace pv::test
