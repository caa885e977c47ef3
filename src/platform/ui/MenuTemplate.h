#pragma once

// A menu resource as data: a bar of popups, each a list of items. Item
// texts may mark their mnemonic letter with '&' ("Create &Task"); "&&"
// stands for a literal ampersand. A tab starts the item's shortcut, shown
// apart at the right ("&Save\tCtrl+S").

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pv::ui {

struct MenuItemTemplate {
    MenuItemTemplate() = default;
    MenuItemTemplate(std::string text_, uint32_t command_,
                     std::vector<MenuItemTemplate> submenu_ = {})
        : text(std::move(text_)), command(command_), submenu(std::move(submenu_)) {}

    // An empty text with command 0 is a separator; a text with command 0
    // and no submenu is shown greyed and chooses nothing.
    std::string text;
    uint32_t command = 0;
    // A non-empty submenu opens beside the item, which has no command of
    // its own.
    std::vector<MenuItemTemplate> submenu;

    bool IsSeparator() const { return text.empty() && command == 0; }
    bool IsEnabled() const { return command != 0 || !submenu.empty(); }
    static MenuItemTemplate Separator() { return {}; }
};

struct MenuPopupTemplate {
    // The popup's title on a menu bar; a context menu never shows it.
    std::string title;
    std::vector<MenuItemTemplate> items;
};

struct MenuTemplate {
    uint32_t id = 0;
    std::vector<MenuPopupTemplate> popups;
};

} // namespace pv::ui
