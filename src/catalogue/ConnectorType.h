#pragma once

#include <string>

namespace pv {

// One connector type of the catalogue: the event that moves a campaign from one task to the
// next. Records are created once by the catalogue and referred to by address for the life of
// the process (connectors, task types and dialog items keep pointers), so they cannot be
// copied.
struct ConnectorType {
    ConnectorType(std::string key_, std::string displayName_, bool targetScoped_)
        : key(std::move(key_)), displayName(std::move(displayName_)), targetScoped(targetScoped_) {}
    ConnectorType(const ConnectorType&) = delete;
    ConnectorType& operator=(const ConnectorType&) = delete;

    const std::string key;
    const std::string displayName;
    // The event concerns one individual target.
    const bool targetScoped;
};

} // namespace pv
