#pragma once

// The non-client parts of a window, laid out from its style and size: the
// frame (sizing border, dialog frame or thin border), the title bar with its
// close box, the scroll bars and the square between them. Everything in window
// coordinates, (0, 0) being the window's top-left corner.

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Style.h"

#include <string_view>

namespace pv::ui {

class WindowFrame {
public:
    WindowFrame(Style style_, gfx::Size windowSize);

    // Empty (at the frame's inner corner) when the frame leaves no room.
    const gfx::Rect& Client() const { return client; }
    // Empty when the bar is not shown.
    const gfx::Rect& BarRect(Bar bar) const { return bar == Bar::Horz ? hBar : vBar; }
    // Empty without a caption and a system menu, or when the caption is too
    // short for it.
    const gfx::Rect& CloseBox() const { return closeBox; }

    // A HitCode for a point in window coordinates.
    uint32_t HitTest(gfx::Point p) const;

    // Draws every non-client part (never the client area).
    void Draw(gfx::DeviceContext& dc, std::string_view caption_, const ScrollBar& hBar_,
              const ScrollBar& vBar_) const;

private:
    Style style;
    gfx::Size size;
    int32_t thickness = 0;
    bool caption = false;
    gfx::Rect captionRect;
    gfx::Rect closeBox;
    gfx::Rect client;
    gfx::Rect hBar;
    gfx::Rect vBar;
    gfx::Rect growBox;
};

} // namespace pv::ui
