/*
 * Holds the product's strings, menus and dialog layouts as static tables and hands them to the
 * platform's registry. Three functions each return a span over one table, and
 * RegisterProductResources passes those spans on. Each table is local to its function, so it is
 * ready at the first call even when that call comes from an initialiser that runs before main,
 * whatever the order in which other globals are built. The entries are tied to the rest of the
 * program only by the numbers in ResourceIds.h.
 */
#include "resources/ProductResources.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <span>

namespace pv {

namespace {

using ui::ControlKind;
using ui::ControlStyle;
using ui::DialogTemplate;
using ui::IDC_STATIC;
using ui::IDCANCEL;
using ui::IDOK;
using ui::MenuItemTemplate;
using ui::MenuTemplate;
using ui::StringResource;
using ui::Style;

// For captions beside a field: "Task Name :" has the same top and height (9 and 14) as its edit
// box, so centring the text lines the two up.
constexpr ControlStyle kLabel = ControlStyle::CenterVertically;
constexpr ControlStyle kButton = ControlStyle::TabStop;
// Given to the IDOK button alone in each dialog that has buttons, so no dialog ends up with two
// defaults.
constexpr ControlStyle kDefaultButton = ControlStyle::DefaultButton | ControlStyle::TabStop;

} // namespace

namespace ProductResources {

// Entries must stay in increasing order of id, so a new string goes in at its number's place, not
// at the end.
std::span<const StringResource> Strings() {
    // IDS_NO_DATA stays absent (see ResourceIds.h).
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
        {IDS_NO_SHAPES, "The clipboard holds no Pathvane shapes."},
        {ui::AFX_IDS_APP_TITLE, "Pathvane"},
    };
    return kStrings;
}

std::span<const MenuTemplate> Menus() {
    // Static because the returned span only points at the array; an automatic one would leave it
    // dangling. Each menu nests its commands under a single titled entry, and the two Delete items
    // need separate ids because the id is what tells them apart once sent.
    static const MenuTemplate kMenus[] = {
        {IDR_CANVAS_MENU,
         {{"LayoutMgr",
           {{"Create &Task", ID_CREATE_TASK},
            {"Create &Start", ID_CREATE_START},
            {"Create &End", ID_CREATE_END},
            {"&Refresh", ID_REFRESH},
            MenuItemTemplate::Separator(),
            {"About", ID_ABOUT}}}}},
        {IDR_STATE_MENU,
         {{"State",
           {{"Properties...", ID_STATE_PROPERTIES},
            MenuItemTemplate::Separator(),
            {"Delete", ID_STATE_DELETE}}}}},
        {IDR_TRANSITION_MENU,
         {{"Transition",
           {{"Properties", ID_TRANSITION_PROPERTIES},
            MenuItemTemplate::Separator(),
            {"Delete", ID_TRANSITION_DELETE}}}}},
    };
    return kMenus;
}

std::span<const DialogTemplate> Dialogs() {
    // Without Style::SysMenu the about box gets no close box, which leaves its IDOK button as the
    // visible way out.
    const Style modal = Style::Popup | Style::Caption | Style::ModalFrame;
    // The two property dialogs have a system menu: a close box that cancels.
    const Style modalWithClose = modal | Style::SysMenu;
    // A control's rectangle is relative to its dialog: the about box's button ends at 185 + 50 =
    // 235 and 58 + 14 = 72, inside 247 by 78. The combo boxes reach past the bottom edge (29 + 100
    // = 129 against 78) because, as in Win32 templates, their height includes the dropped list.
    // Labels share IDC_STATIC, so code cannot pick one out by id.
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
         modalWithClose,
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
         modalWithClose,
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

} // namespace ProductResources

void RegisterProductResources() {
    ui::RegisterStrings(ProductResources::Strings());
    ui::RegisterMenus(ProductResources::Menus());
    ui::RegisterDialogs(ProductResources::Dialogs());
}

} // namespace pv
