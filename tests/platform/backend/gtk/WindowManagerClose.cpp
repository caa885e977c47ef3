/*
 * Finds a top-level X window by its exact place on the screen and sends it the message that asks a
 * program to close a window. AskToClose opens a display connection of its own, searches the root
 * window's children and sends the event to the match. The connection is closed on every return.
 */
#include "WindowManagerClose.h"

#include <X11/Xlib.h>

#include <memory>

namespace pv::ui::gtk::test {

namespace {

struct DisplayCloser {
    void operator()(Display* d) const { XCloseDisplay(d); }
};

// The viewable child of the root window that covers exactly `rect`; 0 when
// none does.
::Window WindowAt(Display* display, const gfx::Rect& rect) {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        // Unmapped windows are skipped, since a hidden one may have the same rectangle as the one
        // shown.
        if (!XGetWindowAttributes(display, children[i], &a) || a.map_state != IsViewable)
            continue;
        // Children of the root have screen coordinates. A window at 200, 150 of 440 by 300 gives
        // 200, 150, 640, 450.
        if (gfx::Rect(a.x, a.y, a.x + a.width, a.y + a.height) == rect)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

std::string AskToClose(const std::string& displayName, const gfx::Rect& screenRect) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(displayName.c_str()));
    if (!display)
        return "cannot open display " + displayName;
    const ::Window window = WindowAt(display.get(), screenRect);
    if (!window)
        return "no window is shown there";
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs: the protocol's atom first, then the time.
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the X server delivers the event to the client that created the
    // window.
    XSendEvent(display.get(), window, False, NoEventMask, &event);
    XFlush(display.get());
    return {};
}

} // namespace pv::ui::gtk::test
