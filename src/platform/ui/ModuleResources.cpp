/*
 * Holds the module's strings, menus and dialog templates as tables and hands each out as a span.
 * The tables have static storage, so a span stays valid after the call returns. Ids need to be
 * unique only within one table: 1 is both a string and a dialog, and 200 likewise.
 */
#include "platform/ui/ModuleResources.h"

#include "platform/ui/DialogResult.h"

namespace pv::ui::ModuleResources {

namespace {

// Labels lack TabStop, unlike the edit box, the lists and the buttons.
constexpr ControlStyle kLabel = ControlStyle::CenterVertically;
constexpr ControlStyle kButton = ControlStyle::TabStop;
constexpr ControlStyle kDefaultButton = ControlStyle::DefaultButton | ControlStyle::TabStop;

} // namespace

// A new entry goes in by number, not at the end, because the header promises increasing ids: one
// numbered 32930 would stand between 32927 and 32931.
std::span<const StringResource> Strings() {
    // 32932 stays absent: the diagram reader's message for a text without
    // a DATA block is the missing-entry text.
    static constexpr StringResource kStrings[] = {
        {IDS_PATHVANE, "Pathvane Control"},
        {IDS_PATHVANE_PPG, "Pathvane Property Page"},
        {IDS_PATHVANE_PPG_CAPTION, "General"},
        {IDS_CLIPBOARD_ERROR,
         "The clipboard could not be used. Try again, or copy the objects again."},
        {IDS_CONFIRM_DELETE, "Please confirm deletion"},
        {IDS_CONFIRM_DELETE_SELECTED,
         "This will delete all the selected objects.\n\nDo you want to continue ?"},
        {IDS_CANNOT_PASTE, "The data from clipboard cannot be pasted. May be that dependant "
                           "objects are not copied."},
        {AFX_IDS_APP_TITLE, "Pathvane"},
    };
    return kStrings;
}

// Each template has one titled outer entry whose inner list holds the items, paired with their
// command ids. Equal labels do not mean equal commands: Delete is 32793 for a state and 32791 for
// a transition. An id must fit in 16 bits, since MakeCommandParam keeps only the low half. The
// ampersand marks the access key, T in "Create &Task".
std::span<const MenuTemplate> Menus() {
    static const MenuTemplate kMenus[] = {
        {IDR_CANVAS_MENU,
         {{"LayoutMgr",
           {{"Create &Task", 32873},
            {"&Refresh", 32821},
            MenuItemTemplate::Separator(),
            {"About", 32769}}}}},
        {IDR_STATE_MENU,
         {{"State", {{"Properties...", 32837}, MenuItemTemplate::Separator(), {"Delete", 32793}}}}},
        {IDR_TRANSITION_MENU,
         {{"Transition",
           {{"Properties", 32768}, MenuItemTemplate::Separator(), {"Delete", 32791}}}}},
    };
    return kMenus;
}

// Rectangles are x, y, width and height, not corners: the Close button at 185, 58 is 50 wide and
// 14 high, so it ends at 235, 72 inside a dialog of 247 by 78. On the platform, such templates are
// measured in dialog units that follow the font, and the order of the controls is the order of the
// Tab key, so moving an entry changes more than the layout.
std::span<const DialogTemplate> Dialogs() {
    const Style modal = Style::Popup | Style::Caption | Style::ModalFrame;
    // The height of 100 on a combo box counts its opened list, as on the platform, which is why 29
    // + 100 may pass the dialog's height of 78. In each dialog that has buttons, IDOK is the
    // default one, whether it reads Close or Save. The property page is a child window with no
    // caption and no controls.
    static const DialogTemplate kDialogs[] = {
        {IDD_ABOUTBOX,
         modal,
         {0, 0, 247, 78},
         "About Pathvane",
         "MS Sans Serif",
         8,
         {
             {ControlKind::Static,
              IDC_STATIC,
              "ActiveX control to define marketing process workflow for automation.  ",
              {12, 10, 223, 18}},
             {ControlKind::Static, IDC_STATIC, "Version 2.0", {12, 31, 223, 8}},
             {ControlKind::Static,
              IDC_STATIC,
              "Made by the Pathvane developers.",
              {12, 43, 223, 8}},
             {ControlKind::Button, IDOK, "Close", {185, 58, 50, 14}, kDefaultButton},
         }},
        {IDD_STATE_PROPERTIES,
         modal,
         {0, 0, 235, 78},
         "Task Properties",
         "MS Sans Serif",
         8,
         {
             {ControlKind::Edit,
              IDC_TASK_NAME,
              "",
              {62, 9, 153, 14},
              ControlStyle::Border | ControlStyle::AutoHScroll | ControlStyle::TabStop},
             {ControlKind::ComboBox,
              IDC_TASK_TYPE,
              "",
              {62, 29, 153, 100},
              ControlStyle::VScroll | ControlStyle::TabStop},
             {ControlKind::Button, IDOK, "Save", {39, 55, 75, 14}, kDefaultButton},
             {ControlKind::Button, IDCANCEL, "Cancel", {121, 55, 75, 14}, kButton},
             {ControlKind::Static, IDC_STATIC, "Task Name :", {7, 9, 51, 14}, kLabel},
             {ControlKind::Static, IDC_STATIC, "Task Type :", {7, 29, 51, 14}, kLabel},
         }},
        {IDD_PROPPAGE, Style::Child, {0, 0, 179, 80}, "", "MS Sans Serif", 8, {}},
        {IDD_TRANSITION_PROPERTIES,
         modal,
         {0, 0, 235, 54},
         "Connector Properties",
         "MS Sans Serif",
         8,
         {
             {ControlKind::Static,
              IDC_STATIC,
              "Connector Type :",
              {7, 7, 57, 14},
              kLabel | ControlStyle::Group},
             {ControlKind::ComboBox,
              IDC_CONNECTOR_TYPE,
              "",
              {75, 7, 153, 100},
              ControlStyle::VScroll | ControlStyle::TabStop},
             {ControlKind::Button, IDOK, "Save", {40, 33, 75, 14}, kDefaultButton},
             {ControlKind::Button, IDCANCEL, "Cancel", {121, 33, 75, 14}, kButton},
         }},
    };
    return kDialogs;
}

} // namespace pv::ui::ModuleResources
