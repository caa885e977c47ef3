#pragma once

// The host's side of a control that shows itself: the host gives it a
// place in one of its windows and moves it when its own layout changes.

#include "platform/gfx/Geometry.h"
#include "platform/ole/Guid.h"
#include "platform/ole/Result.h"

namespace pv::ui {
class Window;
}

namespace pv::ole {

class OleControl {
public:
    static constexpr Guid IID = "{6B273016-DF78-4449-B384-65F8E7BEE5B5}"_guid;

    // Creates the control's window as a visible child of parent, at rect in
    // the parent's client coordinates; the control's creation handler runs
    // inside. E_UNEXPECTED when the window exists already, E_FAIL when the
    // parent has no window or the control refused to be created.
    virtual Result CreateControlWindow(ui::Window& parent, const gfx::Rect& rect) = 0;
    // Moves and sizes the control's window. E_UNEXPECTED without a window.
    virtual Result SetObjectRect(const gfx::Rect& rect) = 0;
    // The control's window; null while it does not exist.
    virtual ui::Window* ControlWindow() = 0;

protected:
    ~OleControl() = default;
};

} // namespace pv::ole
