#pragma once

// The classes root of the registry in memory: keys named by backslash paths
// ("CLSID\{...}\InprocServer32"), each with string values. The value named
// "" is the key's default value. Key and value names compare without regard
// to ASCII case and keep the spelling they were created with.
//
// The text form, which the registry file holds, is line based:
//
//     pathvane-registry 1
//     key "CLSID"
//     key "CLSID\\{...}"
//     value "" "Pathvane Control"
//     end 2 1 9A3B...
//
// Strings are quoted, with the escapes \\ \" \n \r \t and \xHH for any other
// byte below 0x20 and for 0x7F. Keys come in order, each after its parent,
// with its values after it. The end line gives the number of keys and values
// and a checksum of everything before it, so that a cut or altered file is
// recognised rather than read as a smaller registry.

#include "platform/ole/NoCase.h"
#include "platform/ole/Result.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ole {

class RegistryTree {
public:
    // A path is one or more non-empty names joined by single backslashes, with
    // no zero byte.
    static bool IsValidPath(std::string_view path);

    // Creates the key and any missing parent. E_INVALIDARG for a bad path.
    Result CreateKey(std::string_view path);
    bool KeyExists(std::string_view path) const;

    // Sets a value, creating the key (and parents) first. E_INVALIDARG for a
    // bad path or a value name with a zero byte.
    Result SetValue(std::string_view path, std::string_view name, std::string_view value);
    // No value when the key or the value is absent.
    std::optional<std::string> GetValue(std::string_view path, std::string_view name = {}) const;
    // S_FALSE when there was no such value.
    Result DeleteValue(std::string_view path, std::string_view name);

    // Removes the key with its subkeys and values. S_FALSE when it did not
    // exist, E_INVALIDARG for a bad path.
    Result DeleteTree(std::string_view path);

    // Names of the direct subkeys and of the values of a key, in order; empty
    // when the key does not exist.
    std::vector<std::string> SubkeyNames(std::string_view path) const;
    std::vector<std::string> ValueNames(std::string_view path) const;

    size_t KeyCount() const { return keys.size(); }
    bool operator==(const RegistryTree&) const = default;

    std::string ToText() const;
    // Reads the text form into tree, replacing it. A malformed, cut or altered
    // text gives REGDB_E_READREGDB with the line and the fault, and leaves
    // tree as it was. An empty text is an empty registry.
    static Status FromText(std::string_view text, RegistryTree& tree);

private:
    // Orders paths case-blind with the separator before every other
    // character, so that a key's subtree follows it without a gap.
    struct PathLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Values = std::map<std::string, std::string, NoCaseLess>;
    using Keys = std::map<std::string, Values, PathLess>;

    // The end of the subtree that begins at first.
    Keys::const_iterator SubtreeEnd(Keys::const_iterator first) const;

    Keys keys;
};

} // namespace pv::ole
