/*
 * Copies a menu resource into nested Menu objects, runs one popup's items through MenuWindow, and
 * posts the chosen command to the owner.
 */
#include "platform/ui/Menu.h"

#include <vector>

#include "platform/ui/MenuWindow.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Window.h"

namespace pv::ui {

bool Menu::LoadMenu(uint32_t id) {
    DestroyMenu();
    const MenuTemplate* t = FindMenuTemplate(id);
    if (!t)
        return false;
    for (const MenuPopupTemplate& popup : t->popups) {
        Menu sub;
        sub.title = popup.title;
        sub.items = popup.items;
        popups.push_back(std::move(sub));
    }
    return true;
}

void Menu::DestroyMenu() {
    title.clear();
    items.clear();
    popups.clear();
}

bool Menu::RemoveItem(uint32_t command) {
    // Searches this level only, not submenus. Command 0 would take out greyed items but leave
    // separators.
    return std::erase_if(items, [command](const MenuItemTemplate& item) {
               return item.command == command && !item.IsSeparator();
           }) > 0;
}

Menu* Menu::GetSubMenu(size_t index) {
    return index < popups.size() ? &popups[index] : nullptr;
}

bool Menu::TrackPopupMenu(gfx::Point screen, Window& owner) const {
    if (items.empty() || !owner.IsCreated())
        return false;
    // Taken before the nested loop, since the owner may be destroyed while the menu runs; `owner`
    // is not touched afterwards.
    WindowHandle ownerHandle = owner.GetHandle();
    uint32_t command = MenuWindow::Run(items, screen, owner);
    if (command != 0)
        PostMessage(ownerHandle, Msg::Command, MakeCommandParam(command), 0);
    // A dismissed menu returns true as well.
    return true;
}

} // namespace pv::ui
