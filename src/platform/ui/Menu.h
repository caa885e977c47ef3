#pragma once

// A menu loaded from a menu resource: a bar of popups, each a list of items
// with their commands. The product shows the first popup of a resource as
// a context menu:
//     ui::Menu menu;
//     if (menu.LoadMenu(kCanvasMenu))
//         menu.GetSubMenu(0)->TrackPopupMenu(screenPoint, *this);

#include "platform/gfx/Geometry.h"
#include "platform/ui/MenuTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pv::ui {

class Window;

class Menu {
public:
    // Loads menu resource `id` in place of what the menu held. False when
    // the module has no such menu: the menu is then empty.
    bool LoadMenu(uint32_t id);
    // Empties the menu.
    void DestroyMenu();
    bool IsEmpty() const { return items.empty() && popups.empty(); }

    // Popup `index` of a loaded menu bar; null when there is none.
    Menu* GetSubMenu(size_t index);
    const std::string& Title() const { return title; }
    const std::vector<MenuItemTemplate>& Items() const { return items; }
    // Takes the items with that command out of the menu; false when it has
    // none.
    bool RemoveItem(uint32_t command);

    // Shows the items as a popup menu whose top-left corner is at `screen`
    // (moved to stay on the screen) and runs it until a person chooses an
    // item or dismisses it (MenuWindow). The left button chooses. The
    // chosen command reaches `owner` as a posted command message after the
    // menu has closed. False, showing nothing, when the menu has no items
    // or the owner has no window.
    bool TrackPopupMenu(gfx::Point screen, Window& owner) const;

private:
    std::string title;
    std::vector<MenuItemTemplate> items;
    std::vector<Menu> popups;
};

} // namespace pv::ui
