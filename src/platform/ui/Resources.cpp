#include "platform/ui/Resources.h"

#include "platform/ui/ModuleResources.h"

#include <algorithm>
#include <map>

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

template <class T> const T* FindById(std::span<const T> items, uint32_t id) {
    auto it = std::find_if(items.begin(), items.end(), [id](const T& t) { return t.id == id; });
    return it == items.end() ? nullptr : &*it;
}

} // namespace

std::string LoadResourceText(uint32_t id) {
    const StringResource* entry = FindById(ModuleResources::Strings(), id);
    return entry ? std::string(entry->text) : std::string(kMissingResourceText);
}

const MenuTemplate* FindMenuTemplate(uint32_t id) {
    return FindById(ModuleResources::Menus(), id);
}

const DialogTemplate* FindDialogTemplate(uint32_t id) {
    return FindById(ModuleResources::Dialogs(), id);
}

void RegisterBitmap(uint32_t id, gfx::Bitmap bitmap) {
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
