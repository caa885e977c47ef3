#include "model/ExtentIndex.h"

#include <algorithm>

namespace pv {

void ExtentIndex::Set(const Shape& shape, gfx::Point extent) {
    auto [at, added] = extents.try_emplace(&shape, extent);
    if (!added) {
        if (at->second == extent)
            return;
        Drop(rights, at->second.x);
        Drop(bottoms, at->second.y);
        at->second = extent;
    }
    Add(rights, extent.x);
    Add(bottoms, extent.y);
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
