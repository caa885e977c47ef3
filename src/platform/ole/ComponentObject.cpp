/*
 * Pairs one AddObject with one ReleaseObject on ModuleState over each object's life.
 */
#include "platform/ole/ComponentObject.h"

#include "platform/ole/ModuleState.h"

namespace pv::ole {

ComponentObject::ComponentObject() {
    ModuleState::Get().AddObject();
}

ComponentObject::~ComponentObject() {
    ModuleState::Get().ReleaseObject();
}

} // namespace pv::ole
