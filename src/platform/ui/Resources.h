#pragma once

// The module's resources by number: the tables of strings, menus and dialog
// templates that the product registers, and the bitmaps and cursors that
// the rooms drawing them register under their numbers. The platform holds
// no content of its own; what nothing registered is not found.

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pv::ui {

// The text for a string-table entry that does not exist.
inline constexpr const char* kMissingResourceText = "-MISSING-";
// The string every message box takes its title from.
inline constexpr uint32_t AFX_IDS_APP_TITLE = 57344;

struct StringResource {
    uint32_t id;
    std::string_view text;
};

// Adds a table to the lookups below; tables added earlier are searched
// first, and adding a table again changes nothing. A table must live as
// long as the module (static data).
void RegisterStrings(std::span<const StringResource> strings);
void RegisterMenus(std::span<const MenuTemplate> menus);
void RegisterDialogs(std::span<const DialogTemplate> dialogs);

// The string `id` of the module's string table, or kMissingResourceText
// when the table has no such entry.
std::string LoadResourceText(uint32_t id);

// Null when the module has no such menu or dialog.
const MenuTemplate* FindMenuTemplate(uint32_t id);
const DialogTemplate* FindDialogTemplate(uint32_t id);

// Makes `bitmap` the picture with number `id`, replacing one registered
// before. A null bitmap removes the entry.
void RegisterBitmap(uint32_t id, gfx::Bitmap bitmap);
// The picture registered under `id` (a handle to the same pixels), none
// when nothing is registered.
std::optional<gfx::Bitmap> LoadBitmap(uint32_t id);

// As for bitmaps; registering the null cursor removes the entry.
void RegisterCursor(uint32_t id, Cursor cursor);
std::optional<Cursor> LoadCursor(uint32_t id);

} // namespace pv::ui
