#pragma once

// What a component module knows about itself: the object factories it serves
// and how many objects and server locks keep it loaded. Each module that
// links the component services has its own state, reached through Get(), as
// long as the module keeps the services' symbols to itself: built with
// hidden visibility and linked with -Wl,--exclude-libs,ALL, it exports only
// its entry points.

#include "platform/ole/EntryPoints.h"
#include "platform/ole/Registry.h"
#include "platform/ole/Result.h"

#include <atomic>
#include <string_view>
#include <vector>

namespace pv::ole {

class ObjectFactory;
enum class Registration { Register, Unregister };

class ModuleState {
public:
    static ModuleState& Get();

    // Factories add themselves when they are constructed (at module load, for
    // global ones) and leave when destroyed.
    void AddFactory(ObjectFactory& factory);
    void RemoveFactory(ObjectFactory& factory);
    // The factory of class clsid; nullptr when the module has none.
    ObjectFactory* FindFactory(const Guid& clsid) const;
    const std::vector<ObjectFactory*>& Factories() const { return factories; }

    void AddObject() { ++objects; }
    void ReleaseObject() { --objects; }
    int Objects() const { return objects; }

    void Lock() { ++locks; }
    // E_UNEXPECTED, and no change, when no lock is held.
    Result Unlock();
    int Locks() const { return locks; }

    // DllGetClassObject: E_POINTER for a null argument, CLASS_E_CLASSNOTAVAILABLE
    // for a class the module does not serve, E_NOINTERFACE for an interface
    // its factory lacks; *object is null after a failure.
    Result GetClassObject(const PvGuid* clsid, const PvGuid* iid, void** object) const;
    // DllCanUnloadNow: S_OK when no object lives and no lock is held, else S_FALSE.
    Result CanUnloadNow() const;

    // Lets every factory write (or remove) its entries, all in one registry
    // step; the first failing factory stops the step and nothing is written.
    Status UpdateRegistry(Registry& registry, Registration action,
                          std::string_view modulePath) const;

private:
    ModuleState() = default;

    std::vector<ObjectFactory*> factories;
    std::atomic<int> objects = 0;
    std::atomic<int> locks = 0;
};

} // namespace pv::ole
