/*
 * Ties a raster context to a window's top-level surface and hands the touched area to the backend
 * when the context ends. The public ClientDC constructors cut their clip to the drawable client
 * area and meet in the region constructor, which shifts its bounding box into surface coordinates.
 * A PaintDC takes the update region out of the window before it builds on that constructor.
 */
#include "platform/ui/WindowDC.h"

#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Window.h"

namespace pv::ui {

ClientDC::ClientDC(Window& window_)
    : ClientDC(window_, gfx::Region(window_.DrawableClientRect())) {}

ClientDC::ClientDC(Window& window_, const gfx::Rect& clip_)
    : ClientDC(window_, gfx::Region(window_.DrawableClientRect().Intersect(clip_.Normalized()))) {}

ClientDC::ClientDC(Window& window_, const gfx::Region& clip_)
    : gfx::RasterDC(window_.GetTopLevel()->surface, window_.ClientOriginInSurface(), clip_),
      window(window_.GetHandle()),
      area(clip_.BoundingBox().Offset(window_.ClientOriginInSurface())) {}

ClientDC::~ClientDC() {
    Window* w = window.Get();
    Backend* backend = Desktop::Get().GetBackend();
    if (w && backend && !area.IsEmpty())
        backend->Present(*w->GetTopLevel(), area);
}

PaintDC::Update PaintDC::TakeUpdate(Window& window_) {
    Update update{window_.GetUpdateRegion().Intersect(window_.DrawableClientRect()),
                  window_.GetEraseFlag()};
    // Runs after the copy, since it empties the region; what gets invalidated during the painting
    // collects for the next paint.
    window_.Validate();
    return update;
}

PaintDC::PaintDC(Window& window_) : PaintDC(window_, TakeUpdate(window_)) {}

PaintDC::PaintDC(Window& window_, Update update)
    : ClientDC(window_, update.region), paintRect(update.region.BoundingBox()) {
    window_.paintBegun = true;
    if (update.erase)
        needsErase =
            window_.Send(Msg::EraseBkgnd,
                         reinterpret_cast<uintptr_t>(static_cast<gfx::DeviceContext*>(this))) == 0;
}

PaintDC::~PaintDC() = default;

} // namespace pv::ui
