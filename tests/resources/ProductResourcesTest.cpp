/*
 * Pins the product's string table, menus and dialog templates to literal values, each looked up by
 * its number. Most tests read the templates straight from the Find functions, while the last one
 * loads its menus through the Menu class. A number without a resource gives a fixed text for
 * strings and null for menus and dialogs, and this is checked too. The tests share no state, so
 * they can run in any order.
 */
#include "resources/ProductResources.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using namespace ui;

TEST(ResourcesTest, StringTableTextsAndTheMissingEntryText) {
    const struct {
        uint32_t id;
        const char* text;
    } cases[] = {
        {1, "Pathvane Control"},
        {2, "Pathvane Property Page"},
        {200, "General"},
        {57344, "Pathvane"},
        {32927, "Please confirm deletion"},
        {32931, "This will delete all the selected objects.\n\nDo you want to continue ?"},
        {32933, "The data from clipboard cannot be pasted. May be that dependant objects are not "
                "copied."},
        // The diagram reader's message for a text without a DATA block.
        {32932, "-MISSING-"},
        {0, "-MISSING-"},
        {4294967295u, "-MISSING-"},
    };
    // The last three rows have no entry, among them 0 and the largest uint32_t, and must give the
    // placeholder text. The id is printed on failure because all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(LoadResourceText(c.id), c.text) << c.id;
    // Looked up by the named constant instead of a literal number, so a constant that names no
    // entry shows up as the placeholder.
    std::string clipboardError = LoadResourceText(IDS_CLIPBOARD_ERROR);
    EXPECT_NE(clipboardError, kMissingResourceText);
    EXPECT_NE(clipboardError.find("clipboard"), std::string::npos);
}

TEST(ResourcesTest, TheStringTableIsOrderedWithoutDuplicates) {
    auto strings = ProductResources::Strings();
    // Strictly less also rules out equal ids: 200 after 200 fails just as 200 after 201 does.
    // Starting at 1 gives each entry a predecessor.
    for (size_t i = 1; i < strings.size(); ++i)
        EXPECT_LT(strings[i - 1].id, strings[i].id);
}

TEST(ResourcesTest, MenusByNumber) {
    const MenuTemplate* canvas = FindMenuTemplate(IDR_CANVAS_MENU);
    // ASSERT ends the test here, since the lines below read through the pointer; the two size
    // checks guard the indexing in the same way.
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->popups.size(), 1u);
    EXPECT_EQ(canvas->popups[0].title, "LayoutMgr");
    const auto& items = canvas->popups[0].items;
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].text, "Create &Task");
    EXPECT_EQ(items[0].command, 32873u);
    EXPECT_EQ(items[1].text, "Create &Start");
    EXPECT_EQ(items[1].command, 32875u);
    EXPECT_EQ(items[2].text, "Create &End");
    EXPECT_EQ(items[2].command, 32876u);
    EXPECT_EQ(items[3].text, "&Refresh");
    EXPECT_EQ(items[3].command, 32821u);
    EXPECT_TRUE(items[4].IsSeparator());
    EXPECT_EQ(items[5].text, "About");
    EXPECT_EQ(items[5].command, 32769u);
    EXPECT_EQ(FindMenuTemplate(IDR_STATE_MENU)->popups[0].title, "State");
    EXPECT_EQ(FindMenuTemplate(IDR_TRANSITION_MENU)->popups[0].title, "Transition");
    EXPECT_EQ(FindMenuTemplate(190), nullptr);
}

TEST(ResourcesTest, DialogTemplatesByNumber) {
    const Style modal = Style::Popup | Style::Caption | Style::ModalFrame;
    // The task and connector dialogs add SysMenu to the shared frame. The about box goes without
    // it, and the property page is a plain child.
    const Style withClose = modal | Style::SysMenu;
    const struct {
        uint32_t id;
        const char* caption;
        int32_t cx, cy;
        Style style;
        // In the order of the template. The id -1 may repeat, three times in the about box, so
        // whole lists are compared instead of looking controls up by id.
        std::vector<int32_t> controlIds;
    } cases[] = {
        {IDD_ABOUTBOX, "About Pathvane", 247, 78, modal, {-1, -1, -1, IDOK}},
        {IDD_STATE_PROPERTIES,
         "Task Properties",
         235,
         78,
         withClose,
         {204, 202, IDOK, IDCANCEL, -1, -1}},
        {IDD_PROPPAGE, "", 179, 80, Style::Child, {}},
        {IDD_TRANSITION_PROPERTIES,
         "Connector Properties",
         235,
         54,
         withClose,
         {-1, 203, IDOK, IDCANCEL}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const DialogTemplate* t = FindDialogTemplate(c.id);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->caption, c.caption);
        EXPECT_EQ(t->rect.cx, c.cx);
        EXPECT_EQ(t->rect.cy, c.cy);
        EXPECT_EQ(t->style, c.style);
        // The same font holds for all four dialogs, so it is not a column of the table.
        EXPECT_EQ(t->fontFace, "MS Sans Serif");
        EXPECT_EQ(t->pointSize, 8);
        std::vector<int32_t> ids;
        for (const ControlTemplate& control : t->controls)
            ids.push_back(control.id);
        EXPECT_EQ(ids, c.controlIds);
    }
    EXPECT_EQ(FindDialogTemplate(134), nullptr);
}

TEST(ResourcesTest, TheControlsOfTheTaskDialog) {
    const DialogTemplate* t = FindDialogTemplate(IDD_STATE_PROPERTIES);
    ASSERT_NE(t, nullptr);
    // The rows follow the template's order, in which the labels come last although they stand left
    // of the fields, at x 7 against 62.
    const struct {
        ControlKind kind;
        const char* text;
        int32_t x, y, cx, cy;
        ControlStyle style;
    } expected[] = {
        {ControlKind::Edit, "", 62, 9, 153, 14,
         ControlStyle::Border | ControlStyle::AutoHScroll | ControlStyle::TabStop},
        {ControlKind::ComboBox, "", 62, 29, 153, 100,
         ControlStyle::VScroll | ControlStyle::TabStop},
        {ControlKind::Button, "Save", 39, 55, 75, 14,
         ControlStyle::DefaultButton | ControlStyle::TabStop},
        {ControlKind::Button, "Cancel", 121, 55, 75, 14, ControlStyle::TabStop},
        {ControlKind::Static, "Task Name :", 7, 9, 51, 14, ControlStyle::CenterVertically},
        {ControlKind::Static, "Task Type :", 7, 29, 51, 14, ControlStyle::CenterVertically},
    };
    // The counts must agree before the loop, which uses one index for both arrays.
    ASSERT_EQ(t->controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const ControlTemplate& c = t->controls[i];
        EXPECT_EQ(c.kind, expected[i].kind);
        EXPECT_EQ(c.text, expected[i].text);
        EXPECT_EQ(c.rect.x, expected[i].x);
        EXPECT_EQ(c.rect.y, expected[i].y);
        EXPECT_EQ(c.rect.cx, expected[i].cx);
        EXPECT_EQ(c.rect.cy, expected[i].cy);
        EXPECT_EQ(c.style, expected[i].style);
    }
}

TEST(ResourcesTest, TheAboutBoxTexts) {
    const DialogTemplate* t = FindDialogTemplate(IDD_ABOUTBOX);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->controls.size(), 4u);
    EXPECT_EQ(t->controls[0].text,
              "ActiveX control to define marketing process workflow for automation.  ");
    EXPECT_EQ(t->controls[1].text, "Version 2.0");
    EXPECT_FALSE(t->controls[2].text.empty());
    EXPECT_EQ(t->controls[3].kind, ControlKind::Button);
    EXPECT_EQ(t->controls[3].text, "Close");
    // Has looks for this one flag, where a comparison with == would pin the button's other flags
    // as well.
    EXPECT_TRUE(Has(t->controls[3].style, ControlStyle::DefaultButton));
    EXPECT_NE(t->caption.find("Pathvane"), std::string::npos);
}

TEST(ResourcesTest, TheShapeMenusHoldTheirItems) {
    const struct {
        uint32_t id;
        // An empty pair of braces makes a default item, which stands for the separator between the
        // two commands.
        std::vector<MenuItemTemplate> items;
    } cases[] = {
        {IDR_STATE_MENU, {{"Properties...", 32837}, {}, {"Delete", 32793}}},
        {IDR_TRANSITION_MENU, {{"Properties", 32768}, {}, {"Delete", 32791}}},
    };
    for (const auto& c : cases) {
        // Loaded through Menu, so this checks what the class makes of the template and not just
        // the template.
        Menu menu;
        ASSERT_TRUE(menu.LoadMenu(c.id));
        const Menu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->Items().size(), c.items.size());
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(popup->Items()[i].text, c.items[i].text);
            EXPECT_EQ(popup->Items()[i].command, c.items[i].command);
        }
        // An index past the last popup gives null, which shows that the menu has just one.
        EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    }
}

} // namespace
} // namespace pv
