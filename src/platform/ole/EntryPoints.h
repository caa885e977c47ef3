#pragma once

// The C interface of an in-process component module: the four functions a
// module exports and a host finds with dlsym. Results are the 32-bit codes of
// Result.h. A module defines them, usually by forwarding to ModuleState:
//
//     extern "C" int32_t DllCanUnloadNow() { return ModuleState::Get().CanUnloadNow(); }

#include "platform/ole/Guid.h"

#include <cstddef>
#include <cstdint>

extern "C" {

// An identifier as the entry points pass it; the same layout as pv::ole::Guid.
struct PvGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

// Writes the module's registry entries. 0 on success.
__attribute__((visibility("default"))) int32_t DllRegisterServer(void);
// Removes them. 0 on success.
__attribute__((visibility("default"))) int32_t DllUnregisterServer(void);
// Stores in *object the class object (a pv::ole::ClassFactory when iid is its
// IID) of class clsid. It does not pass ownership and stays valid while the
// module is loaded.
__attribute__((visibility("default"))) int32_t DllGetClassObject(const PvGuid* clsid,
                                                                 const PvGuid* iid, void** object);
// 0 (S_OK) when no object of the module lives and no lock is held, else 1.
__attribute__((visibility("default"))) int32_t DllCanUnloadNow(void);
}

namespace pv::ole {

using DllRegisterServerFn = int32_t (*)();
using DllUnregisterServerFn = int32_t (*)();
using DllGetClassObjectFn = int32_t (*)(const PvGuid*, const PvGuid*, void**);
using DllCanUnloadNowFn = int32_t (*)();

constexpr PvGuid ToAbi(const Guid& g) {
    return {g.data1,
            g.data2,
            g.data3,
            {g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
             g.data4[7]}};
}

constexpr Guid FromAbi(const PvGuid& g) {
    return {g.data1,
            g.data2,
            g.data3,
            {g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
             g.data4[7]}};
}

static_assert(sizeof(PvGuid) == 16 && offsetof(PvGuid, data4) == 8);

} // namespace pv::ole
