#pragma once

// Creating an object the way any host does: the ProgID names a class in the
// registry (<ProgID>\CLSID), the class names its module
// (CLSID\{clsid}\InprocServer32), the module hands out the class object, and
// the class object creates the instance.

#include "platform/ole/InprocModule.h"
#include "platform/ole/Registry.h"

#include <memory>
#include <string_view>

namespace pv::ole {

// An object created from a module together with the module, which must stay
// loaded as long as the object's code may run. The object goes first.
class ActiveObject {
public:
    ActiveObject() = default;
    ActiveObject(std::shared_ptr<InprocModule> module_, std::unique_ptr<Unknown> object_)
        : module(std::move(module_)), object(std::move(object_)) {}

    Unknown* Get() const { return object.get(); }
    template <class I> I* Query() const { return object ? object->Query<I>() : nullptr; }
    const std::shared_ptr<InprocModule>& Module() const { return module; }
    explicit operator bool() const { return object != nullptr; }
    void Reset() { *this = ActiveObject(); }

private:
    // Declared first so that it is destroyed last.
    std::shared_ptr<InprocModule> module;
    std::unique_ptr<Unknown> object;
};

// The class a ProgID names. REGDB_E_CLASSNOTREG when the ProgID or its CLSID
// entry is missing, CO_E_CLASSSTRING when that entry is not an identifier.
Status ClassIdFromProgId(const RegistryTree& tree, std::string_view progId, Guid& clsid);

// Creates an instance of the class. REGDB_E_CLASSNOTREG when the class has no
// InprocServer32 entry; otherwise the failures of InprocModule::Load, of the
// module's DllGetClassObject and of the factory's CreateInstance.
Status CreateInstance(const Registry& registry, const Guid& clsid, ActiveObject& object);
Status CreateInstance(const Registry& registry, std::string_view progId, ActiveObject& object);

} // namespace pv::ole
