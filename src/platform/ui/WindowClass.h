#pragma once

// What windows of one kind share: the background that erasing paints, the
// cursor shown over the client area, whether double clicks are delivered,
// and whether a change of width or height repaints the whole window.

#include "platform/gfx/Brush.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/SysColor.h"

namespace pv::ui {

struct WindowClass {
    // Erasing fills the client area with this brush; the null brush leaves
    // the background as it is.
    gfx::Brush background = gfx::Brush::Solid(SysColor::Window);
    // The null cursor stands for the arrow.
    Cursor cursor;
    bool doubleClicks = false;
    bool redrawOnResize = false;

    // The class of views: double clicks, whole repaint on resize, window
    // colour background.
    static WindowClass View() {
        WindowClass c;
        c.doubleClicks = true;
        c.redrawOnResize = true;
        return c;
    }
};

} // namespace pv::ui
