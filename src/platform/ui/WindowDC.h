#pragma once

// Device contexts on a window's client area. Both draw into the window's
// top-level surface at the client area's offset, clipped to the part of the
// client area that can be seen, and hand the drawn area to the backend when
// they end. Neither is copied or moved: take one as
//     auto dc = window.GetDC();      or      ui::ClientDC dc(window);
// A context outliving its window draws on a surface nobody shows, harmlessly.

#include "platform/gfx/RasterDC.h"
#include "platform/gfx/Region.h"
#include "platform/ui/WindowHandle.h"

namespace pv::ui {

class Window;

// Draws now, wherever on the client area.
class ClientDC : public gfx::RasterDC {
public:
    explicit ClientDC(Window& window_);
    // Draws now, within `clip` (client coordinates) only.
    ClientDC(Window& window_, const gfx::Rect& clip_);
    ~ClientDC() override;

private:
    ClientDC(Window& window_, const gfx::Region& clip_);
    friend class PaintDC;

    WindowHandle window;
    gfx::Rect area; // drawn area in the surface
};

// Painting of the update region (BeginPaint on construction, EndPaint on
// destruction): erases first when flagged, empties the update region and
// clips to it.
class PaintDC : public ClientDC {
public:
    explicit PaintDC(Window& window_);
    ~PaintDC() override;

    // The bounding box of the region being painted (client coordinates).
    const gfx::Rect& PaintRect() const { return paintRect; }
    // True when the background still needs erasing (the erase handler
    // answered false).
    bool NeedsErase() const { return needsErase; }

private:
    // The update region taken out of the window: what this paint covers.
    struct Update {
        gfx::Region region;
        bool erase;
    };
    static Update TakeUpdate(Window& window_);
    PaintDC(Window& window_, Update update);

    gfx::Rect paintRect;
    bool needsErase = false;
};

} // namespace pv::ui
