/*
 * Keeps the state that the windows of the process share: the handle table, the stacking order,
 * capture, focus, cursor and message queue. The backend reports raw input; each report finds its
 * target window, updates the button and key state and posts a message, which the message loop
 * takes out later. Paint messages are not queued but looked for on demand by walking the windows.
 * Windows that may die meanwhile are remembered by handle, and looking up a dead one gives null.
 * Without a backend the queries answer with defaults.
 */
#include "platform/ui/Desktop.h"

#include "platform/gfx/Bitmap.h"
#include "platform/ui/Backend.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace pv::ui {

Desktop& Desktop::Get() {
    static Desktop desktop;
    return desktop;
}

Window* WindowHandle::Get() const {
    // The value 0 is the null handle and needs no lookup.
    return value ? Desktop::Get().Lookup(*this) : nullptr;
}

void Desktop::Attach(Backend& backend_) {
    // Changing to another backend first takes down the windows of the old one. Attaching the same
    // one again just resets the cursor.
    if (backend && backend != &backend_)
        Detach(*backend);
    backend = &backend_;
    cursor = Cursor::Arrow();
    backend_.ShowCursor(cursor);
}

void Desktop::Detach(Backend& backend_) {
    // A backend that has already been replaced must not tear down the windows of its successor.
    if (backend != &backend_)
        return;
    // Destroy handlers may make new windows; a few rounds settle it.
    for (int round = 0; round < 8 && !topLevels.empty(); ++round) {
        // Destroy removes windows from the list, so the walk goes over a copy. It holds handles
        // because destroying one window may end others, and each is looked up just before its
        // turn.
        std::vector<WindowHandle> handles;
        for (Window* w : topLevels)
            handles.push_back(w->GetHandle());
        for (WindowHandle h : handles)
            if (Window* w = h.Get())
                w->Destroy();
    }
    // Dropped only after the windows, so RemoveTopLevel can still report each one to it. What
    // follows returns the state to that of a fresh desktop.
    backend = nullptr;
    capture = WindowHandle();
    focus = WindowHandle();
    cursor = Cursor();
    posted.Clear();
    quit = false;
    exitCode = 0;
    dirty = false;
    modal.clear();
    dispatchDepth = 0;
    deferred.clear();
    drops.clear();
    leftDown = rightDown = shiftDown = controlDown = altDown = false;
    lastPressWindow = WindowHandle();
}

// --- Handles ------------------------------------------------------------

WindowHandle Desktop::Register(Window& window) {
    // Handle 0 means no window, so the counter steps over it.
    if (nextHandle == 0)
        nextHandle = 1;
    WindowHandle handle(nextHandle++);
    windows[handle.Value()] = &window;
    return handle;
}

void Desktop::Unregister(WindowHandle handle) {
    windows.erase(handle.Value());
}

Window* Desktop::Lookup(WindowHandle handle) const {
    auto it = windows.find(handle.Value());
    return it == windows.end() ? nullptr : it->second;
}

// --- Top-level windows --------------------------------------------------

void Desktop::AddTopLevel(Window& window) {
    // The end of the list is the top of the stack, so a new window starts above the others.
    topLevels.push_back(&window);
    if (backend)
        backend->TopLevelChanged(window);
}

void Desktop::RemoveTopLevel(Window& window) {
    topLevels.erase(std::remove(topLevels.begin(), topLevels.end(), &window), topLevels.end());
    if (backend)
        backend->TopLevelDestroyed(window);
}

Window* Desktop::TopLevelOwnedBy(WindowHandle owner) const {
    // Walks from the bottom up: of several windows with the same owner, the lowest is returned.
    for (Window* w : topLevels) {
        if (w->owner == owner)
            return w;
    }
    return nullptr;
}

void Desktop::RaiseTopLevel(Window& window) {
    auto it = std::find(topLevels.begin(), topLevels.end(), &window);
    if (it == topLevels.end())
        return;
    // Moves one window to the top and keeps the order of the rest: raising B in A, B, C, D gives
    // A, C, D, B.
    std::rotate(it, it + 1, topLevels.end());
    if (backend)
        backend->TopLevelChanged(window);
}

Window* Desktop::WindowFromPoint(gfx::Point screen) const {
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
        Window* w = *it;
        // A disabled top-level window is still found, and hides what lies beneath it; the callers
        // decide whether it gets the input.
        if (!w->HasStyle(Style::Visible) || !w->GetWindowRect().Contains(screen))
            continue;
        for (;;) {
            // Each pass goes one level deeper. A point on a window's frame ends the search there,
            // and so does a point that no child covers.
            gfx::Point client = w->ScreenToClient(screen);
            if (!w->GetClientRect().Contains(client))
                return w;
            Window* hit = nullptr;
            const auto& children = w->Children();
            // Later children lie above earlier ones. Disabled children are passed over, so the
            // point falls to a sibling beneath or to the parent.
            for (auto c = children.rbegin(); c != children.rend(); ++c) {
                Window* child = *c;
                if (child->HasStyle(Style::Visible) && !child->HasStyle(Style::Disabled) &&
                    child->windowRect.Contains(client)) {
                    hit = child;
                    break;
                }
            }
            if (!hit)
                return w;
            w = hit;
        }
    }
    return nullptr;
}

// --- Capture, focus, cursor ---------------------------------------------

Window* Desktop::GetCapture() const {
    return capture.Get();
}

Window* Desktop::GetFocus() const {
    return focus.Get();
}

void Desktop::SetCapture(Window* window) {
    Window* previous = capture.Get();
    WindowHandle next = window ? window->GetHandle() : WindowHandle();
    // Changed before anyone is told, so a CaptureChanged handler that asks for the capture already
    // sees the new holder. Setting the same window again tells nobody.
    capture = next;
    if (backend && previous != window)
        backend->CaptureChanged(window);
    if (previous && previous != window)
        previous->Send(Msg::CaptureChanged, 0, next.Value());
}

void Desktop::SetFocus(Window* window) {
    Window* previous = focus.Get();
    if (previous == window)
        return;
    WindowHandle next = window ? window->GetHandle() : WindowHandle();
    WindowHandle before = previous ? previous->GetHandle() : WindowHandle();
    // The new focus is in place before KillFocus is sent, so the handler sees it.
    focus = next;
    if (previous)
        previous->Send(Msg::KillFocus, next.Value());
    // The KillFocus handler may have destroyed the window that was to get the focus, so it is
    // looked up again.
    if (Window* w = next.Get())
        w->Send(Msg::SetFocus, before.Value());
}

void Desktop::Forget(Window& window) {
    WindowHandle h = window.GetHandle();
    // Goes through SetCapture so that the backend hears of it. That needs the window to be still
    // registered: otherwise the former holder reads as null and no change is noticed. The focus is
    // simply dropped, without KillFocus.
    if (capture == h)
        SetCapture(nullptr);
    if (focus == h)
        focus = WindowHandle();
    if (lastPressWindow == h)
        lastPressWindow = WindowHandle();
}

Cursor Desktop::SetCursor(const Cursor& cursor_) {
    // Returned so that a caller can put the former cursor back. The backend hears of real changes
    // only.
    Cursor previous = cursor;
    if (cursor_ == cursor)
        return previous;
    cursor = cursor_;
    if (backend)
        backend->ShowCursor(cursor);
    return previous;
}

gfx::Point Desktop::GetCursorPos() const {
    return backend ? backend->PointerPosition() : gfx::Point();
}

gfx::Size Desktop::GetScreenSize() const {
    return backend ? backend->ScreenSize() : gfx::Size();
}

int32_t Desktop::GetPixelsPerInch() const {
    return backend ? backend->PixelsPerInch() : gfx::Bitmap::kDefaultPixelsPerInch;
}

int32_t Desktop::GetScaleFactor() const {
    return backend ? std::max(1, backend->ScaleFactor()) : 1;
}

void Desktop::ScaleChanged() {
    for (Window* w : topLevels) {
        const gfx::Rect whole = w->GetWindowRect();
        // The size passed is the one the window has already; the surface is renewed for the new
        // scale and then repainted whole, frame included.
        w->ResizeSurface({whole.Width(), whole.Height()});
        w->InvalidateWindowPart({0, 0, whole.Width(), whole.Height()}, Erase::Yes);
    }
}

uint32_t Desktop::Now() const {
    return backend ? backend->Now() : 0;
}

uint32_t Desktop::KeyFlags() const {
    // Describes the state as reported so far, at the time of posting. Alt has no flag here.
    uint32_t flags = 0;
    if (leftDown)
        flags |= KeyFlag::LeftButton;
    if (rightDown)
        flags |= KeyFlag::RightButton;
    if (shiftDown)
        flags |= KeyFlag::Shift;
    if (controlDown)
        flags |= KeyFlag::Control;
    return flags;
}

// --- Input --------------------------------------------------------------

Window* Desktop::PointerTarget(gfx::Point screen, uint32_t& hitCode) const {
    // A window with the capture gets the pointer wherever it is, even over its own frame, and
    // always as a client hit.
    if (Window* capture_ = capture.Get()) {
        hitCode = HitCode::Client;
        return capture_;
    }
    Window* w = WindowFromPoint(screen);
    if (!w)
        return nullptr;
    // The window itself says which part was hit. When no window is found `hitCode` stays as the
    // caller set it.
    hitCode = static_cast<uint32_t>(w->Send(Msg::NcHitTest, 0, MakePointParam(screen)));
    return w;
}

void Desktop::PostTo(Window& window, uint32_t message, WParam wParam, LParam lParam,
                     uint32_t time) {
    Message msg;
    // The message stores a handle, so it may outlive its window in the queue.
    msg.window = window.GetHandle();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = time;
    msg.pt = GetCursorPos();
    posted.Push(msg);
}

void Desktop::PointerMoved(gfx::Point screen, uint32_t time) {
    bool captured = capture.IsAlive();
    uint32_t hit = HitCode::Nowhere;
    Window* w = PointerTarget(screen, hit);
    if (!w)
        return;
    // With a capture neither the enabled test nor the cursor request applies: the holder gets the
    // move as it is.
    if (!captured) {
        if (!w->IsEnabled()) {
            SetCursor(Cursor::Arrow());
            return;
        }
        WindowHandle h = w->GetHandle();
        w->Send(Msg::SetCursor, h.Value(), static_cast<intptr_t>(MakeParam(hit, Msg::MouseMove)));
        // The handler of Msg::SetCursor runs at once and may destroy the window.
        w = h.Get();
        if (!w)
            return;
    }
    // Client messages carry client coordinates and the key flags; non-client ones carry screen
    // coordinates and the hit code. Receivers must not mix the two.
    if (hit == HitCode::Client)
        PostTo(*w, Msg::MouseMove, KeyFlags(), MakePointParam(w->ScreenToClient(screen)), time);
    else
        PostTo(*w, Msg::NcMouseMove, hit, MakePointParam(screen), time);
}

void Desktop::ButtonChanged(MouseButton button, Press press, uint32_t time) {
    // The state changes before the message is built, so the flags of a press include its own
    // button and those of a release do not. It is kept even when no window takes the message.
    const bool down = press == Press::Down;
    (button == MouseButton::Left ? leftDown : rightDown) = down;
    gfx::Point screen = GetCursorPos();
    if (down)
        DeliverPress(button, screen, time);
    else
        DeliverRelease(button, screen, time);
}

void Desktop::DeliverPress(MouseButton button, gfx::Point screen, uint32_t time) {
    bool captured = capture.IsAlive();
    uint32_t hit = HitCode::Nowhere;
    Window* w = PointerTarget(screen, hit);
    if (!w || (!captured && !w->IsEnabled()))
        return;
    bool left = button == MouseButton::Left;
    if (!captured) {
        WindowHandle h = w->GetHandle();
        w->Send(Msg::SetCursor, h.Value(),
                static_cast<intptr_t>(MakeParam(hit, left ? Msg::LButtonDown : Msg::RButtonDown)));
        w = h.Get();
        if (!w)
            return;
    }
    // A right press between two left ones keeps them from counting as a double click; so does a
    // press on a frame, below.
    if (!left)
        lastPressWindow = WindowHandle();
    if (hit != HitCode::Client) {
        lastPressWindow = WindowHandle();
        // A right press on a frame posts nothing.
        if (left)
            PostTo(*w, Msg::NcLButtonDown, hit, MakePointParam(screen), time);
        return;
    }
    uint32_t message = left ? Msg::LButtonDown : Msg::RButtonDown;
    if (left) {
        gfx::Size area = backend ? backend->DoubleClickSize() : gfx::Size();
        // With a limit of 500 and an area of 4 by 4, presses at 1000 and 1300 that lie up to 2
        // pixels apart each way make a double click.
        bool quick = backend && time - lastPressTime <= backend->DoubleClickTime();
        bool near = std::abs(screen.x - lastPressPoint.x) <= area.cx / 2 &&
                    std::abs(screen.y - lastPressPoint.y) <= area.cy / 2;
        // All four must hold: the window's class asks for double clicks, and the press before it
        // was in the same window, recent and close by.
        if (w->GetClass().doubleClicks && lastPressWindow == w->GetHandle() && quick && near) {
            message = Msg::LButtonDblClk;
            // Forgotten after a double click, so a third quick press is a plain one and starts a
            // new pair.
            lastPressWindow = WindowHandle();
        } else {
            lastPressWindow = w->GetHandle();
            lastPressTime = time;
            lastPressPoint = screen;
        }
    }
    PostTo(*w, message, KeyFlags(), MakePointParam(w->ScreenToClient(screen)), time);
}

void Desktop::DeliverRelease(MouseButton button, gfx::Point screen, uint32_t time) {
    bool captured = capture.IsAlive();
    uint32_t hit = HitCode::Nowhere;
    // Without a capture the release goes to the window now under the pointer, which need not be
    // the one that was pressed. Code that follows a press takes the capture for this reason.
    Window* w = PointerTarget(screen, hit);
    if (!w || (!captured && !w->IsEnabled()))
        return;
    bool left = button == MouseButton::Left;
    if (hit != HitCode::Client) {
        if (left)
            PostTo(*w, Msg::NcLButtonUp, hit, MakePointParam(screen), time);
        return;
    }
    PostTo(*w, left ? Msg::LButtonUp : Msg::RButtonUp, KeyFlags(),
           MakePointParam(w->ScreenToClient(screen)), time);
}

Window* Desktop::KeyTarget() const {
    // A missing or disabled focus window passes the keys on to the topmost top-level window that
    // is visible and enabled.
    if (Window* focus_ = focus.Get(); focus_ && focus_->IsEnabled())
        return focus_;
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->IsEnabled())
            return *it;
    return nullptr;
}

void Desktop::KeyChanged(uint32_t vk, Press press, uint32_t time) {
    const bool down = press == Press::Down;
    // Recorded before a target is looked for, so the modifiers stay right even when no window can
    // take the key.
    if (vk == Vk::Shift)
        shiftDown = down;
    else if (vk == Vk::Control)
        controlDown = down;
    else if (vk == Vk::Menu)
        altDown = down;
    Window* w = KeyTarget();
    if (!w)
        return;
    PostTo(*w, down ? Msg::KeyDown : Msg::KeyUp, vk, 0, time);
    // These four keys post their character themselves, right after KeyDown and with the key code
    // as its value; other characters come through CharTyped.
    bool typesCharacter = vk == Vk::Return || vk == Vk::Escape || vk == Vk::Tab || vk == Vk::Back;
    if (down && typesCharacter)
        PostTo(*w, Msg::Char, vk, 0, time);
}

void Desktop::CharTyped(uint32_t codePoint, uint32_t time) {
    if (Window* w = KeyTarget())
        PostTo(*w, Msg::Char, codePoint, 0, time);
}

void Desktop::WheelTurned(WheelAxis axis, int32_t delta, uint32_t time) {
    gfx::Point screen = GetCursorPos();
    uint32_t hit = HitCode::Nowhere;
    Window* w = PointerTarget(screen, hit);
    // The wheel goes to the window under the pointer or to the capture holder, not to the focus.
    // Unlike a button press, it is refused by a disabled window even when that holds the capture.
    if (!w || !w->IsEnabled() || delta == 0)
        return;
    // The message carries 16 bits; a larger turn is as far as it can say.
    delta = std::clamp(delta, -32768, 32767);
    PostTo(*w, axis == WheelAxis::Vertical ? Msg::MouseWheel : Msg::MouseHWheel,
           MakeWheelParam(KeyFlags(), delta), MakePointParam(screen), time);
}

bool Desktop::FilesDropped(Window* target, gfx::Point screen, std::vector<std::string> files,
                           uint32_t time) {
    // Only a top-level window takes files, and none does while a modal scope is active. False
    // means that nothing was queued.
    if (!target || target->GetParent() || !target->AcceptsFiles() || !target->IsVisible() ||
        !target->IsEnabled() || !modal.empty() || files.empty())
        return false;
    // The message carries just this number; the names wait in `drops` until TakeDroppedFiles is
    // called with it.
    WParam drop = nextDrop++;
    drops[drop] = std::move(files);
    PostTo(*target, Msg::DropFiles, drop, MakePointParam(target->ScreenToClient(screen)), time);
    return true;
}

std::vector<std::string> Desktop::TakeDroppedFiles(WParam drop) {
    auto it = drops.find(drop);
    if (it == drops.end())
        return {};
    std::vector<std::string> files = std::move(it->second);
    // The names are given out once: a second call with the same number gets an empty list.
    drops.erase(it);
    return files;
}

// --- Queue and paint ----------------------------------------------------

bool Desktop::TakePosted(Message& msg) {
    if (posted.Empty())
        return false;
    msg = posted.Front();
    posted.Pop();
    return true;
}

bool Desktop::PeekPosted(Message& msg) const {
    if (posted.Empty())
        return false;
    msg = posted.Front();
    return true;
}

void Desktop::PostQuit(int exitCode_) {
    // Quitting is a flag beside the queue, so messages already posted stay there. A second call
    // replaces the exit code.
    quit = true;
    exitCode = exitCode_;
}

int Desktop::TakeQuit() {
    // Reading the code also clears the request; 0 is the answer when there was none.
    int code = quit ? exitCode : 0;
    quit = false;
    exitCode = 0;
    return code;
}

// Looking runs no handler (frames are painted here, not by the windows), so
// the list of top-level windows stays as it is while it is walked.
bool Desktop::NextPaint(Message& msg) {
    if (!dirty)
        return false;
    for (Window* w : topLevels)
        if (FindPaint(*w, msg))
            return true;
    // Cleared only after a full walk has found nothing. Each call reports one window and the next
    // starts from the beginning, so a window whose update region is not emptied comes up again.
    dirty = false;
    return false;
}

bool Desktop::FindPaint(Window& window, Message& msg) {
    // A window that is hidden or has redrawing turned off keeps its whole subtree from painting.
    if (!window.HasStyle(Style::Visible) || !window.redraw)
        return false;
    // A frame that memory is too short to draw stays as it was.
    if (window.frameDirty) {
        try {
            window.PaintFrame();
        } catch (const std::bad_alloc&) {
        }
    }
    // A parent is reported before its children, so that they paint after it.
    if (!window.updateRegion.IsEmpty()) {
        msg = Message();
        msg.window = window.GetHandle();
        msg.message = Msg::Paint;
        msg.time = Now();
        msg.pt = GetCursorPos();
        return true;
    }
    for (Window* child : window.Children())
        if (FindPaint(*child, msg))
            return true;
    return false;
}

// --- Free functions -----------------------------------------------------

Window* GetCapture() {
    return Desktop::Get().GetCapture();
}
void ReleaseCapture() {
    // The window that held the capture is told by CaptureChanged, whoever calls this.
    Desktop::Get().SetCapture(nullptr);
}
Window* GetFocus() {
    return Desktop::Get().GetFocus();
}
Cursor SetCursor(const Cursor& cursor) {
    return Desktop::Get().SetCursor(cursor);
}
Cursor GetCursor() {
    return Desktop::Get().GetCursor();
}
gfx::Point GetCursorPos() {
    return Desktop::Get().GetCursorPos();
}
gfx::Size GetScreenSize() {
    return Desktop::Get().GetScreenSize();
}
int32_t GetPixelsPerInch() {
    return Desktop::Get().GetPixelsPerInch();
}

} // namespace pv::ui
