#include "model/ExtentIndex.h"

#include "ProbeShape.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace pv::test {
namespace {

using gfx::Point;

// Shapes come, move and go; after each step the extent is the largest right
// and bottom edge of the shapes held, also when the shape that reached
// furthest moves back or goes, and when two shapes share an edge.
struct Step {
    const char* what;
    int shape;
    enum { Set, Remove } op;
    Point extent;
    Point expected;
};

TEST(ExtentIndexTest, FollowsTheFarthestEdges) {
    std::array<std::unique_ptr<ProbeShape>, 3> shapes;
    for (auto& shape : shapes)
        shape = std::make_unique<ProbeShape>(0, nullptr, 10, gfx::Rect());
    ExtentIndex index;
    EXPECT_EQ(index.Extent(), Point(0, 0));
    const Step steps[] = {
        {"a first shape", 0, Step::Set, {40, 30}, {40, 30}},
        {"a second further right only", 1, Step::Set, {90, 10}, {90, 30}},
        {"a third on the same right edge", 2, Step::Set, {90, 50}, {90, 50}},
        {"the second moves back", 1, Step::Set, {20, 10}, {90, 50}},
        {"the third goes", 2, Step::Remove, {}, {40, 30}},
        {"a shape that goes twice", 2, Step::Remove, {}, {40, 30}},
        {"the first shrinks", 0, Step::Set, {5, 6}, {20, 10}},
        {"nothing changes", 0, Step::Set, {5, 6}, {20, 10}},
        {"left of the origin counts as 0", 1, Step::Set, {-30, -40}, {5, 6}},
        {"the first goes", 0, Step::Remove, {}, {0, 0}},
        {"the last goes", 1, Step::Remove, {}, {0, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.op == Step::Set)
            index.Set(*shapes[s.shape], s.extent);
        else
            index.Remove(*shapes[s.shape]);
        EXPECT_EQ(index.Extent(), s.expected);
    }
    EXPECT_EQ(index.Size(), 0u);
}

} // namespace
} // namespace pv::test
