#pragma once

// Base of the objects a module's factories create for hosts. While one lives
// its module reports that it cannot unload, since the host runs its code.

#include "platform/ole/Unknown.h"

namespace pv::ole {

class ComponentObject : public Unknown {
public:
    ComponentObject();
    ComponentObject(const ComponentObject&) = delete;
    ComponentObject& operator=(const ComponentObject&) = delete;
    ~ComponentObject() override;
};

} // namespace pv::ole
