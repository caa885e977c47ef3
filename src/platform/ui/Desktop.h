#pragma once

// The window system's state on the user-interface thread: the windows by
// handle, the top-level windows in z-order, the capture, the focus, the
// cursor, the message queue and the modal elements running, and the
// backend that shows it all. One per process; a backend attaches itself to
// it and detaches when it goes, which destroys every window left.
//
// Backends report input here; the Desktop turns it into messages for the
// window under the pointer (or the capture, or the focus).

#include "platform/gfx/Geometry.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowHandle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace pv::ui {

class Backend;
class Window;

enum class MouseButton { Left, Right };
// Whether a button or a key went down or up.
enum class Press { Down, Up };

class Desktop {
public:
    static Desktop& Get();

    // A backend attaches while it exists. Detaching destroys every window
    // and forgets queue, capture, focus and modal state.
    void Attach(Backend& backend_);
    void Detach(Backend& backend_);
    // Null when none is attached: windows then work without a screen and
    // waiting for input ends at once.
    Backend* GetBackend() const { return backend; }

    // --- Input from the backend -----------------------------------------
    // The pointer is now at `screen` (the backend's PointerPosition).
    void PointerMoved(gfx::Point screen, uint32_t time);
    void ButtonChanged(MouseButton button, Press press, uint32_t time);
    // Key presses and releases; Shift and Control also set the key flags of
    // pointer messages. Return, Escape, Tab and Backspace presses also type
    // their character.
    void KeyChanged(uint32_t vk, Press press, uint32_t time);
    void CharTyped(uint32_t codePoint, uint32_t time);
    // A wheel turned by `delta` (Message.h): the window under the pointer
    // (or the capture) hears it, with the key flags held.
    void WheelTurned(WheelAxis axis, int32_t delta, uint32_t time);
    // Files were dropped at `screen` on the top-level window `target`.
    // They reach it as a DropFiles message when it accepts files and takes
    // input (no modal element runs); otherwise they are refused (false).
    bool FilesDropped(Window* target, gfx::Point screen, std::vector<std::string> files,
                      uint32_t time);
    // The files of a DropFiles message, once; empty for a drop taken
    // already.
    std::vector<std::string> TakeDroppedFiles(WParam drop);

    // --- State -------------------------------------------------------------
    Window* GetCapture() const;
    // Null releases. The window that loses the capture gets CaptureChanged.
    void SetCapture(Window* window);
    Window* GetFocus() const;
    // Null takes the focus away. Sends KillFocus and SetFocus.
    void SetFocus(Window* window);
    // The top-level windows from the bottom to the top.
    const std::vector<Window*>& TopLevels() const { return topLevels; }
    // The deepest visible window under a screen point, skipping disabled
    // children; null over the empty screen.
    Window* WindowFromPoint(gfx::Point screen) const;
    // Key flags now held (Shift, Control, buttons).
    uint32_t KeyFlags() const;
    // Alt is held; pointer messages carry no flag for it.
    bool IsAltDown() const { return altDown; }

    Cursor SetCursor(const Cursor& cursor_);
    const Cursor& GetCursor() const { return cursor; }
    gfx::Point GetCursorPos() const;
    gfx::Size GetScreenSize() const;
    int32_t GetPixelsPerInch() const;
    // The backend's ScaleFactor (1 without one).
    int32_t GetScaleFactor() const;
    // The backend's scale factor changed (a page moved to a denser screen):
    // every top-level window gets a surface of the new density and is
    // painted whole again.
    void ScaleChanged();
    uint32_t Now() const;

    // --- The queue (MessageLoop.h is the interface) -----------------------
    void Post(const Message& msg) { posted.Push(msg); }
    bool TakePosted(Message& msg);
    bool PeekPosted(Message& msg) const;
    void PostQuit(int exitCode_);
    bool QuitPending() const { return quit; }
    int TakeQuit();
    // The next paint: frames that need drawing are drawn on the way, then
    // the first window (parents before children, bottom window first) with
    // an invalid area gets a Paint message. False when nothing is invalid.
    bool NextPaint(Message& msg);
    // Something may need painting.
    void MarkDirty() { dirty = true; }

    std::vector<std::string>& ModalStack() { return modal; }
    // How many dispatches are under way, one inside another: zero only in
    // the outermost loop, between messages.
    int& DispatchDepth() { return dispatchDepth; }
    // What ModalScope::WhenNoneOpen put off, in order.
    std::vector<std::function<void()>>& Deferred() { return deferred; }

private:
    friend class Window;

    Desktop() = default;

    WindowHandle Register(Window& window);
    void Unregister(WindowHandle handle);
    Window* Lookup(WindowHandle handle) const;
    friend class WindowHandle;

    void AddTopLevel(Window& window);
    void RemoveTopLevel(Window& window);
    void RaiseTopLevel(Window& window);
    // The first top-level window that `owner` owns, or null.
    Window* TopLevelOwnedBy(WindowHandle owner) const;
    // A window is going: it loses capture and focus.
    void Forget(Window& window);

    Window* PointerTarget(gfx::Point screen, uint32_t& hitCode) const;
    Window* KeyTarget() const;
    void PostTo(Window& window, uint32_t message, WParam wParam, LParam lParam, uint32_t time);
    void DeliverPress(MouseButton button, gfx::Point screen, uint32_t time);
    void DeliverRelease(MouseButton button, gfx::Point screen, uint32_t time);
    bool FindPaint(Window& window, Message& msg);

    Backend* backend = nullptr;
    std::unordered_map<uint32_t, Window*> windows;
    uint32_t nextHandle = 1;
    std::vector<Window*> topLevels;
    WindowHandle capture;
    WindowHandle focus;
    Cursor cursor;
    MessageQueue posted;
    bool quit = false;
    int exitCode = 0;
    bool dirty = false;
    std::vector<std::string> modal;
    int dispatchDepth = 0;
    std::vector<std::function<void()>> deferred;
    std::map<WParam, std::vector<std::string>> drops;
    WParam nextDrop = 1;

    // Input state.
    bool leftDown = false;
    bool rightDown = false;
    bool shiftDown = false;
    bool controlDown = false;
    bool altDown = false;
    // The last left press, for double clicks: its window, time and place;
    // cleared once a double click is made so that a third press starts
    // afresh.
    WindowHandle lastPressWindow;
    uint32_t lastPressTime = 0;
    gfx::Point lastPressPoint;
};

// The platform's functions on the Desktop, for the product's code.
Window* GetCapture();
// Releases the capture; its holder gets CaptureChanged.
void ReleaseCapture();
Window* GetFocus();
// Returns the cursor shown before.
Cursor SetCursor(const Cursor& cursor);
Cursor GetCursor();
// The pointer position on the screen.
gfx::Point GetCursorPos();
gfx::Size GetScreenSize();
int32_t GetPixelsPerInch();

} // namespace pv::ui
