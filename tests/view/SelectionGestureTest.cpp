// Selecting more than one shape by a person's input: the rubber band on
// empty canvas, Control and a click, the canvas's keys, and keyboard
// moves, which move the selection as a group drag does.

#include "PointerHarness.h"

#include "model/DiagramStream.h"
#include "model/EndableState.h"
#include "model/StartableState.h"
#include "platform/ui/InputCodes.h"
#include "view/EditHistory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;

// Two tasks joined by a connector on the left, a third task on the right:
// model (10, 10), (40, 10), (80, 10), 13 x 15 units each.
class SelectionTest : public PointerTest {
protected:
    void SetUp() override {
        PointerTest::SetUp();
        first = &TaskAt(10, 10);
        second = &TaskAt(40, 10);
        third = &TaskAt(80, 10);
        const StartableState& source = *first;
        const EndableState& target = *second;
        connector = Model().Connect(*first, second, source.GetConnectionPointKey(),
                                    target.GetConnectionPointKey(), {});
        ASSERT_NE(connector, nullptr);
        ui::DispatchPending();
    }
    // A press with the keys held, moves through `path`, and the release.
    void DragWith(uint32_t key, Point from, std::initializer_list<Point> path) {
        Press(from, key);
        if (key)
            backend.KeyDown(key);
        for (Point p : path)
            backend.MoveTo(Screen(p));
        backend.LeftUp();
        if (key)
            backend.KeyUp(key);
        ui::DispatchPending();
    }
    void Key(uint32_t vk, uint32_t held = 0) {
        if (held)
            backend.KeyDown(held);
        backend.Key(vk);
        if (held)
            backend.KeyUp(held);
        ui::DispatchPending();
    }
    // A click on empty canvas, which gives the canvas the keyboard and
    // clears the selection.
    void Focus() { PlainClick({500, 400}); }
    std::string Text() {
        std::ostringstream out;
        DiagramStream stream(out);
        Model().GetModelData().Write(stream);
        return out.str();
    }
    using Shapes = std::vector<const Shape*>;

    GenericState* first = nullptr;
    GenericState* second = nullptr;
    GenericState* third = nullptr;
    Transition* connector = nullptr;
};

// A drag on empty canvas selects every shape wholly inside the band; with
// Shift the band adds to the selection, without it replaces it. Points are
// model units times 6.
struct BandCase {
    const char* name;
    uint32_t key;
    Point from;
    Point to;
    // Selected before the band: none, or the third task.
    bool thirdSelected;
    enum Expect { FirstTwoAndConnector, FirstOnly, Nothing, Third, FirstAndThird } expect;
};

class BandTest : public SelectionTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, SelectsWhatLiesWhollyInside) {
    const BandCase& c = GetParam();
    if (c.thirdSelected)
        PlainClick(Inside(*third));
    const Point midway{(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2};
    DragWith(c.key, c.from, {midway, c.to});
    const std::map<BandCase::Expect, Shapes> expected{
        {BandCase::FirstTwoAndConnector, {first, second, third, connector}},
        {BandCase::FirstOnly, {first}},
        {BandCase::Nothing, {}},
        {BandCase::Third, {third}},
        {BandCase::FirstAndThird, {first, third}},
    };
    Shapes want = expected.at(c.expect);
    if (c.expect == BandCase::FirstTwoAndConnector)
        want = {first, second, connector};
    EXPECT_EQ(Selected(), want);
    EXPECT_EQ(Running(), "") << "the band's loop ended";
}

INSTANTIATE_TEST_SUITE_P(
    Bands, BandTest,
    ::testing::Values(
        BandCase{"AroundTwoTasksAndTheirConnector", 0, At(5, 5), At(60, 30), false,
                 BandCase::FirstTwoAndConnector},
        BandCase{"FromBottomRightToTopLeft", 0, At(60, 30), At(5, 5), false,
                 BandCase::FirstTwoAndConnector},
        BandCase{"AroundOneTaskOnly", 0, At(5, 5), At(30, 30), false, BandCase::FirstOnly},
        BandCase{"ATaskCutByTheBandIsLeft", 0, At(5, 5), At(20, 30), false, BandCase::Nothing},
        BandCase{"WithoutShiftTheBandReplaces", 0, At(5, 5), At(30, 30), true, BandCase::FirstOnly},
        BandCase{"WithShiftTheBandAdds", ui::Vk::Shift, At(5, 5), At(30, 30), true,
                 BandCase::FirstAndThird},
        BandCase{"AClickWithoutADragClears", 0, At(60, 50), At(60, 50), true, BandCase::Nothing},
        BandCase{"AShiftClickWithoutADragClears", ui::Vk::Shift, At(60, 50), At(60, 50), true,
                 BandCase::Nothing},
        BandCase{"ABandWithoutAnAreaSelectsNothing", 0, At(5, 5), At(60, 5), true,
                 BandCase::Nothing}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The band is drawn in not-XOR while the button is held, and nothing of it
// stays once the button is up.
TEST_F(SelectionTest, TheBandIsShownWhileDraggedAndErasedAfter) {
    const std::vector<gfx::Color> before = Repainted();
    const Point press = At(5, 50);
    const Point corner = At(60, 40);
    int inked = 0;
    Drag(press, {At(30, 45), corner}, [&] {
        EXPECT_EQ(Running(), "a tracker");
        // The band's right edge, dashed, on empty canvas.
        for (int32_t y = corner.y + 1; y < press.y - 1; ++y)
            inked += ShownAt({corner.x - 1, y}) != gfx::kWhite;
    });
    EXPECT_GT(inked, 10) << "the band's right edge";
    EXPECT_EQ(Shown(), before);
}

TEST_F(SelectionTest, EscapeKeepsTheSelectionAShiftBandFound) {
    PlainClick(Inside(*third));
    Press(At(5, 5), ui::Vk::Shift);
    backend.MoveTo(Screen(At(60, 30)));
    backend.Key(ui::Vk::Escape);
    backend.LeftUp();
    ui::DispatchPending();
    EXPECT_EQ(Selected(), (Shapes{third}));
}

// Control and a click take one shape in and out of the selection, the
// others staying; nothing moves and no connector is drawn.
TEST_F(SelectionTest, ControlClickTogglesOneShape) {
    const Rect where = first->GetRect();
    PlainClick(Inside(*first));
    auto controlClick = [&](Point at) {
        Press(at, ui::Vk::Control);
        backend.LeftUp();
        ui::DispatchPending();
    };
    controlClick(Inside(*third));
    EXPECT_EQ(Selected(), (Shapes{first, third}));
    controlClick(OnLine(*connector));
    EXPECT_EQ(Selected(), (Shapes{first, third, connector}));
    controlClick(Inside(*first));
    EXPECT_EQ(Selected(), (Shapes{third, connector}));
    EXPECT_EQ(first->GetRect(), where);
    EXPECT_EQ(Connectors().size(), 1u);
}

TEST_F(SelectionTest, ControlASelectsEveryShapeAndEscapeClears) {
    Focus();
    Key('A', ui::Vk::Control);
    EXPECT_EQ(Selected(), (Shapes{first, second, third, connector}));
    Key(ui::Vk::Escape);
    EXPECT_TRUE(Selected().empty());
}

// An arrow moves the selected nodes a unit, five with Shift, and the
// connectors selected with them, as a group drag does.
struct MoveCase {
    const char* name;
    uint32_t vk;
    uint32_t held;
    Point by;
};

class KeyMoveTest : public SelectionTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeyMoveTest, MovesTheSelectionAsAGroupDrag) {
    const MoveCase& c = GetParam();
    Focus();
    Key('A', ui::Vk::Control);
    const Rect one = first->GetRect();
    const Rect two = second->GetRect();
    Key(c.vk, c.held);
    EXPECT_EQ(first->GetRect(), one.Offset(c.by));
    EXPECT_EQ(second->GetRect(), two.Offset(c.by));
    EXPECT_EQ(connector->GetSource(), static_cast<StartableState*>(first));
    EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(second));
    const std::string moved = Text();

    // The same selection dragged by the same offset gives the same diagram.
    Key('Z', ui::Vk::Control);
    ASSERT_EQ(first->GetRect(), one);
    Key('A', ui::Vk::Control);
    const Point from = Inside(*first);
    Drag(from, {from + view.ModelToPixels(c.by)});
    EXPECT_EQ(Text(), moved);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMoveTest,
    ::testing::Values(MoveCase{"Left", ui::Vk::Left, 0, {-1, 0}},
                      MoveCase{"Right", ui::Vk::Right, 0, {1, 0}},
                      MoveCase{"Up", ui::Vk::Up, 0, {0, -1}},
                      MoveCase{"Down", ui::Vk::Down, 0, {0, 1}},
                      MoveCase{"ShiftLeft", ui::Vk::Left, ui::Vk::Shift, {-5, 0}},
                      MoveCase{"ShiftDown", ui::Vk::Down, ui::Vk::Shift, {0, 5}}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A connector whose other node stays behind comes loose, as in a drag; the
// unselected node's connectors follow a moved node.
TEST_F(SelectionTest, AKeyMoveOfOneNodeTakesItsConnectorAlong) {
    PlainClick(Inside(*second));
    Key(ui::Vk::Down, ui::Vk::Shift);
    EXPECT_EQ(second->GetRect().top, 15);
    EXPECT_EQ(connector->GetTarget(), static_cast<EndableState*>(second));
    EXPECT_EQ(connector->GetSource(), static_cast<StartableState*>(first));
}

// At model coordinate 1 the step stops for the whole selection, so the
// nodes keep their places among each other.
TEST_F(SelectionTest, TheStepStopsAtTheCanvasEdge) {
    first->MoveRectTo(first->GetRect().Offset(-7, 0));
    Focus();
    Key('A', ui::Vk::Control);
    const Rect two = second->GetRect();
    Key(ui::Vk::Left, ui::Vk::Shift);
    EXPECT_EQ(first->GetRect().left, 1);
    EXPECT_EQ(second->GetRect(), two.Offset(-2, 0));
    const std::string text = Text();
    Key(ui::Vk::Left);
    EXPECT_EQ(Text(), text) << "no step left";
    EXPECT_FALSE(view.GetHistory().CanRedo());
}

TEST_F(SelectionTest, ConnectorsAloneDoNotMove) {
    Press(OnLine(*connector), ui::Vk::Control);
    backend.LeftUp();
    ui::DispatchPending();
    ASSERT_EQ(Selected(), (Shapes{connector}));
    const std::string text = Text();
    Key(ui::Vk::Right);
    EXPECT_EQ(Text(), text);
}

TEST_F(SelectionTest, OneKeyMoveIsOneStepOfTheHistory) {
    PlainClick(Inside(*third));
    const std::string before = Text();
    Key(ui::Vk::Right);
    Key(ui::Vk::Right);
    EXPECT_EQ(view.GetHistory().UndoCount(), 2u);
    Key('Z', ui::Vk::Control);
    Key('Z', ui::Vk::Control);
    EXPECT_EQ(Text(), before);
}

// A viewer takes none of these: no band, no toggle, no keys.
TEST_F(SelectionTest, ReadOnlyTakesNoSelectionGesturesOrKeys) {
    PlainClick(Inside(*first));
    view.SetReadOnly(1);
    const std::string text = Text();
    DragWith(0, At(5, 5), {At(60, 30)});
    Press(Inside(*third), ui::Vk::Control);
    backend.LeftUp();
    ui::DispatchPending();
    for (uint32_t vk :
         {uint32_t{ui::Vk::Right}, uint32_t{ui::Vk::Escape}, uint32_t{ui::Vk::Delete}})
        Key(vk);
    Key('A', ui::Vk::Control);
    Key(ui::Vk::Down, ui::Vk::Shift);
    EXPECT_EQ(Selected(), (Shapes{first}));
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Running(), "");
}

} // namespace
} // namespace pv::test
