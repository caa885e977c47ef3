#pragma once

#include "catalogue/ConnectorType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pv {

// One task type of the catalogue. Like connector types, records live in the catalogue and are
// referred to by address, so they cannot be copied.
struct TaskType {
    TaskType(std::string key_, std::string displayName_, bool targetScoped_, uint16_t imageId_,
             std::vector<const ConnectorType*> connectorTypes_)
        : key(std::move(key_)), displayName(std::move(displayName_)), targetScoped(targetScoped_),
          imageId(imageId_), connectorTypes(std::move(connectorTypes_)) {}
    TaskType(const TaskType&) = delete;
    TaskType& operator=(const TaskType&) = delete;

    const std::string key;
    const std::string displayName;
    // The task works on one individual target.
    const bool targetScoped;
    // Bitmap resource drawn in the task node (42 x 42 pixels).
    const uint16_t imageId;
    // The connector types that may leave a task of this type, in catalogue order.
    const std::vector<const ConnectorType*> connectorTypes;
};

} // namespace pv
