/*
 * Checks a small map from connection point key to point that iterates in key order, replaces on a
 * repeated key and has a fixed capacity. Lookups of an absent key either return the end or throw,
 * depending on the call used.
 */
#include "model/ConnectionPointMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace pv {
namespace {

std::vector<ConnectionPointKey> Keys(const ConnectionPointMap& points) {
    std::vector<ConnectionPointKey> keys;
    for (const auto& [key, point] : points)
        keys.push_back(key);
    return keys;
}

TEST(ConnectionPointMapTest, KeepsItsPointsInKeyOrderWhateverTheOrderOfSetting) {
    const ConnectionPointKey left{2, SideLeft};
    const ConnectionPointKey right{2, SideRight};
    ConnectionPointMap points;
    // Left is set first, yet iteration has to start with right, because the key order puts that
    // side first.
    points[left] = {13, 23};
    points[right] = {20, 23};
    EXPECT_EQ(Keys(points), (std::vector<ConnectionPointKey>{right, left}));
    EXPECT_EQ(points.back().first, left);
    EXPECT_EQ(points, (ConnectionPointMap{{right, {20, 23}}, {left, {13, 23}}}));
}

TEST(ConnectionPointMapTest, SettingAKeyAgainReplacesItsPoint) {
    ConnectionPointMap points;
    points[{1, SideRight}] = {9, 7};
    // Assigning to a present key overwrites its point, so the size stays at one.
    points[{1, SideRight}] = {11, 8};
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points.at({1, SideRight}), (gfx::Point{11, 8}));
}

TEST(ConnectionPointMapTest, AKeyItLacksIsNotFoundAndFullMapsRefuseMore) {
    ConnectionPointMap points{{{2, SideRight}, {20, 23}}, {{2, SideLeft}, {13, 23}}};
    EXPECT_EQ(points.find({1, SideTop}), points.end());
    EXPECT_THROW(static_cast<void>(points.at({1, SideTop})), std::out_of_range);
    const ConnectionPointKey top{1, SideTop};
    // Two entries fill the map, so indexing with a third key throws instead of inserting, and the
    // size is still two afterwards.
    EXPECT_THROW(points[top], std::length_error);
    EXPECT_EQ(points.size(), 2u);
    EXPECT_NE(points, ConnectionPointMap{});
}

} // namespace
} // namespace pv
