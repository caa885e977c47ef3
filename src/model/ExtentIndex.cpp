#include "model/ExtentIndex.h"

#include "model/Shape.h"

#include <algorithm>

namespace pv {

// Everything that needs memory comes before anything is let go, and is
// taken back when a later part cannot have it, so the edge counts and the
// extents stay in step.
void ExtentIndex::Set(const Shape& shape, gfx::Point extent) {
    if (shape.extentHeld && shape.heldExtent == extent)
        return;
    Add(rights, extent.x);
    try {
        Add(bottoms, extent.y);
    } catch (...) {
        Drop(rights, extent.x);
        throw;
    }
    if (shape.extentHeld) {
        Drop(rights, shape.heldExtent.x);
        Drop(bottoms, shape.heldExtent.y);
    } else {
        shape.extentHeld = true;
        ++held;
    }
    shape.heldExtent = extent;
}

void ExtentIndex::Remove(const Shape& shape) {
    if (!shape.extentHeld)
        return;
    Drop(rights, shape.heldExtent.x);
    Drop(bottoms, shape.heldExtent.y);
    shape.extentHeld = false;
    --held;
}

gfx::Point ExtentIndex::Extent() const {
    if (held == 0)
        return {};
    return {std::max(rights.rbegin()->first, 0), std::max(bottoms.rbegin()->first, 0)};
}

void ExtentIndex::Add(Counts& counts, int32_t edge) {
    ++counts[edge];
}

void ExtentIndex::Drop(Counts& counts, int32_t edge) {
    auto at = counts.find(edge);
    if (at != counts.end() && --at->second == 0)
        counts.erase(at);
}

} // namespace pv
