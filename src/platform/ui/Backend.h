#pragma once

// What the window system needs from the machine it runs on: a screen to
// compose top-level surfaces on, input, metrics, cursors and a clock. The
// headless backend (tests, scripts) and the GTK backend implement it; the
// window system draws everything itself and only hands over surfaces.
//
// Input goes the other way: a backend reports pointer, button and key
// events to the Desktop (PointerMoved, ButtonChanged, KeyChanged,
// CharTyped) whenever the window system asks for input.

#include "platform/gfx/Geometry.h"
#include "platform/ui/Cursor.h"

#include <cstdint>
#include <string_view>

namespace pv::ui {

class Window;

class Backend {
public:
    virtual ~Backend() = default;

    virtual gfx::Size ScreenSize() const = 0;
    virtual int32_t PixelsPerInch() const = 0;
    // Screen pixels per logical pixel (a high-density screen's 2): window
    // surfaces hold that many pixels each way. 1 unless a backend says
    // otherwise.
    virtual int32_t ScaleFactor() const { return 1; }
    // Two presses make a double click within this time (ms) and within
    // this rectangle around the first press.
    virtual uint32_t DoubleClickTime() const = 0;
    virtual gfx::Size DoubleClickSize() const = 0;
    // The time of the input being delivered, in milliseconds.
    virtual uint32_t Now() const = 0;
    virtual gfx::Point PointerPosition() const = 0;
    virtual void ShowCursor(const Cursor& cursor) = 0;
    // The pointer capture went to `window`, or was released (null), so a
    // desktop backend can grab the native pointer.
    virtual void CaptureChanged(Window* window) = 0;

    // A top-level window was created, shown, hidden, moved, sized or
    // raised.
    virtual void TopLevelChanged(Window& window) = 0;
    // A top-level window is going; it still exists during the call.
    virtual void TopLevelDestroyed(Window& window) = 0;
    // `area` (window coordinates) of a top-level window's surface changed.
    virtual void Present(Window& window, const gfx::Rect& area) = 0;

    // Delivers input that has already arrived, without waiting. True when
    // something was delivered.
    virtual bool PollInput() = 0;
    // Waits until something happened (input delivered, a message posted).
    // False when no more input will ever come: then the waiting loop ends.
    // `waiter` names the modal element waiting ("a tracker"), empty for the
    // main loop.
    virtual bool WaitForInput(std::string_view waiter) = 0;
};

} // namespace pv::ui
