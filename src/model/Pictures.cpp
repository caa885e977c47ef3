/*
 * Paints the pictures and cursors from simple shapes in code and registers them with the UI layer
 * under their numbers. Two tables tie each number to a draw function, and Register walks both
 * tables once, before the first picture or cursor is looked up. The draw functions build on a few
 * helpers that paint straight onto the device context, so later shapes cover earlier ones. ImageDC
 * goes one step further and keeps a memory context with the picture selected, ready for repeated
 * copying.
 */
#include "model/Pictures.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Resources.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace pv {

namespace {

using gfx::Brush;
using gfx::Color;
using gfx::DeviceContext;
using gfx::Pen;
using gfx::PenStyle;
using gfx::Point;
using gfx::Rect;
using gfx::Rgb;

constexpr Color kInk = Rgb(38, 44, 66);
constexpr Color kPaper = Rgb(255, 255, 255);
constexpr Color kPaperShade = Rgb(226, 232, 242);
constexpr Color kTextLine = Rgb(130, 140, 160);
constexpr Color kBlue = Rgb(36, 98, 196);
constexpr Color kLightBlue = Rgb(196, 216, 246);
constexpr Color kGreen = Rgb(30, 150, 70);
constexpr Color kOrange = Rgb(236, 140, 28);
constexpr Color kYellow = Rgb(250, 204, 60);
constexpr Color kBrown = Rgb(150, 100, 50);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kRed = Rgb(204, 40, 40);

void Use(DeviceContext& dc, Color outline, Color fill, int32_t width = 1) {
    // Pen and brush stay selected after the call. Line replaces only the pen, so a filled shape
    // drawn after a Line needs Use again to get its outline back.
    dc.SelectPen(Pen(PenStyle::Solid, width, outline));
    dc.SelectBrush(Brush::Solid(fill));
}

void Line(DeviceContext& dc, Point from, Point to, Color color, int32_t width = 1) {
    dc.SelectPen(Pen(PenStyle::Solid, width, color));
    dc.MoveTo(from);
    dc.LineTo(to);
}

std::vector<Point> Ellipse(Point centre, double rx, double ry, double from = 0,
                           double to = 2 * std::numbers::pi) {
    // Both ends are included, which makes 33 points. A full turn therefore ends on its first
    // point, and DrawWebPublish can draw it as a closed curve with Polyline.
    constexpr int kSteps = 32;
    std::vector<Point> points;
    for (int i = 0; i <= kSteps; ++i) {
        // Angles are in radians and y grows downwards, so the range from pi to 2 pi is the upper
        // half.
        double a = from + (to - from) * i / kSteps;
        points.push_back({centre.x + static_cast<int32_t>(std::lround(rx * std::cos(a))),
                          centre.y + static_cast<int32_t>(std::lround(ry * std::sin(a)))});
    }
    return points;
}

void Disc(DeviceContext& dc, Point centre, double r, Color outline, Color fill) {
    Use(dc, outline, fill);
    dc.Polygon(Ellipse(centre, r, r));
}

// A sheet with its top-right corner folded and a few lines of text.
void Page(DeviceContext& dc, Rect r) {
    // The fold takes a third of the width and is used for both directions: a sheet from x 2 to 17
    // has a fold of 5.
    const int32_t fold = r.Width() / 3;
    Use(dc, kInk, kPaper);
    const std::array<Point, 5> outline{Point{r.left, r.top}, Point{r.right - fold, r.top},
                                       Point{r.right, r.top + fold}, Point{r.right, r.bottom},
                                       Point{r.left, r.bottom}};
    dc.Polygon(outline);
    Use(dc, kInk, kPaperShade);
    const std::array<Point, 3> corner{Point{r.right - fold, r.top},
                                      Point{r.right - fold, r.top + fold},
                                      Point{r.right, r.top + fold}};
    dc.Polygon(corner);
    // Text starts below the fold. For a sheet from y 10 to 30 with a fold of 5 the lines lie at
    // 18, 21, 24 and 27.
    for (int32_t y = r.top + fold + 3; y < r.bottom - 2; y += 3) {
        // The step of 3 flips the parity on each line, so the right ends alternate by one pixel
        // and the text looks ragged.
        int32_t right = (y - r.top) % 2 ? r.right - 4 : r.right - 3;
        Line(dc, {r.left + 3, y}, {right, y}, kTextLine);
    }
}

// A bold arrow from `from` to `to`, horizontal or vertical.
void Arrow(DeviceContext& dc, Point from, Point to, Color color) {
    // Each is -1, 0 or 1, the direction along its axis. One of the two has to be 0, as the shaft
    // is drawn along a single axis.
    const int32_t dx = (to.x > from.x) - (to.x < from.x);
    const int32_t dy = (to.y > from.y) - (to.y < from.y);
    // The head takes the last 5 pixels. An arrow from (18, 20) to (26, 20) has its base at (21,
    // 20), so the shaft runs from x 18 to 21.
    const Point base{to.x - 5 * dx, to.y - 5 * dy};
    Use(dc, color, color);
    if (dx != 0)
        dc.Rectangle(
            Rect(std::min(from.x, base.x), from.y - 1, std::max(from.x, base.x), from.y + 2)
                .Normalized());
    else
        dc.Rectangle(
            Rect(from.x - 1, std::min(from.y, base.y), from.x + 2, std::max(from.y, base.y))
                .Normalized());
    // Exchanging dx and dy puts the wings across the direction of travel, 4 pixels to each side:
    // for the same arrow they are (21, 16) and (21, 24).
    const std::array<Point, 3> head{Point{base.x - 4 * dy, base.y - 4 * dx}, to,
                                    Point{base.x + 4 * dy, base.y + 4 * dx}};
    dc.Polygon(head);
}

// Head and shoulders, `size` pixels tall, standing on `feet` (bottom centre).
void Person(DeviceContext& dc, Point feet, int32_t size, Color color) {
    const double head = size * 0.22;
    // All proportions follow from the size: at 17 the centre of the head is 12 pixels above the
    // feet, since 12.24 is rounded.
    const Point headCentre{feet.x, feet.y - static_cast<int32_t>(std::lround(size * 0.72))};
    const double shoulders = size * 0.42;
    // Only the upper half of the ellipse is taken. The polygon closes it with a straight edge at
    // the level of the feet.
    std::vector<Point> body =
        Ellipse({feet.x, feet.y}, shoulders, size * 0.45, std::numbers::pi, 2 * std::numbers::pi);
    Use(dc, kInk, color);
    dc.Polygon(body);
    Disc(dc, headCentre, head, kInk, color);
}

// A card with bulleted rows.
void ListCard(DeviceContext& dc, Rect r, int rows) {
    Use(dc, kInk, kPaper);
    dc.Rectangle(r);
    // Whole pixels per row, so rows must not be 0. A card 33 tall with 4 rows gets a step of (33 -
    // 4) / 4 = 7, and with its top at 3 the rows lie at 9, 16, 23 and 30.
    const int32_t step = (r.Height() - 4) / rows;
    for (int i = 0; i < rows; ++i) {
        const int32_t y = r.top + 3 + i * step + step / 2;
        Use(dc, kBlue, kBlue);
        dc.Rectangle(Rect(r.left + 3, y - 1, r.left + 6, y + 2));
        Line(dc, {r.left + 8, y}, {r.right - 3, y}, kTextLine, 2);
    }
}

void Plus(DeviceContext& dc, Point centre, Color color) {
    Disc(dc, centre, 7, kInk, color);
    // Outline and fill share one colour, so no line shows where the two bars cross.
    Use(dc, kPaper, kPaper);
    dc.Rectangle(Rect(centre.x - 4, centre.y - 1, centre.x + 5, centre.y + 2));
    dc.Rectangle(Rect(centre.x - 1, centre.y - 4, centre.x + 2, centre.y + 5));
}

void DrawSendDoc(DeviceContext& dc) {
    // A document goes to a group of targets: two behind, one in front.
    Page(dc, Rect(2, 10, 17, 30));
    Arrow(dc, {18, 20}, {26, 20}, kBlue);
    Person(dc, {31, 27}, 13, kLightBlue);
    Person(dc, {39, 27}, 13, kLightBlue);
    Person(dc, {35, 37}, 14, kLightBlue);
}

void DrawSendDocContact(DeviceContext& dc) {
    Page(dc, Rect(2, 10, 17, 30));
    Arrow(dc, {18, 20}, {26, 20}, kBlue);
    Person(dc, {34, 30}, 17, kLightBlue);
}

void DrawReceive(DeviceContext& dc) {
    // A letter comes down into an in-tray.
    Use(dc, kInk, kPaper);
    dc.Rectangle(Rect(11, 2, 31, 15));
    Line(dc, {11, 2}, {21, 9}, kInk);
    Line(dc, {21, 9}, {31, 2}, kInk);
    // The tip at y 26 ends inside the notch of the tray, whose floor is at 29, so the tray drawn
    // next does not cover it.
    Arrow(dc, {21, 15}, {21, 26}, kBlue);
    Use(dc, kInk, kLightBlue);
    const std::array<Point, 8> tray{Point{3, 24},  Point{12, 24}, Point{15, 29}, Point{27, 29},
                                    Point{30, 24}, Point{39, 24}, Point{39, 38}, Point{3, 38}};
    dc.Polygon(tray);
}

void DrawConvertLead(DeviceContext& dc) {
    // A funnel turns the crowd into one qualified lead, marked with a star.
    Use(dc, kInk, kOrange);
    const std::array<Point, 6> funnel{Point{2, 3},   Point{26, 3},  Point{17, 14},
                                      Point{17, 22}, Point{11, 22}, Point{11, 14}};
    dc.Polygon(funnel);
    Person(dc, {25, 40}, 16, kLightBlue);
    std::vector<Point> star;
    const Point c{34, 10};
    // Ten corners, 36 degrees apart, alternate between the outer radius 7.5 and the inner 3.2. The
    // start at -pi / 2 points straight up and gives (34, 2) as the first corner.
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 ? 3.2 : 7.5;
        star.push_back({c.x + static_cast<int32_t>(std::lround(r * std::cos(a))),
                        c.y + static_cast<int32_t>(std::lround(r * std::sin(a)))});
    }
    Use(dc, kInk, kYellow);
    dc.Polygon(star);
}

void DrawAddToList(DeviceContext& dc) {
    ListCard(dc, Rect(3, 3, 30, 36), 4);
    // Drawn last, because the disc overlaps the card's bottom-right corner.
    Plus(dc, {31, 31}, kGreen);
}

void DrawManual(DeviceContext& dc) {
    // A checklist on a clipboard, ticked by hand with a pencil.
    Use(dc, kInk, kBrown);
    dc.Rectangle(Rect(4, 4, 30, 40));
    Use(dc, kInk, kPaper);
    dc.Rectangle(Rect(7, 8, 27, 37));
    Use(dc, kInk, kTextLine);
    dc.Rectangle(Rect(12, 2, 22, 7));
    for (int32_t y : {13, 21, 29}) {
        Use(dc, kInk, kPaper);
        dc.Rectangle(Rect(9, y - 2, 14, y + 3));
        Line(dc, {16, y}, {25, y}, kTextLine, 2);
    }
    // The two strokes of a tick, in the first box only.
    Line(dc, {10, 13}, {11, 15}, kGreen, 2);
    Line(dc, {11, 15}, {14, 10}, kGreen, 2);
    Use(dc, kInk, kYellow);
    // The pencil comes after the rows because it lies across their right ends. Its last two
    // corners are also the first two of the tip, so both parts meet without a gap.
    const std::array<Point, 4> pencil{Point{36, 14}, Point{40, 18}, Point{25, 33}, Point{21, 29}};
    dc.Polygon(pencil);
    Use(dc, kInk, kInk);
    const std::array<Point, 3> tip{Point{21, 29}, Point{25, 33}, Point{19, 35}};
    dc.Polygon(tip);
}

void DrawWebPublish(DeviceContext& dc) {
    // A page goes up onto the web.
    const Point c{27, 15};
    Disc(dc, c, 13, kInk, kLightBlue);
    Use(dc, kBlue, kLightBlue);
    // Polyline leaves the inside unfilled, so the globe stays visible within the meridian.
    dc.Polyline(Ellipse(c, 6, 13));
    Line(dc, {c.x, c.y - 13}, {c.x, c.y + 13}, kBlue);
    Line(dc, {c.x - 13, c.y}, {c.x + 13, c.y}, kBlue);
    // At 7 above or below the centre a circle of radius 13 reaches about 11 to each side, the root
    // of 169 - 49, so these parallels end near the rim.
    Line(dc, {c.x - 11, c.y - 7}, {c.x + 12, c.y - 7}, kBlue);
    Line(dc, {c.x - 11, c.y + 7}, {c.x + 12, c.y + 7}, kBlue);
    // The page covers the lower left of the globe and must follow it.
    Page(dc, Rect(3, 18, 19, 39));
    Arrow(dc, {11, 17}, {11, 9}, kGreen);
}

void DrawStart(DeviceContext& dc) {
    Disc(dc, {12, 12}, 11, kInk, kGreen);
    Use(dc, kPaper, kPaper);
    const std::array<Point, 3> play{Point{9, 6}, Point{18, 12}, Point{9, 18}};
    dc.Polygon(play);
}

// The end of the flow: a red disc, as the start's green one, with the
// square of a stop.
void DrawEnd(DeviceContext& dc) {
    Disc(dc, {12, 12}, 11, kInk, kRed);
    Use(dc, kPaper, kPaper);
    dc.Rectangle(Rect(8, 8, 17, 17));
}

// One picture: the number it is registered under, the side of its square and the function that
// paints it. The function works in coordinates of the unscaled square, whatever the density of the
// screen.
struct Recipe {
    uint16_t number;
    int32_t size;
    void (*draw)(DeviceContext&);
};

// The count is written out. If it exceeded the entries, the rest would be filled with number 0 and
// a null function, which Register would call.
constexpr std::array<Recipe, 9> kRecipes{{
    {Pictures::kStartImage, 24, DrawStart},
    {Pictures::kEndImage, 24, DrawEnd},
    {Pictures::kSendDocImage, 42, DrawSendDoc},
    {Pictures::kManualImage, 42, DrawManual},
    {Pictures::kReceiveImage, 42, DrawReceive},
    {Pictures::kConvertLeadImage, 42, DrawConvertLead},
    {Pictures::kAddToListImage, 42, DrawAddToList},
    {Pictures::kWebPublishImage, 42, DrawWebPublish},
    {Pictures::kSendDocContactImage, 42, DrawSendDocContact},
}};

// Derived from the table at compile time, so that Numbers lists the pictures in table order and
// cannot drift from it. Cursors are not included.
constexpr std::array<uint16_t, kRecipes.size()> kNumbers = [] {
    std::array<uint16_t, kRecipes.size()> numbers{};
    for (size_t i = 0; i < kRecipes.size(); ++i)
        numbers[i] = kRecipes[i].number;
    return numbers;
}();

// The cursors: black on white.
constexpr int32_t kCursorSize = 24;

void ArrowShape(DeviceContext& dc) {
    Use(dc, kBlack, kBlack);
    const std::array<Point, 7> arrow{Point{1, 1},   Point{1, 15}, Point{5, 11}, Point{8, 17},
                                     Point{10, 16}, Point{7, 10}, Point{12, 10}};
    dc.Polygon(arrow);
}

void DrawShapeCursor(DeviceContext& dc) {
    ArrowShape(dc);
}

void DrawEndHandleCursor(DeviceContext& dc) {
    Line(dc, {4, 4}, {16, 16}, kBlack, 2);
    Line(dc, {16, 4}, {4, 16}, kBlack, 2);
}

void DrawSelectedShapeCursor(DeviceContext& dc) {
    ArrowShape(dc);
    // A four-way move mark below and right of the arrow: a selected node
    // moves when dragged.
    const Point c{17, 17};
    Use(dc, kPaper, kBlack);
    dc.Rectangle(Rect(c.x - 4, c.y - 1, c.x + 5, c.y + 2));
    dc.Rectangle(Rect(c.x - 1, c.y - 4, c.x + 2, c.y + 5));
    // The tips lie 6 pixels from the centre (17, 17), between 11 and 23, which just fits a cursor
    // of 24 pixels.
    const std::array<std::array<Point, 3>, 4> heads{{
        {Point{c.x - 6, c.y}, Point{c.x - 3, c.y - 3}, Point{c.x - 3, c.y + 3}},
        {Point{c.x + 6, c.y}, Point{c.x + 3, c.y - 3}, Point{c.x + 3, c.y + 3}},
        {Point{c.x, c.y - 6}, Point{c.x - 3, c.y - 3}, Point{c.x + 3, c.y - 3}},
        {Point{c.x, c.y + 6}, Point{c.x - 3, c.y + 3}, Point{c.x + 3, c.y + 3}},
    }};
    Use(dc, kBlack, kBlack);
    for (const auto& head : heads)
        dc.Polygon(head);
}

// The picture at `scale` pixels per pixel of its size: drawn afresh with
// its figures magnified, for a screen that dense.
gfx::Bitmap Draw(const Recipe& recipe, int32_t scale) {
    gfx::Bitmap bitmap(recipe.size * scale, recipe.size * scale, kPaper);
    {
        // The context lives in a scope of its own and is gone before the bitmap is changed further
        // or returned.
        gfx::RasterDC dc(bitmap);
        dc.SetMapMode(gfx::MapMode::Isotropic);
        // The window is the recipe's square and the viewport the whole bitmap: at scale 2 a
        // picture of 42 units fills 84 pixels, and a point at 10 lands on 20. Helpers that round
        // do so in units, before the magnification.
        dc.SetWindowExt({recipe.size, recipe.size});
        dc.SetViewportExt({recipe.size * scale, recipe.size * scale});
        recipe.draw(dc);
    }
    bitmap.SetScale(scale);
    return bitmap;
}

// A cursor has no size of its own: its function draws within kCursorSize, at one pixel per unit.
struct CursorRecipe {
    uint16_t number;
    const char* name;
    // The pixel of the image that marks the pointed-at position. It has to follow the drawing: (1,
    // 1) is the tip of the arrow and (10, 10) the crossing of the two strokes.
    Point hotSpot;
    void (*draw)(DeviceContext&);
};

constexpr std::array<CursorRecipe, 3> kCursorRecipes{{
    {Pictures::kShapeCursor, "shape", {1, 1}, DrawShapeCursor},
    {Pictures::kEndHandleCursor, "end-handle", {10, 10}, DrawEndHandleCursor},
    {Pictures::kSelectedShapeCursor, "selected-shape", {1, 1}, DrawSelectedShapeCursor},
}};

} // namespace

std::span<const uint16_t> Pictures::Numbers() {
    return kNumbers;
}

void Pictures::Register() {
    // A static local runs this once, on the first call, and later calls cost only a check. The
    // scale factor is read at that moment, so a later change of it does not redraw the pictures.
    static const bool registered = [] {
        const int32_t scale = ui::Desktop::Get().GetScaleFactor();
        for (const Recipe& recipe : kRecipes) {
            // The plain version is made at every scale factor. A denser one is added to it before
            // registration, and only on a screen that has use for it.
            gfx::Bitmap bitmap = Draw(recipe, 1);
            if (scale > 1)
                bitmap.AddDenser(Draw(recipe, scale));
            ui::RegisterBitmap(recipe.number, bitmap);
        }
        for (const CursorRecipe& recipe : kCursorRecipes) {
            gfx::Bitmap image(kCursorSize, kCursorSize, kPaper);
            {
                gfx::RasterDC dc(image);
                recipe.draw(dc);
            }
            ui::RegisterCursor(recipe.number,
                               ui::Cursor::FromBitmap(recipe.name, image, recipe.hotSpot));
        }
        return true;
    }();
    (void)registered;
}

gfx::Bitmap Pictures::Load(uint16_t number) {
    Register();
    // A number without a registered bitmap gives an empty default one instead of an error.
    return ui::LoadBitmap(number).value_or(gfx::Bitmap());
}

gfx::DeviceContext& Pictures::ImageDC(uint16_t number, const gfx::DeviceContext& target) {
    static std::map<uint16_t, std::unique_ptr<gfx::DeviceContext>> made;
    // A new number inserts a null pointer here, which the test below takes as not yet made. The
    // reference lets the new context be stored without a second lookup.
    std::unique_ptr<gfx::DeviceContext>& memory = made[number];
    if (!memory) {
        // The context is made to suit the first target that asks for this number, and later
        // targets get the same one. It stays in the map, so the returned reference remains valid
        // between calls.
        memory = target.CreateCompatibleDC();
        memory->SelectBitmap(Load(number));
    }
    return *memory;
}

ui::Cursor Pictures::LoadCursor(uint16_t number) {
    // Registration comes first, so a caller may ask for a cursor without any setup.
    Register();
    return ui::LoadCursor(number).value_or(ui::Cursor());
}

} // namespace pv
