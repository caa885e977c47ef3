/*
 * Sorts message numbers into pointer, press and key input, and finds out whether a window lies
 * under a given root by climbing its parent links.
 */
#include "platform/ui/DialogInput.h"

#include "platform/ui/Message.h"
#include "platform/ui/Window.h"

namespace pv::ui {

bool IsPointerMessage(uint32_t message) {
    switch (message) {
    case Msg::MouseMove:
    case Msg::LButtonDown:
    case Msg::LButtonUp:
    case Msg::LButtonDblClk:
    case Msg::RButtonDown:
    case Msg::RButtonUp:
    case Msg::NcMouseMove:
    case Msg::NcLButtonDown:
    case Msg::NcLButtonUp:
        return true;
    default:
        return false;
    }
}

bool IsPressMessage(uint32_t message) {
    return message == Msg::LButtonDown || message == Msg::LButtonDblClk ||
           message == Msg::RButtonDown || message == Msg::NcLButtonDown;
}

bool IsKeyMessage(uint32_t message) {
    return message == Msg::KeyDown || message == Msg::KeyUp || message == Msg::Char;
}

bool IsWithin(const Window* window, const Window& root) {
    // Starts at the window itself, so a root counts as within itself; a null window skips the
    // loop.
    for (const Window* w = window; w; w = w->GetParent())
        if (w == &root)
            return true;
    return false;
}

} // namespace pv::ui
