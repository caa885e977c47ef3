/*
 * Writes and removes the registry entries of a type library. Both directions build their keys from
 * the library id and the hexadecimal version name, so a change to a path or to the version format
 * must be made in both. Each does its work inside one callback given to Registry::Update and
 * returns the status of that call.
 */
#include "platform/ole/TypeLib.h"

#include <cstdio>

namespace pv::ole {

std::string TypeLibVersionName(uint16_t major, uint16_t minor) {
    // Two 16-bit numbers in hexadecimal, the dot and the terminator take at most 10 bytes.
    char name[16];
    std::snprintf(name, sizeof name, "%x.%x", major, minor);
    return name;
}

Status RegisterTypeLib(Registry& registry, const TypeLibDesc& lib, std::string_view modulePath,
                       std::string_view helpDir) {
    const std::string libid = lib.libid.ToString();
    const std::string version = TypeLibVersionName(lib.versionMajor, lib.versionMinor);
    const std::string key = "TypeLib\\" + libid + "\\" + version;
    return registry.Update([&](RegistryTree& tree) -> Status {
        // r keeps the first failure: each later write is skipped once it is set, and the callback
        // returns it.
        Result r = tree.SetValue(key, "", lib.helpString);
        if (Succeeded(r))
            r = tree.SetValue(key + "\\0\\module", "", modulePath);
        if (Succeeded(r))
            r = tree.SetValue(key + "\\FLAGS", "", "0");
        if (Succeeded(r) && !helpDir.empty())
            r = tree.SetValue(key + "\\HELPDIR", "", helpDir);
        for (const InterfaceDesc* itf : lib.interfaces) {
            const std::string itfKey = "Interface\\" + itf->iid.ToString();
            if (Succeeded(r))
                r = tree.SetValue(itfKey, "", itf->name);
            if (Succeeded(r))
                r = tree.SetValue(itfKey + "\\TypeLib", "", libid);
            if (Succeeded(r))
                r = tree.SetValue(itfKey + "\\TypeLib", "Version", version);
        }
        return r;
    });
}

Status UnregisterTypeLib(Registry& registry, const Guid& libid, uint16_t major, uint16_t minor) {
    const std::string libKey = "TypeLib\\" + libid.ToString();
    const std::string version = TypeLibVersionName(major, minor);
    return registry.Update([&](RegistryTree& tree) -> Status {
        if (tree.DeleteTree(libKey + "\\" + version) != S_OK)
            return S_FALSE;
        // The version key is already gone here, so an empty list means no other version remains.
        // With 1.0 and 2.0 registered, removing 1.0 keeps the library key.
        if (tree.SubkeyNames(libKey).empty())
            tree.DeleteTree(libKey);
        for (const std::string& iid : tree.SubkeyNames("Interface")) {
            const std::string itfKey = "Interface\\" + iid;
            std::optional<std::string> owner = tree.GetValue(itfKey + "\\TypeLib");
            std::optional<std::string> ownerVersion =
                tree.GetValue(itfKey + "\\TypeLib", "Version");
            // An interface entry that names another version of the same library stays. A missing
            // Version value compares unequal, so that entry stays too.
            if (owner && EqualNoCase(*owner, libid.ToString()) && ownerVersion == version)
                tree.DeleteTree(itfKey);
        }
        return S_OK;
    });
}

} // namespace pv::ole
