/*
 * Ties a class's factory to the module state: construction registers it, destruction removes it,
 * and server locks are passed on to the state's count. Instances come from the subclass's
 * CreateObject.
 */
#include "platform/ole/ObjectFactory.h"

#include <exception>
#include <new>

namespace pv::ole {

ObjectFactory::ObjectFactory(const Guid& clsid_, std::string progId_)
    : clsid(clsid_), progId(std::move(progId_)) {
    // Get() completes the state before this constructor ends, so a global factory is destroyed
    // before the state and can still remove itself.
    ModuleState::Get().AddFactory(*this);
}

ObjectFactory::~ObjectFactory() {
    ModuleState::Get().RemoveFactory(*this);
}

void* ObjectFactory::QueryInterface(const Guid& iid) {
    // Cast before it becomes a void pointer, because the receiver casts it back to exactly
    // ClassFactory.
    return iid == ClassFactory::IID ? static_cast<ClassFactory*>(this) : nullptr;
}

Result ObjectFactory::CreateInstance(std::unique_ptr<Unknown>& object) {
    object.reset();
    // Hosts call across the module boundary and expect a result, not an exception.
    try {
        object = CreateObject();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_FAIL;
    }
    return object ? S_OK : E_FAIL;
}

Result ObjectFactory::LockServer(ServerLock lock) {
    if (lock == ServerLock::Unlock)
        return ModuleState::Get().Unlock();
    ModuleState::Get().Lock();
    return S_OK;
}

} // namespace pv::ole
