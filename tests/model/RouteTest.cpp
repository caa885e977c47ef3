/*
 * Checks that a route turns a list of stored records into a linked chain and back, refuses
 * malformed lists, and can have a stretch cut out of its middle. Most tests call Build with a
 * record list, check the links with ExpectLinked and compare Records with what is expected. One
 * list, kStored, serves as the usual good route and as the starting state that later calls have to
 * replace. The last test joins RemoveBetween and SetEnds to show how a loop is taken out, in that
 * order.
 */
#include "model/Route.h"

#include "RouteFixture.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

// The route of a stored connector: head, four middle segments, tail.
const Records kStored = {Head(14, 12, 15, 12), H(15, 12, 23, 12), V(23, 12, 23, 8), H(23, 8, 32, 8),
                         Tail(32, 8, 33, 8)};

class RouteTest : public ::testing::Test {
protected:
    // The route takes a reference to the owner, so the owner has to be declared first: it is then
    // built before the route and destroyed after it.
    FakeRouteOwner owner;
    Route route{owner};
};

TEST_F(RouteTest, BuildsAStoredRouteExactly) {
    ASSERT_TRUE(route.Build(kStored));
    ExpectLinked(route);
    EXPECT_EQ(route.Records(), kStored);
    EXPECT_EQ(route.Count(), kStored.size());
    EXPECT_FALSE(route.Empty());
    EXPECT_EQ(route.Head()->Kind(), LinkKind::HeadLink);
    EXPECT_EQ(route.Tail()->Kind(), LinkKind::TailLink);
}

// A connector takes a description that Build would make exactly as it is for its route without
// building it: the prediction must agree with Build on every kind of well-formed route.
TEST_F(RouteTest, BuildsAsStoredTellsWhenBuildKeepsEveryPoint) {
    // The table holds no expected answers. Each list is built for real and compared with its
    // input, and the prediction has to give the same verdict.
    const struct {
        const char* name;
        Records stored;
    } cases[] = {
        {"joined middle segments", kStored},
        {"tail joined to the head", {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)}},
        {"tail apart from the head", {Head(0, 0, 1, 0), Tail(5, 3, 6, 3)}},
        {"tail further along the last line", {Head(0, 0, 1, 0), H(1, 0, 4, 0), Tail(7, 0, 8, 0)}},
        {"tail short of the last segment's end",
         {Head(0, 0, 1, 0), V(1, 0, 1, 9), Tail(1, 5, 1, 6)}},
        {"a drawn connector", {Head(20, 19, 20, 20), V(20, 20, 20, 27), Tail(20, 26, 20, 27)}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Route::IsWellFormed(c.stored)) << c.name;
        ASSERT_TRUE(route.Build(c.stored)) << c.name;
        EXPECT_EQ(Route::BuildsAsStored(c.stored), route.Records() == c.stored) << c.name;
    }
    // Agreement alone could also come from a prediction and a Build that are wrong in the same
    // way, so one answer of each kind is fixed here: a joined route is kept, while a tail lying
    // apart from the head is not.
    EXPECT_TRUE(Route::BuildsAsStored(kStored));
    EXPECT_FALSE(Route::BuildsAsStored(Records{Head(0, 0, 1, 0), Tail(5, 3, 6, 3)}));
}

TEST_F(RouteTest, AssignTakesEveryPointAsItIs) {
    // Points no rule would leave: a zero-length middle segment and a tail apart from it.
    const Records odd = {Head(0, 0, 1, 0), H(1, 0, 1, 0), V(1, 0, 1, 5), Tail(3, 5, 4, 5)};
    // IsWellFormed refuses a middle segment of zero length, so Build would not take this list;
    // Assign does not apply that rule.
    route.Assign(odd);
    ExpectLinked(route);
    EXPECT_EQ(route.Records(), odd);
    route.Assign({});
    EXPECT_TRUE(route.Empty());
}

TEST_F(RouteTest, BuildReplacesTheChainAndClearEmptiesIt) {
    ASSERT_TRUE(route.Build(kStored));
    const Records bare = {Head(0, 0, 1, 0), Tail(1, 0, 2, 0)};
    // There is no Clear in between: Build itself has to drop the five segments of the earlier
    // chain.
    ASSERT_TRUE(route.Build(bare));
    ExpectLinked(route);
    EXPECT_EQ(route.Records(), bare);

    route.Clear();
    EXPECT_TRUE(route.Empty());
    EXPECT_EQ(route.Head(), nullptr);
    EXPECT_EQ(route.Tail(), nullptr);
    EXPECT_EQ(route.Count(), 0u);
    EXPECT_TRUE(route.Records().empty());
}

// The flag is the answer expected from IsWellFormed and also from Build, which has to refuse the
// same lists.
struct FormCase {
    const char* name;
    Records records;
    bool wellFormed;
};

Records TooLong() {
    // A zigzag that stays in one square, one record longer than allowed.
    Records records = {Head(0, 0, 0, 1)};
    // The four steps form a closed loop from (0, 1) back to (0, 1), so they can be repeated
    // without a gap. Coordinates stay at 0 or 1, which leaves the length as the one thing wrong
    // with the list.
    const RouteRecord zigzag[] = {H(0, 1, 1, 1), V(1, 1, 1, 0), H(1, 0, 0, 0), V(0, 0, 0, 1)};
    // With just the head in the list the index is (1 - 1) % 4 = 0, the step that starts where the
    // head ends. The loop stops at kMaxSegments records, and the tail added after it makes one too
    // many.
    while (records.size() < Route::kMaxSegments)
        records.push_back(zigzag[(records.size() - 1) % 4]);
    records.push_back(Tail(records.back().end.x, records.back().end.y, 5, 5));
    return records;
}

TEST_F(RouteTest, IsWellFormed) {
    const int far = Route::kCoordinateLimit;
    // The limit itself is allowed on both the negative and the positive side, and one unit more is
    // refused. Middle segments have to join end to end, run along their axis and have some length.
    // The tail may start apart from a head with nothing between them, but after a middle segment
    // it has to start on that segment's line.
    const FormCase cases[] = {
        {"stored route", kStored, true},
        {"a connector just drawn, before the tail re-routes",
         {Head(5, 6, 5, 7), V(5, 7, 5, 14), Tail(5, 13, 5, 14)},
         true},
        {"head and tail only, not joined", {Head(0, 0, 1, 0), Tail(7, 7, 8, 7)}, true},
        {"at the coordinate limit",
         {Head(-far, far, -far + 1, far), Tail(-far + 1, far, -far + 1, far - 1)},
         true},
        {"empty", {}, false},
        {"head only", {Head(0, 0, 1, 0)}, false},
        {"no head first", {H(0, 0, 1, 0), V(1, 0, 1, 5), Tail(1, 5, 1, 6)}, false},
        {"no tail last", {Head(0, 0, 1, 0), H(1, 0, 4, 0)}, false},
        {"a second head", {Head(0, 0, 1, 0), Head(1, 0, 2, 0), Tail(2, 0, 3, 0)}, false},
        {"a second tail", {Head(0, 0, 1, 0), Tail(1, 0, 2, 0), Tail(2, 0, 3, 0)}, false},
        {"unknown kind",
         {Head(0, 0, 1, 0), {static_cast<LinkKind>(7), {1, 0}, {4, 0}}, Tail(4, 0, 5, 0)},
         false},
        {"middle of zero length", {Head(0, 0, 1, 0), H(1, 0, 1, 0), Tail(1, 0, 2, 0)}, false},
        {"head of zero length", {Head(1, 0, 1, 0), H(1, 0, 4, 0), Tail(4, 0, 5, 0)}, false},
        {"tail of zero length", {Head(0, 0, 1, 0), H(1, 0, 4, 0), Tail(4, 0, 4, 0)}, false},
        {"slanted horizontal", {Head(0, 0, 1, 0), H(1, 0, 4, 1), Tail(4, 1, 5, 1)}, false},
        {"slanted vertical", {Head(0, 0, 1, 0), V(1, 0, 2, 4), Tail(2, 4, 2, 5)}, false},
        {"gap after the head", {Head(0, 0, 1, 0), H(2, 0, 4, 0), Tail(4, 0, 5, 0)}, false},
        {"gap between middles",
         {Head(0, 0, 1, 0), H(1, 0, 4, 0), V(4, 1, 4, 5), Tail(4, 5, 4, 6)},
         false},
        {"tail off the last vertical's line",
         {Head(0, 0, 1, 0), V(1, 0, 1, 5), Tail(2, 5, 2, 6)},
         false},
        {"tail off the last horizontal's line",
         {Head(0, 0, 0, 1), H(0, 1, 5, 1), Tail(5, 2, 6, 2)},
         false},
        {"beyond the coordinate limit",
         {Head(0, 0, 1, 0), H(1, 0, far + 1, 0), Tail(far + 1, 0, far + 2, 0)},
         false},
        {"most negative coordinate",
         {Head(INT32_MIN, 0, 1, 0), H(1, 0, 4, 0), Tail(4, 0, 5, 0)},
         false},
        {"too long", TooLong(), false},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Route::IsWellFormed(c.records), c.wellFormed);
        // Starting from a good route shows what a refusal does: the earlier chain is not kept, and
        // the route ends up empty.
        ASSERT_TRUE(route.Build(kStored));
        EXPECT_EQ(route.Build(c.records), c.wellFormed);
        EXPECT_EQ(route.Empty(), !c.wellFormed);
        ExpectLinked(route);
    }
}

TEST_F(RouteTest, LongestAllowedRouteBuilds) {
    Records records = TooLong();
    // Drops the last middle record, which leaves exactly kMaxSegments. The tail is then made anew
    // so that it starts at the end of the segment now before it; the old one started where the
    // dropped record ended.
    records.erase(records.end() - 2);
    records.back() =
        Tail(records[records.size() - 2].end.x, records[records.size() - 2].end.y, 9, 9);
    ASSERT_EQ(records.size(), Route::kMaxSegments);
    ASSERT_TRUE(route.Build(records));
    EXPECT_EQ(route.Count(), Route::kMaxSegments);
}

TEST_F(RouteTest, RemoveBetweenCutsOutTheSegmentsInBetween) {
    struct Row {
        std::size_t first, last;
        Records expected;
    };
    // The neighbours of the cut keep their points: closing the gap is the caller's job.
    const Row rows[] = {
        {1, 4, {kStored[0], kStored[1], kStored[4]}},
        {0, 4, {kStored[0], kStored[4]}},
        {1, 3, {kStored[0], kStored[1], kStored[3], kStored[4]}},
        {1, 2, kStored},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.first << ".." << row.last);
        ASSERT_TRUE(route.Build(kStored));
        route.RemoveBetween(*LinkAt(route, row.first), *LinkAt(route, row.last));
        ExpectLinked(route);
        EXPECT_EQ(route.Records(), row.expected);
    }
}

TEST_F(RouteTest, CutThenCloseTheGapWithSetEnds) {
    // Short-circuit the route at a crossing point as loop removal does: the first segment now
    // ends at the crossing, the last one starts there.
    ASSERT_TRUE(route.Build(Records{Head(0, 0, 1, 0), H(1, 0, 6, 0), V(6, 0, 6, 4), H(6, 4, 3, 4),
                                    V(3, 4, 3, -3), H(3, -3, 9, -3), Tail(9, -3, 10, -3)}));
    // Both pointers are used again after the cut, which is sound because RemoveBetween leaves its
    // two arguments in the chain.
    Link* first = LinkAt(route, 1);
    Link* last = LinkAt(route, 4);
    route.RemoveBetween(*first, *last);
    // Each of the two keeps its outer end and gets the crossing as its inner one. They still have
    // lengths of 2 and 3 units, so neither collapses and both report Kept.
    EXPECT_EQ(first->SetEnds(first->Start(), {3, 0}), LinkFate::Kept);
    EXPECT_EQ(last->SetEnds({3, 0}, last->End()), LinkFate::Kept);
    ExpectLinked(route);
    EXPECT_EQ(route.Records(), (Records{Head(0, 0, 1, 0), H(1, 0, 3, 0), V(3, 0, 3, -3),
                                        H(3, -3, 9, -3), Tail(9, -3, 10, -3)}));
}

} // namespace
} // namespace pv::test
