#pragma once

// The component categories manager: which categories exist, with a
// description per locale, and which categories a class implements. Hosts
// read these marks to decide whether a control may be scripted or
// initialised from persisted data without asking the user.
//
// Registry layout:
//     Component Categories\{catid}                 value "409" = description
//     CLSID\{clsid}\Implemented Categories\{catid}  (key only)

#include "platform/ole/Guid.h"
#include "platform/ole/Registry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pv::ole {

// The published categories of controls safe for scripting and safe for
// initialising from persistent data.
inline constexpr Guid CATID_SafeForScripting = "{7DD95801-9882-11CF-9FA9-00AA006C42C4}"_guid;
inline constexpr Guid CATID_SafeForInitializing = "{7DD95802-9882-11CF-9FA9-00AA006C42C4}"_guid;

inline constexpr uint32_t kLocaleEnglishUS = 0x409;

struct CategoryInfo {
    // A description holds at most this many characters; the manager cuts
    // longer ones there, never inside a UTF-8 sequence.
    static constexpr size_t kMaxDescription = 127;

    Guid catid;
    uint32_t locale = kLocaleEnglishUS;
    std::string description;
};

class ComponentCategories {
public:
    // The registry is not owned and must outlive the manager.
    explicit ComponentCategories(Registry& registry_) : registry(registry_) {}

    // Registers the categories in one registry step, replacing an earlier
    // description of the same category and locale.
    Status RegisterCategories(std::span<const CategoryInfo> categories);
    // Marks the class as implementing each category, in one registry step.
    Status RegisterClassImplCategories(const Guid& clsid, std::span<const Guid> catids);

    // The description of a category in a locale; no value when there is none.
    static std::optional<std::string> Description(const RegistryTree& tree, const Guid& catid,
                                                  uint32_t locale = kLocaleEnglishUS);
    static bool IsClassInCategory(const RegistryTree& tree, const Guid& clsid, const Guid& catid);

private:
    Registry& registry;
};

// The two operations a module's registration runs: one category with its
// description (cut to CategoryInfo::kMaxDescription characters), and one mark.
Status AddComponentCategory(Registry& registry, const Guid& catid, std::string_view description,
                            uint32_t locale = kLocaleEnglishUS);
Status MarkClassInCategory(Registry& registry, const Guid& clsid, const Guid& catid);

} // namespace pv::ole
