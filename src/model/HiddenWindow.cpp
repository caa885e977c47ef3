/*
 * Shows the context menu of a shape and routes the chosen command. ShowShapeMenu picks the menu by
 * the shape's class, and the choice comes back through OnCommand, which passes it to `target` and
 * not to the shape the menu was picked for. ForgetTarget clears that pointer so that no later
 * command reaches the shape.
 */
#include "model/HiddenWindow.h"

#include "model/EditRecorder.h"
#include "model/GenericState.h"
#include "model/Transition.h"
#include "platform/ui/Menu.h"
#include "resources/ResourceIds.h"

namespace pv {

HiddenWindow::~HiddenWindow() {
    Destroy();
}

bool HiddenWindow::CreateWindow(ui::Window& parent_) {
    return Create(&parent_, gfx::Rect(0, 0, 10, 10), ui::Style::Child, kId);
}

void HiddenWindow::ForgetTarget(const Shape& shape) {
    if (target == &shape)
        target = nullptr;
}

void HiddenWindow::ShowShapeMenu(const Shape& shape, gfx::Point screenPoint) {
    // Without a target nothing could take the command, so no menu appears.
    if (!target)
        return;
    uint32_t menuId = 0;
    if (dynamic_cast<const GenericState*>(&shape))
        menuId = IDR_STATE_MENU;
    else if (dynamic_cast<const Transition*>(&shape))
        menuId = IDR_TRANSITION_MENU;
    else
        return;
    ui::Menu menu;
    if (!menu.LoadMenu(menuId))
        return;
    if (const ui::Menu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(screenPoint, *this);
}

intptr_t HiddenWindow::WindowProc(const ui::Message& msg) {
    // Brackets the whole message, so the changes made by a command handled in it belong to one
    // gesture.
    const GestureScope gesture(recorder);
    return ui::Window::WindowProc(msg);
}

bool HiddenWindow::OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) {
    uint32_t command = 0;
    switch (id_) {
    case kStateProperties:
    case kTransitionProperties:
        // Both properties ids reach the target as kStateProperties, while a delete id is passed on
        // unchanged.
        command = kStateProperties;
        break;
    case kStateDelete:
    case kTransitionDelete:
        command = id_;
        break;
    default:
        return ui::Window::OnCommand(id_, notifyCode, control);
    }
    if (target)
        target->OnCommand(command);
    return true;
}

} // namespace pv
