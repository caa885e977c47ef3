/*
 * Keeps a module's list of factories and its counts of objects and locks, and answers the module's
 * entry points from them. The factories are plain pointers that the state does not own, so each
 * must be removed before it is destroyed. Class requests and registry updates walk the list, while
 * the unload answer reads the counts.
 */
#include "platform/ole/ModuleState.h"

#include "platform/ole/ClassFactory.h"
#include "platform/ole/ObjectFactory.h"

#include <algorithm>

namespace pv::ole {

ModuleState& ModuleState::Get() {
    // Made on first use, so that global factories of any translation unit
    // can register during static initialisation.
    static ModuleState state;
    return state;
}

void ModuleState::AddFactory(ObjectFactory& factory) {
    factories.push_back(&factory);
}

void ModuleState::RemoveFactory(ObjectFactory& factory) {
    std::erase(factories, &factory);
}

ObjectFactory* ModuleState::FindFactory(const Guid& clsid) const {
    // The first match in order of registration wins if two factories carry the same class
    // identifier.
    auto it = std::find_if(factories.begin(), factories.end(),
                           [&clsid](ObjectFactory* f) { return f->ClassId() == clsid; });
    return it == factories.end() ? nullptr : *it;
}

Result ModuleState::Unlock() {
    int held = locks.load();
    while (held > 0) {
        // A failed exchange reloads held, so the test for zero is repeated on the fresh count.
        // With one lock and two threads unlocking, one takes 1 to 0 and the other then sees 0 and
        // leaves the loop; a plain decrement would reach -1.
        if (locks.compare_exchange_weak(held, held - 1))
            return S_OK;
    }
    return E_UNEXPECTED;
}

Result ModuleState::GetClassObject(const PvGuid* clsid, const PvGuid* iid, void** object) const {
    // Checked before the other arguments, so that the result can be cleared even when one of those
    // is null.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!clsid || !iid)
        return E_POINTER;
    ObjectFactory* factory = FindFactory(FromAbi(*clsid));
    if (!factory)
        return CLASS_E_CLASSNOTAVAILABLE;
    *object = factory->QueryInterface(FromAbi(*iid));
    return *object ? S_OK : E_NOINTERFACE;
}

Result ModuleState::CanUnloadNow() const {
    // S_FALSE also counts as a success code, so callers must compare with S_OK.
    return objects == 0 && locks == 0 ? S_OK : S_FALSE;
}

Status ModuleState::UpdateRegistry(Registry& registry, Registration action,
                                   std::string_view modulePath) const {
    return registry.Update([&](RegistryTree& tree) -> Status {
        for (ObjectFactory* factory : factories) {
            if (Status st = factory->UpdateRegistry(tree, action, modulePath); !st.Ok())
                return st;
        }
        return S_OK;
    });
}

} // namespace pv::ole
