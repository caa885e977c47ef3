#pragma once

// The platform's tests bring resources of their own, since the platform
// holds none: a context menu, a message-box title, and dialogs laid out like
// the ones the widgets serve (a name and a list with Save and Cancel, a list
// alone, a child page, a popup with one Close button). Linking this file
// registers them.

#include <cstdint>

namespace pv::ui::test {

inline constexpr uint32_t kMenu = 189;
inline constexpr uint32_t kCreateTask = 32873;
inline constexpr uint32_t kRefresh = 32821;
inline constexpr uint32_t kAbout = 32769;

inline constexpr uint32_t kCloseDialog = 1;     // text lines and a default Close
inline constexpr uint32_t kNameDialog = 133;    // name edit, type list, Save, Cancel, close box
inline constexpr uint32_t kPage = 200;          // an empty child page
inline constexpr uint32_t kListDialog = 204;    // a list, Save, Cancel
inline constexpr int32_t kNameEdit = 204;       // edit box of kNameDialog
inline constexpr int32_t kTypeList = 202;       // drop-down list of kNameDialog
inline constexpr int32_t kListDialogList = 203; // drop-down list of kListDialog

} // namespace pv::ui::test
