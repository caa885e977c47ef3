#include "model/IdTable.h"

#include <algorithm>

namespace pv {

namespace {

constexpr std::size_t kFewestSlots = 16;

// Room for `entries` while at most three quarters full.
constexpr bool HasRoom(std::size_t slots, std::size_t entries) {
    return entries * 4 <= slots * 3;
}

} // namespace

void IdTable::Reserve(std::size_t entries) {
    if (!HasRoom(shapes.size(), entries))
        Rehash(entries / 3 * 4 + kFewestSlots);
}

void IdTable::Set(int32_t id, Shape* shape) {
    if (!HasRoom(shapes.size(), count + 1))
        Rehash(std::max(kFewestSlots, shapes.size() * 2));
    const std::size_t slot = SlotOf(id);
    if (!shapes[slot]) {
        ids[slot] = id;
        ++count;
    }
    shapes[slot] = shape;
}

Shape* IdTable::Find(int32_t id) const {
    return shapes.empty() ? nullptr : shapes[SlotOf(id)];
}

// The entries after the freed slot that their search would no longer reach
// move back into it, so that no search ever has to pass a removed entry.
void IdTable::Erase(int32_t id, const Shape& shape) noexcept {
    if (shapes.empty())
        return;
    std::size_t freed = SlotOf(id);
    if (shapes[freed] != &shape)
        return;
    const std::size_t slots = shapes.size();
    for (std::size_t next = (freed + 1) % slots; shapes[next]; next = (next + 1) % slots) {
        const std::size_t home = Home(ids[next]);
        // Stays when its home lies after the freed slot, up to where it is.
        const bool reachable =
            freed < next ? freed < home && home <= next : freed < home || home <= next;
        if (reachable)
            continue;
        ids[freed] = ids[next];
        shapes[freed] = shapes[next];
        freed = next;
    }
    shapes[freed] = nullptr;
    --count;
}

// Fibonacci hashing spreads the consecutive ids a diagram mostly has over
// the whole table, whatever its size.
std::size_t IdTable::Home(int32_t id) const {
    const uint64_t spread = static_cast<uint32_t>(id) * uint32_t{0x9E3779B9};
    return static_cast<std::size_t>((spread * shapes.size()) >> 32);
}

std::size_t IdTable::SlotOf(int32_t id) const {
    const std::size_t slots = shapes.size();
    std::size_t slot = Home(id);
    while (shapes[slot] && ids[slot] != id)
        slot = (slot + 1) % slots;
    return slot;
}

void IdTable::Rehash(std::size_t slots) {
    IdTable larger;
    larger.ids.resize(slots);
    larger.shapes.resize(slots);
    for (std::size_t slot = 0; slot < shapes.size(); ++slot) {
        if (shapes[slot]) {
            const std::size_t to = larger.SlotOf(ids[slot]);
            larger.ids[to] = ids[slot];
            larger.shapes[to] = shapes[slot];
        }
    }
    larger.count = count;
    ids.swap(larger.ids);
    shapes.swap(larger.shapes);
}

} // namespace pv
