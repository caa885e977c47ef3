#pragma once

// A node's connection point, named by index and side. Keys order by side
// first, then by index, which fixes the order of a node's point map and so
// which point GetConnectionPointKey answers.

#include "platform/gfx/Geometry.h"

#include <compare>
#include <cstdint>

namespace pv {

// The side tells in which direction a connector leaves the point.
enum Side : uint16_t {
    SideTop = 1,
    SideRight = 2,
    SideBottom = 3,
    SideLeft = 4,
};

struct ConnectionPointKey {
    uint16_t index = 0;
    uint16_t side = 0;

    constexpr bool operator==(const ConnectionPointKey&) const = default;
    constexpr std::strong_ordering operator<=>(const ConnectionPointKey& o) const {
        if (auto bySide = side <=> o.side; bySide != 0)
            return bySide;
        return index <=> o.index;
    }
};

// One model unit outward from p in the direction of `side`; p itself for a
// side that is none of the four.
constexpr gfx::Point StepOutward(gfx::Point p, uint16_t side) {
    switch (side) {
    case SideTop:
        return {p.x, p.y - 1};
    case SideRight:
        return {p.x + 1, p.y};
    case SideBottom:
        return {p.x, p.y + 1};
    case SideLeft:
        return {p.x - 1, p.y};
    default:
        return p;
    }
}

} // namespace pv
