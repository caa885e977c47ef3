#pragma once

// The desktop backend: our windows on a real screen through GTK 3 (its X11
// backend, which places windows where we ask and reports the pointer in
// screen coordinates, under Xwayland too).
//
// Each top-level window of ours is one native window showing its surface:
//   - a window with our own caption (dialogs, message boxes) is an
//     undecorated transient window of its owner, modal when it has one;
//   - another window with an owner or the Popup style (menus, drop-down
//     lists) is a popup the window manager leaves alone;
//   - any other top-level window is an ordinary window that the window
//     manager decorates, titled with the window's text, and that a person
//     may move and size; what the window manager decides comes back to our
//     window as a move.
// Only the damaged areas of a surface are drawn again.
//
// Input arrives as GTK events, is queued, and reaches the Desktop one event
// at a time when a loop asks for it, so each event meets the state the
// previous one left. Our window system makes double clicks from presses;
// GTK's own double-click events are ignored. Text comes through GTK's input
// method, so composed and non-ASCII characters arrive as characters. Our
// pointer capture is a native pointer grab; a grab that the system breaks
// releases our capture. The system clipboard carries registered formats as
// targets of the same name ("SMART_STATE_FORMAT"). Files chosen, the
// recently used files and files dropped from a file manager are the
// desktop's own (GtkFileChooserNative, GtkRecentManager, text/uri-list
// drops on windows that accept files).
//
// Waiting pumps GTK's main context, so the nested loops of trackers, menus
// and dialogs keep running with the native windows live.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Cursor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {
class Window;
}

namespace pv::ui::gtk {

class GtkBackend : public Backend {
public:
    // Opens the display named by DISPLAY and attaches to the Desktop. Null,
    // with `error` saying why, when there is no display to open. GTK is
    // initialised once per process; a later Open after a failure fails too.
    static std::unique_ptr<GtkBackend> Open(std::string& error);
    // Detaches, which destroys the windows left, and lets the system
    // clipboard keep what we copied when a clipboard manager runs.
    ~GtkBackend() override;
    GtkBackend(const GtkBackend&) = delete;
    GtkBackend& operator=(const GtkBackend&) = delete;

    // Names the program to the desktop, and in its list of recently used
    // files with the command that opens one ("pathvane edit %f"). Until
    // then the program's file name stands for both.
    void SetApplication(const std::string& name, const std::string& command);

    // A person asked the window manager to close `window` (an ordinary
    // top-level window). Without a handler the window is destroyed.
    using CloseHandler = std::function<void(Window& window)>;
    void SetCloseHandler(CloseHandler handler);

    // Called whenever a loop is about to wait with no input queued, and
    // every `period` ms while it waits; tests act there once a nested loop
    // runs and what they wait for is on the screen.
    using IdleHook = std::function<void()>;
    void SetIdleHook(IdleHook hook, uint32_t period = 20);
    // With a limit (ms), a wait that gets no input for that long ends like
    // input that has ended, and what was waiting is recorded, e.g.
    //     no input for 10000 ms while a popup menu was waiting
    // so that unattended runs never hang. 0, the default, waits forever.
    void SetIdleLimit(uint32_t ms);
    const std::vector<std::string>& Errors() const;

    // The whole screen as the display shows it, every application's
    // windows included. Null when it cannot be read.
    gfx::Bitmap CaptureScreen() const;
    // As a PNG file; false when the screen cannot be read or the file
    // cannot be written.
    bool Screenshot(const std::string& path) const;

    // --- Backend ----------------------------------------------------------
    gfx::Size ScreenSize() const override;
    int32_t PixelsPerInch() const override;
    // The screen's scale factor (GDK_SCALE, or the desktop's setting).
    int32_t ScaleFactor() const override;
    uint32_t DoubleClickTime() const override;
    gfx::Size DoubleClickSize() const override;
    uint32_t Now() const override;
    gfx::Point PointerPosition() const override;
    void ShowCursor(const Cursor& cursor) override;
    void CaptureChanged(Window* window) override;
    void TopLevelChanged(Window& window) override;
    void TopLevelDestroyed(Window& window) override;
    void Present(Window& window, const gfx::Rect& area) override;
    bool PollInput() override;
    bool WaitForInput(std::string_view waiter) override;

private:
    struct Impl;
    explicit GtkBackend(std::unique_ptr<Impl> impl_);

    std::unique_ptr<Impl> impl;
};

} // namespace pv::ui::gtk
