#pragma once

// The version resource of a component module: its file and product
// versions and named texts, one of which, an empty "OLESelfRegister", tells
// installers that the module registers itself. A module offers it through
// one exported C function, which a host finds with dlsym, as it finds the
// entry points:
//
//     const PvVersionResource* PvGetVersionResource(void);
//
// This module's own: file version 1.0.0.1, product version 2.1.0.0.

#include "platform/ole/InprocModule.h"
#include "platform/ole/Result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern "C" {

struct PvVersionString {
    const char* name;
    const char* value;
};

// Static data of the module; the four parts of a version run from the most
// significant ("1.0.0.1" is {1, 0, 0, 1}).
struct PvVersionResource {
    uint16_t fileVersion[4];
    uint16_t productVersion[4];
    const PvVersionString* strings;
    uint32_t stringCount;
};

__attribute__((visibility("default"))) const PvVersionResource* PvGetVersionResource(void);
}

namespace pv {

using PvGetVersionResourceFn = const PvVersionResource* (*)();

struct VersionResource {
    using Version = std::array<uint16_t, 4>;

    // A module with more texts than this offers damaged data.
    static constexpr uint32_t kMaxStrings = 64;

    Version fileVersion{};
    Version productVersion{};
    std::vector<std::pair<std::string, std::string>> strings;

    // The text named `name` (in this case); none when the resource lacks it.
    std::optional<std::string> Find(std::string_view name) const;
    // The resource carries "OLESelfRegister".
    bool SelfRegisters() const { return Find("OLESelfRegister").has_value(); }

    // "1.0.0.1".
    static std::string ToText(const Version& version);
    // A copy of the module's data; texts that are null read as empty.
    static VersionResource FromData(const PvVersionResource& data);
};

// The version resource of a loaded module. E_NOTIMPL when the module
// offers none, E_FAIL when it offers null or more than kMaxStrings texts.
ole::Status ReadVersionResource(const ole::InprocModule& module, VersionResource& resource);

} // namespace pv
