#pragma once

// The class object of one class of a module: it knows the class identifier
// and ProgID, creates instances, and writes the class's registry entries.
// A module defines one global instance per class (a subclass that supplies
// CreateObject and UpdateRegistry); the instance adds itself to the module's
// state so that DllGetClassObject finds it.

#include "platform/ole/ClassFactory.h"
#include "platform/ole/ModuleState.h"
#include "platform/ole/RegistryTree.h"

#include <string>
#include <string_view>

namespace pv::ole {

class ObjectFactory : public ClassFactory {
public:
    ObjectFactory(const Guid& clsid_, std::string progId_);
    ObjectFactory(const ObjectFactory&) = delete;
    ObjectFactory& operator=(const ObjectFactory&) = delete;
    ~ObjectFactory() override;

    const Guid& ClassId() const { return clsid; }
    const std::string& ProgId() const { return progId; }

    void* QueryInterface(const Guid& iid) override;
    // E_OUTOFMEMORY when memory runs out, E_FAIL when CreateObject throws
    // anything else or returns nothing.
    Result CreateInstance(std::unique_ptr<Unknown>& object) override;
    Result LockServer(ServerLock lock) override;

    // Writes the class's entries to tree, or removes them; modulePath is the
    // module's file.
    virtual Status UpdateRegistry(RegistryTree& tree, Registration action,
                                  std::string_view modulePath) = 0;

protected:
    virtual std::unique_ptr<Unknown> CreateObject() = 0;

private:
    Guid clsid;
    std::string progId;
};

} // namespace pv::ole
