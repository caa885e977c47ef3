/*
 * Writes and removes the control's registry entries and finds the file that a piece of loaded code
 * came from. Registration does the type library, then the class, then the categories, and stops at
 * the first failure; the result tells a type library failure from a later one.
 */
#include "control/CPathvaneApp.h"

#include "control/CPathvaneCtrl.h"
#include "control/PathvaneTypeLib.h"
#include "platform/ole/ComponentCategories.h"
#include "platform/ole/InprocModule.h"
#include "platform/ole/ModuleState.h"

#include <filesystem>

namespace pv {

namespace {

// Made at load, before any host can ask the module for a class object.
CPathvaneApp theApp;

struct SafeCategory {
    ole::Guid catid;
    const char* description;
};

// Both loops in RegisterServer walk this table, so a category added here is described in the
// registry and also claimed for the control's class.
constexpr SafeCategory kSafeCategories[] = {
    {ole::CATID_SafeForScripting, "Controls that are safely scriptable"},
    {ole::CATID_SafeForInitializing, "Controls safely initializable from persistent data"},
};

} // namespace

CPathvaneApp& CPathvaneApp::Get() {
    return theApp;
}

ole::Result CPathvaneApp::RegisterServer(ole::Registry& registry,
                                         std::string_view modulePath) const {
    if (!ole::RegisterTypeLib(registry, PathvaneTypeLib(), modulePath).Ok())
        return ole::SELFREG_E_TYPELIB;
    if (!ole::ModuleState::Get()
             .UpdateRegistry(registry, ole::Registration::Register, modulePath)
             .Ok())
        return ole::SELFREG_E_CLASS;
    for (const SafeCategory& c : kSafeCategories) {
        if (!ole::AddComponentCategory(registry, c.catid, c.description).Ok())
            return ole::SELFREG_E_CLASS;
    }
    // Runs only once each category has its description, so a failure in the loop above leaves the
    // class unmarked.
    for (const SafeCategory& c : kSafeCategories) {
        if (!ole::MarkClassInCategory(registry, CPathvaneCtrl::kClassId, c.catid).Ok())
            return ole::SELFREG_E_CLASS;
    }
    return ole::S_OK;
}

ole::Result CPathvaneApp::UnregisterServer(ole::Registry& registry,
                                           std::string_view modulePath) const {
    const ole::TypeLibDesc& lib = PathvaneTypeLib();
    if (!ole::UnregisterTypeLib(registry, lib.libid, lib.versionMajor, lib.versionMinor).Ok())
        return ole::SELFREG_E_TYPELIB;
    if (!ole::ModuleState::Get()
             .UpdateRegistry(registry, ole::Registration::Unregister, modulePath)
             .Ok())
        return ole::SELFREG_E_CLASS;
    return ole::S_OK;
}

ole::Status CPathvaneApp::OwnFile(std::string& path) {
    // The address of theApp serves as a marker: it lies in this module, so the lookup finds this
    // module's own file.
    return ModuleFile(&theApp, path);
}

ole::Status CPathvaneApp::ModuleFile(const void* address, std::string& path) {
    std::string loaded;
    if (ole::Status st = ole::InprocModule::FileOf(address, loaded); !st.Ok())
        return st;
    // The loader names a library as it found it, perhaps through a link or
    // a relative search path; hosts get the file itself.
    std::error_code ec;
    // Passing ec makes canonical report failure there instead of throwing. The file must still
    // exist, so a library removed since it was loaded gives E_FAIL.
    std::filesystem::path file = std::filesystem::canonical(loaded, ec);
    if (ec)
        return ole::Status::Failure(ole::E_FAIL,
                                    "cannot find module \"" + loaded + "\": " + ec.message());
    // Assigned only on success; on the failures above the caller's string keeps its old value.
    path = file.string();
    return {};
}

} // namespace pv
