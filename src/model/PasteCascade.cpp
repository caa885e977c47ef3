#include "model/PasteCascade.h"

#include <functional>
#include <limits>

namespace pv {

gfx::Point PasteCascade::Next(std::string_view block, gfx::Point origin) {
    const std::size_t blockHash = std::hash<std::string_view>{}(block);
    const bool again =
        repeats >= 0 && block.size() == length && blockHash == hash && origin == lastOrigin;
    length = block.size();
    hash = blockHash;
    lastOrigin = origin;
    // A cascade long enough to pass the coordinate limit starts over.
    constexpr int32_t kMostRepeats = std::numeric_limits<int32_t>::max() / (2 * kStep);
    repeats = again && repeats < kMostRepeats ? repeats + 1 : 0;
    return {repeats * kStep, repeats * kStep};
}

} // namespace pv
