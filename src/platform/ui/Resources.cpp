/*
 * Holds the registries behind the lookups: lists of tables for strings, menus and dialogs, and
 * maps by number for bitmaps and cursors. Each container is a static inside a function and so
 * exists from its first use, which lets other static objects register during start-up. Tables are
 * kept as spans without a copy, so a template that is found lies in the memory of whoever
 * registered it.
 */
#include "platform/ui/Resources.h"

#include <algorithm>
#include <map>
#include <vector>

namespace pv::ui {

namespace {

std::map<uint32_t, gfx::Bitmap>& Bitmaps() {
    static std::map<uint32_t, gfx::Bitmap> bitmaps;
    return bitmaps;
}

std::map<uint32_t, Cursor>& Cursors() {
    static std::map<uint32_t, Cursor> cursors;
    return cursors;
}

// Each T has a list of its own, so a string and a menu may share a number.
template <class T> std::vector<std::span<const T>>& Tables() {
    static std::vector<std::span<const T>> tables;
    return tables;
}

template <class T> void AddTable(std::span<const T> table) {
    std::vector<std::span<const T>>& tables = Tables<T>();
    // A table is recognised by the address of its data, not by its contents: a second span from
    // the same start is ignored even if it is longer.
    const bool known = std::any_of(tables.begin(), tables.end(),
                                   [&](std::span<const T> t) { return t.data() == table.data(); });
    if (!known)
        tables.push_back(table);
}

template <class T> const T* FindById(uint32_t id) {
    for (std::span<const T> items : Tables<T>()) {
        // Within one table the first entry with the number wins.
        auto it = std::find_if(items.begin(), items.end(), [id](const T& t) { return t.id == id; });
        if (it != items.end())
            return &*it;
    }
    return nullptr;
}

} // namespace

void RegisterStrings(std::span<const StringResource> strings) {
    AddTable(strings);
}

void RegisterMenus(std::span<const MenuTemplate> menus) {
    AddTable(menus);
}

void RegisterDialogs(std::span<const DialogTemplate> dialogs) {
    AddTable(dialogs);
}

std::string LoadResourceText(uint32_t id) {
    const StringResource* entry = FindById<StringResource>(id);
    return entry ? std::string(entry->text) : std::string(kMissingResourceText);
}

const MenuTemplate* FindMenuTemplate(uint32_t id) {
    return FindById<MenuTemplate>(id);
}

const DialogTemplate* FindDialogTemplate(uint32_t id) {
    return FindById<DialogTemplate>(id);
}

void RegisterBitmap(uint32_t id, gfx::Bitmap bitmap) {
    // Null is never stored, so an empty result is the one sign of a missing picture.
    if (bitmap.IsNull())
        Bitmaps().erase(id);
    else
        Bitmaps()[id] = std::move(bitmap);
}

std::optional<gfx::Bitmap> LoadBitmap(uint32_t id) {
    auto it = Bitmaps().find(id);
    if (it == Bitmaps().end())
        return std::nullopt;
    return it->second;
}

void RegisterCursor(uint32_t id, Cursor cursor) {
    if (cursor.IsNull())
        Cursors().erase(id);
    else
        Cursors()[id] = std::move(cursor);
}

std::optional<Cursor> LoadCursor(uint32_t id) {
    auto it = Cursors().find(id);
    if (it == Cursors().end())
        return std::nullopt;
    return it->second;
}

} // namespace pv::ui
