/*
 * Looks connection points up with find, since indexing would insert a missing key or throw when
 * full.
 */
#include "model/Connectable.h"

#include "model/ViewServices.h"

namespace pv {

int32_t Connectable::GetUnitScale() const {
    return ViewServices::kUnitScale;
}

gfx::Point Connectable::GetConnectionPoint(ConnectionPointKey key) const {
    auto found = connectionPoints.find(key);
    return found == connectionPoints.end() ? gfx::Point{} : found->second;
}

} // namespace pv
