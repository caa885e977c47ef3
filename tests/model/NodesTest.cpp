/*
 * Checks what nodes offer to connectors: where their connection points lie, which key each role
 * uses, and how a point in a node is turned into a key. A task takes both roles, as a source
 * through StartableState and as a target through EndableState; a start node has only a right point
 * and an end node only a left one. All nodes are made through the model at zoom 6, and hit tests
 * use drawing units, six to a model unit.
 */
#include "support/TestView.h"

#include "platform/backend/headless/HeadlessBackend.h"

#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"

#include <gtest/gtest.h>

#include <vector>

namespace pv {
namespace {

using test::TestView;

class NodesTest : public ::testing::Test {
protected:
    ui::headless::HeadlessBackend backend;
    // Zoom 6 without scrolling: model point (x, y) is client (6x, 6y).
    static gfx::Point At(int32_t x, int32_t y) { return {6 * x, 6 * y}; }

    TestView view;
    ModelMgr& model = view.Model();
};

// A task's points lie on the sides of its picture, not of its rectangle: 42 drawing units are 7
// model units, centred in a width of 13, so x runs from 13 to 20, and y is 3 below the top. Start
// and end nodes use the middle of a side of the rectangle.
TEST_F(NodesTest, EachKindLaysOutItsConnectionPoints) {
    struct Case {
        const char* kind;
        ConnectableRectShape* node;
        gfx::Rect rect;
        Connectable::PointMap points;
    };
    const Case cases[] = {
        {"task",
         &model.CreateTask(At(10, 20)),
         {10, 20, 23, 35},
         {{{2, SideRight}, {20, 23}}, {{2, SideLeft}, {13, 23}}}},
        {"start", &model.CreateStart(At(5, 5)), {5, 5, 9, 9}, {{{1, SideRight}, {9, 7}}}},
        {"end", &model.CreateEnd(At(5, 5)), {5, 5, 9, 9}, {{{1, SideLeft}, {5, 7}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->GetRect(), c.rect) << c.kind;
        EXPECT_EQ(c.node->GetConnectionPoints(), c.points) << c.kind;
    }
}

// Both moving and resizing must lay the points out again, or they would stay at the old place.
TEST_F(NodesTest, ConnectionPointsFollowTheRectangle) {
    GenericState& task = model.CreateTask(At(10, 20));
    task.MoveRectTo({30, 40, 43, 55});
    EXPECT_EQ(task.GetConnectionPoint({2, SideRight}), (gfx::Point{40, 43}));
    EXPECT_EQ(task.GetConnectionPoint({2, SideLeft}), (gfx::Point{33, 43}));
    // An odd width splits with truncation: (20 - 1) / 2 = 9.
    task.ResizeRectTo({1, 1, 20, 10});
    // The middle is x = 1 + 9 = 10; the points lie 3 to its left at 7 and 4 to its right at 14,
    // again 7 units apart.
    EXPECT_EQ(task.GetConnectionPoint({2, SideRight}), (gfx::Point{14, 4}));
    EXPECT_EQ(task.GetConnectionPoint({2, SideLeft}), (gfx::Point{7, 4}));
}

// Looking up a key the node lacks must not insert it, as operator[] of a map would; the size is
// still 1 after two misses. The origin is also a valid point, so the result alone does not tell a
// miss.
TEST_F(NodesTest, AMissingKeyGivesTheOriginAndAddsNothing) {
    InitialState& start = model.CreateStart(At(5, 5));
    EXPECT_EQ(start.GetConnectionPoint({2, SideLeft}), (gfx::Point{0, 0}));
    EXPECT_EQ(start.GetConnectionPoint({1, SideTop}), (gfx::Point{0, 0}));
    EXPECT_EQ(start.GetConnectionPoints().size(), 1u);
}

TEST_F(NodesTest, EachRoleHasItsConnectionPointKey) {
    GenericState& task = model.CreateTask(At(10, 20));
    InitialState& start = model.CreateStart(At(50, 50));
    FinalState& end = model.CreateEnd(At(70, 70));
    // The role is chosen by the type of the reference: the same task answers with its right side
    // as a source and its left side as a target.
    const StartableState& taskAsSource = task;
    const EndableState& taskAsTarget = task;
    EXPECT_EQ(taskAsSource.GetConnectionPointKey(), (ConnectionPointKey{2, SideRight}));
    EXPECT_EQ(taskAsTarget.GetConnectionPointKey(), (ConnectionPointKey{2, SideLeft}));
    EXPECT_EQ(start.GetConnectionPointKey(), (ConnectionPointKey{1, SideRight}));
    EXPECT_EQ(end.GetConnectionPointKey(), (ConnectionPointKey{1, SideLeft}));
}

// The whole rectangle counts, not the surroundings of a connection point. (137, 209) is the last
// point inside; x = 138 and y = 210 are already outside.
TEST_F(NodesTest, HitTestConnectionAnswersTheRoleKeyAnywhereInTheNode) {
    GenericState& task = model.CreateTask(At(10, 20)); // drawing (60, 120, 138, 210)
    struct Case {
        gfx::Point drawing;
        bool inside;
    };
    const Case cases[] = {
        {{60, 120}, true},   {{137, 209}, true}, {{100, 200}, true},  {{138, 150}, false},
        {{100, 210}, false}, {{59, 150}, false}, {{100, 119}, false},
    };
    for (const Case& c : cases) {
        // {7, 7} is a key no node uses, so it shows whether the call wrote to its argument. On a
        // miss the argument must keep its value.
        ConnectionPointKey asSource{7, 7}, asTarget{7, 7};
        EXPECT_EQ(static_cast<StartableState&>(task).HitTestConnection(c.drawing, asSource),
                  c.inside)
            << c.drawing;
        EXPECT_EQ(static_cast<EndableState&>(task).HitTestConnection(c.drawing, asTarget), c.inside)
            << c.drawing;
        const ConnectionPointKey untouched{7, 7};
        const ConnectionPointKey right{2, SideRight}, left{2, SideLeft};
        EXPECT_EQ(asSource, c.inside ? right : untouched);
        EXPECT_EQ(asTarget, c.inside ? left : untouched);
    }
}

// A pointer that is not in the list, null included, is passed over, and the empty lists stay
// empty.
TEST_F(NodesTest, RemoveTransitionOfAConnectorNotListedChangesNothing) {
    GenericState& task = model.CreateTask(At(10, 20));
    StartableState& source = task;
    EndableState& target = task;
    source.RemoveTransition(nullptr);
    target.RemoveTransition(nullptr);
    EXPECT_TRUE(source.GetOutgoing().empty());
    EXPECT_TRUE(target.GetIncoming().empty());
}

// The scope follows from the type key each time it is set. A key that names no type is kept as
// given and counts as not target scoped.
TEST_F(NodesTest, TaskTypeDecidesTargetScope) {
    GenericState& task = model.CreateTask(At(10, 20));
    struct Case {
        const char* key;
        bool targetScoped;
    };
    const Case cases[] = {
        {"SEND_DOC", false},   {"SEND_DOC_CONTACT", true}, {"CONVERT_LEAD", true},
        {"ADD_TO_LIST", true}, {"MANUAL", false},          {"NO_SUCH_TYPE", false},
        {"", false},
    };
    for (const Case& c : cases) {
        task.SetTaskType(c.key);
        EXPECT_EQ(task.IsTargetScoped(), c.targetScoped) << c.key;
        EXPECT_EQ(task.GetTaskType(), c.key);
    }
}

// The name is also the word after BEGIN in a task's stored record, so changing it would affect
// reading diagrams.
TEST_F(NodesTest, ClassNames) {
    EXPECT_EQ(model.CreateTask({}).GetClassName(), "GenericState");
    EXPECT_EQ(model.CreateStart({}).GetClassName(), "InitialState");
    EXPECT_EQ(model.CreateEnd({}).GetClassName(), "FinalState");
}

} // namespace
} // namespace pv
