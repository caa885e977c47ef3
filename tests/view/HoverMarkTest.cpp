/*
 * Moves, clicks and scrolls with a simulated pointer over a small diagram and checks when the red
 * hover square appears and disappears. The fixture places a task, a start node and an end node,
 * then keeps a picture of the canvas without a mark. Tests compare two things: the rectangle that
 * the view's hover mark reports, empty when there is no mark, and the pixels on screen. A mark
 * that is forgotten but not erased therefore still fails.
 */
#include "view/HoverMark.h"

#include "PointerHarness.h"
#include "model/ConnectionPointMark.h"
#include "model/FinalState.h"

#include <gtest/gtest.h>

#include <functional>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;

constexpr gfx::Color kRed = gfx::Rgb(255, 0, 0);

class HoverMarkTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        // The three nodes are member initialisers, so they exist before SetUp runs and are part of
        // this picture.
        clean = Repainted();
    }
    // Where the mark of the node's connection point `key` goes.
    Rect SquareOf(const Connectable& node, ConnectionPointKey key) const {
        // The key goes in twice: once to find the model point, once to place the centre relative
        // to it.
        return ConnectionPointMark::Square(
            ConnectionPointMark::Centre(view.ModelToClient(node.GetConnectionPoint(key)), key));
    }
    // Every pixel of the square's top edge is red.
    bool RedOutline(const Rect& square) const {
        // The right edge is exclusive. An empty square would pass with no pixel read, so callers
        // hand in a real one.
        for (int32_t x = square.left; x < square.right; ++x) {
            if (ShownAt({x, square.top}) != kRed)
                return false;
        }
        return true;
    }

    GenericState& task = TaskAt(10, 10);
    InitialState& start = StartAt(40, 10);
    FinalState& end = Model().CreateEnd(At(60, 10));
    std::vector<gfx::Color> clean;
};

TEST_F(HoverMarkTest, MarksTheConnectionPointUnderThePointerUntilItLeaves) {
    struct Case {
        const char* name;
        const RectShape* node;
        Rect square;
        Point leaveTo;
        bool overPortAfter;
    };
    // GetOverPort stays true over empty canvas and turns false only over the end node, so it
    // doesn't tell whether a mark is shown.
    const Case cases[] = {
        {"task, to empty canvas", &task, SquareOf(task, {2, SideRight}), {300, 300}, true},
        {"start node, to empty canvas", &start, SquareOf(start, {1, SideRight}), {300, 300}, true},
        {"task, to an end node", &task, SquareOf(task, {2, SideRight}), Inside(end), false},
    };
    for (const Case& c : cases) {
        MoveTo(Inside(*c.node));
        EXPECT_TRUE(view.GetOverPort()) << c.name;
        EXPECT_EQ(view.GetHoverMark().GetRect(), c.square) << c.name;
        EXPECT_TRUE(RedOutline(c.square)) << c.name;
        MoveTo(c.leaveTo);
        EXPECT_EQ(view.GetOverPort(), c.overPortAfter) << c.name;
        EXPECT_EQ(view.GetHoverMark().GetRect(), Rect()) << c.name;
        EXPECT_EQ(Shown(), clean) << c.name;
    }
}

// Literal numbers check the placement without SquareOf: at 6 pixels a unit (20, 13) becomes (120,
// 78), and the 12-pixel square is centred on (118, 78).
TEST_F(HoverMarkTest, TheTasksMarkSitsTwoPixelsInsideItsRightPoint) {
    MoveTo(Inside(task));
    // The right point (20, 13) is at client (120, 78).
    EXPECT_EQ(view.GetHoverMark().GetRect(), Rect(112, 72, 124, 84));
}

TEST_F(HoverMarkTest, MovesFromNodeToNodeAndSurvivesARepaint) {
    MoveTo(Inside(task));
    MoveTo(Inside(start));
    const Rect square = SquareOf(start, {1, SideRight});
    EXPECT_EQ(view.GetHoverMark().GetRect(), square);
    // Called for its effect: the red must be drawn again by the repaint, not just left over.
    Repainted();
    EXPECT_TRUE(RedOutline(square));
    EXPECT_FALSE(RedOutline(SquareOf(task, {2, SideRight})));
}

TEST_F(HoverMarkTest, APressTakesTheMarkAway) {
    MoveTo(Inside(task));
    // Without a mark here, the empty rectangle after the press would prove nothing.
    ASSERT_FALSE(view.GetHoverMark().GetRect().IsEmpty());
    PlainClick(Inside(task));
    EXPECT_EQ(view.GetHoverMark().GetRect(), Rect());
    EXPECT_EQ(Selected(), (std::vector<const Shape*>{&task}));
    EXPECT_EQ(Shown(), Repainted());
}

// The mark must not stay where its connection point was: a scroll moves the
// point, and the pointer on a scroll bar is over no point.
TEST_F(HoverMarkTest, GoesWhenTheViewScrollsOrThePointerRestsOnAScrollBar) {
    const auto barPoint = [this](ui::Bar bar) {
        const Rect r = view.GetScrollBarRect(bar);
        // Three pixels above the bottom lies on the vertical bar's line-down arrow and still
        // within the horizontal bar.
        return view.GetWindowRect().TopLeft() + Point((r.left + r.right) / 2, r.bottom - 3);
    };
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"the pointer onto the vertical bar", [&] { backend.MoveTo(barPoint(ui::Bar::Vert)); }},
        {"the pointer onto the horizontal bar", [&] { backend.MoveTo(barPoint(ui::Bar::Horz)); }},
        {"a click on the bar's line-down arrow", [&] { backend.Click(barPoint(ui::Bar::Vert)); }},
        {"a scroll under the resting pointer",
         [&] {
             view.ScrollToPosition({0, 12});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.ScrollToPosition({0, 0});
        // Lets the double-click time run out, so a click in one case can't pair with an earlier
        // one.
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        MoveTo({300, 300});
        MoveTo(Inside(task));
        ASSERT_FALSE(view.GetHoverMark().GetRect().IsEmpty());
        c.act();
        ui::DispatchPending();
        EXPECT_EQ(view.GetHoverMark().GetRect(), Rect());
        // Compared with a fresh repaint, not `clean`, because some cases leave the canvas
        // scrolled.
        EXPECT_EQ(Shown(), Repainted()) << "no red square left on the canvas";
    }
}

TEST_F(HoverMarkTest, AReadOnlyCanvasShowsNoMark) {
    view.SetReadOnly(1);
    MoveTo(Inside(task));
    EXPECT_EQ(view.GetHoverMark().GetRect(), Rect());
    EXPECT_EQ(Shown(), clean);
}

} // namespace
} // namespace pv::test
