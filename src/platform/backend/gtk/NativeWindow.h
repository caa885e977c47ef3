#pragma once

// The native window that shows one top-level window of ours: a GtkWindow
// that draws the window's surface and follows its place, size, visibility
// and title. Which kind of native window it is follows from the window's
// style (GtkBackend.h). Input signals are connected by the backend.

#include "platform/gfx/Geometry.h"
#include "platform/ui/WindowHandle.h"

#include <gtk/gtk.h>

#include <string>

namespace pv::ui {
class Window;
}

namespace pv::ui::gtk {

class NativeWindow {
public:
    enum class Kind { Main, Dialog, Popup };

    static Kind KindOf(const Window& window);

    // A realized, unmapped native window for `window`; `owner` (may be null)
    // keeps it above its owner's native window.
    NativeWindow(const Window& window, NativeWindow* owner);
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    GtkWidget* Widget() const { return widget; }
    GdkWindow* GetGdkWindow() const { return gtk_widget_get_window(widget); }
    WindowHandle Handle() const { return handle; }
    Kind GetKind() const { return kind; }
    bool IsShown() const { return shown; }

    // Brings the native window in line with ours: place and size, then
    // visibility, title and whether files may be dropped on it (a list of
    // file names, text/uri-list). Nothing is asked of GTK when nothing
    // changed.
    void Sync(const Window& window);
    // The window manager put the native window at `rect`; ours follows, so
    // this is no longer a change to ask for.
    void Adopt(const gfx::Rect& rect) { placed = rect; }
    // Puts it above the other windows and, unless it is a popup, gives it
    // the keyboard.
    void Raise();
    // Draws `area` (window coordinates) of the surface again.
    void Present(const gfx::Rect& area);
    void SetCursor(GdkCursor* cursor);
    // Where the native window's content is on the screen now.
    gfx::Rect NativeRect() const;

private:
    static gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer self);

    WindowHandle handle;
    Kind kind;
    GtkWidget* widget;
    gfx::Rect placed;
    bool shown = false;
    bool takesDrops = false;
    std::string title;
};

} // namespace pv::ui::gtk
