#pragma once

// The registry entries of a class served by an in-process module, written by
// its factory's UpdateRegistry:
//
//     <ProgID>                          default: type name
//     <ProgID>\CLSID                    default: {clsid}
//     CLSID\{clsid}                     default: type name
//     CLSID\{clsid}\ProgID              default: ProgID
//     CLSID\{clsid}\InprocServer32      default: module path; "ThreadingModel"
//
// and for a control, besides:
//
//     CLSID\{clsid}\ToolboxBitmap32     default: "<module path>, <bitmap id>"
//     CLSID\{clsid}\MiscStatus          default: "0"
//     CLSID\{clsid}\MiscStatus\1        default: the status bits in decimal
//     CLSID\{clsid}\Control             (key only)
//     CLSID\{clsid}\TypeLib             default: {libid}
//     CLSID\{clsid}\Version             default: "<major>.<minor>"

#include "platform/ole/Guid.h"
#include "platform/ole/RegistryTree.h"
#include "platform/ole/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pv::ole {

struct ClassRegistration {
    Guid clsid;
    // Empty: the class gets no ProgID entries.
    std::string progId;
    std::string typeName;
    // Empty: no "ThreadingModel" value.
    std::string threadingModel;
};

struct ControlRegistration {
    ClassRegistration base;
    int toolboxBitmap = 1;
    uint32_t miscStatus = 0;
    Guid typeLib;
    uint16_t versionMajor = 1;
    uint16_t versionMinor = 0;
};

// Registering again overwrites the same entries.
Status RegisterClassKeys(RegistryTree& tree, const ClassRegistration& reg,
                         std::string_view modulePath);
Status RegisterControlKeys(RegistryTree& tree, const ControlRegistration& reg,
                           std::string_view modulePath);

// Removes the entries either function writes, and the ProgID key (unless
// progId is empty) with everything under it. The class key itself goes only
// when nothing else is left in it, so entries other parties keep there (the
// implemented categories) stay. S_FALSE when there was nothing to remove.
Status UnregisterClassKeys(RegistryTree& tree, const Guid& clsid, std::string_view progId);

} // namespace pv::ole
