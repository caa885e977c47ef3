/*
 * Pins down how connection point keys sort and compare, and how a point moves one unit away from
 * the side it sits on. The ordering matters to any sorted container keyed by them.
 */
#include "model/ConnectionPointKey.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace pv {
namespace {

TEST(ConnectionPointKeyTest, OrdersBySideThenIndex) {
    std::map<ConnectionPointKey, int> keys{
        {{2, SideLeft}, 0}, {{9, SideRight}, 0}, {{1, SideLeft}, 0}, {{2, SideRight}, 0}};
    std::vector<ConnectionPointKey> order;
    for (const auto& entry : keys)
        order.push_back(entry.first);
    // Side outranks index: {9, SideRight} comes before {1, SideLeft}, and index decides only
    // within one side.
    EXPECT_EQ(order, (std::vector<ConnectionPointKey>{
                         {2, SideRight}, {9, SideRight}, {1, SideLeft}, {2, SideLeft}}));
}

TEST(ConnectionPointKeyTest, EqualityNeedsSideAndIndex) {
    EXPECT_EQ((ConnectionPointKey{2, SideRight}), (ConnectionPointKey{2, SideRight}));
    EXPECT_NE((ConnectionPointKey{2, SideRight}), (ConnectionPointKey{2, SideLeft}));
    EXPECT_NE((ConnectionPointKey{1, SideRight}), (ConnectionPointKey{2, SideRight}));
}

TEST(ConnectionPointKeyTest, StepOutwardFollowsTheSide) {
    struct Case {
        uint16_t side;
        gfx::Point expected;
    };
    // Y grows downwards, so the top side takes 20 to 19. The values 0 and 65535 name no side and
    // leave the point where it is.
    const Case cases[] = {
        {SideTop, {10, 19}}, {SideRight, {11, 20}}, {SideBottom, {10, 21}},
        {SideLeft, {9, 20}}, {0, {10, 20}},         {65535, {10, 20}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepOutward({10, 20}, c.side), c.expected) << "side " << c.side;
}

} // namespace
} // namespace pv
