#pragma once

// The red square that marks a connection point under the pointer: where a
// connector may start while the pointer hovers, and where a dragged target
// end will attach. It is 12 x 12 pixels around its centre, which is the
// point's client position moved 2 pixels into the node for a point on the
// right or the bottom side.

#include "model/ConnectionPointKey.h"
#include "platform/gfx/Geometry.h"

namespace pv {

struct ConnectionPointMark {
    // From the centre to each side of the square.
    static constexpr int32_t kReach = 6;
    // How far the centre moves into the node for a right or bottom point.
    static constexpr int32_t kInset = 2;

    // The centre of the mark for the connection point `key` shown at the
    // client point.
    static constexpr gfx::Point Centre(gfx::Point client, ConnectionPointKey key) {
        if (key.side == SideRight)
            client.x -= kInset;
        else if (key.side == SideBottom)
            client.y -= kInset;
        return client;
    }
    static constexpr gfx::Rect Square(gfx::Point centre) {
        return {centre.x - kReach, centre.y - kReach, centre.x + kReach, centre.y + kReach};
    }
};

} // namespace pv
