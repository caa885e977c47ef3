/*
 * Checks how ScrollView picks its steps, shows its bars, limits its position and repaints. The
 * fixture puts a Canvas into a host window on a headless backend and settles the first paint, so a
 * test starts at (0, 0) with nothing left to paint. Input comes as backend clicks that the message
 * loop delivers or as scroll messages sent to the handle. Results are read from the position, the
 * styles, the update region and the recorded origins.
 */
#include "platform/ui/ScrollView.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace pv::ui {
namespace {

using gfx::Point;
using gfx::Rect;
using gfx::Size;
using test::Log;
using test::TestWindow;

// A view that remembers where its paints put the origin, and that scrolls
// `extraLine` pixels of its own before the base handling of each line code.
class Canvas : public ScrollView {
public:
    std::vector<Point> origins;
    int32_t extraLine = 0;

protected:
    void OnDraw(gfx::DeviceContext& dc) override { origins.push_back(dc.GetViewportOrg()); }
    void OnVScroll(uint32_t code, int32_t pos) override {
        if (code == ScrollCode::LineDown)
            OnScrollBy({0, extraLine});
        if (code == ScrollCode::LineUp)
            OnScrollBy({0, -extraLine});
        // The base step comes on top of extraLine: with 6 and a line step of 3, one arrow click
        // moves 9 pixels.
        ScrollView::OnVScroll(code, pos);
    }
};

// The canvas view's window: 600 x 500 with the canvas style, content of
// 3000 x 3000 pixels and a page step of 36.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(nullptr, {0, 0, 700, 600}, Style::Visible));
        ASSERT_TRUE(view.Create(&host, {0, 0, 600, 500}, StyleFromBits(0x50340000), 4566));
        view.SetScrollSizes(ScrollView::MapMode::Text, {3000, 3000}, {36, 36});
        // The paint that creation leaves pending must run before the clear, or its origin would
        // show up among a test's own.
        DispatchPending();
        view.origins.clear();
    }

    // Turns an offset from the vertical bar's top left corner into a screen point. The bar is 500
    // - 2 * 4 - 17 = 475 pixels high, so y = 470 hits the lower arrow and y = 3 the upper one.
    Point OnVBar(Point offset) const {
        return view.GetWindowRect().TopLeft() + view.GetScrollBarRect(Bar::Vert).TopLeft() + offset;
    }

    // Members are destroyed in reverse order, so the view goes before its parent, and the host
    // before the log that its destructor still writes to.
    headless::HeadlessBackend backend{{800, 600}};
    Log log;
    TestWindow host{"host", log};
    Canvas view;
};

// A page left out is a tenth of the content, and a line left out a tenth of the page, in whole
// pixels: 36 gives 3, not 3.6. Steps passed in are used as they are.
TEST_F(ScrollViewTest, StepsDefaultToTenthsOfTheLargerSize) {
    EXPECT_EQ(view.GetTotalSize(), Size(3000, 3000));
    EXPECT_EQ(view.GetLineSize(), Size(3, 3));
    view.SetScrollSizes(ScrollView::MapMode::Text, {1000, 500});
    EXPECT_EQ(view.GetPageSize(), Size(100, 50));
    EXPECT_EQ(view.GetLineSize(), Size(10, 5));
    view.SetScrollSizes(ScrollView::MapMode::Text, {1000, 500}, {80, 80}, {7, 9});
    EXPECT_EQ(view.GetLineSize(), Size(7, 9));
}

// Content sizes and the bars the 600 x 500 view shows for them.
struct BarsCase {
    const char* name;
    Size total;
    bool horz;
    bool vert;
};

class ScrollBarsFollowTest : public ScrollViewTest,
                             public ::testing::WithParamInterface<BarsCase> {};

TEST_P(ScrollBarsFollowTest, ABarIsShownOnlyWhileTheContentDoesNotFit) {
    view.SetScrollSizes(ScrollView::MapMode::Text, GetParam().total, {36, 36});
    EXPECT_EQ(view.HasStyle(Style::HScroll), GetParam().horz);
    EXPECT_EQ(view.HasStyle(Style::VScroll), GetParam().vert);
    Rect client = view.GetClientRect();
    // 592 is 600 less the 4 pixel sizing border on both sides; a bar takes 17 more.
    EXPECT_EQ(client.Width(), 592 - (GetParam().vert ? 17 : 0));
    EXPECT_EQ(client.Height(), 492 - (GetParam().horz ? 17 : 0));
}

// WideAndJustTooTall gets both bars because 480 fits into 492 but not into the 475 that the
// horizontal bar leaves.
INSTANTIATE_TEST_SUITE_P(Sizes, ScrollBarsFollowTest,
                         ::testing::Values(BarsCase{"Canvas", {3000, 3000}, true, true},
                                           BarsCase{"Fits", {592, 492}, false, false},
                                           BarsCase{"Wide", {700, 300}, true, false},
                                           // The horizontal bar takes the room the height needed.
                                           BarsCase{"WideAndJustTooTall", {700, 480}, true, true},
                                           BarsCase{"Tall", {300, 900}, false, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ScrollViewTest, OneArrowClickMovesByTheLineStepPlusTheSubclassesOwnScroll) {
    backend.Click(OnVBar({8, 470}));
    RunMessageLoop();
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 3));
    view.extraLine = 6;
    backend.Click(OnVBar({8, 470}));
    RunMessageLoop();
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 12));
    backend.Click(OnVBar({8, 3}));
    RunMessageLoop();
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 3));
}

TEST_F(ScrollViewTest, ScrollingClampsToTheBarsLimit) {
    // 2999 is the last content pixel; a page of 475 pixels shows the rest.
    view.ScrollToPosition({99999, 99999});
    // The limit is last - page + 1, here 2999 - 475 + 1 = 2525 down and 2999 - 575 + 1 = 2425
    // across.
    EXPECT_EQ(view.GetScrollPosition(), Point(3000 - 575, 3000 - 475));
    EXPECT_FALSE(view.OnScrollBy({10, 10}));
    view.ScrollToPosition({-5, 100});
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 100));
    // A wider range set afterwards (without redraw) moves the limit one further.
    view.SetScrollRange(Bar::Vert, 0, 3000, Redraw::No);
    view.ScrollToPosition({0, 99999});
    EXPECT_EQ(view.GetScrollPosition().y, 3001 - 475);
}

TEST_F(ScrollViewTest, ScrolledContentIsRepaintedWithAShiftedOrigin) {
    // Sent messages are handled at once while painting waits for DispatchPending, so three scrolls
    // end in one paint with one origin.
    SendMessage(view.GetHandle(), Msg::VScroll, MakeScrollParam(ScrollCode::ThumbTrack, 120));
    SendMessage(view.GetHandle(), Msg::VScroll, MakeScrollParam(ScrollCode::ThumbPosition, 120));
    SendMessage(view.GetHandle(), Msg::HScroll, MakeScrollParam(ScrollCode::PageDown, 0));
    EXPECT_EQ(view.GetScrollPosition(), Point(36, 120));
    EXPECT_EQ(view.GetUpdateRegion().BoundingBox(), view.GetClientRect());
    DispatchPending();
    EXPECT_EQ(view.origins, (std::vector<Point>{{-36, -120}}));
}

TEST_F(ScrollViewTest, GrowingTheWindowPullsThePositionBackIntoTheLimit) {
    view.ScrollToPosition({3000, 3000});
    // The client height grows to 600 - 8 - 17 = 575, which lowers the vertical limit from 2525 to
    // 2425.
    view.MoveWindow({0, 0, 600, 600}, Repaint::Yes);
    EXPECT_EQ(view.GetScrollPosition(), Point(3000 - 575, 3000 - 575));
    view.SetScrollSizes(ScrollView::MapMode::Text, {500, 500});
    EXPECT_EQ(view.GetScrollPosition(), Point(0, 0)) << "no bars, no scrolling";
}

TEST_F(ScrollViewTest, InitialUpdateRepaintsTheWholeView) {
    EXPECT_TRUE(view.GetUpdateRegion().IsEmpty());
    view.OnInitialUpdate();
    EXPECT_EQ(view.GetUpdateRegion().BoundingBox(), view.GetClientRect());
    EXPECT_TRUE(view.GetEraseFlag());
}

TEST_F(ScrollViewTest, TheViewClassTakesDoubleClicksAndRepaintsWholeOnResize) {
    EXPECT_TRUE(view.GetClass().doubleClicks);
    EXPECT_TRUE(view.GetClass().redrawOnResize);
    EXPECT_EQ(view.GetClass().background, gfx::Brush::Solid(SysColor::Window));
}

} // namespace
} // namespace pv::ui
