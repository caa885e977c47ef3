/*
 * Shows the Desktop's top-level windows as native GTK windows and turns GTK's signals into calls
 * on the Desktop. Signal handlers append InputEvents to one queue; PollInput and WaitForInput let
 * GTK's main context run, then take one event from the front and pass it through Impl::Deliver, so
 * input reaches the windows outside the GTK callbacks. The other way round, the Desktop reports
 * changed windows, capture and cursor, and Impl finds the NativeWindow by window handle, making it
 * at the first change. GTK must be initialised by Open before an Impl is built, since its
 * constructor already uses the default display. While a GtkBackend lives, its clipboard, file
 * chooser and recent files list are registered with the toolkit.
 */
#include "platform/backend/gtk/GtkBackend.h"

#include "platform/backend/gtk/CursorImage.h"
#include "platform/backend/gtk/DesktopFileChooser.h"
#include "platform/backend/gtk/GtkClipboardStore.h"
#include "platform/backend/gtk/GtkRecentFiles.h"
#include "platform/backend/gtk/NativeWindow.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/Window.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

namespace pv::ui::gtk {

namespace {

// Key under which a GTK widget carries the handle of its window. The handle is stored and not a
// pointer, so an event that outlives the window resolves to null when it is delivered.
constexpr const char* kHandleKey = "pv-window";
// Native cursors made and kept; our window system uses a handful.
constexpr size_t kCursorCacheSize = 16;
// A poll hands GTK at most this many ready sources, so that a stream of
// events cannot keep it from returning.
constexpr int kMaxPolledSources = 64;

// What arrived from GTK, in order, until a loop asks for input.
struct InputEvent {
    // Close and Focus need no more than the window. Configure adds the rectangle, Drop the files,
    // and the pointer kinds the point.
    enum class Kind { Move, Button, Key, Char, Wheel, Configure, Close, GrabLost, Focus, Drop };
    InputEvent(Kind k, WindowHandle w, gfx::Point p = {}) : kind(k), window(w), point(p) {}

    Kind kind;
    // May name a window destroyed since the event was queued, so delivery has to test what Get
    // returns.
    WindowHandle window; // the native window it arrived on
    gfx::Point point;    // screen
    gfx::Rect rect;      // Configure: where the native window now is
    uint32_t value = 0;  // virtual key, code point, or 1 / 3 for the left / right button
    int32_t delta = 0;   // Wheel: the turn, kWheelDelta a notch
    bool down = false;
    WheelAxis axis = WheelAxis::Vertical;
    // Milliseconds as GTK gives them. It stays 0 for kinds without a time, and Deliver then leaves
    // its clock as it was.
    uint32_t time = 0;
    guint state = 0;                // modifiers and buttons held before the event
    std::vector<std::string> files; // Drop: the files' paths
};

// Rounds down and does not truncate, so that pixels left of or above the origin keep their full
// width: -0.5 becomes -1, where a plain cast would give 0 and make pixel 0 twice as wide.
gfx::Point ScreenPoint(gdouble x, gdouble y) {
    return {static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y))};
}

// A widget without the key gives a null pointer and so a handle of value 0.
WindowHandle HandleOf(GtkWidget* widget) {
    return WindowHandle(GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(widget), kHandleKey)));
}

// Maps a GDK key symbol to a virtual key, or to 0 when there is none. Left and right modifiers
// fold into one key, as do the main and keypad forms of Return and the navigation keys.
uint32_t VirtualKeyOfKeyval(guint keyval) {
    // Counts on both sets of function keys being consecutive: F5 is 4 past F1 on either side.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return Vk::F1 + (keyval - GDK_KEY_F1);
    // Lower and upper case give the same key, so Shift and Caps Lock do not matter: both c and C
    // are 2 past the start of their range and become 'C'.
    if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
        return 'A' + (keyval - GDK_KEY_a);
    if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z)
        return 'A' + (keyval - GDK_KEY_A);
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
        return '0' + (keyval - GDK_KEY_0);
    switch (keyval) {
    case GDK_KEY_BackSpace:
        return Vk::Back;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
        return Vk::Tab;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        return Vk::Return;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
        return Vk::Shift;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
        return Vk::Control;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    case GDK_KEY_Meta_R:
        return Vk::Menu;
    case GDK_KEY_Escape:
        return Vk::Escape;
    case GDK_KEY_space:
        return Vk::Space;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        return Vk::PageUp;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        return Vk::PageDown;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
        return Vk::End;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        return Vk::Home;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        return Vk::Left;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        return Vk::Up;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        return Vk::Right;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        return Vk::Down;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
        return Vk::Delete;
    // The plain and the shifted symbol give one code, so holding Shift does not turn the key into
    // another one.
    case GDK_KEY_plus:
    case GDK_KEY_equal:
        return Vk::OemPlus;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
        return Vk::OemMinus;
    case GDK_KEY_KP_Add:
        return Vk::Add;
    case GDK_KEY_KP_Subtract:
        return Vk::Subtract;
    case GDK_KEY_KP_0:
        return Vk::Numpad0;
    default:
        return 0;
    }
}

// Letter keys keep their virtual key in any keyboard layout, as on the
// platform: a key that gives no known key in the active layout is looked
// up in the first one.
uint32_t VirtualKeyOf(const GdkEventKey* e) {
    // The active layout has the first say, so a layout that moves the Latin letters about keeps
    // the letter the person sees on the key.
    if (uint32_t vk = VirtualKeyOfKeyval(e->keyval))
        return vk;
    // Translates the hardware key again with no modifiers in group 0. This serves shifted digits
    // too: on a US layout Shift+1 arrives as an exclamation mark, which has no virtual key, and
    // the second lookup finds the 1 beneath it.
    guint base = 0;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(e->window));
    if (gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode, GdkModifierType(0), 0,
                                            &base, nullptr, nullptr, nullptr))
        return VirtualKeyOfKeyval(base);
    // With no virtual key, OnKey queues no Key event but still offers the key to the input method,
    // so it can type a character.
    return 0;
}

// A standard cursor as the cursor theme names it, with the built-in X cursor to use when the theme
// lacks that name.
struct CursorName {
    Cursor::Kind kind;
    const char* name;
    GdkCursorType fallback;
};
// The first entry is also what MakeCursor uses for a kind not listed here, so the arrow has to
// stay first.
constexpr CursorName kCursorNames[] = {
    {Cursor::Kind::Arrow, "default", GDK_LEFT_PTR},
    {Cursor::Kind::SizeWE, "ew-resize", GDK_SB_H_DOUBLE_ARROW},
    {Cursor::Kind::SizeNS, "ns-resize", GDK_SB_V_DOUBLE_ARROW},
    {Cursor::Kind::Wait, "wait", GDK_WATCH},
};

} // namespace

// Holds the state behind GtkBackend. The signal handlers are static and receive the Impl as their
// user data, so they must be disconnected before it goes away.
struct GtkBackend::Impl {
    Impl();
    ~Impl();

    NativeWindow* Find(WindowHandle h) const;
    NativeWindow& Make(Window& window);
    void Forget(WindowHandle h);
    void RaiseTopmost();
    void SyncAll();

    GdkCursor* NativeCursor(const Cursor& cursor);
    GdkCursor* MakeCursor(const Cursor& cursor) const;

    void Grab(NativeWindow& native);
    void Ungrab();

    void Push(InputEvent e) { queue.push_back(std::move(e)); }
    void Pump();
    bool DeliverNext();
    void Deliver(const InputEvent& e);
    void Close(WindowHandle handle);
    void SyncHeld(guint state, bool buttons, uint32_t except);
    void MovePointer(gfx::Point p);
    void BeginMoveDrag(const InputEvent& e);
    bool AnyVisible() const;
    bool Wait(std::string_view waiter);

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* e, gpointer impl_);
    static gboolean OnEnter(GtkWidget*, GdkEventCrossing* e, gpointer impl_);
    static gboolean OnButton(GtkWidget*, GdkEventButton* e, gpointer impl_);
    static gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer impl_);
    static gboolean OnScroll(GtkWidget*, GdkEventScroll* e, gpointer impl_);
    static void OnCommit(GtkIMContext*, gchar* text, gpointer impl_);
    static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer impl_);
    static gboolean OnFocusOut(GtkWidget*, GdkEventFocus*, gpointer impl_);
    static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer impl_);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer impl_);
    static gboolean OnGrabBroken(GtkWidget*, GdkEventGrabBroken* e, gpointer impl_);
    static gboolean OnMap(GtkWidget*, GdkEvent*, gpointer impl_);
    static gboolean OnUnmap(GtkWidget*, GdkEvent*, gpointer impl_);
    static void OnDragData(GtkWidget*, GdkDragContext*, gint x, gint y, GtkSelectionData* data,
                           guint info, guint time, gpointer impl_);
    static gboolean OnIdleLimit(gpointer expired);
    static gboolean OnHookTick(gpointer);

    // Declared before seat because the constructor's initialiser for seat reads it, and members
    // are initialised in the order of their declaration.
    GdkDisplay* display;
    GdkSeat* seat;
    GtkIMContext* im;
    GtkClipboardStore clipboard;
    DesktopFileChooser chooser;
    // Held by pointer because SetApplication replaces the whole list while the backend runs.
    std::unique_ptr<GtkRecentFiles> recent;
    // Keyed by handle value. The windows are held by pointer, so a NativeWindow reference stays
    // good while others are added or removed.
    std::map<uint32_t, std::unique_ptr<NativeWindow>> natives;
    // Filled by the signal handlers and emptied by DeliverNext one event at a time, first in,
    // first out.
    std::deque<InputEvent> queue;

    // Most recently used last.
    std::vector<std::pair<Cursor, GdkCursor*>> cursors;
    // A borrowed pointer to an entry of the cache. It is the most recently used one, so eviction,
    // which takes the oldest, does not reach it. Null until the first ShowCursor.
    GdkCursor* shownCursor = nullptr;

    // Screen position last told to the Desktop, not where the pointer is at this instant: moves
    // still in the queue are not counted yet.
    gfx::Point pointer;
    // Time of the last delivered event that carried one. It follows the events and not a running
    // clock, so it stands still while nothing arrives.
    uint32_t now = 0;
    // Whether the event delivered last was a Move. Deliver drops a second Move to the same point
    // only directly after another.
    bool lastWasMove = false;
    // The parts of a notch that smooth scrolling has reported and not yet
    // delivered, on each axis.
    double wheelRest[2] = {0, 0};
    // What the Desktop was told is held.
    bool shiftDown = false;
    bool controlDown = false;
    bool altDown = false;
    bool leftDown = false;
    bool rightDown = false;

    // The window that holds the seat grab, or null. It is cleared as soon as the server ends the
    // grab, ahead of the queued GrabLost.
    WindowHandle grabbed;
    // A grab asked for before its window could be seen; taken when mapped.
    WindowHandle pendingGrab;
    // The window last raised natively as the topmost of ours.
    WindowHandle knownTop;
    // The native window whose keys the input method reads.
    WindowHandle imWindow;

    // Defaults that stay in force when the GTK settings give no positive value.
    uint32_t doubleClickTime = 400;
    int doubleClickDistance = 5;

    CloseHandler onClose;
    IdleHook idleHook;
    uint32_t hookPeriod = 20;
    uint32_t idleLimit = 0;
    // Gains one entry for each wait that ran into the idle limit.
    std::vector<std::string> errors;
};

// Takes what the display knows at the start: the double click settings and the pointer's place, so
// that PointerPosition is right before the first event. The file chooser's callback climbs through
// the parents to the outermost window and gives that one's native window as the dialog's parent,
// or null if there is none.
GtkBackend::Impl::Impl()
    : display(gdk_display_get_default()), seat(gdk_display_get_default_seat(display)),
      im(gtk_im_multicontext_new()), chooser([this](const Window* w) -> GtkWindow* {
          while (w && w->GetParent())
              w = w->GetParent();
          NativeWindow* native = w ? Find(w->GetHandle()) : nullptr;
          return native ? GTK_WINDOW(native->Widget()) : nullptr;
      }),
      recent(
          std::make_unique<GtkRecentFiles>(g_get_prgname(), std::string(g_get_prgname()) + " %f")) {
    // We draw no text being composed; the input method shows its own.
    gtk_im_context_set_use_preedit(im, FALSE);
    g_signal_connect(im, "commit", G_CALLBACK(OnCommit), this);
    gint time = 0, distance = 0;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &time,
                 "gtk-double-click-distance", &distance, nullptr);
    // A zero or negative setting is ignored; it would make double clicks impossible.
    if (time > 0)
        doubleClickTime = static_cast<uint32_t>(time);
    if (distance > 0)
        doubleClickDistance = distance;
    // If the seat has no pointer device, the position starts at 0, 0.
    gdouble x = 0, y = 0;
    if (GdkDevice* device = gdk_seat_get_pointer(seat))
        gdk_window_get_device_position_double(gdk_get_default_root_window(), device, &x, &y,
                                              nullptr);
    pointer = ScreenPoint(x, y);
}

// Gives the grab back first, while its native window still exists, then drops the windows, the
// cursors and the input method.
GtkBackend::Impl::~Impl() {
    Ungrab();
    // Forget erases the entry it is given, so the loop takes the first one again each time and
    // ends with an empty map.
    while (!natives.empty())
        Forget(WindowHandle(natives.begin()->first));
    for (auto& [cursor, native] : cursors)
        g_object_unref(native);
    // Has to come before the unref: if someone else still holds the context, a later commit would
    // otherwise call into a destroyed Impl.
    g_signal_handlers_disconnect_by_data(im, this);
    g_object_unref(im);
    gdk_display_flush(display);
}

// --- Native windows -----------------------------------------------------

NativeWindow* GtkBackend::Impl::Find(WindowHandle h) const {
    auto it = natives.find(h.Value());
    return it == natives.end() ? nullptr : it->second.get();
}

// Creates the native window, connects its signals and records it under the window's handle. The
// owner's native window is passed along when it exists, so an owner should be made before the
// windows it owns.
NativeWindow& GtkBackend::Impl::Make(Window& window) {
    Window* owner = window.GetParent();
    auto native =
        std::make_unique<NativeWindow>(window, owner ? Find(owner->GetHandle()) : nullptr);
    GtkWidget* w = native->Widget();
    // Set before the signals are connected, since the handlers learn from it which window they
    // speak for.
    g_object_set_data(G_OBJECT(w), kHandleKey, GUINT_TO_POINTER(window.GetHandle().Value()));
    g_signal_connect(w, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(w, "enter-notify-event", G_CALLBACK(OnEnter), this);
    g_signal_connect(w, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(w, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(w, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(w, "key-release-event", G_CALLBACK(OnKey), this);
    g_signal_connect(w, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(w, "focus-in-event", G_CALLBACK(OnFocusIn), this);
    g_signal_connect(w, "focus-out-event", G_CALLBACK(OnFocusOut), this);
    g_signal_connect(w, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect(w, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(w, "grab-broken-event", G_CALLBACK(OnGrabBroken), this);
    g_signal_connect(w, "map-event", G_CALLBACK(OnMap), this);
    g_signal_connect(w, "unmap-event", G_CALLBACK(OnUnmap), this);
    g_signal_connect(w, "drag-data-received", G_CALLBACK(OnDragData), this);
    // ShowCursor reaches just the windows that exist when it is called, so a new one is given the
    // current cursor here.
    native->SetCursor(shownCursor);
    // The reference is taken before the pointer is moved into the map; the object itself stays
    // where it is.
    NativeWindow& made = *native;
    natives[window.GetHandle().Value()] = std::move(native);
    return made;
}

// Drops the native window and whatever in Impl refers to it. An unknown handle does nothing, so a
// window that was never shown may be forgotten too.
void GtkBackend::Impl::Forget(WindowHandle h) {
    auto it = natives.find(h.Value());
    if (it == natives.end())
        return;
    if (grabbed == h || pendingGrab == h)
        Ungrab();
    // The input method must let go of the GdkWindow before the erase below destroys it.
    if (imWindow == h) {
        gtk_im_context_focus_out(im);
        gtk_im_context_set_client_window(im, nullptr);
        imWindow = WindowHandle();
    }
    if (knownTop == h)
        knownTop = WindowHandle();
    // Taking the widget down can emit further signals, such as an unmap; disconnected first, they
    // no longer reach us.
    g_signal_handlers_disconnect_by_data(it->second->Widget(), this);
    natives.erase(it);
}

// The native stacking follows ours where it matters: the topmost visible
// window of ours is raised (and takes the keyboard) whenever it changes.
void GtkBackend::Impl::RaiseTopmost() {
    // The list runs from bottom to top, so the search goes backwards and stops at the first
    // visible window. If that one is already known as the top, or has no native window yet,
    // nothing is raised, and the windows below it are not considered.
    const auto& tops = Desktop::Get().TopLevels();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (!(*it)->IsVisible())
            continue;
        WindowHandle h = (*it)->GetHandle();
        if (h != knownTop)
            if (NativeWindow* native = Find(h)) {
                native->Raise();
                knownTop = h;
            }
        return;
    }
}

// A window's text changes without a word to the backend, so the titles
// catch up whenever we look for input.
void GtkBackend::Impl::SyncAll() {
    // A handle whose window is gone resolves to null and is passed over; TopLevelDestroyed removes
    // its entry.
    for (auto& [value, native] : natives)
        if (Window* w = WindowHandle(value).Get())
            native->Sync(*w);
}

// --- Cursors ------------------------------------------------------------

GdkCursor* GtkBackend::Impl::NativeCursor(const Cursor& cursor) {
    auto it = std::find_if(cursors.begin(), cursors.end(),
                           [&](const auto& entry) { return entry.first == cursor; });
    if (it != cursors.end()) {
        // Moves the hit to the end and keeps the order of the rest: with A, B, C held, asking for
        // A leaves B, C, A.
        std::rotate(it, it + 1, cursors.end());
        return cursors.back().second;
    }
    // When full, the front entry goes, which is the one unused for longest. Making room first
    // keeps the cache within its limit.
    if (cursors.size() == kCursorCacheSize) {
        g_object_unref(cursors.front().second);
        cursors.erase(cursors.begin());
    }
    cursors.emplace_back(cursor, MakeCursor(cursor));
    return cursors.back().second;
}

// Falls back in steps: a custom picture, then the theme's cursor by name, then the X cursor. The
// caller owns the reference returned.
GdkCursor* GtkBackend::Impl::MakeCursor(const Cursor& cursor) const {
    // A null cursor means a hidden pointer, which GDK wants as a blank cursor; a null GdkCursor
    // would show the parent's instead.
    if (cursor.IsNull())
        return gdk_cursor_new_for_display(display, GDK_BLANK_CURSOR);
    if (cursor.GetKind() == Cursor::Kind::Custom) {
        CursorImage image = CursorImage::FromPicture(cursor.Image(), cursor.HotSpot());
        if (!image.IsEmpty()) {
            // The surface borrows the pixels of image without copying them, so it must be
            // destroyed before image goes out of scope. The stride is four bytes a pixel: a
            // picture 32 wide has rows of 128 bytes.
            cairo_surface_t* surface = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(image.pixels.data()), CAIRO_FORMAT_ARGB32,
                image.width, image.height, image.width * 4);
            GdkCursor* made =
                gdk_cursor_new_from_surface(display, surface, image.hotSpot.x, image.hotSpot.y);
            cairo_surface_destroy(surface);
            if (made)
                return made;
        }
    }
    // A custom cursor whose picture could not be used matches no entry below and so ends as the
    // arrow.
    const CursorName* entry = &kCursorNames[0];
    for (const CursorName& n : kCursorNames)
        if (n.kind == cursor.GetKind())
            entry = &n;
    if (GdkCursor* named = gdk_cursor_new_from_name(display, entry->name))
        return named;
    return gdk_cursor_new_for_display(display, entry->fallback);
}

// --- Pointer grab -------------------------------------------------------

void GtkBackend::Impl::Grab(NativeWindow& native) {
    GdkGrabStatus status =
        gdk_seat_grab(seat, native.GetGdkWindow(), GDK_SEAT_CAPABILITY_ALL_POINTING, TRUE, nullptr,
                      nullptr, nullptr, nullptr);
    // Other failures, such as a grab held by another client, leave both fields as they were, and
    // nothing tries again.
    if (status == GDK_GRAB_SUCCESS) {
        grabbed = native.Handle();
        pendingGrab = WindowHandle();
    } else if (status == GDK_GRAB_NOT_VIEWABLE) {
        pendingGrab = native.Handle();
    }
}

// Withdraws a waiting grab even when none is held. Otherwise a capture released before its window
// was mapped would still be taken by OnMap.
void GtkBackend::Impl::Ungrab() {
    pendingGrab = WindowHandle();
    if (grabbed.IsNull())
        return;
    grabbed = WindowHandle();
    gdk_seat_ungrab(seat);
}

// --- Input --------------------------------------------------------------

void GtkBackend::Impl::Pump() {
    SyncAll();
    for (int i = 0; i < kMaxPolledSources && g_main_context_pending(nullptr); ++i)
        g_main_context_iteration(nullptr, FALSE);
}

// Delivers the oldest event and says whether there was one.
bool GtkBackend::Impl::DeliverNext() {
    if (queue.empty())
        return false;
    // Copied and removed before delivery, because a handler may ask for input itself: it must find
    // the next event at the front, and the one in hand must not change under it.
    InputEvent e = queue.front();
    queue.pop_front();
    Deliver(e);
    return true;
}

// Keys and buttons can be released where we do not see it (in another
// application, or while the window manager moves a window); the state that
// comes with later events tells the Desktop.
void GtkBackend::Impl::SyncHeld(guint state, bool buttons, uint32_t except) {
    Desktop& desktop = Desktop::Get();
    // Stores the new state before reporting it, so that input delivered from within the report
    // does not report it again.
    auto sync = [](bool& held, bool isDown, auto report) {
        if (held != isDown) {
            held = isDown;
            report(isDown);
        }
    };
    if (except != Vk::Shift)
        sync(shiftDown, (state & GDK_SHIFT_MASK) != 0,
             [&](bool d) { desktop.KeyChanged(Vk::Shift, d ? Press::Down : Press::Up, now); });
    if (except != Vk::Control)
        sync(controlDown, (state & GDK_CONTROL_MASK) != 0,
             [&](bool d) { desktop.KeyChanged(Vk::Control, d ? Press::Down : Press::Up, now); });
    if (except != Vk::Menu)
        sync(altDown, (state & GDK_MOD1_MASK) != 0,
             [&](bool d) { desktop.KeyChanged(Vk::Menu, d ? Press::Down : Press::Up, now); });
    if (!buttons)
        return;
    // Only missed releases are made up for. A button found held that we saw no press of was
    // pressed elsewhere and is no click of ours.
    if (leftDown && !(state & GDK_BUTTON1_MASK)) {
        leftDown = false;
        desktop.ButtonChanged(MouseButton::Left, Press::Up, now);
    }
    if (rightDown && !(state & GDK_BUTTON3_MASK)) {
        rightDown = false;
        desktop.ButtonChanged(MouseButton::Right, Press::Up, now);
    }
}

// The position is stored first, so a window that asks for PointerPosition while handling the move
// gets the new one.
void GtkBackend::Impl::MovePointer(gfx::Point p) {
    pointer = p;
    Desktop::Get().PointerMoved(p, now);
}

// A press on the caption we draw moves the dialog through the window
// manager, as a press on its own caption would.
void GtkBackend::Impl::BeginMoveDrag(const InputEvent& e) {
    // Only dialogs are moved this way, and not while a window has the capture, which claims the
    // press for itself.
    NativeWindow* native = Find(e.window);
    Window* w = e.window.Get();
    if (!native || !w || native->GetKind() != NativeWindow::Kind::Dialog ||
        Desktop::Get().GetCapture())
        return;
    // The window itself decides what its caption is; a press on its close box or its contents is
    // not answered with Caption and stays an ordinary press.
    if (w->Send(Msg::NcHitTest, 0, MakePointParam(e.point)) != HitCode::Caption)
        return;
    // The window manager takes the pointer over here and we may never see the release. SyncHeld
    // reports the button up from the state of the next move.
    gtk_window_begin_move_drag(GTK_WINDOW(native->Widget()), 1, e.point.x, e.point.y, e.time);
}

// Turns one queued event into Desktop calls. The clock is set first, then held keys and buttons
// are brought up to date, then the pointer is moved, and the event itself comes last, so that a
// window sees it in the right circumstances.
void GtkBackend::Impl::Deliver(const InputEvent& e) {
    if (e.time)
        now = e.time;
    // Reads the old value and stores the new one in a single step, ahead of the calls below, which
    // may deliver further events.
    bool afterMove = std::exchange(lastWasMove, e.kind == InputEvent::Kind::Move);
    Desktop& desktop = Desktop::Get();
    switch (e.kind) {
    case InputEvent::Kind::Move:
        SyncHeld(e.state, true, 0);
        // Entering a window and moving in it may report the same place.
        if (!afterMove || e.point != pointer)
            MovePointer(e.point);
        break;
    case InputEvent::Kind::Button: {
        // Buttons are not compared here, since this event's own button is not yet, or still, in
        // the state.
        SyncHeld(e.state, false, 0);
        // A press may come without a move before it; the Desktop must know the place first, or the
        // click would go to the window at the old one.
        if (e.point != pointer)
            MovePointer(e.point);
        bool left = e.value == 1;
        (left ? leftDown : rightDown) = e.down;
        // Done before the Desktop hears of the press, since handling the press may set a capture
        // and BeginMoveDrag gives way to one.
        if (left && e.down)
            BeginMoveDrag(e);
        desktop.ButtonChanged(left ? MouseButton::Left : MouseButton::Right,
                              e.down ? Press::Down : Press::Up, now);
        break;
    }
    case InputEvent::Kind::Key:
        SyncHeld(e.state, false, e.value);
        // Recorded by hand, as SyncHeld left this key out; otherwise the next event would report
        // the same change again.
        if (e.value == Vk::Shift)
            shiftDown = e.down;
        else if (e.value == Vk::Control)
            controlDown = e.down;
        else if (e.value == Vk::Menu)
            altDown = e.down;
        desktop.KeyChanged(e.value, e.down ? Press::Down : Press::Up, now);
        break;
    case InputEvent::Kind::Char:
        desktop.CharTyped(e.value, now);
        break;
    case InputEvent::Kind::Wheel:
        SyncHeld(e.state, false, 0);
        if (e.point != pointer)
            MovePointer(e.point);
        desktop.WheelTurned(e.axis, e.delta, now);
        break;
    case InputEvent::Kind::Configure:
        // The echo of a move we made ourselves carries the rectangle the window already has, and
        // ends here. Without the comparison each move would start another.
        if (Window* w = e.window.Get(); w && e.rect != w->GetWindowRect()) {
            if (NativeWindow* native = Find(e.window))
                native->Adopt(e.rect);
            w->MoveWindow(e.rect);
        }
        break;
    case InputEvent::Kind::Close:
        Close(e.window);
        break;
    // The capture may have passed to a window in another top-level since the event was queued;
    // that one keeps it.
    case InputEvent::Kind::GrabLost:
        if (Window* capture = desktop.GetCapture();
            capture && capture->GetTopLevel()->GetHandle() == e.window)
            desktop.SetCapture(nullptr);
        break;
    case InputEvent::Kind::Drop:
        desktop.FilesDropped(e.window.Get(), e.point, e.files, now);
        break;
    case InputEvent::Kind::Focus:
        // A window the person brought forward comes first in our order too,
        // unless a modal element runs, which keeps its own order.
        if (Window* w = e.window.Get(); w && w->IsVisible() && w->IsEnabled() &&
                                        ModalScope::Current().empty() &&
                                        desktop.TopLevels().back() != w) {
            // The window manager has already raised it. Noting it as the known top beforehand
            // keeps RaiseTopmost from raising it a second time.
            knownTop = e.window;
            w->BringToTop();
        }
        break;
    }
}

// The desktop's close (a window manager's Alt+F4 or close button): a dialog
// with a close box is asked as its box would ask it, unless a modal element
// above it has it disabled; a main window goes to the close handler. The
// request is posted, so that a loop waiting for input takes it as input.
void GtkBackend::Impl::Close(WindowHandle handle) {
    Window* w = handle.Get();
    if (!w)
        return;
    // The style tells the two cases apart: a window with a close box is asked by message and may
    // refuse, while a disabled one ignores the request.
    if (w->HasStyle(Style::SysMenu)) {
        if (w->IsEnabled())
            PostMessage(handle, Msg::Close);
        return;
    }
    // Without a handler the main window is simply destroyed.
    if (onClose)
        onClose(*w);
    else
        w->Destroy();
}

// Wait uses this to tell a quiet moment from one in which no input can come any more.
bool GtkBackend::Impl::AnyVisible() const {
    const auto& tops = Desktop::Get().TopLevels();
    return std::any_of(tops.begin(), tops.end(), [](const Window* w) { return w->IsVisible(); });
}

// Sets the flag on the stack of Wait and removes its own source, so Wait must not remove that
// source again.
gboolean GtkBackend::Impl::OnIdleLimit(gpointer expired) {
    *static_cast<bool*>(expired) = true;
    return G_SOURCE_REMOVE;
}

// Only wakes the wait, which calls the hook again.
gboolean GtkBackend::Impl::OnHookTick(gpointer) {
    return G_SOURCE_CONTINUE;
}

// Blocks until an event has been delivered or a posted message is waiting, and then returns true.
// It returns false when no window is visible or when the idle limit passes without input; just the
// latter adds to the errors. The limit runs from the start of this call and covers one wait, not
// the whole program.
bool GtkBackend::Impl::Wait(std::string_view waiter) {
    SyncAll();
    bool expired = false;
    // Below GTK's redrawing, so that a slow hook cannot starve the drawing
    // it may be waiting for.
    guint timer =
        idleLimit ? g_timeout_add_full(G_PRIORITY_LOW, idleLimit, OnIdleLimit, &expired, nullptr)
                  : 0;
    // Without this tick the blocking iteration below could sleep on, and the hook would not be
    // called again until something else happened.
    guint tick =
        idleHook ? g_timeout_add_full(G_PRIORITY_LOW, hookPeriod, OnHookTick, nullptr, nullptr) : 0;
    bool result = true;
    Message posted;
    for (;;) {
        // Queued input goes before posted messages. A posted message is only looked for here;
        // handling it is left to the caller.
        if (DeliverNext() || Desktop::Get().PeekPosted(posted))
            break;
        if (idleHook) {
            // Runs before the loop blocks. If it produced input or a message, the loop starts over
            // and takes that instead of going to sleep.
            idleHook();
            if (!queue.empty() || Desktop::Get().PeekPosted(posted))
                continue;
        }
        // Nothing can come to a screen without windows of ours.
        if (!AnyVisible()) {
            result = false;
            break;
        }
        // Sleeps until a source is ready: a GTK event, the hook's tick or the idle limit. It may
        // return with nothing for us, hence the loop.
        g_main_context_iteration(nullptr, TRUE);
        // Input that came in the same iteration as the limit wins, and is delivered on the next
        // round.
        if (expired && queue.empty()) {
            errors.push_back("no input for " + std::to_string(idleLimit) + " ms while " +
                             (waiter.empty() ? std::string("the main loop") : std::string(waiter)) +
                             " was waiting");
            result = false;
            break;
        }
    }
    // The source points at expired, which dies with this call, so it must be gone before the
    // return. An expired one has removed itself already.
    if (timer && !expired)
        g_source_remove(timer);
    if (tick)
        g_source_remove(tick);
    return result;
}

// --- GTK signals: each only queues what happened ------------------------

gboolean GtkBackend::Impl::OnMotion(GtkWidget* w, GdkEventMotion* e, gpointer impl_) {
    InputEvent event{InputEvent::Kind::Move, HandleOf(w), ScreenPoint(e->x_root, e->y_root)};
    event.time = e->time;
    event.state = e->state;
    static_cast<Impl*>(impl_)->Push(event);
    return TRUE;
}

// A window that appears under the pointer, or that the pointer enters,
// hears of it as a move, as it sets its cursor then.
gboolean GtkBackend::Impl::OnEnter(GtkWidget* w, GdkEventCrossing* e, gpointer impl_) {
    // Crossings that grabs make are no movement.
    if (e->mode != GDK_CROSSING_NORMAL)
        return TRUE;
    // Queued as a Move, so that Deliver can drop it when a motion event follows at the same point.
    InputEvent event{InputEvent::Kind::Move, HandleOf(w), ScreenPoint(e->x_root, e->y_root)};
    event.time = e->time;
    event.state = e->state;
    static_cast<Impl*>(impl_)->Push(event);
    return TRUE;
}

gboolean GtkBackend::Impl::OnButton(GtkWidget* w, GdkEventButton* e, gpointer impl_) {
    // Our window system makes double clicks from the presses themselves.
    if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE)
        return TRUE;
    // Only the left and right buttons exist for the Desktop; the middle one and the others are
    // swallowed.
    if (e->button != 1 && e->button != 3)
        return TRUE;
    InputEvent event{InputEvent::Kind::Button, HandleOf(w), ScreenPoint(e->x_root, e->y_root)};
    event.value = e->button;
    event.down = e->type == GDK_BUTTON_PRESS;
    event.time = e->time;
    event.state = e->state;
    static_cast<Impl*>(impl_)->Push(event);
    return TRUE;
}

gboolean GtkBackend::Impl::OnKey(GtkWidget* w, GdkEventKey* e, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    // Queued before the input method sees the key. The commit signal can fire within the filter
    // call below, and the Char must stand behind its Key.
    if (uint32_t vk = VirtualKeyOf(e)) {
        InputEvent event{InputEvent::Kind::Key, HandleOf(w)};
        event.value = vk;
        event.down = e->type == GDK_KEY_PRESS;
        event.time = e->time;
        event.state = e->state;
        self->Push(event);
    }
    // Characters come from the input method (OnCommit), after their key.
    if (self->imWindow.IsNull())
        if (GdkWindow* g = gtk_widget_get_window(w)) {
            gtk_im_context_set_client_window(self->im, g);
            gtk_im_context_focus_in(self->im);
            self->imWindow = HandleOf(w);
        }
    // Releases are passed on too, as input methods follow both halves of a keystroke. What they
    // make of it comes back through OnCommit, which stamps it with imWindow, so that is set by
    // now.
    gtk_im_context_filter_keypress(self->im, e);
    return TRUE;
}

// Wheel notches come as directions, smooth scrolling as fractions of a
// notch, down and right positive; ours are positive up and right.
gboolean GtkBackend::Impl::OnScroll(GtkWidget* w, GdkEventScroll* e, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    InputEvent event{InputEvent::Kind::Wheel, HandleOf(w), ScreenPoint(e->x_root, e->y_root)};
    event.time = e->time;
    event.state = e->state;
    switch (e->direction) {
    case GDK_SCROLL_UP:
    case GDK_SCROLL_DOWN:
        event.delta = e->direction == GDK_SCROLL_UP ? kWheelDelta : -kWheelDelta;
        break;
    case GDK_SCROLL_LEFT:
    case GDK_SCROLL_RIGHT:
        event.axis = WheelAxis::Horizontal;
        event.delta = e->direction == GDK_SCROLL_RIGHT ? kWheelDelta : -kWheelDelta;
        break;
    case GDK_SCROLL_SMOOTH: {
        gdouble dx = 0, dy = 0;
        gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(e), &dx, &dy);
        // One event turns one axis, the one with the larger share; on a tie it is the vertical
        // one.
        const bool sideways = std::abs(dx) > std::abs(dy);
        event.axis = sideways ? WheelAxis::Horizontal : WheelAxis::Vertical;
        double& rest = self->wheelRest[sideways ? 1 : 0];
        // Adds to what was left over on this axis, turning the sign of the vertical part, as GTK
        // counts down as positive.
        rest += sideways ? dx * kWheelDelta : -dy * kWheelDelta;
        // Truncates towards zero and keeps the remainder. Two steps of 0.6 units give first 0 with
        // 0.6 kept, then 1 with 0.2 kept, so slow scrolling adds up and is not lost.
        event.delta = static_cast<int32_t>(rest);
        rest -= event.delta;
        break;
    }
    }
    // A step still below one unit is not queued; it waits in wheelRest.
    if (event.delta != 0)
        self->Push(event);
    return TRUE;
}

// Queues one Char event for each code point the input method hands over, which may be several at
// once. Text that is not valid UTF-8 is dropped whole, since the loop steps by lead bytes and
// could run past the end.
void GtkBackend::Impl::OnCommit(GtkIMContext*, gchar* text, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    if (!g_utf8_validate(text, -1, nullptr))
        return;
    for (const gchar* p = text; *p; p = g_utf8_next_char(p)) {
        gunichar c = g_utf8_get_char(p);
        // Keys type their control characters through the Desktop.
        if (g_unichar_iscntrl(c))
            continue;
        InputEvent event{InputEvent::Kind::Char, self->imWindow};
        event.value = c;
        // A commit carries no time of its own; the last delivered one leaves the clock where it
        // is.
        event.time = self->now;
        self->Push(event);
    }
}

gboolean GtkBackend::Impl::OnFocusIn(GtkWidget* w, GdkEventFocus*, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    WindowHandle h = HandleOf(w);
    // The context serves one window at a time, so it leaves the old one before it is given the new
    // one.
    if (self->imWindow != h) {
        gtk_im_context_focus_out(self->im);
        gtk_im_context_set_client_window(self->im, gtk_widget_get_window(w));
        self->imWindow = h;
    }
    gtk_im_context_focus_in(self->im);
    self->Push(InputEvent{InputEvent::Kind::Focus, h});
    // FALSE lets GTK's own focus handling run after ours.
    return FALSE;
}

gboolean GtkBackend::Impl::OnFocusOut(GtkWidget* w, GdkEventFocus*, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    // A late focus-out from another window must not switch off the input method for the one that
    // has it now. imWindow is kept, so the same window can resume without being set again.
    if (self->imWindow == HandleOf(w))
        gtk_im_context_focus_out(self->im);
    return FALSE;
}

// Where the window manager put a window (or a person moved or sized it)
// comes back to our window. Popups stay where we put them, and a window
// not yet on the screen has no place of its own yet.
gboolean GtkBackend::Impl::OnConfigure(GtkWidget* w, GdkEventConfigure*, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    WindowHandle h = HandleOf(w);
    NativeWindow* native = self->Find(h);
    if (native && native->GetKind() != NativeWindow::Kind::Popup && gtk_widget_get_mapped(w)) {
        InputEvent event{InputEvent::Kind::Configure, h};
        // Asks the native window for its rectangle and does not use the event's numbers. Delivery
        // compares it with the window's own rectangle.
        event.rect = native->NativeRect();
        self->Push(event);
    }
    return FALSE;
}

gboolean GtkBackend::Impl::OnDelete(GtkWidget* w, GdkEvent*, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    WindowHandle h = HandleOf(w);
    Window* window = h.Get();
    // A main window can always be asked to close, a dialog only if it has a close box; for others
    // the request is dropped.
    if (NativeWindow* native = self->Find(h);
        native && (native->GetKind() == NativeWindow::Kind::Main ||
                   (window && window->HasStyle(Style::SysMenu))))
        self->Push(InputEvent{InputEvent::Kind::Close, h});
    // The native window lives as long as ours.
    return TRUE;
}

gboolean GtkBackend::Impl::OnGrabBroken(GtkWidget* w, GdkEventGrabBroken* e, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    WindowHandle h = HandleOf(w);
    // An implicit grab is the one the server makes while a button is held; losing it says nothing
    // about ours.
    if (e->implicit || self->grabbed != h)
        return FALSE;
    // Our own next grab replaces this one without breaking our capture.
    if (e->grab_window)
        for (const auto& [value, native] : self->natives)
            if (native->GetGdkWindow() == e->grab_window)
                return FALSE;
    // Cleared at once, so that a later Ungrab does not release a grab we no longer have. The
    // capture itself ends when the event is delivered.
    self->grabbed = WindowHandle();
    self->Push(InputEvent{InputEvent::Kind::GrabLost, h});
    return FALSE;
}

gboolean GtkBackend::Impl::OnMap(GtkWidget* w, GdkEvent*, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    WindowHandle h = HandleOf(w);
    // Grab clears the pending handle when it succeeds, and sets it again if the window still
    // cannot be seen.
    if (self->pendingGrab == h)
        if (NativeWindow* native = self->Find(h))
            self->Grab(*native);
    return FALSE;
}

// The server ends a grab whose window leaves the screen. When we did not
// take it off ourselves (another client did), our capture ends with it.
gboolean GtkBackend::Impl::OnUnmap(GtkWidget* w, GdkEvent*, gpointer impl_) {
    auto* self = static_cast<Impl*>(impl_);
    WindowHandle h = HandleOf(w);
    NativeWindow* native = self->Find(h);
    // IsShown tells whether we still mean the window to be on the screen; if we hid it ourselves,
    // there is nothing to report.
    if (!native || !native->IsShown() || self->grabbed != h)
        return FALSE;
    self->grabbed = WindowHandle();
    self->Push(InputEvent{InputEvent::Kind::GrabLost, h});
    return FALSE;
}

// Files dropped from a file manager arrive as their URIs; those that name
// no local file are left out.
void GtkBackend::Impl::OnDragData(GtkWidget* w, GdkDragContext*, gint x, gint y,
                                  GtkSelectionData* data, guint, guint time, gpointer impl_) {
    InputEvent event{InputEvent::Kind::Drop, HandleOf(w)};
    gint originX = 0, originY = 0;
    // The drop position is relative to the window, so its origin is added: a drop at 20, 30 in a
    // window at 100, 50 is at 120, 80 on the screen.
    gdk_window_get_origin(gtk_widget_get_window(w), &originX, &originY);
    event.point = {originX + x, originY + y};
    event.time = time;
    // Null when the data holds no URIs; the list, and each file name made from it, is ours to
    // free.
    if (gchar** uris = gtk_selection_data_get_uris(data)) {
        for (gchar** uri = uris; *uri; ++uri)
            if (gchar* file = g_filename_from_uri(*uri, nullptr, nullptr)) {
                event.files.emplace_back(file);
                g_free(file);
            }
        g_strfreev(uris);
    }
    // A drop without a single local file is not reported at all.
    if (!event.files.empty())
        static_cast<Impl*>(impl_)->Push(std::move(event));
}

// --- GtkBackend ---------------------------------------------------------

std::unique_ptr<GtkBackend> GtkBackend::Open(std::string& error) {
    // Runs once in the process and the result is kept, so after a failure later calls fail too,
    // even if DISPLAY has been set since.
    static const bool initialised = [] {
        // Our windows hold no GTK widgets, so there is nothing for the
        // accessibility bus to read.
        g_setenv("NO_AT_BRIDGE", "1", FALSE);
        // Has to come before gtk_init_check, which opens the display and so settles the backend.
        gdk_set_allowed_backends("x11");
        return gtk_init_check(nullptr, nullptr) != FALSE;
    }();
    if (!initialised) {
        const char* name = g_getenv("DISPLAY");
        error = name && *name ? "cannot open the display \"" + std::string(name) + "\""
                              : std::string("cannot open a display: DISPLAY is not set");
        return nullptr;
    }
    return std::unique_ptr<GtkBackend>(new GtkBackend(std::make_unique<Impl>()));
}

// Hands out plain pointers into impl. The desktop is attached last, so the services are in place
// when it starts calling the backend.
GtkBackend::GtkBackend(std::unique_ptr<Impl> impl_) : impl(std::move(impl_)) {
    Clipboard::SetStore(&impl->clipboard);
    FileChooser::SetNative(&impl->chooser);
    RecentFiles::SetList(impl->recent.get());
    Desktop::Get().Attach(*this);
}

GtkBackend::~GtkBackend() {
    // Undone in reverse order and before impl is destroyed, which happens after this body; no
    // registered pointer outlives its object.
    Desktop::Get().Detach(*this);
    RecentFiles::SetList(nullptr);
    FileChooser::SetNative(nullptr);
    Clipboard::SetStore(nullptr);
}

void GtkBackend::SetApplication(const std::string& name, const std::string& command) {
    g_set_application_name(name.c_str());
    // The assignment destroys the old list, to which RecentFiles still points, so the new one must
    // be registered right after it.
    impl->recent = std::make_unique<GtkRecentFiles>(name, command);
    RecentFiles::SetList(impl->recent.get());
}

void GtkBackend::SetCloseHandler(CloseHandler handler) {
    impl->onClose = std::move(handler);
}

// The period is the longest time in milliseconds that a quiet wait lets pass between two calls of
// the hook, apart from higher-priority work.
void GtkBackend::SetIdleHook(IdleHook hook, uint32_t period) {
    impl->idleHook = std::move(hook);
    // A period of 0 would make the tick ready at once every time, and the wait would spin instead
    // of sleeping.
    impl->hookPeriod = std::max<uint32_t>(period, 1);
}

// In milliseconds; 0 means no limit. A wait already running keeps the limit it started with.
void GtkBackend::SetIdleLimit(uint32_t ms) {
    impl->idleLimit = ms;
}

const std::vector<std::string>& GtkBackend::Errors() const {
    return impl->errors;
}

// Reads the root window, so the picture shows what is on the screen, other applications included.
// An empty bitmap means that it could not be read.
gfx::Bitmap GtkBackend::CaptureScreen() const {
    GdkWindow* root = gdk_get_default_root_window();
    int width = gdk_window_get_width(root);
    int height = gdk_window_get_height(root);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, 0, 0, width, height);
    if (!pixbuf)
        return {};
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    std::vector<gfx::Color> pixels;
    pixels.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, as they may be padded: 3 pixels of 3 bytes take 9 bytes
        // but may lie 12 apart.
        const guchar* p = data + static_cast<ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += channels)
            pixels.push_back(gfx::Rgb(p[0], p[1], p[2]));
    }
    g_object_unref(pixbuf);
    return gfx::Bitmap::FromPixels(width, height, pixels);
}

bool GtkBackend::Screenshot(const std::string& path) const {
    return CaptureScreen().WritePng(path);
}

gfx::Size GtkBackend::ScreenSize() const {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(impl->display);
    // A display may name no primary monitor; the first one stands in.
    if (!monitor)
        monitor = gdk_display_get_monitor(impl->display, 0);
    if (!monitor)
        return {};
    // Menus and dialogs stay clear of panels too.
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    // The right and bottom edges of the work area, not its size, as coordinates count from the
    // screen's origin. With a 30-pixel panel at the top of a 1920 by 1080 screen, the area starts
    // at 30 and is 1050 high, giving 1920 by 1080; with the panel at the bottom it gives 1920 by
    // 1050.
    return {area.x + area.width, area.y + area.height};
}

int32_t GtkBackend::PixelsPerInch() const {
    // GDK gives -1 when no resolution is set, and then the bitmap default applies.
    gdouble resolution = gdk_screen_get_resolution(gdk_display_get_default_screen(impl->display));
    return resolution > 0 ? static_cast<int32_t>(std::lround(resolution))
                          : gfx::Bitmap::kDefaultPixelsPerInch;
}

int32_t GtkBackend::ScaleFactor() const {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(impl->display);
    if (!monitor)
        monitor = gdk_display_get_monitor(impl->display, 0);
    return monitor ? std::max(1, gdk_monitor_get_scale_factor(monitor)) : 1;
}

uint32_t GtkBackend::DoubleClickTime() const {
    return impl->doubleClickTime;
}

gfx::Size GtkBackend::DoubleClickSize() const {
    // GTK's setting is a distance to either side of the first press, and this is the full width: 5
    // becomes 10 by 10.
    return {2 * impl->doubleClickDistance, 2 * impl->doubleClickDistance};
}

uint32_t GtkBackend::Now() const {
    return impl->now;
}

gfx::Point GtkBackend::PointerPosition() const {
    return impl->pointer;
}

void GtkBackend::ShowCursor(const Cursor& cursor) {
    // Set on every native window, not just the one under the pointer, so it is right wherever the
    // pointer goes next.
    impl->shownCursor = impl->NativeCursor(cursor);
    for (auto& [value, native] : impl->natives)
        native->SetCursor(impl->shownCursor);
}

void GtkBackend::CaptureChanged(Window* window) {
    // The grab goes to the top-level window, as child windows have no native one. A null window,
    // or one with no native window yet, releases the grab.
    NativeWindow* native = window ? impl->Find(window->GetTopLevel()->GetHandle()) : nullptr;
    if (native)
        impl->Grab(*native);
    else
        impl->Ungrab();
}

void GtkBackend::TopLevelChanged(Window& window) {
    // The native window is made at the first report, and later ones bring it up to date.
    NativeWindow* native = impl->Find(window.GetHandle());
    if (!native)
        native = &impl->Make(window);
    native->Sync(window);
    // Comes after Sync, since showing or hiding a window may change which one is topmost.
    impl->RaiseTopmost();
}

void GtkBackend::TopLevelDestroyed(Window& window) {
    // Forgotten first, so that the raise which follows can pass the keyboard on to the next
    // visible window.
    impl->Forget(window.GetHandle());
    impl->RaiseTopmost();
}

void GtkBackend::Present(Window& window, const gfx::Rect& area) {
    if (NativeWindow* native = impl->Find(window.GetHandle()))
        native->Present(area);
}

bool GtkBackend::PollInput() {
    // GTK is asked only when the queue has run dry, so events already taken are delivered before
    // new ones are fetched.
    if (impl->queue.empty())
        impl->Pump();
    return impl->DeliverNext();
}

bool GtkBackend::WaitForInput(std::string_view waiter) {
    return impl->Wait(waiter);
}

} // namespace pv::ui::gtk
