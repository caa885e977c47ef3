// The entry points of libpathvane.so, the module that hosts load to create
// the control. They work on the registry that Registry::DefaultPath names
// and write this module's own file as the class's server.

#include "control/CPathvaneApp.h"
#include "platform/ole/EntryPoints.h"
#include "platform/ole/ModuleState.h"

#include <filesystem>
#include <memory>

namespace {

using namespace pv;

// Its address lies in this module's file. The entry points' own addresses
// would not do: a process may have loaded another module that exports the
// same names, and a reference to them may resolve to that one.
const char kModuleMark = 0;

// The registry and this module's path; false when either is unknown, which
// fails the first step of (un)registering.
bool Open(std::unique_ptr<ole::Registry>& registry, std::string& modulePath) {
    std::filesystem::path file;
    if (!ole::Registry::DefaultPath(file).Ok())
        return false;
    if (!CPathvaneApp::ModuleFile(&kModuleMark, modulePath).Ok())
        return false;
    registry = std::make_unique<ole::Registry>(file);
    return true;
}

} // namespace

extern "C" int32_t DllRegisterServer() {
    std::unique_ptr<ole::Registry> registry;
    std::string path;
    if (!Open(registry, path))
        return ole::SELFREG_E_TYPELIB;
    return CPathvaneApp::Get().RegisterServer(*registry, path);
}

extern "C" int32_t DllUnregisterServer() {
    std::unique_ptr<ole::Registry> registry;
    std::string path;
    if (!Open(registry, path))
        return ole::SELFREG_E_TYPELIB;
    return CPathvaneApp::Get().UnregisterServer(*registry, path);
}

extern "C" int32_t DllGetClassObject(const PvGuid* clsid, const PvGuid* iid, void** object) {
    return ole::ModuleState::Get().GetClassObject(clsid, iid, object);
}

extern "C" int32_t DllCanUnloadNow() {
    return ole::ModuleState::Get().CanUnloadNow();
}
