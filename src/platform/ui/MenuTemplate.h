#pragma once

// A menu resource as data: a bar of popups, each a list of items. Item
// texts may mark their mnemonic letter with '&' ("Create &Task"); "&&"
// stands for a literal ampersand.

#include <cstdint>
#include <string>
#include <vector>

namespace pv::ui {

struct MenuItemTemplate {
    // An empty text with command 0 is a separator.
    std::string text;
    uint32_t command = 0;

    bool IsSeparator() const { return text.empty() && command == 0; }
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
