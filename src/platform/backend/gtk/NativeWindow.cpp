#include "platform/backend/gtk/NativeWindow.h"

#include "platform/ui/SysColor.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace pv::ui::gtk {

namespace {

constexpr gint kEvents = GDK_POINTER_MOTION_MASK | GDK_ENTER_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                         GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                         GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK | GDK_SCROLL_MASK |
                         GDK_SMOOTH_SCROLL_MASK;

void SetSourceColor(cairo_t* cr, gfx::Color c) {
    cairo_set_source_rgb(cr, gfx::RedOf(c) / 255.0, gfx::GreenOf(c) / 255.0,
                         gfx::BlueOf(c) / 255.0);
}

} // namespace

NativeWindow::Kind NativeWindow::KindOf(const Window& window) {
    if (window.HasStyle(Style::Caption))
        return Kind::Dialog;
    if (window.HasStyle(Style::Popup) || window.GetParent())
        return Kind::Popup;
    return Kind::Main;
}

NativeWindow::NativeWindow(const Window& window, NativeWindow* owner)
    : handle(window.GetHandle()), kind(KindOf(window)),
      widget(gtk_window_new(kind == Kind::Popup ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)) {
    GtkWindow* w = GTK_WINDOW(widget);
    gtk_widget_set_app_paintable(widget, TRUE);
    gtk_widget_add_events(widget, kEvents);
    // Positions name the top-left corner of the content, as our window
    // rectangles do, whatever frame the window manager adds.
    gtk_window_set_gravity(w, GDK_GRAVITY_STATIC);
    if (owner)
        gtk_window_set_transient_for(w, GTK_WINDOW(owner->Widget()));
    switch (kind) {
    case Kind::Main:
        gtk_window_set_resizable(w, TRUE);
        break;
    case Kind::Dialog:
        // Our window system draws the caption and the frame.
        gtk_window_set_decorated(w, FALSE);
        gtk_window_set_resizable(w, FALSE);
        gtk_window_set_type_hint(w, GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_skip_taskbar_hint(w, TRUE);
        gtk_window_set_modal(w, owner != nullptr);
        break;
    case Kind::Popup:
        gtk_window_set_type_hint(w, GDK_WINDOW_TYPE_HINT_POPUP_MENU);
        break;
    }
    g_signal_connect(widget, "draw", G_CALLBACK(OnDraw), this);
    gtk_widget_realize(widget);
}

NativeWindow::~NativeWindow() {
    g_signal_handlers_disconnect_by_data(widget, this);
    gtk_widget_destroy(widget);
}

void NativeWindow::Sync(const Window& window) {
    GtkWindow* w = GTK_WINDOW(widget);
    gfx::Rect r = window.GetWindowRect();
    if (r != placed) {
        placed = r;
        int width = std::max(1, r.Width());
        int height = std::max(1, r.Height());
        // A window that cannot be resized takes its size request as its size.
        if (kind != Kind::Main)
            gtk_widget_set_size_request(widget, width, height);
        gtk_window_resize(w, width, height);
        gtk_window_move(w, r.left, r.top);
    }
    // Dialogs draw their own caption, but their title still names them to
    // the window manager and to tools that list windows.
    if (kind != Kind::Popup && window.GetWindowText() != title) {
        title = window.GetWindowText();
        gtk_window_set_title(w, title.c_str());
    }
    if (kind == Kind::Main && window.AcceptsFiles() != takesDrops) {
        takesDrops = window.AcceptsFiles();
        if (takesDrops) {
            static GtkTargetEntry uris{const_cast<gchar*>("text/uri-list"), 0, 0};
            gtk_drag_dest_set(widget, GTK_DEST_DEFAULT_ALL, &uris, 1, GDK_ACTION_COPY);
        } else {
            gtk_drag_dest_unset(widget);
        }
    }
    bool visible = window.IsVisible();
    if (visible == shown)
        return;
    shown = visible;
    if (visible)
        gtk_widget_show(widget);
    else
        gtk_widget_hide(widget);
}

void NativeWindow::Raise() {
    if (!shown)
        return;
    if (kind == Kind::Popup)
        gdk_window_raise(GetGdkWindow());
    else
        gtk_window_present(GTK_WINDOW(widget));
}

void NativeWindow::Present(const gfx::Rect& area) {
    if (shown && !area.IsEmpty())
        gtk_widget_queue_draw_area(widget, area.left, area.top, area.Width(), area.Height());
}

void NativeWindow::SetCursor(GdkCursor* cursor) {
    gdk_window_set_cursor(GetGdkWindow(), cursor);
}

gfx::Rect NativeWindow::NativeRect() const {
    GdkWindow* g = GetGdkWindow();
    gint x = 0, y = 0;
    gdk_window_get_origin(g, &x, &y);
    return {x, y, x + gdk_window_get_width(g), y + gdk_window_get_height(g)};
}

gboolean NativeWindow::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* native = static_cast<NativeWindow*>(self);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // Beyond the surface (the window manager sized the native window before
    // ours followed) shows the window colour.
    SetSourceColor(cr, SysColor::Window);
    cairo_paint(cr);
    Window* window = native->handle.Get();
    if (!window || window->GetSurface().IsNull())
        return TRUE;
    const gfx::Bitmap& pixels = window->GetSurface();
    // The surface's pixels are cairo's ARGB32 form, whose rows need no
    // padding.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.Data()), CAIRO_FORMAT_ARGB32, pixels.Width(),
        pixels.Height(), pixels.Width() * 4);
    // A surface as dense as the screen lands on it pixel for pixel.
    cairo_surface_set_device_scale(surface, pixels.Scale(), pixels.Scale());
    cairo_set_source_surface(cr, surface, 0, 0);
    const gfx::Size logical = pixels.LogicalSize();
    cairo_rectangle(cr, 0, 0, logical.cx, logical.cy);
    cairo_fill(cr);
    cairo_surface_destroy(surface);
    return TRUE;
}

} // namespace pv::ui::gtk
