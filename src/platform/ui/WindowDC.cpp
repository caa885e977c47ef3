#include "platform/ui/WindowDC.h"

#include "platform/ui/Backend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Window.h"

namespace pv::ui {

ClientDC::ClientDC(Window& window) : ClientDC(window, gfx::Region(window.DrawableClientRect())) {}

ClientDC::ClientDC(Window& window, const gfx::Rect& clip)
    : ClientDC(window, gfx::Region(window.DrawableClientRect().Intersect(clip.Normalized()))) {}

ClientDC::ClientDC(Window& window, const gfx::Region& clip)
    : gfx::RasterDC(window.GetTopLevel()->surface_, window.ClientOriginInSurface(), clip),
      window_(window.GetHandle()),
      area_(clip.BoundingBox().Offset(window.ClientOriginInSurface())) {}

ClientDC::~ClientDC() {
    Window* w = window_.Get();
    Backend* backend = Desktop::Get().GetBackend();
    if (w && backend && !area_.IsEmpty())
        backend->Present(*w->GetTopLevel(), area_);
}

PaintDC::Update PaintDC::TakeUpdate(Window& window) {
    Update update{window.GetUpdateRegion().Intersect(window.DrawableClientRect()),
                  window.GetEraseFlag()};
    window.Validate();
    return update;
}

PaintDC::PaintDC(Window& window) : PaintDC(window, TakeUpdate(window)) {}

PaintDC::PaintDC(Window& window, Update update)
    : ClientDC(window, update.region), paintRect_(update.region.BoundingBox()) {
    window.paintBegun_ = true;
    if (update.erase)
        needsErase_ =
            window.Send(Msg::EraseBkgnd,
                        reinterpret_cast<uintptr_t>(static_cast<gfx::DeviceContext*>(this))) == 0;
}

PaintDC::~PaintDC() = default;

} // namespace pv::ui
