/*
 * Checks which shapes a ShapeIndex offers for a probe and in what order, and that it stays right
 * while shapes are reshaped, removed, added again or destroyed. BoundedShape lets a test set the
 * bounds that the index sees, and CandidateIds turns a query into a string of ids, so that one
 * comparison covers both the choice and the order. A table of cases covers single queries; the
 * tests after it change the shapes between queries, and the last one covers an index that stays
 * empty until BuildFrom fills it.
 */
#include "model/ShapeIndex.h"

#include "ProbeShape.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace pv::test {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// The order in which layers are searched, front to back. Layer 15, used in two cases, is left out
// on purpose, so a search over the whole order passes it by.
constexpr int16_t kOrder[] = {50, 40, 30, 20, 10};
constexpr HitBounds::Space kModel = HitBounds::Space::Model;
constexpr HitBounds::Space kClient = HitBounds::Space::Client;
constexpr HitBounds::Space kAnywhere = HitBounds::Space::Anywhere;
constexpr HitBounds::Space kNowhere = HitBounds::Space::Nowhere;

// A shape whose bounds the test sets; it has no view and is hit by nothing
// itself, which the index never asks.
class BoundedShape : public ProbeShape {
public:
    // The view is null, while the inherited HitTest and Invalidate go through it. The index
    // therefore has to work from the bounds alone.
    BoundedShape(int32_t id_, int16_t layer_, HitBounds bounds_)
        : ProbeShape(id_, nullptr, layer_, bounds_.box), bounds(bounds_) {}
    HitBounds GetHitBounds() const override { return bounds; }
    void Reshape(HitBounds to) {
        // The new bounds are stored before the change is announced, so that GetHitBounds already
        // returns them to whoever asks in response.
        bounds = to;
        BoundsChanged();
    }

    HitBounds bounds;
};

struct Placed {
    int16_t layer;
    HitBounds bounds;
};

// The ids (1 for the first shape placed) of the candidates, in order.
std::string CandidateIds(const ShapeIndex& index, const HitProbe& probe, int16_t layer) {
    std::string ids;
    for (const Shape* shape : index.Candidates(probe, layer, kOrder))
        ids += (ids.empty() ? "" : " ") + std::to_string(shape->GetId());
    return ids;
}

struct CandidateCase {
    const char* what;
    std::vector<Placed> shapes;
    HitProbe probe;
    int16_t layer;
    const char* expected;
};

class ShapeIndexCandidates : public testing::TestWithParam<CandidateCase> {};

TEST_P(ShapeIndexCandidates, AreTheShapesWhoseBoundsMeetTheProbeInHitTestingOrder) {
    const CandidateCase& c = GetParam();
    // Declared before the shapes and so destroyed after them, because a shape that dies while it
    // is held has to take itself out of a living index.
    ShapeIndex index;
    std::vector<std::unique_ptr<BoundedShape>> shapes;
    for (const Placed& placed : c.shapes) {
        // Read before the shape is added to the list, so the first one gets id 1.
        const int32_t id = static_cast<int32_t>(shapes.size()) + 1;
        shapes.push_back(std::make_unique<BoundedShape>(id, placed.layer, placed.bounds));
        index.Add(*shapes.back());
    }
    EXPECT_EQ(CandidateIds(index, c.probe, c.layer), c.expected) << c.what;
}

// A box one unit wide and high that covers just the point (5, 5), as right and bottom edges are
// outside.
const gfx::Rect kAt5{5, 5, 6, 6};

// A probe carries a model box and a client point, and a shape is tested against the one that
// matches its space. With the box at (100, 100) and the point at (5, 5), a model shape around (5,
// 5) and a client region around (100, 100) are both missed. Boxes ending at 5 miss kAt5, and
// client point (-61, -61) lies in the region ending at -60 but not in the one starting there. A
// model box of zero width is never offered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeIndexCandidates,
    testing::Values(
        CandidateCase{"the last added first, within a layer",
                      {{10, {kModel, {0, 0, 10, 10}}}, {10, {kModel, {4, 4, 8, 8}}}},
                      {kAt5, {900, 900}},
                      0,
                      "2 1"},
        CandidateCase{"higher layers first, whatever the order of adding",
                      {{40, {kClient, {0, 0, 10, 10}}},
                       {10, {kModel, {0, 0, 10, 10}}},
                       {50, {kModel, {0, 0, 10, 10}}}},
                      {kAt5, {5, 5}},
                      0,
                      "3 1 2"},
        CandidateCase{"one layer only",
                      {{40, {kClient, {0, 0, 10, 10}}}, {10, {kModel, {0, 0, 10, 10}}}},
                      {kAt5, {5, 5}},
                      10,
                      "2"},
        CandidateCase{"a layer outside the order is found only when asked for",
                      {{15, {kModel, {0, 0, 10, 10}}}, {10, {kModel, {0, 0, 10, 10}}}},
                      {kAt5, {5, 5}},
                      0,
                      "2"},
        CandidateCase{"asked for by its own layer",
                      {{15, {kModel, {0, 0, 10, 10}}}},
                      {kAt5, {5, 5}},
                      15,
                      "1"},
        CandidateCase{"half-open: the right and bottom edges are outside",
                      {{10, {kModel, {0, 0, 5, 10}}},
                       {10, {kModel, {0, 0, 10, 5}}},
                       {10, {kModel, {5, 5, 6, 6}}}},
                      {kAt5, {0, 0}},
                      0,
                      "3"},
        CandidateCase{"model boxes meet the model box, regions the client point",
                      {{10, {kModel, {0, 0, 10, 10}}}, {40, {kClient, {100, 100, 110, 110}}}},
                      {{100, 100, 101, 101}, {5, 5}},
                      0,
                      ""},
        CandidateCase{"a box spanning many cells and levels, and a small one beside it",
                      {{10, {kModel, {-100000, -100000, 100000, 100000}}},
                       {10, {kModel, {99990, 99990, 99999, 99999}}}},
                      {{99995, 99995, 99996, 99996}, {}},
                      0,
                      "2 1"},
        CandidateCase{
            "negative coordinates",
            {{40, {kClient, {-70, -70, -60, -60}}}, {40, {kClient, {-60, -60, -50, -50}}}},
            {{}, {-61, -61}},
            0,
            "1"},
        CandidateCase{"the whole coordinate range",
                      {{40, {kClient, {kMin, kMin, kMax, kMax}}}},
                      {{}, {kMax - 1, kMin}},
                      0,
                      "1"},
        CandidateCase{
            "nowhere is never a candidate, anywhere always",
            {{10, {kNowhere, {0, 0, 10, 10}}}, {10, {kAnywhere, {}}}, {10, {kModel, {3, 3, 3, 9}}}},
            {kAt5, {5, 5}},
            0,
            "2"},
        CandidateCase{"a probe box that covers several cells finds each shape once",
                      {{10, {kModel, {0, 0, 40, 40}}}, {10, {kModel, {30, 30, 34, 34}}}},
                      {{1, 1, 60, 60}, {}},
                      0,
                      "2 1"}),
    [](const testing::TestParamInfo<CandidateCase>& paramInfo) {
        // Test names may hold just letters, digits and underscores, so the index is used here, and
        // the description is shown when a case fails.
        return "Case" + std::to_string(paramInfo.index);
    });

TEST(ShapeIndexTest, FollowsReshapesAndRemovalsAndStampsAShapeAddedAgainAsTheLast) {
    ShapeIndex index;
    BoundedShape a(1, 10, {kModel, {0, 0, 10, 10}});
    BoundedShape b(2, 10, {kModel, {0, 0, 10, 10}});
    index.Add(a);
    index.Add(b);
    const HitProbe at5{kAt5, {}};
    const HitProbe at50{{50, 50, 51, 51}, {}};
    EXPECT_EQ(CandidateIds(index, at5, 0), "2 1");

    // Shape 1 moves away from (5, 5), so the query there has to lose it and the one at (50, 50)
    // has to find it, with no call to the index itself.
    a.Reshape({kModel, {45, 45, 55, 55}});
    EXPECT_EQ(CandidateIds(index, at5, 0), "2");
    EXPECT_EQ(CandidateIds(index, at50, 0), "1");
    EXPECT_EQ(index.BoundsOf(a), (HitBounds{kModel, {45, 45, 55, 55}}));

    a.Reshape({kModel, {0, 0, 10, 10}});
    index.Remove(b);
    EXPECT_EQ(CandidateIds(index, at5, 0), "1");
    // A shape that the index does not hold is reported as being nowhere, so asking about one is
    // allowed.
    EXPECT_EQ(index.BoundsOf(b).space, kNowhere);
    index.Add(b);
    EXPECT_EQ(CandidateIds(index, at5, 0), "2 1");
    // The same shape with the same bounds goes out and in again. It now counts as the last added
    // and comes ahead of shape 2.
    index.Remove(a);
    index.Add(a);
    EXPECT_EQ(CandidateIds(index, at5, 0), "1 2");
    EXPECT_EQ(index.Size(), 2u);
}

TEST(ShapeIndexTest, AShapeDestroyedWhileHeldLeavesTheIndex) {
    ShapeIndex index;
    auto doomed = std::make_unique<BoundedShape>(1, 10, HitBounds{kModel, {0, 0, 10, 10}});
    BoundedShape kept(2, 10, {kModel, {0, 0, 10, 10}});
    index.Add(*doomed);
    index.Add(kept);
    // The shape is destroyed without a call to Remove. The query below would otherwise reach a
    // dead object.
    doomed.reset();
    EXPECT_EQ(index.Size(), 1u);
    EXPECT_EQ(CandidateIds(index, {kAt5, {}}, 0), "2");
}

TEST(ShapeIndexTest, BuiltOnTheFirstQueryItHoldsNothingUntilBuiltThenTheOrderOfItsList) {
    ShapeIndex index(ShapeIndex::Building::OnFirstQuery);
    std::vector<std::unique_ptr<BoundedShape>> shapes;
    // Shape 4 goes on layer 40 and the others on layer 10, so that the order after the build shows
    // both rules: higher layer first, then last in the list first.
    for (int32_t id = 1; id <= 4; ++id)
        shapes.push_back(std::make_unique<BoundedShape>(id, id == 4 ? 40 : 10,
                                                        HitBounds{kModel, {0, 0, 10, 10}}));
    for (auto& shape : shapes)
        index.Add(*shape);
    // Until the build, adding, reshaping and removing leave the index empty. The reshape still
    // counts later, because it changed the shape's own bounds.
    shapes[1]->Reshape({kModel, {45, 45, 55, 55}});
    index.Remove(*shapes[2]);
    EXPECT_FALSE(index.IsBuilt());
    EXPECT_EQ(index.Size(), 0u);
    EXPECT_EQ(index.BoundsOf(*shapes[0]).space, kNowhere);

    // The list alone decides what goes in. Shape 3 is included although Remove was called for it
    // earlier, and shape 2 is found at its new place. At (5, 5) that leaves 4 from the higher
    // layer, then 3 and 1.
    index.BuildFrom(shapes);
    EXPECT_TRUE(index.IsBuilt());
    EXPECT_EQ(index.Size(), 4u);
    EXPECT_EQ(CandidateIds(index, {kAt5, {}}, 0), "4 3 1");
    EXPECT_EQ(CandidateIds(index, {{50, 50, 51, 51}, {}}, 0), "2");
    // Once built, the index follows changes again. Shape 1 arrives at (50, 50) after shape 2 but
    // is still listed behind it, so a reshape keeps the place a shape got in the build.
    shapes[0]->Reshape({kModel, {45, 45, 55, 55}});
    EXPECT_EQ(CandidateIds(index, {{50, 50, 51, 51}, {}}, 0), "2 1");
    EXPECT_EQ(index.BoundsOf(*shapes[0]), (HitBounds{kModel, {45, 45, 55, 55}}));

    // Emptied, it waits for the next build and takes nothing in meanwhile.
    for (auto& shape : shapes)
        index.Remove(*shape);
    EXPECT_FALSE(index.IsBuilt());
    index.Add(*shapes[0]);
    EXPECT_EQ(index.Size(), 0u);
    // Shape 1 has bounds that cover this probe, yet nothing is found: a query on an index that is
    // not built returns no candidates and does not start the build.
    EXPECT_EQ(CandidateIds(index, {{50, 50, 51, 51}, {}}, 0), "");
}

} // namespace
} // namespace pv::test
