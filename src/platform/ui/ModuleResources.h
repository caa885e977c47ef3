#pragma once

// The module's own resources, as data: the string table, the context menus
// and the dialog templates. Resources.h looks them up by number; bitmaps and
// cursors are drawn by the rooms that own them and registered there.

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuTemplate.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace pv::ui {

// Strings.
inline constexpr uint32_t IDS_PATHVANE = 1;               // "Pathvane Control"
inline constexpr uint32_t IDS_PATHVANE_PPG = 2;           // "Pathvane Property Page"
inline constexpr uint32_t IDS_PATHVANE_PPG_CAPTION = 200; // "General"
inline constexpr uint32_t IDS_CLIPBOARD_ERROR = 32895;
inline constexpr uint32_t IDS_CONFIRM_DELETE = 32927;
inline constexpr uint32_t IDS_CONFIRM_DELETE_SELECTED = 32931;
inline constexpr uint32_t IDS_CANNOT_PASTE = 32933;
inline constexpr uint32_t AFX_IDS_APP_TITLE = 57344; // "Pathvane", the title of message boxes

// Bitmaps.
inline constexpr uint32_t IDB_PATHVANE = 1; // the toolbox picture

// Menus.
inline constexpr uint32_t IDR_CANVAS_MENU = 189;
inline constexpr uint32_t IDR_STATE_MENU = 193;
inline constexpr uint32_t IDR_TRANSITION_MENU = 194;

// Dialogs.
inline constexpr uint32_t IDD_ABOUTBOX = 1;
inline constexpr uint32_t IDD_STATE_PROPERTIES = 133;
inline constexpr uint32_t IDD_PROPPAGE = 200;
inline constexpr uint32_t IDD_TRANSITION_PROPERTIES = 204;

// Controls of the two property dialogs.
inline constexpr int32_t IDC_TASK_NAME = 204;      // edit box of dialog 133
inline constexpr int32_t IDC_TASK_TYPE = 202;      // drop-down list of dialog 133
inline constexpr int32_t IDC_CONNECTOR_TYPE = 203; // drop-down list of dialog 204

struct StringResource {
    uint32_t id;
    std::string_view text;
};

namespace ModuleResources {

// In increasing order of id.
std::span<const StringResource> Strings();
std::span<const MenuTemplate> Menus();
std::span<const DialogTemplate> Dialogs();

} // namespace ModuleResources

} // namespace pv::ui
