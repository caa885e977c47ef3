#include "model/TaskNameIndex.h"

#include "ProbeShape.h"

#include <gtest/gtest.h>

#include <optional>

namespace pv::test {
namespace {

// Only "Task" and a number as a default name writes it count.
TEST(TaskNameIndexTest, ReadsTheNumberOfADefaultName) {
    const struct {
        const char* name;
        std::optional<int32_t> number;
    } cases[] = {
        {"Task1", 1},     {"Task10", 10}, {"Task2147483647", 2147483647},
        {"Task", {}},     {"Task0", {}},  {"Task01", {}},
        {"Task 1", {}},   {"task1", {}},  {"Task1a", {}},
        {"Task-1", {}},   {"Task+1", {}}, {"Task2147483648", {}},
        {"My Task1", {}}, {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaskNameIndex::NumberOf(c.name), c.number);
    }
}

// A number is held while any node has it, through renames and removals.
TEST(TaskNameIndexTest, HoldsANumberWhileANodeHasIt) {
    ProbeShape a(0, nullptr, 10, {});
    ProbeShape b(0, nullptr, 10, {});
    TaskNameIndex index;
    index.Set(a, "Task3");
    index.Set(b, "Task3");
    EXPECT_TRUE(index.Holds(3));
    index.Set(a, "Task4");
    EXPECT_TRUE(index.Holds(3));
    EXPECT_TRUE(index.Holds(4));
    index.Remove(b);
    EXPECT_FALSE(index.Holds(3));
    index.Set(a, "Welcome");
    EXPECT_FALSE(index.Holds(4));
    index.Remove(a);
    index.Remove(a);
    EXPECT_FALSE(index.Holds(4));
}

} // namespace
} // namespace pv::test
