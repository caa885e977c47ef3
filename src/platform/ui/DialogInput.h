#pragma once

// What the nested loops of menus, drop-down lists and dialogs need to know
// about a message: whether a person made it, and whether it is aimed at the
// element running the loop.

#include <cstdint>

namespace pv::ui {

class Window;

// Pointer messages, client and non-client.
bool IsPointerMessage(uint32_t message);
// Button presses, client and non-client (a double click is a press).
bool IsPressMessage(uint32_t message);
// Key presses, releases and typed characters.
bool IsKeyMessage(uint32_t message);
inline bool IsInputMessage(uint32_t message) {
    return IsPointerMessage(message) || IsKeyMessage(message);
}

// True when `window` is `root`, one of its descendants, or inside a
// top-level window that `root` owns (a dialog's drop-down list). False for
// null.
bool IsWithin(const Window* window, const Window& root);

} // namespace pv::ui
