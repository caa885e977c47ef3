#pragma once

// Every number of the product's resources, named once: strings, menus,
// dialogs and their controls, the toolbox picture, and the commands that the
// menus send. The tables themselves are in ProductResources.cpp; the
// pictures and cursors that the model draws keep their numbers in
// model/Pictures.h.

#include "resources/ProductResources.h"

#include <cstdint>

namespace pv {

// Strings.
inline constexpr uint32_t IDS_PATHVANE = 1;               // "Pathvane Control"
inline constexpr uint32_t IDS_PATHVANE_PPG = 2;           // "Pathvane Property Page"
inline constexpr uint32_t IDS_PATHVANE_PPG_CAPTION = 200; // "General"
inline constexpr uint32_t IDS_CLIPBOARD_ERROR = 32895;
inline constexpr uint32_t IDS_CONFIRM_DELETE = 32927;
inline constexpr uint32_t IDS_CONFIRM_DELETE_SELECTED = 32931;
// Absent from the table on purpose: the diagram reader's message for a text
// without a DATA block is the missing-entry text.
inline constexpr uint32_t IDS_NO_DATA = 32932;
inline constexpr uint32_t IDS_CANNOT_PASTE = 32933;
inline constexpr uint32_t IDS_NO_SHAPES = 32934; // a paste finds no block of ours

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
inline constexpr int32_t IDC_TASK_NAME = 204;      // edit box of IDD_STATE_PROPERTIES
inline constexpr int32_t IDC_TASK_TYPE = 202;      // drop-down list of IDD_STATE_PROPERTIES
inline constexpr int32_t IDC_CONNECTOR_TYPE = 203; // drop-down list of IDD_TRANSITION_PROPERTIES

// Commands. The canvas menu sends the first ones to the view, which a host
// may also send as command messages to the view's window; the shape menus
// send theirs to the shape through the menu-owner window.
inline constexpr uint32_t ID_TRANSITION_PROPERTIES = 32768;
inline constexpr uint32_t ID_ABOUT = 32769;
inline constexpr uint32_t ID_TRANSITION_DELETE = 32791;
inline constexpr uint32_t ID_STATE_DELETE = 32793;
inline constexpr uint32_t ID_CLEAR_SELECTION = 32817;
inline constexpr uint32_t ID_REFRESH = 32821;
inline constexpr uint32_t ID_STATE_PROPERTIES = 32837;
inline constexpr uint32_t ID_CREATE_TASK = 32873;
inline constexpr uint32_t ID_CREATE_START = 32875;
inline constexpr uint32_t ID_CREATE_END = 32876;
inline constexpr uint32_t ID_DELETE_SELECTED = 32883;
inline constexpr uint32_t ID_EDIT_COPY = 57634;
inline constexpr uint32_t ID_EDIT_CUT = 57635;
inline constexpr uint32_t ID_EDIT_PASTE = 57637;
// Commands of the canvas that no menu of the control sends: the editor's
// View and Edit menus and hosts send them.
inline constexpr uint32_t ID_ZOOM_IN = 32900;
inline constexpr uint32_t ID_ZOOM_OUT = 32901;
inline constexpr uint32_t ID_ZOOM_ACTUAL = 32902;
inline constexpr uint32_t ID_ZOOM_FIT = 32903;
inline constexpr uint32_t ID_SELECT_ALL = 32904;

// A program that names any of these has the tables registered before its
// first window, whichever of its parts runs first.
inline const bool kProductResourcesRegistered = (RegisterProductResources(), true);

} // namespace pv
