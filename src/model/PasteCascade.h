#pragma once

// Where repeated pastes of one block go, so that no copy hides another: the
// first paste of a block goes where a paste goes, each further paste of the
// same block lands kStep units right and kStep down of the previous copy,
// until the view scrolls (or zooms to another origin) or another block is
// pasted.

#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pv {

class PasteCascade {
public:
    static constexpr int32_t kStep = 2;

    // The shift, in model units, of this paste of `block` with the view's
    // scroll origin at `origin`: (0, 0) for a first paste, then (2, 2),
    // (4, 4) and so on.
    gfx::Point Next(std::string_view block, gfx::Point origin);

private:
    // The block is known by its length and hash: a block pasted again is
    // the same text.
    std::size_t length = 0;
    std::size_t hash = 0;
    gfx::Point lastOrigin;
    int32_t repeats = -1;
};

} // namespace pv
