/*
 * Stores category descriptions and class marks in the registry and answers queries about them.
 * Both writers do all their work inside one Registry::Update call, while the queries read a tree
 * the caller already has. The key helpers are shared by writers and readers, so a change of layout
 * reaches both sides. The free functions at the end wrap a single item in a span and go through
 * the same manager.
 */
#include "platform/ole/ComponentCategories.h"

#include <cstdio>

namespace pv::ole {

namespace {

std::string CategoryKey(const Guid& catid) {
    return "Component Categories\\" + catid.ToString();
}

std::string ImplementedKey(const Guid& clsid, const Guid& catid) {
    return "CLSID\\" + clsid.ToString() + "\\Implemented Categories\\" + catid.ToString();
}

// Lower-case hexadecimal without prefix: 0x409 gives "409". Eight digits and the terminator are
// the longest result, so the buffer suffices.
std::string LocaleName(uint32_t locale) {
    char name[16];
    std::snprintf(name, sizeof name, "%x", locale);
    return name;
}

// The first max characters of UTF-8 text: a character starts at every byte
// that is not a continuation byte (10xxxxxx).
std::string_view FirstCharacters(std::string_view text, size_t max) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // Cuts at the start of character max + 1. With max 2 and the bytes 61 C3 A9 62, the byte
        // A9 is not counted and 62 is the third start, so the first three bytes stay. Text of max
        // characters or fewer never gets here and is returned whole.
        if (starts && characters++ == max)
            return text.substr(0, i);
    }
    return text;
}

} // namespace

Status ComponentCategories::RegisterCategories(std::span<const CategoryInfo> categories) {
    return registry.Update([&](RegistryTree& tree) -> Status {
        for (const CategoryInfo& c : categories) {
            std::string_view description =
                FirstCharacters(c.description, CategoryInfo::kMaxDescription);
            if (Result r = tree.SetValue(CategoryKey(c.catid), LocaleName(c.locale), description);
                Failed(r))
                return r;
        }
        return S_OK;
    });
}

Status ComponentCategories::RegisterClassImplCategories(const Guid& clsid,
                                                        std::span<const Guid> catids) {
    return registry.Update([&](RegistryTree& tree) -> Status {
        for (const Guid& catid : catids) {
            // The key's existence is the whole mark; IsClassInCategory tests for nothing else.
            if (Result r = tree.CreateKey(ImplementedKey(clsid, catid)); Failed(r))
                return r;
        }
        return S_OK;
    });
}

std::optional<std::string> ComponentCategories::Description(const RegistryTree& tree,
                                                            const Guid& catid, uint32_t locale) {
    return tree.GetValue(CategoryKey(catid), LocaleName(locale));
}

bool ComponentCategories::IsClassInCategory(const RegistryTree& tree, const Guid& clsid,
                                            const Guid& catid) {
    return tree.KeyExists(ImplementedKey(clsid, catid));
}

Status AddComponentCategory(Registry& registry, const Guid& catid, std::string_view description,
                            uint32_t locale) {
    const CategoryInfo info{catid, locale, std::string(description)};
    return ComponentCategories(registry).RegisterCategories({&info, 1});
}

Status MarkClassInCategory(Registry& registry, const Guid& clsid, const Guid& catid) {
    return ComponentCategories(registry).RegisterClassImplCategories(clsid, {&catid, 1});
}

} // namespace pv::ole
