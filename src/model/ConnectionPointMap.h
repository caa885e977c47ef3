#pragma once

// A node's connection points by key, in key order. A node has one or two,
// so they are held in place: a tree node for each point of each of a large
// diagram's nodes cost more than the node's own fields.

#include "model/ConnectionPointKey.h"
#include "platform/gfx/Geometry.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace pv {

class ConnectionPointMap {
public:
    using value_type = std::pair<ConnectionPointKey, gfx::Point>;
    using const_iterator = const value_type*;
    // The most points any kind of node has.
    static constexpr std::size_t kCapacity = 2;

    ConnectionPointMap() = default;
    ConnectionPointMap(std::initializer_list<value_type> points_) {
        for (const value_type& point : points_)
            (*this)[point.first] = point.second;
    }

    // The point of `key`, made (at the origin) when there is none; throws
    // std::length_error when the map is full.
    gfx::Point& operator[](ConnectionPointKey key) {
        value_type* place = std::lower_bound(
            points.data(), points.data() + count, key,
            [](const value_type& point, ConnectionPointKey k) { return point.first < k; });
        if (place != points.data() + count && place->first == key)
            return place->second;
        if (count == kCapacity)
            throw std::length_error("a node has at most two connection points");
        std::move_backward(place, points.data() + count, points.data() + count + 1);
        *place = {key, gfx::Point{}};
        ++count;
        return place->second;
    }
    // The point of `key`; throws std::out_of_range when there is none.
    const gfx::Point& at(ConnectionPointKey key) const {
        const const_iterator found = find(key);
        if (found == end())
            throw std::out_of_range("no connection point of that key");
        return found->second;
    }
    const_iterator find(ConnectionPointKey key) const {
        return std::find_if(begin(), end(),
                            [key](const value_type& point) { return point.first == key; });
    }

    const_iterator begin() const { return points.data(); }
    const_iterator end() const { return points.data() + count; }
    // The point of the greatest key; the map is not empty.
    const value_type& back() const { return points[count - 1]; }
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    void swap(ConnectionPointMap& other) noexcept { std::swap(*this, other); }

    bool operator==(const ConnectionPointMap& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    std::array<value_type, kCapacity> points{};
    std::size_t count = 0;
};

} // namespace pv
