/*
 * Holds one table each of strings, menus and dialogs and hands them to the resource registry while
 * the program starts, before a test runs. Tests then refer to the entries by the ids from the
 * header. The tables are built first and registered last, an order that the position in the file
 * decides.
 */
#include "TestResources.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/Resources.h"

namespace pv::ui::test {

namespace {

constexpr ControlStyle kLabel = ControlStyle::CenterVertically;
constexpr ControlStyle kButton = ControlStyle::TabStop;
constexpr ControlStyle kDefaultButton = ControlStyle::DefaultButton | ControlStyle::TabStop;
constexpr ControlStyle kList = ControlStyle::VScroll | ControlStyle::TabStop;

constexpr StringResource kStrings[] = {{AFX_IDS_APP_TITLE, "Pathvane"}};

// The commands sit one level down, in the submenu of the single top entry.
const MenuTemplate kMenus[] = {
    {kMenu,
     {{"Canvas",
       {{"Create &Task", kCreateTask},
        {"&Refresh", kRefresh},
        MenuItemTemplate::Separator(),
        {"About", kAbout}}}}},
};

const Style kModal = Style::Popup | Style::Caption | Style::ModalFrame;

// Control rectangles are x, y, width, height, not edges: Save in kNameDialog ends at 55 + 14 = 69,
// inside the height of 78. Labels share IDC_STATIC, so an id can't tell them apart.
const DialogTemplate kDialogs[] = {
    {kCloseDialog,
     kModal,
     {0, 0, 247, 78},
     "About",
     "MS Sans Serif",
     8,
     {
         {ControlKind::Static, IDC_STATIC, "First line", {12, 10, 223, 18}},
         {ControlKind::Static, IDC_STATIC, "Second line", {12, 31, 223, 8}},
         {ControlKind::Button, IDOK, "Close", {185, 58, 50, 14}, kDefaultButton},
     }},
    {kNameDialog,
     kModal | Style::SysMenu,
     {0, 0, 235, 78},
     "Task Properties",
     "MS Sans Serif",
     8,
     {
         {ControlKind::Edit,
          kNameEdit,
          "",
          {62, 9, 153, 14},
          ControlStyle::Border | ControlStyle::AutoHScroll | ControlStyle::TabStop},
         {ControlKind::ComboBox, kTypeList, "", {62, 29, 153, 100}, kList},
         {ControlKind::Button, IDOK, "Save", {39, 55, 75, 14}, kDefaultButton},
         {ControlKind::Button, IDCANCEL, "Cancel", {121, 55, 75, 14}, kButton},
         {ControlKind::Static, IDC_STATIC, "Task Name :", {7, 9, 51, 14}, kLabel},
         {ControlKind::Static, IDC_STATIC, "Task Type :", {7, 29, 51, 14}, kLabel},
     }},
    {kPage, Style::Child, {0, 0, 179, 80}, "", "MS Sans Serif", 8, {}},
    {kListDialog,
     kModal,
     {0, 0, 235, 54},
     "Connector Properties",
     "MS Sans Serif",
     8,
     {
         {ControlKind::ComboBox, kListDialogList, "", {75, 7, 153, 100}, kList},
         {ControlKind::Button, IDOK, "Save", {40, 33, 75, 14}, kDefaultButton},
         {ControlKind::Button, IDCANCEL, "Cancel", {121, 33, 75, 14}, kButton},
     }},
};

// Initialising this constant runs the registration. It must stay below the tables, since objects
// in one source file that need dynamic initialisation get it from top to bottom.
const bool registered = [] {
    RegisterStrings(kStrings);
    RegisterMenus(kMenus);
    RegisterDialogs(kDialogs);
    return true;
}();

} // namespace

} // namespace pv::ui::test
