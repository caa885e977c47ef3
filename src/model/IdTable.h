#pragma once

// The shapes of a model by id: an open-addressing table (linear probing)
// of ids beside pointers, at most three quarters full. A slot takes 12
// bytes, where a tree node for an id took 48 and its allocation more: the
// table is a large part of what a diagram of 100,000 shapes holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pv {

class Shape;

class IdTable {
public:
    // Room for `count` entries in all, so that entering that many
    // allocates nothing more. Memory that runs out leaves the table as it
    // was.
    void Reserve(std::size_t count_);
    // Enters the shape (never null) under the id, replacing the one held
    // under it. Memory that runs out leaves the table as it was.
    void Set(int32_t id, Shape* shape);
    // The shape held under the id, or none.
    Shape* Find(int32_t id) const;
    // Removes the entry of the id if it holds `shape`. Allocates nothing.
    void Erase(int32_t id, const Shape& shape) noexcept;
    std::size_t Size() const { return count; }

private:
    // The slot at which the search for an id starts.
    std::size_t Home(int32_t id) const;
    // The slot holding the id, or the empty slot where it would go.
    std::size_t SlotOf(int32_t id) const;
    // Moves every entry into a table of `slots` slots.
    void Rehash(std::size_t slots);

    // Side by side, slot for slot; a slot without a shape is empty.
    std::vector<int32_t> ids;
    std::vector<Shape*> shapes;
    std::size_t count = 0;
};

} // namespace pv
