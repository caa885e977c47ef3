#include "model/HiddenWindow.h"

#include "model/Shape.h"

namespace pv {

HiddenWindow::~HiddenWindow() {
    Destroy();
}

bool HiddenWindow::CreateWindow(ui::Window& parent) {
    return Create(&parent, gfx::Rect(0, 0, 10, 10), ui::Style::Child, kId);
}

void HiddenWindow::ForgetTarget(const Shape& shape) {
    if (target == &shape)
        target = nullptr;
}

bool HiddenWindow::OnCommand(uint32_t id, uint32_t notifyCode, ui::Window* control) {
    uint32_t command = 0;
    switch (id) {
    case kStateProperties:
    case kTransitionProperties:
        command = kStateProperties;
        break;
    case kStateDelete:
    case kTransitionDelete:
        command = id;
        break;
    default:
        return ui::Window::OnCommand(id, notifyCode, control);
    }
    if (target)
        target->OnCommand(command);
    return true;
}

} // namespace pv
