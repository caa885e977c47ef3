#pragma once

// How far a diagram reaches to the right and down, kept up to date as its
// shapes come, move and go, so that the canvas's scroll range can follow the
// diagram without walking every shape. Each shape's own extent is kept in
// the shape, the ordered counts of all right and all bottom edges here, so
// that a change costs a few logarithmic steps, also when the shape that
// reached furthest moves back or goes.

#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <map>

namespace pv {

class Shape;

class ExtentIndex {
public:
    // Enters the shape's extent (model units), or replaces the one it had.
    // When memory runs out the index is as it was. A shape is held by one
    // index at a time.
    void Set(const Shape& shape, gfx::Point extent);
    // Forgets the shape; nothing for a shape not held.
    void Remove(const Shape& shape);
    // The largest right and the largest bottom edge of the shapes held, each
    // at least 0; (0, 0) when none is held.
    gfx::Point Extent() const;
    std::size_t Size() const { return held; }

private:
    using Counts = std::map<int32_t, std::size_t>;
    static void Add(Counts& counts, int32_t edge);
    static void Drop(Counts& counts, int32_t edge);

    // The shapes held; each keeps its extent itself (Shape::heldExtent).
    std::size_t held = 0;
    Counts rights;
    Counts bottoms;
};

} // namespace pv
