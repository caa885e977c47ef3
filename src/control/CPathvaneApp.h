#pragma once

// The module object: the one CPathvaneApp of the module, created when the
// module loads together with the class objects of the control and of its
// property page, which make themselves known to the module's state
// (ole::ModuleState) so that DllGetClassObject finds them. The module's
// entry points run registration through it.

#include "control/CPathvaneCtrlFactory.h"
#include "control/CPathvanePropPageFactory.h"
#include "platform/ole/Registry.h"
#include "platform/ole/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pv {

class CPathvaneApp {
public:
    // The version pair of the module: the version written under the
    // control's class key, and the control's persisted-state version.
    static constexpr uint16_t kVersionMajor = 2;
    static constexpr uint16_t kVersionMinor = 1;

    static CPathvaneApp& Get();

    CPathvaneApp() = default;
    CPathvaneApp(const CPathvaneApp&) = delete;
    CPathvaneApp& operator=(const CPathvaneApp&) = delete;

    CPathvaneCtrlFactory& CtrlFactory() { return ctrlFactory; }
    CPathvanePropPageFactory& PropPageFactory() { return propPageFactory; }

    // DllRegisterServer for the module at modulePath, in order, each step
    // its own registry update, stopping at the first failure and keeping
    // what the steps before it wrote: the type library (SELFREG_E_TYPELIB
    // when it fails), the entries of every class object of the module, the
    // two safe-for categories and the control's marks in them
    // (SELFREG_E_CLASS when one of these fails). S_OK after all of them;
    // registering again overwrites the same entries.
    ole::Result RegisterServer(ole::Registry& registry, std::string_view modulePath) const;
    // DllUnregisterServer: removes the type library version that
    // registering writes (SELFREG_E_TYPELIB when that fails), then the
    // class objects' entries (SELFREG_E_CLASS). The categories and the
    // control's marks in them stay. S_OK also when nothing was registered.
    ole::Result UnregisterServer(ole::Registry& registry, std::string_view modulePath) const;

    // The canonical path of the file of the loaded module that holds
    // `address`; E_FAIL when no loaded module holds it.
    static ole::Status ModuleFile(const void* address, std::string& path);
    // The file that holds the module object's code: libpathvane.so, or a
    // program built with the rooms themselves.
    static ole::Status OwnFile(std::string& path);

private:
    CPathvaneCtrlFactory ctrlFactory;
    CPathvanePropPageFactory propPageFactory;
};

} // namespace pv
