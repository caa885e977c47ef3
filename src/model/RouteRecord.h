#pragma once

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <ostream>

namespace pv {

// Which class a route segment is; the value is written to the diagram text.
enum class LinkKind : int32_t {
    VLink = 0,    // vertical middle segment: start.x = end.x
    HLink = 1,    // horizontal middle segment: start.y = end.y
    HeadLink = 2, // stub at the source end, first in the chain
    TailLink = 3, // stub at the target end, last in the chain
};

// One segment of a route as created, read or written: its kind and its end points in model
// units, in route order (from source to target).
struct RouteRecord {
    LinkKind kind = LinkKind::VLink;
    gfx::Point start;
    gfx::Point end;

    bool operator==(const RouteRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const RouteRecord& r) {
    return os << '{' << static_cast<int32_t>(r.kind) << ' ' << r.start << ' ' << r.end << '}';
}

} // namespace pv
