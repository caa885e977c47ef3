/*
 * Checks how a connector goes to and from its text record, and what becomes of a record that
 * cannot be used as it stands. Text that breaks off or does not parse is refused with a ReadError,
 * while a record that parses but whose route breaks the segment rules is accepted and has its
 * route rebuilt in the model. ReadInto covers reading alone; AddRead also puts the connector into
 * the model, where its end ids are matched to nodes. Records come from ConnectorLines, from
 * literal text or from what Written gave for another connector.
 */
#include "ConnectorFixture.h"

#include "model/InitialState.h"
#include "model/ReadError.h"
#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

namespace pv::test {
namespace {

using TransitionRecordTest = ConnectorTest;

// Reads record lines into a connector made for reading; throws as Read does.
void ReadInto(Transition& connector, const std::string& lines) {
    // Reading starts below the BEGIN line, so callers pass the record without it.
    std::istringstream in(lines);
    DiagramStream stream(in);
    connector.Read(stream);
}

TEST_F(TransitionRecordTest, WritesTheConnectorRecord) {
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    Transition& connector = Connect(source, target);
    // Ids follow the order of creation: source 101, target 102, connector 103. A segment line
    // starts with its kind, 2 for the head, 0 for vertical, 1 for horizontal and 3 for the tail,
    // followed by the start and end points; each start repeats the end before it. The type is
    // written as its key, not as the label's text.
    EXPECT_EQ(Written(connector), "BEGIN Transition 103\n"
                                  "103 40\n"
                                  "20 19 20 27\n"
                                  "101 102\n"
                                  "2 2 4 2\n"
                                  "2 20 23 21 23 \n"
                                  "0 21 23 21 43 \n"
                                  "1 21 43 42 43 \n"
                                  "3 42 43 43 43 \n"
                                  "TASK_COMPLETED\n");
}

TEST_F(TransitionRecordTest, WhatIsReadIsWrittenBackUnchanged) {
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    Transition& drawn = Connect(source, target);
    Transition& loose = *model.Connect(source, nullptr, kRight, kLeft, At(60, 5));
    Select(loose);
    loose.Notify(NotifyMove, {1, 1}); // the source stays behind: both ends loose
    ASSERT_EQ(loose.GetSource(), nullptr);

    for (const Transition* original : {&drawn, &loose}) {
        const std::string text = Written(*original);
        const std::string lines = text.substr(text.find('\n') + 1);
        Transition read;
        ReadInto(read, lines);
        // This connector has not been added to the model, yet the end ids must come out as they
        // went in.
        EXPECT_EQ(Written(read), text) << "read, not attached";
        Transition& attached = AddRead(lines);
        EXPECT_EQ(Written(attached), text) << "read and attached";
        EXPECT_EQ(attached.GetRoute().Records(), original->GetRoute().Records());
        EXPECT_EQ(attached.GetSource(), original->GetSource());
        EXPECT_EQ(attached.GetTarget(), original->GetTarget());
    }
}

TEST_F(TransitionRecordTest, ATypeKeyTheCatalogueLacksIsReadAsNoType) {
    Transition read;
    ReadInto(read,
             ConnectorLines(0, 0, kRight, kLeft,
                            {Head(0, 0, 1, 0), H(1, 0, 5, 0), Tail(5, 0, 6, 0)}, "NO_SUCH_EVENT"));
    EXPECT_EQ(read.GetConnectorType(), nullptr);
    // The unknown key is not kept: writing puts NONE in its place, so a file saved again no longer
    // has it.
    EXPECT_NE(Written(read).find("3 5 0 6 0 \nNONE\n"), std::string::npos) << Written(read);
}

TEST_F(TransitionRecordTest, ARecordThatEndsOrBreaksBeforeItsTypeIsAnInvalidFile) {
    const std::string keys = "900 40\n0 0 0 0\n0 0\n2 2 4 2\n";
    struct Case {
        const char* name;
        std::string lines;
    };
    // The segments end at the tail, kind 3, and the type comes after it, so a record without a
    // tail runs out before its type. The out-of-range values are 70000, above the 65535 that 16
    // bits can hold, and 40000, above a short's 32767. A kind that fits a short but has no
    // meaning, such as the 7 in kBadRoutes, is no reading error; that route is rebuilt later.
    const Case cases[] = {
        {"no segment", keys},
        {"no tail", keys + "2 0 0 1 0 \n1 1 0 5 0 \n"},
        {"no type after the tail", keys + "2 0 0 1 0 \n3 1 0 2 0 \n"},
        {"a reference point that is no number",
         "900 40\n0 x 0 0\n0 0\n2 2 4 2\n3 0 0 1 0 \nNONE\n"},
        {"an end id that is no number", "900 40\n0 0 0 0\n0 ?\n2 2 4 2\n3 0 0 1 0 \nNONE\n"},
        {"a key beyond 16 bits", "900 40\n0 0 0 0\n0 0\n2 70000 4 2\n3 0 0 1 0 \nNONE\n"},
        {"a segment value that is no number",
         keys + "2 0 0 1 0 \n1 1 zero 5 0 \n3 5 0 6 0 \nNONE\n"},
        {"a kind beyond a short", keys + "2 0 0 1 0 \n40000 1 0 5 0 \n3 5 0 6 0 \nNONE\n"},
    };
    for (const Case& c : cases) {
        Transition read;
        try {
            ReadInto(read, c.lines);
            ADD_FAILURE() << c.name << ": read without error";
        } catch (const ReadError& e) {
            EXPECT_STREQ(e.what(), "Invalid File") << c.name;
        }
    }
}

// A route of `count` records that zigzags in one square, beyond the length
// the rules accept.
Records TooLong(std::size_t count) {
    // The four zigzag steps go round a unit square and come back to (0, 1), where the tail starts.
    // The loop leaves one place for the tail: with a count of 6 it adds four steps to the head,
    // and the tail makes six.
    Records route{Head(0, 0, 0, 1)};
    const RouteRecord zigzag[] = {H(0, 1, 1, 1), V(1, 1, 1, 0), H(1, 0, 0, 0), V(0, 0, 0, 1)};
    while (route.size() + 1 < count)
        route.push_back(zigzag[(route.size() - 1) % 4]);
    route.push_back(Tail(0, 1, 0, 2));
    return route;
}

// Stored routes the segment rules cannot work on.
struct BadRoute {
    const char* name;
    Records route;
};

// These routes parse, so it is their geometry or order that gets them replaced. Their first start
// and last end also serve as the expected places of loose ends, so an entry must have at least one
// segment.
const BadRoute kBadRoutes[] = {
    {"a middle segment of zero length",
     {Head(20, 23, 21, 23), V(21, 23, 21, 23), H(21, 23, 42, 23), Tail(42, 23, 43, 23)}},
    {"no head first", {H(20, 23, 21, 23), V(21, 23, 21, 43), Tail(21, 43, 21, 44)}},
    {"a second head",
     {Head(20, 23, 21, 23), Head(21, 23, 22, 23), H(22, 23, 30, 23), Tail(30, 23, 31, 23)}},
    {"a middle segment that does not join",
     {Head(20, 23, 21, 23), V(21, 23, 21, 43), H(25, 43, 42, 43), Tail(42, 43, 43, 43)}},
    {"a horizontal segment that slants",
     {Head(20, 23, 21, 23), H(21, 23, 42, 43), Tail(42, 43, 43, 43)}},
    {"an unknown kind",
     {Head(20, 23, 21, 23), {static_cast<LinkKind>(7), {21, 23}, {42, 23}}, Tail(42, 23, 43, 23)}},
    {"a tail alone", {Tail(42, 43, 43, 43)}},
    {"a head of zero length", {Head(20, 23, 20, 23), H(20, 23, 42, 23), Tail(42, 23, 43, 23)}},
    {"a tail off the last segment's line",
     {Head(20, 23, 21, 23), V(21, 23, 21, 43), Tail(30, 50, 31, 50)}},
    {"too many segments", TooLong(Route::kMaxSegments + 1)},
};

TEST_F(TransitionRecordTest, ABadRouteBetweenTwoNodesIsDrawnAfreshBetweenThem) {
    GenericState& source = Task(10, 20);
    GenericState& target = Task(40, 40);
    // The route a connector just drawn between them gets.
    const Records fresh = Connect(source, target).GetRoute().Records();
    for (const BadRoute& bad : kBadRoutes) {
        SCOPED_TRACE(bad.name);
        Transition& connector =
            AddRead(ConnectorLines(source.GetId(), target.GetId(), kRight, kLeft, bad.route));
        // Nothing of the stored route survives. The first bad route ends at (43, 23), for example,
        // while the target's left point is (43, 43), and the new route ends there.
        EXPECT_EQ(connector.GetRoute().Records(), fresh);
        EXPECT_EQ(connector.GetRouteDescription().Records(), fresh);
        EXPECT_EQ(connector.GetSource(), &source);
        EXPECT_EQ(connector.GetTarget(), &target);
        model.DeleteShape(connector);
    }
}

TEST_F(TransitionRecordTest, ABadRouteWithALooseEndKeepsThatEndsStoredPoint) {
    GenericState& task = Task(10, 20);
    const gfx::Point source = task.GetConnectionPoint(kRight); // (20, 23)
    struct Ends {
        const char* name;
        bool sourceAttached;
        bool targetAttached;
    };
    const Ends ends[] = {
        {"source attached, target loose", true, false},
        {"source loose, target attached", false, true},
        {"both loose", false, false},
    };
    // Loose ends keep the stored first and last points of each bad route.
    for (const Ends& e : ends) {
        for (const BadRoute& bad : kBadRoutes) {
            SCOPED_TRACE(std::string(e.name) + ", " + bad.name);
            // An id of 0 stands for a loose end. The same task serves as the source in one round
            // and as the target in another.
            Transition& connector = AddRead(ConnectorLines(e.sourceAttached ? task.GetId() : 0,
                                                           e.targetAttached ? task.GetId() : 0,
                                                           kRight, kLeft, bad.route));
            const StoredRoute& route = connector.GetRoute();
            ExpectLinked(route);
            EXPECT_TRUE(Route::IsWellFormed(route.Records()));
            EXPECT_EQ(connector.GetRouteDescription().Records(), route.Records());
            // Attached ends come from the node and loose ones from the stored route. For the lone
            // tail with both ends loose, from is (42, 43) and to is (43, 43), so the new head ends
            // at (43, 43) and the new tail starts at (42, 43); the route has to double back and
            // still be well formed.
            const gfx::Point from = e.sourceAttached ? source : bad.route.front().start;
            const gfx::Point to =
                e.targetAttached ? task.GetConnectionPoint(kLeft) : bad.route.back().end;
            EXPECT_EQ(route.Head().start, from);
            EXPECT_EQ(route.Head().end, StepOutward(from, SideRight));
            EXPECT_EQ(route.Tail().start, StepOutward(to, SideLeft));
            EXPECT_EQ(route.Tail().end, to);
            model.DeleteShape(connector);
        }
    }
}

TEST_F(TransitionRecordTest, ARepairedRouteStaysUsable) {
    constexpr int32_t huge = std::numeric_limits<int32_t>::max();
    GenericState& task = Task(10, 20);
    // The stored tail does not start where the head ends, so the route is rebuilt. Left at
    // 2147483647, the loose end would overflow 32 bits as soon as it was multiplied by a zoom of
    // 6.
    Transition& connector = AddRead(ConnectorLines(
        task.GetId(), 0, kRight, kLeft, {Head(0, 0, 1, 0), Tail(huge - 1, huge, huge, huge)}));
    const StoredRoute& route = connector.GetRoute();
    // The loose end is kept within the bound the rules work in.
    EXPECT_EQ(route.Tail().end, (gfx::Point{Route::kCoordinateLimit, Route::kCoordinateLimit}));

    // It follows its node, draws, and reads back as it is.
    task.MoveRectTo({12, 25, 25, 40});
    EXPECT_EQ(route.Head().start, task.GetConnectionPoint(kRight));
    ExpectLinked(route);
    gfx::RecordingDC dc;
    connector.Paint(dc);
    EXPECT_NE(dc.Dump().find("Polygon"), std::string::npos);
    const std::string text = Written(connector);
    Transition& again = AddRead(text.substr(text.find('\n') + 1));
    // Reading the repaired route back must not change it again, so the repair has to give a route
    // that the rules accept.
    EXPECT_EQ(again.GetRoute().Records(), route.Records());
}

TEST_F(TransitionRecordTest, AKeyNamingNoConnectionPointRoutesThatEndToTheOrigin) {
    struct Case {
        const char* name;
        ConnectionPointKey key;
        gfx::Point headEnd;
    };
    const Case cases[] = {
        {"an index the node lacks", {5, SideRight}, {1, 0}},
        {"a side the node lacks", {2, SideTop}, {0, -1}},
    };
    const Records stored = {Head(20, 23, 21, 23), H(21, 23, 42, 23), Tail(42, 23, 43, 23)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenericState& task = Task(10, 20);
        Transition& connector = AddRead(ConnectorLines(task.GetId(), 0, c.key, kLeft, stored));
        // The stored route is well formed, so it is kept although its key finds no point on the
        // node. The key first matters when the node moves and the end is worked out anew: it falls
        // to (0, 0), and the head steps one unit from there toward the key's side, to (1, 0) for
        // right and (0, -1) for top.
        EXPECT_EQ(connector.GetRoute().Records(), stored) << "built as stored";
        task.MoveRectTo({11, 20, 24, 35});
        EXPECT_EQ(connector.GetRoute().Head().start, (gfx::Point{0, 0}));
        EXPECT_EQ(connector.GetRoute().Head().end, c.headEnd);
        ExpectLinked(connector.GetRoute());
        gfx::RecordingDC dc;
        connector.Paint(dc);
        model.DeleteShape(task);
    }
}

} // namespace
} // namespace pv::test
