#include "model/IdTable.h"

#include "ProbeShape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace pv::test {
namespace {

// Entering, replacing and removing in a random order, over few enough ids
// that searches collide, wrap around the table's end and pass removed
// entries, the table answers as a map does for every id, the extremes
// included, while it grows from empty.
TEST(IdTableTest, AnswersAsAMapThroughEveryChange) {
    std::vector<std::unique_ptr<ProbeShape>> shapes;
    for (int i = 0; i < 8; ++i)
        shapes.push_back(std::make_unique<ProbeShape>(0, nullptr, 10, gfx::Rect{}));
    std::vector<int32_t> ids{0, -1, std::numeric_limits<int32_t>::min(),
                             std::numeric_limits<int32_t>::max()};
    for (int32_t id = 100; id < 400; ++id)
        ids.push_back(id);
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> anyId(0, ids.size() - 1);
    std::uniform_int_distribution<std::size_t> anyShape(0, shapes.size() - 1);
    IdTable table;
    std::map<int32_t, const Shape*> expected;
    for (int step = 0; step < 20000; ++step) {
        const int32_t id = ids[anyId(random)];
        ProbeShape& shape = *shapes[anyShape(random)];
        // Removing wins a little more often than entering at first, and
        // less often later, so the table fills, empties and fills again.
        if (random() % 100 < (step < 10000 ? 45u : 60u)) {
            table.Set(id, &shape);
            expected[id] = &shape;
        } else {
            table.Erase(id, shape);
            if (auto found = expected.find(id); found != expected.end() && found->second == &shape)
                expected.erase(found);
        }
        ASSERT_EQ(table.Size(), expected.size()) << "step " << step;
        if (step % 97 != 0)
            continue;
        for (int32_t each : ids) {
            const auto found = expected.find(each);
            ASSERT_EQ(table.Find(each), found == expected.end() ? nullptr : found->second)
                << "step " << step << ", id " << each;
        }
    }
}

// Room reserved ahead is not held against what is entered later, and an
// empty table finds nothing and removes nothing.
TEST(IdTableTest, AnEmptyOrReservedTableHoldsNothing) {
    ProbeShape shape(0, nullptr, 10, {});
    IdTable table;
    EXPECT_EQ(table.Find(101), nullptr);
    table.Erase(101, shape);
    EXPECT_EQ(table.Size(), 0u);
    table.Reserve(1000);
    EXPECT_EQ(table.Find(101), nullptr);
    for (int32_t id = 1; id <= 1000; ++id)
        table.Set(id, &shape);
    EXPECT_EQ(table.Size(), 1000u);
    EXPECT_EQ(table.Find(1000), &shape);
    EXPECT_EQ(table.Find(1001), nullptr);
}

} // namespace
} // namespace pv::test
