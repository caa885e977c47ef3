/*
 * Writes and removes the registry entries of a class or control in a tree the caller supplies.
 * Control registration runs class registration first and adds its own subkeys, and unregistration
 * undoes both with one routine. A failure while writing returns at once and leaves the values
 * already set in the tree, so keeping or discarding a half-written tree is up to the caller.
 */
#include "platform/ole/ClassRegistration.h"

#include <initializer_list>

namespace pv::ole {

namespace {

std::string ClassKey(const Guid& clsid) {
    return "CLSID\\" + clsid.ToString();
}

// Sets every value in turn; the first failure stops.
Result SetAll(RegistryTree& tree,
              std::initializer_list<std::pair<std::string, std::string_view>> defaults) {
    for (const auto& [path, value] : defaults) {
        if (Result r = tree.SetValue(path, "", value); Failed(r))
            return r;
    }
    return S_OK;
}

} // namespace

Status RegisterClassKeys(RegistryTree& tree, const ClassRegistration& reg,
                         std::string_view modulePath) {
    const std::string key = ClassKey(reg.clsid);
    const std::string server = key + "\\InprocServer32";
    if (Result r = SetAll(tree, {{key, reg.typeName}, {server, modulePath}}); Failed(r))
        return r;
    if (!reg.threadingModel.empty()) {
        if (Result r = tree.SetValue(server, "ThreadingModel", reg.threadingModel); Failed(r))
            return r;
    }
    if (reg.progId.empty())
        return S_OK;
    // The views may point into temporaries such as the ToString() result, which live until SetAll
    // returns.
    return SetAll(tree, {{key + "\\ProgID", reg.progId},
                         {reg.progId, reg.typeName},
                         {reg.progId + "\\CLSID", reg.clsid.ToString()}});
}

Status RegisterControlKeys(RegistryTree& tree, const ControlRegistration& reg,
                           std::string_view modulePath) {
    if (Status st = RegisterClassKeys(tree, reg.base, modulePath); !st.Ok())
        return st;
    const std::string key = ClassKey(reg.base.clsid);
    // Module path "C:\a.ocx" with bitmap 1 gives "C:\a.ocx, 1".
    const std::string bitmap = std::string(modulePath) + ", " + std::to_string(reg.toolboxBitmap);
    const std::string version =
        std::to_string(reg.versionMajor) + "." + std::to_string(reg.versionMinor);
    if (Result r = SetAll(tree, {{key + "\\ToolboxBitmap32", bitmap},
                                 {key + "\\MiscStatus", "0"},
                                 {key + "\\MiscStatus\\1", std::to_string(reg.miscStatus)},
                                 {key + "\\TypeLib", reg.typeLib.ToString()},
                                 {key + "\\Version", version}});
        Failed(r))
        return r;
    return tree.CreateKey(key + "\\Control");
}

Status UnregisterClassKeys(RegistryTree& tree, const Guid& clsid, std::string_view progId) {
    const std::string key = ClassKey(clsid);
    bool removed = false;
    // Only S_OK counts as a removal; any other result is passed over, so one absent key does not
    // stop the rest.
    auto note = [&removed](Result r) { removed = removed || r == S_OK; };
    if (!progId.empty()) {
        // Checked before the first deletion, so E_INVALIDARG leaves the tree unchanged.
        if (!RegistryTree::IsValidPath(progId))
            return E_INVALIDARG;
        note(tree.DeleteTree(progId));
    }
    // Must name every subkey the register functions write: one left out would stay behind and also
    // keep the class key from being removed below.
    for (const char* sub : {"ProgID", "InprocServer32", "ToolboxBitmap32", "MiscStatus", "Control",
                            "TypeLib", "Version"})
        note(tree.DeleteTree(key + "\\" + sub));
    note(tree.DeleteValue(key, ""));
    // A remaining subkey, such as Implemented Categories, or a remaining named value keeps the
    // class key.
    if (tree.KeyExists(key) && tree.SubkeyNames(key).empty() && tree.ValueNames(key).empty())
        note(tree.DeleteTree(key));
    return removed ? S_OK : S_FALSE;
}

} // namespace pv::ole
