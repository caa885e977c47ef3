#pragma once

// Looking up the module's resources by number: strings, menus and dialog
// templates from the module's data (ModuleResources.h), and the bitmaps and
// cursors that other rooms draw and register under their numbers.

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pv::ui {

// The text for a string-table entry that does not exist.
inline constexpr const char* kMissingResourceText = "-MISSING-";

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
