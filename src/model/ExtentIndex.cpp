#include "model/ExtentIndex.h"

#include <algorithm>

namespace pv {

// Everything that needs memory comes before anything is let go, and is
// taken back when a later part cannot have it, so the edge counts and the
// extents stay in step.
void ExtentIndex::Set(const Shape& shape, gfx::Point extent) {
    auto at = extents.find(&shape);
    if (at != extents.end() && at->second == extent)
        return;
    Add(rights, extent.x);
    try {
        Add(bottoms, extent.y);
    } catch (...) {
        Drop(rights, extent.x);
        throw;
    }
    if (at == extents.end()) {
        try {
            extents.emplace(&shape, extent);
        } catch (...) {
            Drop(rights, extent.x);
            Drop(bottoms, extent.y);
            throw;
        }
        return;
    }
    Drop(rights, at->second.x);
    Drop(bottoms, at->second.y);
    at->second = extent;
}

void ExtentIndex::Remove(const Shape& shape) {
    auto at = extents.find(&shape);
    if (at == extents.end())
        return;
    Drop(rights, at->second.x);
    Drop(bottoms, at->second.y);
    extents.erase(at);
}

gfx::Point ExtentIndex::Extent() const {
    if (extents.empty())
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
