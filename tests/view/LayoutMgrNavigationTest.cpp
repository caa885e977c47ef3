// Zoom, the wheel and the scroll range of the canvas view, driven by the
// wheel, keys and commands as a person and a host give them.

#include "view/LayoutMgr.h"

#include "PointerHarness.h"
#include "model/DiagramStream.h"
#include "model/InitialState.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Metrics.h"
#include "view/ZoomLadder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;
using gfx::Size;

enum class Held { Nothing, Shift, Control };

class NavigationTest : public PointerTest {
protected:
    // One turn of the wheel with the pointer at a client point.
    void Turn(Point at, int32_t delta, Held held = Held::Nothing,
              ui::WheelAxis axis = ui::WheelAxis::Vertical) {
        backend.MoveTo(Screen(at));
        Hold(held, true);
        backend.Wheel(delta, axis);
        Hold(held, false);
        ui::DispatchPending();
    }
    // A key pressed while the canvas has the focus (a click on empty
    // canvas gave it).
    void Key(uint32_t vk, Held held = Held::Nothing) {
        Hold(held, true);
        backend.Key(vk);
        Hold(held, false);
        ui::DispatchPending();
    }
    void Focus() { Click({590 - ui::Metrics::ScrollBarSize, 5}); }
    // The room the client area has without scroll bars: one page.
    Size Page() const {
        const Rect client = view.GetClientRect();
        const int32_t bar = ui::Metrics::ScrollBarSize;
        return {client.Width() + (view.HasStyle(ui::Style::VScroll) ? bar : 0),
                client.Height() + (view.HasStyle(ui::Style::HScroll) ? bar : 0)};
    }

private:
    void Hold(Held held, bool down) {
        if (held == Held::Nothing)
            return;
        const uint32_t vk = held == Held::Shift ? ui::Vk::Shift : ui::Vk::Control;
        if (down)
            backend.KeyDown(vk);
        else
            backend.KeyUp(vk);
    }
};

// A notch of the wheel scrolls three lines, as three clicks on an arrow
// would (the zoom plus the line step each); Shift or a sideways wheel
// scrolls across.
struct WheelCase {
    const char* name;
    int16_t zoom;
    Held held;
    ui::WheelAxis axis;
    int32_t delta;
    Point from;
    Point to;
};

class WheelTest : public NavigationTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, ScrollsThreeLinesANotch) {
    const WheelCase& c = GetParam();
    view.SetZoom(c.zoom);
    view.ScrollToPosition(c.from);
    ASSERT_EQ(view.GetScrollPosition(), c.from);
    Turn({300, 200}, c.delta, c.held, c.axis);
    EXPECT_EQ(view.GetScrollPosition(), c.to);
    EXPECT_EQ(view.GetZoom(), c.zoom);
}

constexpr auto V = ui::WheelAxis::Vertical;
constexpr auto H = ui::WheelAxis::Horizontal;

INSTANTIATE_TEST_SUITE_P(
    Notches, WheelTest,
    ::testing::Values(
        WheelCase{"TowardsThePersonScrollsDown", 6, Held::Nothing, V, -120, {0, 0}, {0, 27}},
        WheelCase{"AwayScrollsUp", 6, Held::Nothing, V, 120, {0, 60}, {0, 33}},
        WheelCase{"UpAtTheTopStays", 6, Held::Nothing, V, 120, {0, 0}, {0, 0}},
        WheelCase{"TwoNotches", 6, Held::Nothing, V, -240, {0, 0}, {0, 54}},
        WheelCase{"ATurnShortOfANotchWaits", 6, Held::Nothing, V, -40, {0, 0}, {0, 0}},
        WheelCase{"ShiftScrollsRight", 6, Held::Shift, V, -120, {0, 0}, {27, 0}},
        WheelCase{"ShiftAwayScrollsLeft", 6, Held::Shift, V, 120, {60, 9}, {33, 9}},
        WheelCase{"SidewaysRight", 6, Held::Nothing, H, 120, {0, 0}, {27, 0}},
        WheelCase{"SidewaysLeft", 6, Held::Nothing, H, -120, {60, 0}, {33, 0}},
        WheelCase{"LinesGrowWithTheZoom", 12, Held::Nothing, V, -120, {0, 0}, {0, 45}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(NavigationTest, PartsOfANotchAddUp) {
    for (int i = 0; i < 3; ++i)
        Turn({300, 200}, -40);
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 27));
}

// Control and the wheel zoom a ladder step a notch; the model point under
// the pointer stays under it, unless the canvas's edge stops the scroll.
struct ZoomCase {
    const char* name;
    int16_t zoom;
    Point scroll;
    Point pointer;
    int32_t delta;
    int16_t zoomed;
    bool pointStays = true;
};

class WheelZoomTest : public NavigationTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(WheelZoomTest, ZoomsAroundThePointer) {
    const ZoomCase& c = GetParam();
    view.SetZoom(c.zoom);
    view.ScrollToPosition(c.scroll);
    ASSERT_EQ(view.GetScrollPosition(), c.scroll);
    const Point before = view.ClientToModel(c.pointer);

    Turn(c.pointer, c.delta, Held::Control);

    EXPECT_EQ(view.GetZoom(), c.zoomed);
    if (c.pointStays)
        EXPECT_EQ(view.ClientToModel(c.pointer), before);
    else
        EXPECT_EQ(view.GetScrollPosition(), Point(0, 0));
    // The scroll position is the painting origin: a whole number of units.
    EXPECT_EQ(view.ModelToPixels(view.ScrollOrigin()), view.GetScrollPosition());
}

INSTANTIATE_TEST_SUITE_P(
    Notches, WheelZoomTest,
    ::testing::Values(
        ZoomCase{"InAtTheOrigin", 6, {0, 0}, {0, 0}, 120, 8},
        ZoomCase{"InUnderThePointer", 6, {60, 90}, {301, 207}, 120, 8},
        ZoomCase{"OutUnderThePointer", 12, {600, 600}, {100, 100}, -120, 10},
        ZoomCase{"TwoNotchesIn", 6, {0, 0}, {200, 200}, 240, 10},
        ZoomCase{"OffTheLadderInGoesToTheNextValue", 5, {50, 50}, {90, 90}, 120, 6},
        ZoomCase{"TopOfTheLadderHolds", 24, {240, 240}, {100, 100}, 120, 24},
        ZoomCase{"BottomOfTheLadderHolds", 1, {0, 0}, {100, 100}, -120, 1},
        ZoomCase{"OutNearTheOriginStopsAtTheEdge", 12, {12, 12}, {300, 300}, -120, 10, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// With the canvas focused, Control and plus or minus step through the
// ladder and stop at its ends; Control and 0 goes back to 6.
TEST_F(NavigationTest, KeysStepThroughTheLadder) {
    Focus();
    std::vector<int16_t> seen;
    for (int i = 0; i < 7; ++i) {
        Key(ui::Vk::OemPlus, Held::Control);
        seen.push_back(view.GetZoom());
    }
    Key(ui::Vk::Numpad0, Held::Control);
    seen.push_back(view.GetZoom());
    for (int i = 0; i < 5; ++i) {
        Key(i % 2 ? ui::Vk::Subtract : ui::Vk::OemMinus, Held::Control);
        seen.push_back(view.GetZoom());
    }
    Key('0', Held::Control);
    seen.push_back(view.GetZoom());
    Key(ui::Vk::Add, Held::Control);
    seen.push_back(view.GetZoom());
    EXPECT_EQ(seen, (std::vector<int16_t>{8, 10, 12, 16, 20, 24, 24, 6, 4, 3, 2, 1, 1, 6, 8}));
}

TEST_F(NavigationTest, CommandsZoomAroundTheMiddleOfTheCanvas) {
    const Point middle = view.GetClientRect().Center();
    view.ScrollToPosition({120, 60});
    const Point before = view.ClientToModel(middle);
    for (auto [command, zoom] : {std::pair{LayoutMgr::ID_ZOOM_IN, 8},
                                 {LayoutMgr::ID_ZOOM_IN, 10},
                                 {LayoutMgr::ID_ZOOM_OUT, 8},
                                 {LayoutMgr::ID_ZOOM_ACTUAL, 6}}) {
        SCOPED_TRACE(zoom);
        Command(command);
        EXPECT_EQ(view.GetZoom(), zoom);
        EXPECT_EQ(view.ClientToModel(middle), before);
    }
}

// A viewer scrolls with the wheel as with its bars, but neither its
// wheel nor its keys change the zoom or the selection.
TEST_F(NavigationTest, ReadOnlyScrollsButDoesNotZoom) {
    GenericState& task = TaskAt(10, 10);
    view.SetReadOnly(1);
    Focus();
    Turn({300, 200}, -120);
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 27));
    Turn({300, 200}, 120, Held::Control);
    Key(ui::Vk::OemPlus, Held::Control);
    Key('0', Held::Control);
    EXPECT_EQ(view.GetZoom(), 6);
    Key('A', Held::Control);
    EXPECT_FALSE(task.IsSelected());
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 27));
}

// The scroll range is the larger of 3000 pixels and the diagram's extent
// at the zoom plus one page, on each axis, whenever shapes come, move or
// go and whenever the zoom changes.
TEST_F(NavigationTest, TheScrollRangeCoversTheDiagram) {
    const Size canvas(3000, 3000);
    EXPECT_EQ(view.GetTotalSize(), canvas);
    GenericState& far = TaskAt(900, 700);
    const Point extent = far.GetRect().BottomRight();
    auto covering = [&](int32_t zoom) {
        return Size(extent.x * zoom + Page().cx, extent.y * zoom + Page().cy);
    };
    EXPECT_EQ(view.GetTotalSize(), covering(6));
    Command(LayoutMgr::ID_ZOOM_IN);
    EXPECT_EQ(view.GetTotalSize(), covering(8));
    Command(LayoutMgr::ID_ZOOM_ACTUAL);
    far.MoveRectTo(far.GetRect().Offset(-880, -680));
    EXPECT_EQ(view.GetTotalSize(), canvas);
    far.MoveRectTo(far.GetRect().Offset(880, 680));
    EXPECT_EQ(view.GetTotalSize(), covering(6));
    Model().DeleteShape(far);
    EXPECT_EQ(view.GetTotalSize(), canvas);
}

// A connector reaches as far as its route, whichever node is further.
TEST_F(NavigationTest, AConnectorsRouteCountsForTheRange) {
    InitialState& start = StartAt(5, 5);
    Transition* connector = Model().Connect(start, nullptr, start.GetConnectionPointKey(), {},
                                            view.ModelToClient(Point{700, 5}));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(view.GetTotalSize().cx, 700 * 6 + Page().cx);
    EXPECT_EQ(view.GetTotalSize().cy, 3000);
}

// The range lets the farthest shape be scrolled to the top-left corner of
// the client area, and a page beyond.
TEST_F(NavigationTest, TheFarthestShapeCanBeScrolledTo) {
    GenericState& far = TaskAt(1500, 1200);
    Command(LayoutMgr::ID_ZOOM_IN);
    const Point corner = view.ModelToPixels(far.GetRect().TopLeft());
    view.ScrollToPosition(corner);
    ASSERT_EQ(view.GetScrollPosition(), corner);
    EXPECT_GE(view.GetScrollLimit(ui::Bar::Horz), view.ModelToPixels(far.GetRect().right));
    EXPECT_GE(view.GetScrollLimit(ui::Bar::Vert), view.ModelToPixels(far.GetRect().bottom));
    const Rect shown = view.ClientToModel(view.GetClientRect());
    EXPECT_TRUE(shown.Contains(far.GetRect().TopLeft()));
    EXPECT_TRUE(shown.Contains(far.GetRect().BottomRight()));
}

// Fit to Window picks the ladder's largest zoom at which the diagram and a
// unit around it fit the client area, and scrolls to its top-left corner.
TEST_F(NavigationTest, FitToWindowShowsTheWholeDiagram) {
    TaskAt(100, 50);
    TaskAt(150, 80);
    Command(LayoutMgr::ID_ZOOM_FIT);
    // 99 to 164 and 49 to 96, with the unit around: 66 x 48 units in a
    // client area of about 560 x 460 pixels.
    EXPECT_EQ(view.GetZoom(), 8);
    EXPECT_EQ(view.GetScrollPosition(), Point(99 * 8, 49 * 8));
    const Rect shown = view.ClientToModel(view.GetClientRect());
    EXPECT_TRUE(shown.Contains({99, 49}));
    EXPECT_TRUE(shown.Contains({164, 96}));
}

// The 10,000-task diagram of the scale suite's shape (50 tasks a row at 20
// units' spacing) is too tall for the window even at zoom 1: Fit to Window
// takes the bottom of the ladder and shows its top-left corner, and the
// last task can be scrolled to.
TEST_F(NavigationTest, FitToWindowOfTenThousandTasksLeavesTheLastReachable) {
    std::string records;
    for (int i = 0; i < 10000; ++i) {
        const int32_t x = 5 + 20 * (i % 50);
        const int32_t y = 25 + 20 * (i / 50);
        const std::string id = std::to_string(101 + i);
        records += "BEGIN GenericState " + id + "\n" + id + " 10\n" + std::to_string(x) + " " +
                   std::to_string(y) + " " + std::to_string(x + 13) + " " + std::to_string(y + 15) +
                   "\nTask " + id + "\nSEND_DOC\n";
    }
    std::istringstream in("4004 1 1\n6\nBEGIN DATA\n" + records + "END DATA\n");
    DiagramStream stream(in);
    int16_t zoom = 6;
    ReadDocument(stream, Model(), zoom);
    ui::DispatchPending();
    const GenericState& last =
        dynamic_cast<const GenericState&>(*Model().GetModelData().Shapes().back());
    ASSERT_EQ(last.GetRect(), Rect(985, 4005, 998, 4020));

    Command(LayoutMgr::ID_ZOOM_FIT);
    EXPECT_EQ(view.GetZoom(), 1);
    EXPECT_EQ(view.GetScrollPosition(), Point(4, 24));

    const Point corner = view.ModelToPixels(last.GetRect().TopLeft());
    view.ScrollToPosition(corner);
    ASSERT_EQ(view.GetScrollPosition(), corner);
    const Rect shown = view.ClientToModel(view.GetClientRect());
    EXPECT_TRUE(shown.Contains(last.GetRect().TopLeft()));
    EXPECT_TRUE(shown.Contains(last.GetRect().BottomRight()));
    EXPECT_EQ(Model().TopShapeAt(view.ModelToClient(last.GetRect()).Center()), &last);
}

TEST_F(NavigationTest, FitToWindowOfAnEmptyDiagramIsActualSizeAtTheOrigin) {
    Command(LayoutMgr::ID_ZOOM_IN);
    view.ScrollToPosition({80, 80});
    Command(LayoutMgr::ID_ZOOM_FIT);
    EXPECT_EQ(view.GetZoom(), kActualSizeZoom);
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 0));
}

// After a line's scroll (9 pixels, not a whole unit at zoom 6), the start
// node's picture and its connector's stub are drawn through one origin:
// the stub leaves the picture at the row of its middle.
TEST_F(NavigationTest, ANodeAndItsConnectorMeetAfterALineScroll) {
    InitialState& start = StartAt(10, 10);
    GenericState& task = TaskAt(30, 10);
    const EndableState& target = task;
    ASSERT_NE(Model().Connect(start, &task, start.GetConnectionPointKey(),
                              target.GetConnectionPointKey(), {}),
              nullptr);
    const Rect bar = view.GetScrollBarRect(ui::Bar::Vert);
    backend.Click(view.GetWindowRect().TopLeft() + Point(bar.Center().x, bar.bottom - 8));
    ui::DispatchPending();
    ASSERT_EQ(view.GetScrollPosition(), Point(0, 9));

    const gfx::Bitmap shown = backend.CaptureWindow(view);
    const Point inWindow = view.ClientToScreen(Point{0, 0}) - view.GetWindowRect().TopLeft();
    auto pixel = [&](Point client) {
        return shown.GetPixel(client.x + inWindow.x, client.y + inWindow.y);
    };
    const gfx::Color paper = pixel({300, 400});
    const Point point = view.ModelToClient(start.GetConnectionPoint(start.GetConnectionPointKey()));
    const Rect picture = view.ModelToClient(start.GetRect());
    const int32_t column = (picture.left + picture.right) / 2;
    int32_t top = -1;
    int32_t bottom = -1;
    for (int32_t y = picture.top - 6; y < picture.bottom + 6; ++y) {
        if (pixel({column, y}) == paper)
            continue;
        top = top < 0 ? y : top;
        bottom = y;
    }
    ASSERT_GE(top, 0) << "no picture drawn";
    EXPECT_EQ((top + bottom + 1) / 2, point.y) << "the picture's middle row";
    EXPECT_NE(pixel({point.x + 2, point.y}), paper) << "the stub at that row";
}

} // namespace
} // namespace pv::test
