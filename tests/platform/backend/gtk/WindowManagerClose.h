#pragma once

// What a window manager does on Alt+F4 or a click on its close button: it
// asks the application to close the window with a WM_DELETE_WINDOW message
// of the WM_PROTOCOLS protocol. The desktop tests' Xvfb runs no window
// manager, so a test sends the message itself, to the top-level window that
// the X server shows at a screen rectangle.

#include "platform/gfx/Geometry.h"

#include <string>

namespace pv::ui::gtk::test {

// Empty when sent; otherwise why not (no display, no window there).
std::string AskToClose(const std::string& display, const gfx::Rect& screenRect);

} // namespace pv::ui::gtk::test
