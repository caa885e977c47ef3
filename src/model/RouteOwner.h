#pragma once

#include "platform/gfx/Geometry.h"

namespace pv {

// What route segments ask of the connector whose route they are: where a model point is shown
// in the view's window, for their handles.
class RouteOwner {
public:
    // The client pixel of a model point.
    virtual gfx::Point ToClient(gfx::Point model) const = 0;

protected:
    ~RouteOwner() = default;
};

} // namespace pv
