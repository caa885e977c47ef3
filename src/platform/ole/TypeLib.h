#pragma once

// A type library described as data: the interfaces and classes a module
// offers to scripting hosts. Registering it writes:
//
//     TypeLib\{libid}\<ver>              default: help string
//     TypeLib\{libid}\<ver>\0\module     default: the module that holds it
//     TypeLib\{libid}\<ver>\FLAGS        default: "0"
//     TypeLib\{libid}\<ver>\HELPDIR      default: help folder (only when given)
//     Interface\{iid}                    default: interface name
//     Interface\{iid}\TypeLib            default: {libid}; "Version": <ver>
//
// where <ver> is "<major>.<minor>" in hexadecimal digits ("1.0", "2.1").

#include "platform/ole/Guid.h"
#include "platform/ole/Registry.h"
#include "platform/ole/TypeInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ole {

struct CoClassDesc {
    std::string name;
    Guid clsid;
    std::string helpString;
    // Not owned; null when the class has none.
    const InterfaceDesc* defaultInterface = nullptr;
    const InterfaceDesc* defaultSource = nullptr;
    bool creatable = true;
    bool control = false;
};

struct TypeLibDesc {
    std::string name;
    Guid libid;
    std::string helpString;
    std::string helpFile;
    uint16_t versionMajor = 1;
    uint16_t versionMinor = 0;
    // Not owned; the module keeps its descriptions for its whole life.
    std::vector<const InterfaceDesc*> interfaces;
    std::vector<CoClassDesc> classes;
};

// The key name of a version: "1.0", "2.1", "a.0".
std::string TypeLibVersionName(uint16_t major, uint16_t minor);

// Writes the library's entries in one registry step; registering again
// overwrites them.
Status RegisterTypeLib(Registry& registry, const TypeLibDesc& lib, std::string_view modulePath,
                       std::string_view helpDir = {});

// Removes one registered version, in one registry step: its version key, the
// library key when no other version is left, and the interface entries that
// name this library and version. S_FALSE, with nothing changed, when that
// version is not registered.
Status UnregisterTypeLib(Registry& registry, const Guid& libid, uint16_t major, uint16_t minor);

} // namespace pv::ole
