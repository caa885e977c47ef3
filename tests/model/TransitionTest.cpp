/*
 * Builds small diagrams through the model and checks how a connector is routed, attached, moved,
 * untangled, typed, deleted and given new ids. Each test places nodes, gets a connector either by
 * connecting them or by reading stored text, acts on it, and compares its route records exactly
 * along with the links held at both ends. The mouse tests work in client pixels, where 6 pixels
 * are one model unit. Looped tests share one model across their cases, so shapes are deleted at
 * the end of a pass where leftovers would disturb the next one. Answers to message boxes are
 * queued before the action that opens the box.
 */
#include "ConnectorFixture.h"

#include "catalogue/TaskTypes.h"
#include "model/FinalState.h"
#include "model/InitialState.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv::test {
namespace {

using TransitionTest = ConnectorTest;

// Task nodes at model (10, 20) leave from their right point (20, 23).
TEST_F(TransitionTest, ConnectingTwoTasksRoutesFromTheRightPointToTheLeftPoint) {
    // A task's left point lies at its corner plus (3, 3), its right point at its corner plus (10,
    // 3). Head and tail are one unit long, and the vertical segment runs where the head ends. For
    // a target at (40, 40) the tail ends at (43, 43), so the route goes right to x = 21, down to y
    // = 43, across to x = 42 and in.
    struct Case {
        const char* name;
        gfx::Point targetAt;
        Records route;
    };
    const Case cases[] = {
        {"target lower: head, down to its height, across, tail",
         {40, 40},
         {Head(20, 23, 21, 23), V(21, 23, 21, 43), H(21, 43, 42, 43), Tail(42, 43, 43, 43)}},
        {"target higher",
         {40, 5},
         {Head(20, 23, 21, 23), V(21, 23, 21, 8), H(21, 8, 42, 8), Tail(42, 8, 43, 8)}},
        {"same height: the vertical segment vanishes",
         {40, 20},
         {Head(20, 23, 21, 23), H(21, 23, 42, 23), Tail(42, 23, 43, 23)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericState& source = Task(10, 20);
        GenericState& target = Task(c.targetAt.x, c.targetAt.y);
        Transition& connector = Connect(source, target);
        EXPECT_EQ(connector.GetRoute().Records(), c.route);
        ExpectLinked(connector.GetRoute());
        EXPECT_EQ(connector.GetSource(), &source);
        EXPECT_EQ(connector.GetTarget(), &target);
        // The keys name the points used on each node, so the route can be found again from the
        // nodes after they move.
        EXPECT_EQ(connector.GetSourceKey(), kRight);
        EXPECT_EQ(connector.GetTargetKey(), kLeft);
        EXPECT_EQ(source.GetOutgoing(), (std::vector<Transition*>{&connector}));
        EXPECT_EQ(target.GetIncoming(), (std::vector<Transition*>{&connector}));
        // Drawn as a stub around the source point, then routed.
        EXPECT_EQ(connector.GetCreationStart(), (gfx::Point{20, 19}));
        // The stub spans 4 units either side of the source point (20, 23), from y = 19 to y = 27.
        EXPECT_EQ(connector.GetCreationEnd(), (gfx::Point{20, 27}));
        // The description still holds the stub, not the route made by connecting. Its vertical
        // segment runs to y = 27 while the tail starts at 26, so the two share the last unit.
        EXPECT_EQ(connector.GetRouteDescription().Records(),
                  (Records{Head(20, 19, 20, 20), V(20, 20, 20, 27), Tail(20, 26, 20, 27)}));
        EXPECT_EQ(connector.GetLayer(), Shape::kConnectorLayer);
        // Deleting a node deletes its connectors too, so the connector needs no call of its own
        // and its reference is dead after this line.
        model.DeleteShape(source);
        model.DeleteShape(target);
    }
}

// A node may be both source and target, but only through two different points. The same point
// twice is refused with null, and the model then still holds just the task.
TEST_F(TransitionTest, ConnectingANodeToItselfNeedsTwoDifferentPoints) {
    GenericState& task = Task(10, 20);
    EXPECT_EQ(model.Connect(task, &task, kRight, kRight, {}), nullptr);
    EXPECT_EQ(model.GetModelData().Size(), 1u);

    Transition* loop = model.Connect(task, &task, kRight, kLeft, {});
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetSource(), &task);
    EXPECT_EQ(loop->GetTarget(), &task);
    EXPECT_EQ(loop->GetRoute().Tail().end, task.GetConnectionPoint(kLeft));
    // A successful connect also registers the connector, so its id can be looked up.
    EXPECT_EQ(model.Lookup(loop->GetId()), loop);
}

// With a null target, the last argument gives the place where the tail ends. The source end is
// attached and routed as usual.
TEST_F(TransitionTest, WithoutATargetTheLooseEndGoesToTheFreePoint) {
    GenericState& source = Task(10, 20);
    Transition* connector = model.Connect(source, nullptr, kRight, kLeft, At(50, 10));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetTarget(), nullptr);
    EXPECT_EQ(connector->GetRoute().Tail().end, (gfx::Point{50, 10}));
    // The target key is only taken with a target: the loose end keeps the
    // drawn connector's, entering from above.
    EXPECT_EQ(connector->GetTargetKey(), (ConnectionPointKey{1, SideTop}));
    // Entering from above means the one-unit tail runs down from (50, 9) to (50, 10).
    EXPECT_EQ(connector->GetRoute().Tail().start, (gfx::Point{50, 9}));
    EXPECT_EQ(connector->GetRoute().Head().start, (gfx::Point{20, 23}));
    ExpectLinked(connector->GetRoute());
}

// Only the node is selected here, so its connector stays attached at both ends and is routed
// afresh from the node's new position. Compare the next test, where the connector is part of the
// selection.
TEST_F(TransitionTest, ConnectorsFollowANodeThatIsDraggedAlone) {
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    Transition& connector = Connect(source, target);

    // Select the target, then drag it 10 units right and 10 up.
    harness.Click({250, 250});
    // Pixel (250, 250) is about model (42, 42), inside the 13 by 15 task at (40, 40). The drag
    // ends 60 pixels right and 60 up, which is 10 units each way and puts the task at (50, 30) and
    // its left point at (53, 33).
    harness.Drag({250, 250}, {{280, 220}, {310, 190}});
    ASSERT_EQ(target.GetRect(), (gfx::Rect{50, 30, 63, 45}));
    EXPECT_EQ(connector.GetRoute().Records(), (Records{Head(20, 23, 21, 23), V(21, 23, 21, 33),
                                                       H(21, 33, 52, 33), Tail(52, 33, 53, 33)}));

    // Now the source, 5 units down.
    harness.Click({70, 130});
    // 30 pixels are 5 units, so the right point moves from (20, 23) to (20, 28). The tail, already
    // at the moved target, must not change.
    harness.Drag({70, 130}, {{70, 160}});
    ASSERT_EQ(source.GetRect(), (gfx::Rect{10, 25, 23, 40}));
    EXPECT_EQ(connector.GetRoute().Records(), (Records{Head(20, 28, 21, 28), V(21, 28, 21, 33),
                                                       H(21, 33, 52, 33), Tail(52, 33, 53, 33)}));
    EXPECT_EQ(connector.GetSource(), &source);
    EXPECT_EQ(connector.GetTarget(), &target);
}

// When a connector is moved together with just one of its nodes, it keeps its shape and stays
// attached to that node. The end at the node left behind is released on both sides: the
// connector's pointer becomes null and the node's list loses the connector.
TEST_F(TransitionTest, AnEndComesLooseWhenItsNodeStaysBehindInAMove) {
    struct Case {
        const char* name;
        bool moveSource; // else the target is moved with the connector
    };
    for (const Case c : {Case{"source moved", true}, Case{"target moved", false}}) {
        SCOPED_TRACE(c.name);
        GenericState& source = Task(10, 20);
        GenericState& target = Task(40, 40);
        Transition& connector = Connect(source, target);
        // Copied before the drag, since the expected route is this one shifted.
        const Records before = connector.GetRoute().Records();
        GenericState& moved = c.moveSource ? source : target;
        // Ten pixels inside the node's corner, computed from its position because each case
        // presses on a different node.
        const gfx::Point press = view.ModelToClient(moved.GetRect().TopLeft()) + gfx::Point{10, 10};
        harness.Click(press);
        // The click has selected the node. Adding the connector afterwards makes the drag move
        // both, while the other node stays put.
        Select(connector);
        harness.Drag(press, {press + gfx::Point{60, 60}});

        // The drag of 60 pixels each way is 10 units, so both points of every record shift by (10,
        // 10) and no segment changes length.
        Records shifted = before;
        for (RouteRecord& r : shifted) {
            r.start += {10, 10};
            r.end += {10, 10};
        }
        EXPECT_EQ(connector.GetRoute().Records(), shifted) << "the route moves rigidly";
        EXPECT_EQ(connector.GetSource(), c.moveSource ? &source : nullptr);
        EXPECT_EQ(connector.GetTarget(), c.moveSource ? nullptr : &target);
        EXPECT_EQ(source.GetOutgoing().size(), c.moveSource ? 1u : 0u);
        EXPECT_EQ(target.GetIncoming().size(), c.moveSource ? 0u : 1u);

        gfx::RecordingDC dc;
        // One loose end is enough for the red dash-dot-dot pen, whichever end it is. The pen is
        // the first thing recorded, so it is selected before any line is drawn.
        connector.DrawRoute(dc, nullptr);
        EXPECT_EQ(dc.Records().front().text, "SelectPen DashDotDot 0 Rgb(255,0,0)");
        model.ClearSelection();
        // The connector goes first, while its reference is still valid. Deleting the node it is
        // attached to would delete it as well.
        model.DeleteShape(connector);
        model.DeleteShape(source);
        model.DeleteShape(target);
    }
}

// Routes as stored, and what loop cutting makes of them.
struct LoopCase {
    const char* name;
    Records stored;
    Records untangled;
};

TEST_F(TransitionTest, RouteChangedCutsLoops) {
    // In the crossing case the upward segment at x = 5 meets the first horizontal one at (5, 10).
    // The first is shortened to end there, the later one starts there, and all between them is
    // dropped. In the first overlap case the vertical at x = 2 also crosses the first segment, yet
    // the cut is made at the later meeting, x = 6, which removes the larger loop. In the last case
    // the meeting is at (1, 10), where the first segment would have no length left, so it
    // disappears and the head leads straight into the vertical one.
    const LoopCase cases[] = {
        {"a clean route stays",
         {Head(20, 23, 21, 23), V(21, 23, 21, 43), H(21, 43, 42, 43), Tail(42, 43, 43, 43)},
         {Head(20, 23, 21, 23), V(21, 23, 21, 43), H(21, 43, 42, 43), Tail(42, 43, 43, 43)}},
        {"a crossing is cut out at the crossing point",
         {Head(0, 10, 1, 10), H(1, 10, 10, 10), V(10, 10, 10, 20), H(10, 20, 5, 20), V(5, 20, 5, 5),
          H(5, 5, 30, 5), Tail(30, 5, 31, 5)},
         {Head(0, 10, 1, 10), H(1, 10, 5, 10), V(5, 10, 5, 5), H(5, 5, 30, 5), Tail(30, 5, 31, 5)}},
        {"collinear overlap, the later segment further right: cut where it begins",
         {Head(-1, 0, 0, 0), H(0, 0, 10, 0), V(10, 0, 10, 3), H(10, 3, 4, 3), V(4, 3, 4, 6),
          H(4, 6, 2, 6), V(2, 6, 2, -2), H(2, -2, 6, -2), V(6, -2, 6, 0), H(6, 0, 20, 0),
          Tail(20, 0, 21, 0)},
         {Head(-1, 0, 0, 0), H(0, 0, 6, 0), H(6, 0, 20, 0), Tail(20, 0, 21, 0)}},
        {"collinear overlap, the later segment further left: cut where the first begins",
         {Head(9, 0, 10, 0), H(10, 0, 20, 0), V(20, 0, 20, 5), H(20, 5, 25, 5), V(25, 5, 25, 9),
          H(25, 9, 15, 9), V(15, 9, 15, 0), H(15, 0, 5, 0), V(5, 0, 5, 7), Tail(5, 7, 5, 8)},
         {Head(9, 0, 10, 0), H(10, 0, 5, 0), V(5, 0, 5, 7), Tail(5, 7, 5, 8)}},
        {"a meeting at the first segment's start removes it",
         {Head(0, 10, 1, 10), H(1, 10, 10, 10), V(10, 10, 10, 20), H(10, 20, 1, 20), V(1, 20, 1, 0),
          H(1, 0, 30, 0), Tail(30, 0, 31, 0)},
         {Head(0, 10, 1, 10), V(1, 10, 1, 0), H(1, 0, 30, 0), Tail(30, 0, 31, 0)}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transition& connector = AddRead(ConnectorLines(0, 0, kRight, kLeft, c.stored));
        // Reading a route does not cut its loops. That happens in RouteChanged, so the crossing
        // must still be present here for the test to mean anything.
        ASSERT_EQ(connector.GetRoute().Records(), c.stored) << "built as stored";
        connector.RouteChanged();
        EXPECT_EQ(connector.GetRoute().Records(), c.untangled);
        ExpectLinked(connector.GetRoute());
        // Loops that can be cut are cut silently, without a message to the user.
        EXPECT_TRUE(harness.boxes.empty());
        model.DeleteShape(connector);
    }
}

// A route of `curls` small self-crossing loops one after the other along
// y = 0; each loop cutting pass can cut only one of them.
Records Curls(int curls) {
    Records route{Head(-1, 0, 0, 0)};
    // Each curl takes 20 units of x and six segments. It starts at (x, 0), and its fourth segment
    // climbs back through the first at (x + 5, 0). It ends at (x + 20, 0), exactly where the next
    // curl starts, so the route stays connected.
    for (int k = 0; k < curls; ++k) {
        const int x = 20 * k;
        const Records curl = {H(x, 0, x + 10, 0),       V(x + 10, 0, x + 10, 5),
                              H(x + 10, 5, x + 5, 5),   V(x + 5, 5, x + 5, -5),
                              H(x + 5, -5, x + 20, -5), V(x + 20, -5, x + 20, 0)};
        route.insert(route.end(), curl.begin(), curl.end());
    }
    const int end = 20 * curls;
    route.push_back(H(end, 0, end + 5, 0));
    route.push_back(Tail(end + 5, 0, end + 6, 0));
    return route;
}

// Success takes a pass that finds nothing to cut, and there are at most five passes. Five curls
// therefore fail although the fifth cut would have removed the last loop, while four leave one
// pass to find the route in order.
TEST_F(TransitionTest, FiveLoopsInARowAreGivenUpAndTheRouteIsRebuiltFromItsDescription) {
    // Four loops take four cuts and a clean fifth pass.
    Transition& four = AddRead(ConnectorLines(0, 0, kRight, kLeft, Curls(4)));
    four.RouteChanged();
    EXPECT_TRUE(harness.boxes.empty());
    Records cut{Head(-1, 0, 0, 0)};
    // Cutting curl k at (x + 5, 0) leaves four of its six segments: the shortened first one, the
    // upper part of the climb, and the two that lead back to y = 0. For k = 1 the cut lies at (25,
    // 0).
    for (int k = 0; k < 4; ++k) {
        const int x = 20 * k;
        const Records rest = {H(x, 0, x + 5, 0), V(x + 5, 0, x + 5, -5), H(x + 5, -5, x + 20, -5),
                              V(x + 20, -5, x + 20, 0)};
        cut.insert(cut.end(), rest.begin(), rest.end());
    }
    cut.push_back(H(80, 0, 85, 0));
    cut.push_back(Tail(85, 0, 86, 0));
    EXPECT_EQ(four.GetRoute().Records(), cut);

    // Five loops: every one of the five passes cuts, so the user is told
    // and the route goes back to the one read.
    Transition& five = AddRead(ConnectorLines(0, 0, kRight, kLeft, Curls(5)));
    // The box opens inside RouteChanged, so its answer has to be waiting beforehand.
    harness.AnswerBox(ui::IDOK);
    five.RouteChanged();
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, "UnRecoverable error in the transition.. Re constructing...");
    EXPECT_EQ(harness.boxes[0].buttons, (std::vector<std::string>{"OK"}));
    // The rebuilt route has all five loops again: falling back restores what was read and does not
    // untangle it.
    EXPECT_EQ(five.GetRoute().Records(), Curls(5));
    ExpectLinked(five.GetRoute());
    EXPECT_TRUE(harness.backend.Errors().empty());
}

// An id read for an end attaches only if it names a node that can take that role: a start node or
// task as source, a task or end node as target. Any other id leaves that end loose without
// affecting the other end or the route.
TEST_F(TransitionTest, AnEndNamingNoNodeOfItsKindIsLoose) {
    InitialState& start = model.CreateStart(At(5, 5));
    FinalState& end = model.CreateEnd(At(60, 5));
    GenericState& task = Task(30, 5);
    // Its id belongs to an existing shape that is not a node, which the fourth case uses for both
    // ends. It also already counts in the link lists, so the checks below compare against counts
    // taken before each read.
    Transition& other = Connect(start, task);
    struct Case {
        const char* name;
        int32_t sourceId;
        int32_t targetId;
        bool sourceAttached;
        bool targetAttached;
    };
    const Case cases[] = {
        {"both ends valid", start.GetId(), task.GetId(), true, true},
        {"source names an end node", end.GetId(), task.GetId(), false, true},
        {"target names a start node", task.GetId(), start.GetId(), true, false},
        {"ids of a connector", other.GetId(), other.GetId(), false, false},
        {"ids of nothing", 4242, -7, false, false},
    };
    const Records stored = {Head(9, 7, 10, 7), H(10, 7, 32, 7), Tail(32, 7, 33, 7)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t outgoingBefore = start.GetOutgoing().size() + task.GetOutgoing().size();
        const size_t incomingBefore = task.GetIncoming().size() + end.GetIncoming().size();
        Transition& connector =
            AddRead(ConnectorLines(c.sourceId, c.targetId, {1, SideRight}, {2, SideLeft}, stored));
        EXPECT_EQ(connector.GetSource() != nullptr, c.sourceAttached);
        EXPECT_EQ(connector.GetTarget() != nullptr, c.targetAttached);
        // Summing over both nodes that can be a source shows that a refused id adds a link to
        // neither, and an accepted one adds exactly one.
        EXPECT_EQ(start.GetOutgoing().size() + task.GetOutgoing().size(),
                  outgoingBefore + (c.sourceAttached ? 1 : 0));
        EXPECT_EQ(task.GetIncoming().size() + end.GetIncoming().size(),
                  incomingBefore + (c.targetAttached ? 1 : 0));
        // Built as stored all the same, and written with 0 for a loose end.
        EXPECT_EQ(connector.GetRoute().Records(), stored);
        const std::string ids = std::to_string(c.sourceAttached ? c.sourceId : 0) + " " +
                                std::to_string(c.targetAttached ? c.targetId : 0) + "\n";
        // The match includes the preceding line, so the two ids must stand on the line right after
        // it and not just somewhere in the text.
        EXPECT_NE(Written(connector).find("\n0 0 0 0\n" + ids), std::string::npos)
            << Written(connector);
        model.DeleteShape(connector);
    }
}

// The default connector type of a connector from a task of the row's type
// to a target that is or is not a target-scoped task.
TEST_F(TransitionTest, ResetConnectorTypeGivesTheDefaultForEachPairing) {
    struct Row {
        const char* sourceType;
        const char* toUnscoped; // to a task that is not target-scoped, an end node or nothing
        const char* toScoped;   // to a target-scoped task
    };
    const Row rows[] = {
        {"SEND_DOC", "TASK_COMPLETED", "CONTACT_COMPLETED"},
        {"SEND_DOC_CONTACT", "CONTACT_COMPLETED", "CONTACT_COMPLETED"},
        {"RECV", "MESSAGE_RECEIVED", "MESSAGE_RECEIVED"},
        {"CONVERT_LEAD", "CONTACT_COMPLETED", "CONTACT_COMPLETED"},
        {"ADD_TO_LIST", "CONTACT_COMPLETED", "CONTACT_COMPLETED"},
        {"MANUAL", "TASK_COMPLETED", "CONTACT_COMPLETED"},
        {"WEB_PUBLISH", "WEB_SUBMITTED", "WEB_SUBMITTED"},
        {"NOT_A_TYPE", "NONE", "NONE"},
    };
    // A connector without a type gives a null pointer, which is turned into the same word the
    // table uses.
    auto key = [](const Transition& t) {
        return t.GetConnectorType() ? t.GetConnectorType()->key : std::string("NONE");
    };
    GenericState& source = Task(10, 5);
    GenericState& target = Task(40, 5);
    FinalState& end = model.CreateEnd(At(40, 40));
    Transition& toTask = Connect(source, target);
    Transition& toEnd = Connect(source, end);
    // Connect returns null when it refuses. This call is accepted, as its source point is valid
    // and a missing target is allowed.
    Transition& toNothing = *model.Connect(source, nullptr, kRight, kLeft, At(60, 60));
    for (const Row& row : rows) {
        source.SetTaskType(row.sourceType);
        // Running through the whole catalogue as targets shows that nothing about the target
        // matters except whether it is target-scoped. With SEND_DOC as the source, for instance,
        // the expected default switches between TASK_COMPLETED and CONTACT_COMPLETED on that flag
        // alone.
        for (const TaskType& targetType : TaskTypes::Instance().TaskTypesInKeyOrder()) {
            target.SetTaskType(targetType.key);
            toTask.ResetConnectorType();
            EXPECT_EQ(key(toTask), targetType.targetScoped ? row.toScoped : row.toUnscoped)
                << row.sourceType << " to " << targetType.key;
        }
        toEnd.ResetConnectorType();
        EXPECT_EQ(key(toEnd), row.toUnscoped) << row.sourceType << " to the end node";
        toNothing.ResetConnectorType();
        EXPECT_EQ(key(toNothing), row.toUnscoped) << row.sourceType << " to nothing";
    }

    // From the start node there is no type, whatever the target.
    InitialState& start = model.CreateStart(At(5, 40));
    target.SetTaskType("SEND_DOC_CONTACT");
    // No reset is called here: connecting already gives the new connector its default type, which
    // is none when the source is not a task.
    Transition& fromStart = Connect(start, target);
    EXPECT_EQ(fromStart.GetConnectorType(), nullptr);
    EXPECT_NE(Written(fromStart).find("\nNONE\n"), std::string::npos);
}

// Two conditions must hold: the connector's type is one of those belonging to the source task's
// current type, and that type is itself target-scoped. A source that is no task, or whose type is
// unknown, gives false.
TEST_F(TransitionTest, IsTypeTargetScopedNeedsATypeOfTheSourceTaskThatIsTargetScoped) {
    const TaskTypes& catalogue = TaskTypes::Instance();
    GenericState& source = Task(10, 5);
    GenericState& target = Task(40, 5);
    Transition& connector = Connect(source, target);
    struct Case {
        const char* sourceType;
        const char* connectorType; // set by the properties dialog
        bool scoped;
    };
    const Case cases[] = {
        {"SEND_DOC", "CONTACT_COMPLETED", true},
        {"SEND_DOC", "TASK_COMPLETED", false},
        {"RECV", "CONTACT_COMPLETED", false}, // not one of RECV's types
        {"NOT_A_TYPE", "CONTACT_COMPLETED", false},
    };
    for (const Case& c : cases) {
        // The connector's type is chosen while the source is a SEND_DOC task. Only then does the
        // source get the case's type, so a pairing such as RECV with CONTACT_COMPLETED can be
        // tested.
        source.SetTaskType("SEND_DOC");
        view.connectorDialog = [&](const std::string&, const std::string&,
                                   const ConnectorType*& type) {
            // The callback takes the place of the dialog: it writes the choice through the
            // reference, and returning true accepts it.
            type = catalogue.FindConnectorType(c.connectorType);
            return true;
        };
        connector.EditProperties();
        source.SetTaskType(c.sourceType);
        EXPECT_EQ(connector.IsTypeTargetScoped(), c.scoped)
            << c.sourceType << " " << c.connectorType;
    }
    InitialState& start = model.CreateStart(At(5, 40));
    Transition& fromStart = Connect(start, target);
    EXPECT_FALSE(fromStart.IsTypeTargetScoped());
}

// Adds the two ways a user reaches a connector's commands: a menu command and a double click. Both
// helpers dispatch pending messages before returning, so a test can check the outcome straight
// away.
class ConnectorCommandTest : public ConnectorTest {
protected:
    // A command of the connector's menu, as the menu-owner window passes it on.
    void SendCommand(Shape& shape, uint32_t command) {
        // The hidden window hands a command to its current target, so the target has to be set
        // before the message is sent.
        model.GetHiddenWindow().SetTarget(&shape);
        model.GetHiddenWindow().Send(ui::Msg::Command, ui::MakeCommandParam(command));
        ui::DispatchPending();
    }
    void DoubleClick(gfx::Point at) {
        // Two clicks at one point, with nothing dispatched between them, are taken as a double
        // click.
        harness.backend.Click(at);
        harness.backend.Click(at);
        ui::DispatchPending();
    }
};

TEST_F(ConnectorCommandTest, DeleteAsksAndDeletesOnlyOnYes) {
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    Transition& connector = Connect(source, target);
    // Kept because the connector is gone after the second command. From then on it can only be
    // checked through its id.
    const int32_t id = connector.GetId();

    harness.AnswerBox(ui::IDNO);
    SendCommand(connector, Transition::kDeleteCommand);
    ASSERT_EQ(harness.boxes.size(), 1u);
    EXPECT_EQ(harness.boxes[0].text, "Please confirm deletion");
    EXPECT_TRUE(harness.boxes[0].stopIcon);
    // No is the default answer, so confirming the box without choosing does not delete.
    EXPECT_EQ(harness.boxes[0].defaultAnswer, ui::IDNO);
    EXPECT_EQ(harness.boxes[0].buttons, (std::vector<std::string>{"Yes", "No"}));
    ASSERT_EQ(model.Lookup(id), &connector);

    harness.AnswerBox(ui::IDYES);
    SendCommand(connector, Transition::kDeleteCommand);
    EXPECT_EQ(model.Lookup(id), nullptr);
    // The two tasks remain, and neither keeps a pointer to the deleted connector.
    EXPECT_EQ(model.GetModelData().Size(), 2u);
    EXPECT_TRUE(source.GetOutgoing().empty());
    EXPECT_TRUE(target.GetIncoming().empty());
}

// Node a is the source of one connector and the target of another, so both directions are covered.
// Each deleted connector must also leave the list of the node at its far end, or that node would
// hold a dangling pointer.
TEST_F(ConnectorCommandTest, DeletingANodeDeletesItsConnectorsFromBothEnds) {
    GenericState& a = Task(10, 20);
    GenericState& b = Task(40, 40);
    GenericState& c = Task(40, 5);
    Connect(a, b);
    Connect(c, a);
    Transition& bc = Connect(b, c);
    const int32_t kept = bc.GetId();
    model.DeleteShape(a);
    EXPECT_EQ(model.Lookup(kept), &bc);
    // What remains is b, c and the connector between them.
    EXPECT_EQ(model.GetModelData().Size(), 3u);
    EXPECT_EQ(b.GetIncoming(), std::vector<Transition*>{});
    EXPECT_EQ(c.GetOutgoing(), std::vector<Transition*>{});
    EXPECT_EQ(b.GetOutgoing(), (std::vector<Transition*>{&bc}));
}

TEST_F(ConnectorCommandTest, PropertiesChangeTheTypeOfAConnectorLeavingATask) {
    const TaskTypes& catalogue = TaskTypes::Instance();
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    // Set before connecting, because the default type is chosen at that moment. CONVERT_LEAD is
    // target-scoped, so the connector from a SEND_DOC task starts as CONTACT_COMPLETED.
    target.SetTaskType("CONVERT_LEAD");
    FinalState& end = model.CreateEnd(At(60, 5));
    InitialState& start = model.CreateStart(At(1, 50));
    Transition& toTask = Connect(source, target);
    Transition& toEnd = Connect(source, end);
    Transition& fromStart = Connect(start, target);

    std::vector<std::string> opened;
    const ConnectorType* answer = nullptr;
    view.connectorDialog = [&](const std::string& sourceType, const std::string& targetType,
                               const ConnectorType*& type) {
        opened.push_back(sourceType + "/" + targetType + "/" + (type ? type->key : "NONE"));
        // While no answer is set the callback acts as Cancel: it returns false, and the connector
        // must keep its type.
        if (!answer)
            return false;
        type = answer;
        return true;
    };

    // A double click on the connector's vertical segment; Cancel first.
    DoubleClick({126, 200});
    EXPECT_EQ(toTask.GetConnectorType(), catalogue.FindConnectorType("CONTACT_COMPLETED"));
    answer = catalogue.FindConnectorType("EMAIL_OPENED");
    // Pixel (126, 200) is about model (21, 33), on the vertical segment that runs at x = 21 from y
    // = 23 to y = 43.
    DoubleClick({126, 200});
    EXPECT_EQ(toTask.GetConnectorType(), answer);
    SendCommand(toEnd, Transition::kPropertiesCommand);
    EXPECT_EQ(toEnd.GetConnectorType(), answer);
    // No dialog for a connector leaving the start node.
    SendCommand(fromStart, Transition::kPropertiesCommand);
    EXPECT_EQ(fromStart.GetConnectorType(), nullptr);
    // The second entry still shows CONTACT_COMPLETED, which proves that Cancel changed nothing. An
    // end node has no task type, so the dialog gets an empty string for it. The start node's
    // connector adds no entry.
    EXPECT_EQ(opened, (std::vector<std::string>{"SEND_DOC/CONVERT_LEAD/CONTACT_COMPLETED",
                                                "SEND_DOC/CONVERT_LEAD/CONTACT_COMPLETED",
                                                "SEND_DOC//TASK_COMPLETED"}));
}

// An end whose id is in the map takes the new id; an id not in the map, such as 555, becomes 0,
// and 0 stays 0. The connector's own id is mapped as well, from 900 to 1900.
TEST_F(ConnectorCommandTest, RemapIdsTakesTheNewIdsOfPastedNodesAndLetsGoOfTheOthers) {
    struct Case {
        int32_t sourceId;
        int32_t targetId;
        int32_t newSourceId;
        int32_t newTargetId;
    };
    const std::map<int32_t, int32_t> idMap{{900, 1900}, {101, 201}, {102, 202}};
    const Case cases[] = {
        {101, 102, 201, 202},
        {101, 555, 201, 0},
        {0, 102, 0, 202},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The connector is read on its own, outside a model, so its ends are known only by the ids
        // read and there are no nodes to attach to.
        Transition read;
        std::istringstream in(ConnectorLines(c.sourceId, c.targetId, kRight, kLeft,
                                             {Head(0, 0, 1, 0), H(1, 0, 5, 0), Tail(5, 0, 6, 0)}));
        DiagramStream stream(in);
        read.Read(stream);
        // The result is true even when an end is dropped or both were loose from the start.
        EXPECT_TRUE(read.RemapIds(idMap));
        EXPECT_EQ(read.GetId(), 1900);
        EXPECT_EQ(read.GetSourceId(), c.newSourceId);
        EXPECT_EQ(read.GetTargetId(), c.newTargetId);
    }
}

} // namespace
} // namespace pv::test
