// A module that serves no class and registers nothing.

#include "platform/ole/EntryPoints.h"
#include "platform/ole/Result.h"

extern "C" int32_t DllRegisterServer() {
    return pv::ole::S_OK;
}

extern "C" int32_t DllUnregisterServer() {
    return pv::ole::S_OK;
}

// Clears the caller's pointer before refusing, so that no stale address remains there; a null out
// pointer is skipped.
extern "C" int32_t DllGetClassObject(const PvGuid*, const PvGuid*, void** object) {
    if (object)
        *object = nullptr;
    return pv::ole::CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" int32_t DllCanUnloadNow() {
    return pv::ole::S_OK;
}
