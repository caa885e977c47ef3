#pragma once

// The backend of the web build: the headless backend's screen and queued
// input, presented into HTML canvases by the page. The screen is the
// page's viewport in CSS pixels; each top-level window of ours is one
// canvas, the host window's inside the <pathvane-editor> element and the
// others (menus, dialogs, message boxes) laid over the page where they sit
// on the screen. DOM events arrive as queued input stamped with the page's
// clock; cursors become CSS cursors.
//
// The page's device pixel ratio gives the screen's scale factor, its
// whole part: at 2 a window's surface holds two pixels each way for each
// CSS pixel, text and pictures are drawn at that density, and the page
// shows the surface pixel for pixel. A ratio under 2 (1.5, say) stays at
// 1, since a figure's pixel cannot be a block of one and a half; the page
// shows those in blocks of one or two device pixels. Positions and sizes
// are in CSS pixels at every ratio.
//
// Waiting: the browser's own loop is the top-level loop, so the page
// dispatches what it queued and returns (DispatchPending). A nested loop (a
// tracker, a menu, a dialog) that finds no input suspends the module
// through Asyncify and lets the page run until the next DOM event or until
// the element goes, which ends every loop. A worker would need shared
// memory to block in, and so cross-origin isolation headers that a plain
// static file server does not send; Asyncify needs nothing of the server.
//
// A script run (the element's test hook) installs an input source, and
// then the backend waits exactly as the headless one does.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Desktop.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace pv::ui::web {

class WebBackend : public headless::HeadlessBackend {
public:
    WebBackend(gfx::Size screen_, int32_t scale_);

    // The viewport changed size.
    void SetScreen(gfx::Size screen_) { SetScreenSize(screen_); }
    // The window whose canvas is the element's own; others are laid over
    // the page.
    void SetHostWindow(const Window* window) { host = window; }
    // The page's device pixel ratio changed to one of another whole part:
    // the windows are made as dense as that, and painted again.
    void SetScale(int32_t scale_);

    // --- DOM input, stamped with the page's clock (ms) -------------------
    void PointerAt(gfx::Point screen_, double time);
    void Button(MouseButton button, bool down, double time);
    void KeyAt(uint32_t vk, bool down, double time);
    void CharAt(uint32_t codePoint, double time);
    // A wheel turn of `lines` (positive: down or right) over the window
    // under the pointer: line steps of the nearest window that scrolls.
    void Wheel(int32_t lines, bool horizontal);
    // The element goes: every waiting loop ends.
    void Close() { closed = true; }

    // Presents every visible top-level window again (a new device pixel
    // ratio, canvases made anew).
    void PresentAll();
    // Hands what was painted since the last time to the page's canvases:
    // the union of each window's presented areas, once. Called when the
    // module is about to give the page control (a loop waits, a call ends),
    // so that a paint of many windows reaches the canvas in one piece.
    void Flush();

    // --- Backend ----------------------------------------------------------
    int32_t ScaleFactor() const override { return scale; }
    void ShowCursor(const Cursor& cursor_) override;
    void CaptureChanged(Window* window) override;
    void TopLevelChanged(Window& window) override;
    void TopLevelDestroyed(Window& window) override;
    void Present(Window& window, const gfx::Rect& area) override;
    bool WaitForInput(std::string_view waiter) override;

private:
    // Advances the virtual clock to the page's time before an event.
    void Stamp(double time);
    void PresentNow(Window& window, const gfx::Rect& area);

    const Window* host = nullptr;
    int32_t scale;
    bool closed = false;
    // Where the virtual clock will be once the queued input is delivered.
    double queuedClock = 0;
    std::vector<uint32_t> staging;
    // The areas presented and not yet handed to the page, by top-level.
    std::vector<std::pair<Window*, gfx::Rect>> unflushed;
};

} // namespace pv::ui::web
