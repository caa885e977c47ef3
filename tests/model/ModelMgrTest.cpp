/*
 * Checks how a model numbers, places, names, stacks, finds and deletes its shapes. Shapes come
 * from the model's Create calls or from AddProbe, and the results are read back through the list,
 * the registry and the probes' journal. Two orders work together throughout: the layer of a shape
 * comes first, and its place in the list decides within a layer. Drawing goes up through the
 * layers and hit testing comes down through them, so the shape drawn last is the first one found.
 */
#include "ProbeShape.h"
#include "support/TestView.h"

#include "platform/backend/headless/HeadlessBackend.h"

#include "model/DiagramStream.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/RectTracker.h"
#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <vector>

namespace pv {
namespace {

using test::ProbeShape;
using test::TestView;

// GoogleTest builds a new fixture for each test, so a test starts with an empty model and an empty
// journal, and literal ids such as 101 can be expected. Task names are different: they count
// across models, so tests work from the number they find.
class ModelMgrTest : public ::testing::Test {
protected:
    // Declared before the view because members are built in order of declaration: the backend
    // exists before the view is made and is destroyed after it.
    ui::headless::HeadlessBackend backend;
    ModelMgr& model() { return view.Model(); }

    // A probe shape appended to the model and attached, as the model
    // manager does with every shape it makes.
    ProbeShape& AddProbe(int16_t layer, const gfx::Rect& rect) {
        auto probe = std::make_unique<ProbeShape>(model().NextId(), &view, layer, rect, &journal);
        // The reference is taken before the move, which leaves probe null. The list owns the shape
        // from then on, so the reference is good until the model drops the shape.
        ProbeShape& added = *probe;
        model().GetModelData().Append(std::move(probe));
        added.Attach(&model(), &view);
        return added;
    }

    // Reads the ids in list order, which is the order that Raise changes and that drawing follows
    // within a layer. The registry plays no part here.
    std::vector<int32_t> ShapeIds() {
        std::vector<int32_t> ids;
        for (const auto& shape : model().GetModelData().Shapes())
            ids.push_back(shape->GetId());
        return ids;
    }

    TestView view;
    std::vector<std::string> journal;
};

// Attaching a shape that brings its own id lifts the counter to that id when it is higher: 101 and
// 102 are given, 250 is registered, and the next node gets 251.
TEST_F(ModelMgrTest, IdsStartAt101AndFollowTheHighestRegistered) {
    EXPECT_EQ(model().CreateTask({0, 0}).GetId(), 101);
    EXPECT_EQ(model().CreateStart({0, 0}).GetId(), 102);
    ProbeShape read(250, &view, Shape::kNodeLayer, {});
    read.Attach(&model(), &view);
    EXPECT_EQ(model().GetLastId(), 250);
    EXPECT_EQ(model().CreateTask({0, 0}).GetId(), 251);
}

// With the largest int32_t registered, counting up by one would overflow, so NextId has to find a
// free id elsewhere. It must also remember what it gave, since a and b are both asked for before
// either is registered.
TEST_F(ModelMgrTest, AfterTheLargestIdEveryNewIdIsFreeAndGivenOnce) {
    GenericState& first = model().CreateTask({0, 0});
    ProbeShape last(std::numeric_limits<int32_t>::max(), &view, Shape::kNodeLayer, {});
    last.Attach(&model(), &view);
    // A paste numbers all its shapes before any of them is registered.
    const int32_t a = model().NextId();
    const int32_t b = model().NextId();
    EXPECT_NE(a, first.GetId());
    EXPECT_NE(b, first.GetId());
    EXPECT_NE(a, b);
    EXPECT_GT(a, ShapeRegistry::kInitialLastId);
}

// Registering a taken id points the entry at the new shape and leaves the counter at 102, although
// 101 is lower.
TEST_F(ModelMgrTest, RegisteringATakenIdReplacesTheEntryWithoutLoweringTheCounter) {
    GenericState& first = model().CreateTask({0, 0});
    model().CreateTask({0, 0});
    ProbeShape twin(first.GetId(), &view, Shape::kNodeLayer, {});
    EXPECT_EQ(model().Register(&twin, first.GetId()), first.GetId());
    EXPECT_EQ(model().Lookup(first.GetId()), &twin);
    EXPECT_EQ(model().GetLastId(), 102);
    // The node that lost its entry leaves the twin's entry alone.
    model().DeleteShape(first);
    EXPECT_EQ(model().Lookup(101), &twin);
    // Unregister takes the shape as well as the id, and the entry goes here because twin is the
    // shape it holds.
    model().Unregister(101, twin);
    EXPECT_EQ(model().Lookup(101), nullptr);
}

// A client point is moved by the scroll, divided by the zoom and rounded to the nearest model
// unit, with halves going up: 63 / 6 = 10.5 gives 11, and 32 / 6 = 5.33 gives 5. With scroll (9,
// 15), (60, 30) becomes (69, 45) / 6 = (11.5, 7.5), so the corner is (12, 8). Zoom 0 gives the
// same result as zoom 6.
TEST_F(ModelMgrTest, NewNodesArePlacedAtTheModelPointUnderTheClientPoint) {
    struct Case {
        int16_t zoom;
        gfx::Point scroll;
        gfx::Point client;
        gfx::Rect task;
    };
    const Case cases[] = {
        {6, {0, 0}, {60, 30}, {10, 5, 23, 20}}, {6, {0, 0}, {0, 0}, {0, 0, 13, 15}},
        {6, {0, 0}, {63, 32}, {11, 5, 24, 20}}, {6, {9, 15}, {60, 30}, {12, 8, 25, 23}},
        {12, {0, 0}, {60, 30}, {5, 3, 18, 18}}, {12, {24, 0}, {60, 30}, {7, 3, 20, 18}},
        {0, {0, 0}, {60, 30}, {10, 5, 23, 20}},
    };
    for (const Case& c : cases) {
        view.zoom = c.zoom;
        view.scroll = c.scroll;
        const GenericState& task = model().CreateTask(c.client);
        EXPECT_EQ(task.GetRect(), c.task)
            << "zoom " << c.zoom << " scroll " << c.scroll << " at " << c.client;
        // The node's top left corner lands on the point for all three kinds. A task is 13 by 15
        // model units at every zoom, a start or end node 4 by 4.
        const gfx::Point corner = c.task.TopLeft();
        EXPECT_EQ(model().CreateStart(c.client).GetRect(),
                  gfx::Rect(corner, corner + gfx::Point{4, 4}));
        EXPECT_EQ(model().CreateEnd(c.client).GetRect(),
                  gfx::Rect(corner, corner + gfx::Point{4, 4}));
    }
}

// Creating a node does three things that show here: it goes to the end of the list, its id leads
// to it in the registry, and the selection stays as it was.
TEST_F(ModelMgrTest, NewNodesAreAppendedAttachedAndNotSelected) {
    GenericState& task = model().CreateTask({60, 30});
    InitialState& start = model().CreateStart({0, 0});
    FinalState& end = model().CreateEnd({0, 0});
    EXPECT_EQ(ShapeIds(), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(model().Lookup(101), &task);
    EXPECT_EQ(model().Lookup(102), &start);
    EXPECT_EQ(model().Lookup(103), &end);
    EXPECT_EQ(task.GetTaskType(), "SEND_DOC");
    EXPECT_EQ(start.GetName(), "InitialState");
    EXPECT_EQ(end.GetName(), "FinalState");
    EXPECT_TRUE(model().GetSelection().IsEmpty());
    // A node's tracker is made when it is first needed, as for the
    // selection's frame.
    EXPECT_EQ(task.GetTracker(), nullptr);
    model().GetSelection().Add(&task);
    task.ShowHandles(Handles::Show);
    ASSERT_NE(task.GetTracker(), nullptr);
    EXPECT_EQ(task.GetTracker()->rect, task.GetClientRect());
}

// Two models draw from one counter: n goes to this model, n + 1 to the other, n + 2 to this one
// again. The start value depends on the tasks made earlier in the process, so it is read from the
// first name.
TEST_F(ModelMgrTest, TaskNamesCountAcrossModels) {
    TestView other;
    const std::string first = model().CreateTask({0, 0}).GetName();
    // rfind with position 0 matches only at the start, so this asserts the prefix before substr(4)
    // cuts it off and stoi reads the rest.
    ASSERT_EQ(first.rfind("Task", 0), 0u);
    const int n = std::stoi(first.substr(4));
    EXPECT_EQ(other.Model().CreateTask({0, 0}).GetName(), "Task" + std::to_string(n + 1));
    EXPECT_EQ(model().CreateTask({0, 0}).GetName(), "Task" + std::to_string(n + 2));
    // Only task nodes take a number.
    model().CreateStart({0, 0});
    EXPECT_EQ(other.Model().CreateTask({0, 0}).GetName(), "Task" + std::to_string(n + 3));
}

// A new task's default name passes over every name a node of the diagram
// has, read, renamed or made; the counter goes on past the names skipped.
// Names of another model do not count.
TEST_F(ModelMgrTest, ANewTaskPassesOverTheNamesTheDiagramHas) {
    auto name = [](int n) { return "Task" + std::to_string(n); };
    GenericState& probe = model().CreateTask({0, 0});
    // The number is read before the probe is deleted, because the reference is dead afterwards.
    // Deleting the node also frees its name, but the counter stays at n.
    const int n = std::stoi(probe.GetName().substr(4));
    model().DeleteShape(probe);
    std::string records;
    // Three task records take the names n + 1 to n + 3. Their ids are the name's number plus 100,
    // which keeps them distinct from each other.
    for (int k = n + 1; k <= n + 3; ++k)
        records += "BEGIN GenericState " + std::to_string(k + 100) + "\n" +
                   std::to_string(k + 100) + " 10\n0 0 13 15\n" + name(k) + "\nSEND_DOC\n";
    std::istringstream in(records + "END DATA\n");
    DiagramStream stream(in);
    model().GetModelData().Read(stream);
    // Read only fills the list. Attaching registers the shapes, so the start node made next gets
    // an id above theirs.
    model().AttachAll();
    model().CreateStart({0, 0}).SetName(name(n + 5));
    TestView other;
    other.Model().CreateTask({0, 0}).SetName(name(n + 6));

    // The other model's task took n + 1 from the counter, and n + 2 and n + 3 are names read from
    // the stream, so the first free one is n + 4.
    GenericState& made = model().CreateTask({0, 0});
    EXPECT_EQ(made.GetName(), name(n + 4)) << "n + 1 went to the other model";
    made.SetName(name(n + 8));
    EXPECT_EQ(model().CreateTask({0, 0}).GetName(), name(n + 6)) << "the start node has n + 5";
    EXPECT_EQ(model().CreateTask({0, 0}).GetName(), name(n + 7));
    EXPECT_EQ(model().CreateTask({0, 0}).GetName(), name(n + 9)) << "a rename took n + 8";
    // Deleting the node frees the name n + 8, yet the counter has passed it and the next task gets
    // n + 10.
    model().DeleteShape(made);
    EXPECT_EQ(model().CreateTask({0, 0}).GetName(), name(n + 10));
}

// The layers are drawn in the order 10, 20, 30, 40, 50, and shapes of one layer in list order: 102
// and 105 share layer 10, so both come before 104 on layer 20. Each probe writes its id to the
// journal when drawn.
TEST_F(ModelMgrTest, DrawAscendsTheLayersInListOrder) {
    AddProbe(40, {}); // 101
    AddProbe(10, {}); // 102
    AddProbe(50, {}); // 103
    AddProbe(20, {}); // 104
    AddProbe(10, {}); // 105
    AddProbe(30, {}); // 106
    AddProbe(40, {}); // 107
    AddProbe(7, {});  // 108: not a layer the model draws
    gfx::RecordingDC dc;
    model().Draw(dc);
    EXPECT_EQ(journal, (std::vector<std::string>{"102", "105", "104", "106", "101", "107", "103"}));
}

// Layer 0 stands for a search of all layers and must agree with TopShapeAt. At zoom 6, client (36,
// 42) is model (6, 7): the connector-layer shape wins over all, and on layer 10 the later of the
// two nodes does. Right and bottom edges are outside, so (90, 90), which is model (15, 15), finds
// nothing.
TEST_F(ModelMgrTest, HitTestingDescendsTheLayersFromTheLastShape) {
    // Two overlapping nodes and a connector-layer shape across both.
    ProbeShape& lower = AddProbe(10, {0, 0, 10, 10});
    ProbeShape& upper = AddProbe(10, {5, 5, 15, 15});
    ProbeShape& across = AddProbe(40, {0, 7, 20, 8});
    struct Case {
        gfx::Point client;
        Shape* top;
        Shape* node;
    };
    const Case cases[] = {
        {{6, 6}, &lower, &lower},     {{36, 36}, &upper, &upper},    {{36, 42}, &across, &upper},
        {{6, 42}, &across, &lower},   {{59, 59}, &upper, &upper},    {{84, 84}, &upper, &upper},
        {{90, 90}, nullptr, nullptr}, {{100, 42}, &across, nullptr}, {{200, 200}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model().TopShapeAt(c.client), c.top) << c.client;
        EXPECT_EQ(model().HitTestLayer(c.client, 0), c.top) << c.client;
        EXPECT_EQ(model().HitTestLayer(c.client, 10), c.node) << c.client;
    }
}

// One layer is searched from its last shape, whatever lies above it; a raise
// changes which of two overlapping shapes of a layer comes first.
TEST_F(ModelMgrTest, HitTestOfOneLayerFollowsTheListOrderOfThatLayer) {
    ProbeShape& lowerNode = AddProbe(10, {0, 0, 10, 10});
    ProbeShape& firstLine = AddProbe(40, {0, 0, 20, 2});
    ProbeShape& upperNode = AddProbe(10, {0, 0, 10, 10});
    ProbeShape& secondLine = AddProbe(40, {0, 0, 20, 2});
    ProbeShape& top = AddProbe(50, {0, 0, 3, 3});
    // Model point (1, 1), which lies in all five rectangles, so only layer and list order decide.
    const gfx::Point overAll{6, 6};
    EXPECT_EQ(model().HitTestLayer(overAll, 10), &upperNode);
    EXPECT_EQ(model().HitTestLayer(overAll, 40), &secondLine);
    EXPECT_EQ(model().HitTestLayer(overAll, 50), &top);
    EXPECT_EQ(model().HitTestLayer(overAll, 20), nullptr);
    EXPECT_EQ(model().TopShapeAt(overAll), &top);
    model().Raise(lowerNode);
    model().Raise(firstLine);
    EXPECT_EQ(model().HitTestLayer(overAll, 10), &lowerNode);
    EXPECT_EQ(model().HitTestLayer(overAll, 40), &firstLine);
    // Model point (1, 7) lies below both lines and the top shape, which leaves the two nodes to
    // the search of all layers.
    EXPECT_EQ(model().HitTestLayer({6, 42}, 0), &lowerNode);
}

TEST_F(ModelMgrTest, HitTestLayerTakesTheScrollOriginIntoAccount) {
    ProbeShape& probe = AddProbe(10, {10, 10, 12, 12});
    view.scroll = {60, 60}; // origin (10, 10)
    EXPECT_EQ(model().HitTestLayer({0, 0}, 10), &probe);
    EXPECT_EQ(model().TopShapeAt({0, 0}), &probe);
    // 12 client units are 2 model units, so the point is x = 12, the probe's right edge, which is
    // outside.
    EXPECT_EQ(model().HitTestLayer({12, 0}, 10), nullptr);
}

TEST_F(ModelMgrTest, AnEmptyModelFindsNothing) {
    EXPECT_EQ(model().TopShapeAt({0, 0}), nullptr);
    EXPECT_EQ(model().HitTestLayer({0, 0}, 0), nullptr);
    EXPECT_EQ(model().HitTestLayer({0, 0}, 10), nullptr);
}

// The raised shape goes directly behind the last other shape of its layer, not to the end of the
// list: in layers 10, 10, 40, 10, 40, raising 101 puts it after 104 and before connector 105. With
// no other shape of its layer it goes to the end.
TEST_F(ModelMgrTest, RaiseMakesTheShapeTheLastOfItsLayer) {
    struct Case {
        const char* name;
        std::vector<int16_t> layers;
        size_t raised;
        std::vector<int32_t> order;
    };
    const Case cases[] = {
        {"only node", {10}, 0, {101}},
        {"first of three nodes", {10, 10, 10}, 0, {102, 103, 101}},
        {"middle of three nodes", {10, 10, 10}, 1, {101, 103, 102}},
        {"last of three nodes", {10, 10, 10}, 2, {101, 102, 103}},
        {"node among connectors", {10, 10, 40, 10, 40}, 0, {102, 103, 104, 101, 105}},
        // The last other node is first in the list: the raised one goes to
        // the very end.
        {"second node after the first", {10, 10, 40}, 1, {101, 103, 102}},
        {"only connector", {10, 40, 10}, 1, {101, 103, 102}},
    };
    for (const Case& c : cases) {
        // A new view for each case starts the ids at 101 again, which the expected orders rely on.
        TestView fresh;
        std::vector<std::unique_ptr<ProbeShape>> made;
        std::vector<Shape*> shapes;
        for (int16_t layer : c.layers) {
            auto probe =
                std::make_unique<ProbeShape>(fresh.Model().NextId(), &fresh, layer, gfx::Rect{});
            shapes.push_back(&fresh.Model().GetModelData().Append(std::move(probe)));
        }
        fresh.Model().AttachList(shapes);
        // Drops what was recorded while the shapes were set up, so the count below covers the
        // raise alone. One invalidation is expected even when the order does not change.
        fresh.invalidated.clear();
        fresh.Model().Raise(*shapes[c.raised]);
        std::vector<int32_t> order;
        for (const auto& shape : fresh.Model().GetModelData().Shapes())
            order.push_back(shape->GetId());
        EXPECT_EQ(order, c.order) << c.name;
        EXPECT_EQ(fresh.invalidated.size(), 1u) << c.name;
    }
}

// The stranger has a view and a layer the model knows but is not in the list, so the raise must
// neither insert it nor move 101.
TEST_F(ModelMgrTest, RaiseLeavesShapesOutsideTheModelAlone) {
    AddProbe(10, {});
    ProbeShape stranger(500, &view, 10, {});
    model().Raise(stranger);
    EXPECT_EQ(ShapeIds(), (std::vector<int32_t>{101}));
}

// Logs the order in which shapes are attached.
struct AttachProbe : ProbeShape {
    AttachProbe(int32_t id_, int16_t layer_, std::vector<int32_t>& log_)
        : ProbeShape(id_, nullptr, layer_, {}), log(log_) {}
    // Runs once the model attaches the shape, so the log holds only shapes that were attached, in
    // that order.
    void OnAttached() override { log.push_back(id); }
    std::vector<int32_t>& log;
};

// Attaching has its own layer order, different from drawing: 10, 40, 20, 50, 30. The ids are 201
// plus the index in layers, so layer 10 gives 203 and 206, then layer 40 gives 201 and 207.
TEST_F(ModelMgrTest, AttachListGoesByLayer10_40_20_50_30InListOrder) {
    const std::vector<int16_t> layers{40, 30, 10, 50, 20, 10, 40, 7};
    std::vector<int32_t> log;
    std::vector<Shape*> shapes;
    for (size_t i = 0; i < layers.size(); ++i) {
        auto probe = std::make_unique<AttachProbe>(static_cast<int32_t>(201 + i), layers[i], log);
        shapes.push_back(&model().GetModelData().Append(std::move(probe)));
    }
    model().AttachList(shapes);
    EXPECT_EQ(log, (std::vector<int32_t>{203, 206, 201, 207, 205, 204, 202}));
    EXPECT_EQ(model().Lookup(203), shapes[2]);
    // A layer the model does not know is never attached.
    EXPECT_EQ(model().Lookup(208), nullptr);
    EXPECT_EQ(shapes[7]->GetRegistry(), nullptr);
}

TEST_F(ModelMgrTest, DeleteSelectedWithoutAskingDeletesOnlyTheSelection) {
    GenericState& a = model().CreateTask({0, 0});
    GenericState& b = model().CreateTask({100, 0});
    InitialState& c = model().CreateStart({200, 0});
    model().GetSelection().Add(&a);
    model().GetSelection().Add(&c);
    // Destroys a and c, so from here on the test uses their ids as numbers and only b as a
    // reference.
    model().DeleteSelected(Confirm::No);
    EXPECT_EQ(ShapeIds(), (std::vector<int32_t>{b.GetId()}));
    EXPECT_EQ(model().Lookup(101), nullptr);
    EXPECT_EQ(model().Lookup(103), nullptr);
    EXPECT_EQ(model().Lookup(102), &b);
    EXPECT_TRUE(model().GetSelection().IsEmpty());
    // Ids are never handed out again.
    EXPECT_EQ(model().CreateTask({0, 0}).GetId(), 104);
}

TEST_F(ModelMgrTest, DeletingRepaintsTheWholeCanvas) {
    ASSERT_TRUE(view.Open());
    GenericState& task = model().CreateTask({0, 0});
    // Clears the update region left by opening the view and making the task, so what is found
    // below comes from the deletion.
    view.Validate();
    model().DeleteShape(task);
    EXPECT_EQ(view.GetUpdateRegion().BoundingBox(), view.GetClientRect());
}

} // namespace
} // namespace pv
