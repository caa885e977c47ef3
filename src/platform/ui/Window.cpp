/*
 * Keeps a tree of windows and turns messages into calls of virtual handlers. A child's rectangle
 * is relative to its parent's client area, and only a window without a parent has a surface; its
 * descendants draw into that surface, offset and clipped by their ancestors. Invalidate only
 * collects an update region and marks the desktop dirty, and UpdateWindow later paints the frame
 * and dispatches Paint. Create publishes the window, then sends Create and Size; Destroy takes
 * children and owned windows down with it. Handlers may destroy the window they run in, so code
 * after a Send must allow for that.
 */
#include "platform/ui/Window.h"

#include "platform/gfx/RasterDC.h"
#include "platform/ui/Backend.h"
#include "platform/ui/CloseBox.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/OutOfMemory.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowFrame.h"

#include <algorithm>
#include <new>

namespace pv::ui {

namespace {

// Room for one more element, grown by doubling, so that a push_back after
// it cannot fail.
void ReserveOneMore(std::vector<Window*>& windows) {
    // Capacity goes 4, 8, 16 and so on. Only the reserve can throw, and Enter calls it before the
    // window is registered.
    if (windows.size() == windows.capacity())
        windows.reserve(std::max<std::size_t>(4, windows.size() * 2));
}

gfx::Rect SizeRect(const gfx::Rect& r) {
    return {0, 0, r.Width(), r.Height()};
}

// Window rectangles stay normalised and well inside the 32-bit range, so
// that sizes and offsets computed from them cannot overflow.
gfx::Rect Bounded(const gfx::Rect& r) {
    // Coordinates stay within 16777216 either way, so a width is at most 33554432. Clamping after
    // normalising keeps left <= right and top <= bottom.
    constexpr int32_t limit = 1 << 24;
    gfx::Rect n = r.Normalized();
    return {std::clamp(n.left, -limit, limit), std::clamp(n.top, -limit, limit),
            std::clamp(n.right, -limit, limit), std::clamp(n.bottom, -limit, limit)};
}

// The parts of `a` outside `b`: up to four bands.
std::vector<gfx::Rect> Subtract(const gfx::Rect& a, const gfx::Rect& b) {
    gfx::Rect common = a.Intersect(b);
    if (common.IsEmpty())
        return {a};
    std::vector<gfx::Rect> parts;
    // The upper and lower bands take the full width and the side bands only the height of the
    // common part, so no two overlap. For 0..100 less 30..130 at equal heights, only the left band
    // 0..30 is left.
    for (const gfx::Rect& r : {gfx::Rect(a.left, a.top, a.right, common.top),
                               gfx::Rect(a.left, common.bottom, a.right, a.bottom),
                               gfx::Rect(a.left, common.top, common.left, common.bottom),
                               gfx::Rect(common.right, common.top, a.right, common.bottom)})
        if (!r.IsEmpty())
            parts.push_back(r);
    return parts;
}

} // namespace

Window::Window() = default;

Window::~Window() {
    // During destruction virtual calls reach Window's own handlers, not those of a subclass. A
    // subclass that needs its OnDestroy or OnPostDestroy must be destroyed through Destroy before
    // its destructor runs.
    Destroy();
}

// --- Life ---------------------------------------------------------------

bool Window::Create(Window* parent_, const gfx::Rect& rect, Style style_, int32_t id_,
                    std::string_view name) {
    if (IsCreated())
        return false;
    bool child = Has(style_, Style::Child);
    // Refusing a parent that is being destroyed also lets the child loop in Destroy come to an
    // end.
    if (child && (parent_ == nullptr || !parent_->IsCreated() || parent_->destroying))
        return false;
    // Watching may allocate, so the life's token is made before anything is
    // published; the watch below then allocates nothing.
    try {
        lifetime.Watch();
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!Enter(parent_, rect, style_, id_, name))
        return false;

    const Watched self = Watch();
    intptr_t result = Send(Msg::Create);
    // The handler may have destroyed the window or deleted the object, so this is asked before any
    // member is touched.
    if (self.IsGone())
        return false;
    // -1 is a handler's refusal, and also what Deliver returns when the Create handler runs out of
    // memory.
    if (result == -1) {
        Destroy();
        return false;
    }
    // The first Size comes after Create has been accepted, so OnSize can count on what OnCreate
    // set up.
    SendSize();
    if (self.IsGone())
        return false;
    if (IsVisible()) {
        MarkFrameDirty();
        Invalidate(Erase::Yes);
    }
    return true;
}

// Everything that can run out of memory comes before the window is
// published (registered, listed among its parent's children or the
// top-level windows); what is published is taken back on failure.
bool Window::Enter(Window* parent_, const gfx::Rect& rect, Style style_, int32_t id_,
                   std::string_view name) {
    Desktop& desktop = Desktop::Get();
    try {
        // Asked here and not in the constructor, where the call would not reach a subclass's
        // override.
        windowClass = GetWindowClass();
        style = style_;
        id = id_;
        text = name;
        windowRect = Bounded(rect);
        hBar = ScrollBar();
        vBar = ScrollBar();
        updateRegion.Clear();
        // Room for one rectangle is taken while failure can still be reported; InvalidateRegion
        // falls back on a single rectangle when memory runs out later.
        updateRegion.Reserve(1);
        erase = false;
        frameDirty = false;
        redraw = true;
        const bool child = Has(style_, Style::Child);
        if (child)
            ReserveOneMore(parent_->children);
        else
            ResizeSurface({windowRect.Width(), windowRect.Height()});
        // From here on the window can be found by its handle, so Leave has something to take back.
        handle = desktop.Register(*this);
        if (child) {
            parent = parent_;
            parent_->children.push_back(this);
        } else {
            // An owner is a top-level window: a dialog opened from a button is owned by the window
            // the button sits in. It is kept as a handle, not a pointer, and GetParent looks it up
            // on each call.
            owner = parent_ && parent_->IsCreated() ? parent_->GetTopLevel()->GetHandle()
                                                    : WindowHandle();
            desktop.AddTopLevel(*this);
        }
    } catch (const std::bad_alloc&) {
        Leave();
        return false;
    }
    // Needs the style and rectangle set above. No message has been sent yet, so no handler sees an
    // old client rectangle.
    LayOut();
    return true;
}

void Window::Leave() {
    Desktop& desktop = Desktop::Get();
    // Works from how far Enter got. When the surface or the registration failed, parent and handle
    // are both still null and nothing is taken off any list.
    if (parent) {
        std::erase(parent->children, this);
        parent = nullptr;
    } else if (!handle.IsNull()) {
        desktop.RemoveTopLevel(*this);
    }
    if (!handle.IsNull())
        desktop.Unregister(handle);
    handle = WindowHandle();
    owner = WindowHandle();
    surface = gfx::Bitmap();
}

// Allocates nothing, so that it may run from destructors and from cleanup
// after memory ran out.
void Window::Destroy() {
    // A Destroy handler that calls Destroy again ends here, as does the destructor of a window
    // already destroyed.
    if (!IsCreated() || destroying)
        return;
    destroying = true;
    Desktop& desktop = Desktop::Get();
    WindowHandle self = handle;
    // Read before the handler runs and before the handle is cleared, since both can change the
    // answer.
    bool wasVisible = IsVisible();

    desktop.Forget(*this);
    // The window hears of its end before its children do; they still exist while its handler runs.
    Send(Msg::Destroy);
    // A Destroy handler cannot add children (Create refuses), so each
    // child destroyed leaves the list one shorter.
    while (!children.empty())
        children.back()->Destroy();
    // Each round asks the desktop afresh, because destroying one owned window may take others with
    // it.
    while (Window* owned = desktop.TopLevelOwnedBy(self))
        owned->Destroy();

    if (parent) {
        // The window leaves the list before the parent is invalidated, so the parent does not pass
        // the damage back to it.
        std::erase(parent->children, this);
        if (wasVisible)
            parent->Invalidate(windowRect, Erase::Yes);
        parent = nullptr;
    } else {
        desktop.RemoveTopLevel(*this);
        surface = gfx::Bitmap();
    }
    desktop.Unregister(self);
    handle = WindowHandle();
    // Ends the life that earlier watchers were given; Create watches a new one if the object is
    // used again.
    lifetime.Renew();
    owner = WindowHandle();
    children.clear();
    updateRegion.Clear();
    erase = false;
    frameDirty = false;
    destroying = false;
    // Comes last, with the members already reset and none touched afterwards, so an override may
    // delete the object.
    OnPostDestroy();
}

// --- Tree ---------------------------------------------------------------

Window* Window::GetParent() const {
    // A child gives its parent, a top-level window its owner or null. Code that needs a true
    // parent must check IsChild as well.
    return parent ? parent : owner.Get();
}

Window* Window::GetTopLevel() {
    Window* w = this;
    // Follows parents only, never owners, so an owned dialog is its own top level.
    while (w->parent)
        w = w->parent;
    return w;
}

Window* Window::GetDlgItem(int32_t id_) const {
    // Searches direct children only; with duplicate ids the earliest in the list wins.
    for (Window* c : children)
        if (c->id == id_)
            return c;
    return nullptr;
}

void Window::SetWindowText(std::string_view text_) {
    text = text_;
    // Only the caption shows the text here. A control that draws its text itself has to invalidate
    // itself, as Static does.
    if (Has(style, Style::Caption))
        MarkFrameDirty();
}

void Window::ModifyStyle(Style remove, Style add) {
    gfx::Rect oldClient = clientRect;
    // A bit given in both arguments ends up set. Before creation this has no lasting effect,
    // because Enter overwrites the style.
    style = (style & ~remove) | add;
    if (!IsCreated())
        return;
    LayOut();
    MarkFrameDirty();
    if (oldClient != clientRect)
        Invalidate(Erase::Yes);
    // A client area that only shifted inside the frame is repainted but gets no Size. The message
    // goes out last, since its handler may change the window again.
    if (SizeRect(oldClient) != SizeRect(clientRect))
        SendSize();
}

// --- Geometry -----------------------------------------------------------

gfx::Rect Window::GetWindowRect() const {
    // Climbs the tree through ClientToScreen: a child at 10,20 in a parent whose client area
    // starts at screen 103,130 is at 113,150.
    return parent ? parent->ClientToScreen(windowRect) : windowRect;
}

gfx::Rect Window::GetClientRect() const {
    return SizeRect(clientRect);
}

gfx::Point Window::ClientToScreen(gfx::Point p) const {
    // Two offsets add up: the window's place on the screen and the client area's place inside the
    // frame.
    return p + GetWindowRect().TopLeft() + clientRect.TopLeft();
}

gfx::Rect Window::ClientToScreen(const gfx::Rect& r) const {
    return {ClientToScreen(r.TopLeft()), ClientToScreen(r.BottomRight())};
}

gfx::Point Window::ScreenToClient(gfx::Point p) const {
    return p - GetWindowRect().TopLeft() - clientRect.TopLeft();
}

gfx::Rect Window::ScreenToClient(const gfx::Rect& r) const {
    return {ScreenToClient(r.TopLeft()), ScreenToClient(r.BottomRight())};
}

void Window::MoveWindow(const gfx::Rect& rect, Repaint repaint) {
    if (!IsCreated())
        return;
    gfx::Rect old = windowRect;
    gfx::Rect oldClient = GetClientRect();
    gfx::Rect r = Bounded(rect);
    bool moved = r.TopLeft() != old.TopLeft();
    bool sized = r.Width() != old.Width() || r.Height() != old.Height();
    bool visible = IsVisible();

    windowRect = r;
    // Only a top-level window has a surface, and moving it leaves the surface as it is.
    if (!parent && sized)
        ResizeSurface({r.Width(), r.Height()});
    LayOut();
    // The backend is told once rectangle, surface and layout agree.
    if (!parent && (moved || sized))
        if (Backend* b = Desktop::Get().GetBackend())
            b->TopLevelChanged(*this);

    if (repaint == Repaint::Yes && visible && (moved || sized)) {
        if (parent)
            for (const gfx::Rect& uncovered : Subtract(old, r))
                parent->Invalidate(uncovered, Erase::Yes);
        MarkFrameDirty();
        // A moved child has its pixels at the old place of the shared surface, so all of it is
        // painted again. A moved top-level window takes its surface along and needs nothing for
        // the move.
        if ((moved && parent) || windowClass.redrawOnResize) {
            Invalidate(Erase::Yes);
        } else if (sized) {
            // What was on the surface before stays; only the new strips are painted.
            gfx::Rect client = GetClientRect();
            // Growing from 200x100 to 250x120 paints columns 200..250 and rows 100..120. When the
            // window shrinks, the strips lie outside the new client area and Invalidate drops
            // them.
            Invalidate({oldClient.right, 0, client.right, client.bottom}, Erase::Yes);
            Invalidate({0, oldClient.bottom, client.right, client.bottom}, Erase::Yes);
        }
    }
    // Sent even without a repaint, and last, because the handler may move or destroy the window.
    if (GetClientRect() != oldClient)
        SendSize();
}

void Window::Show() {
    if (!IsCreated() || Has(style, Style::Visible))
        return;
    style |= Style::Visible;
    if (!parent)
        Desktop::Get().RaiseTopLevel(*this);
    // The window's own bit is not enough: under a hidden ancestor nothing is marked for painting
    // yet.
    if (IsVisible()) {
        MarkFrameDirty();
        Invalidate(Erase::Yes);
    }
}

void Window::Hide() {
    if (!IsCreated() || !Has(style, Style::Visible))
        return;
    // Must be read before the bit is cleared, or the parent would never repaint the area.
    bool wasVisible = IsVisible();
    style &= ~Style::Visible;
    if (parent && wasVisible)
        parent->Invalidate(windowRect, Erase::Yes);
    if (!parent)
        if (Backend* b = Desktop::Get().GetBackend())
            b->TopLevelChanged(*this);
}

bool Window::IsVisible() const {
    if (!IsCreated())
        return false;
    // One hidden ancestor hides the window. Owners are not in this chain, so hiding an owner does
    // not count here.
    for (const Window* w = this; w; w = w->parent)
        if (!Has(w->style, Style::Visible))
            return false;
    return true;
}

void Window::Enable(bool enable) {
    // Changes the bit only. A control that looks different when disabled must be invalidated by
    // the caller.
    if (enable)
        style &= ~Style::Disabled;
    else
        style |= Style::Disabled;
}

bool Window::IsEnabled() const {
    if (!IsCreated())
        return false;
    // Disabling a window disables its whole subtree without touching the children's own bits.
    for (const Window* w = this; w; w = w->parent)
        if (Has(w->style, Style::Disabled))
            return false;
    return true;
}

void Window::BringToTop() {
    if (IsCreated() && !parent)
        Desktop::Get().RaiseTopLevel(*this);
}

// --- Input state --------------------------------------------------------

Window* Window::SetCapture() {
    Desktop& desktop = Desktop::Get();
    Window* previous = desktop.GetCapture();
    // A window that is not created leaves the capture where it is; the holder so far is returned
    // either way, null if there was none.
    if (IsCreated())
        desktop.SetCapture(this);
    return previous;
}

Window* Window::SetFocus() {
    Desktop& desktop = Desktop::Get();
    Window* previous = desktop.GetFocus();
    if (IsCreated())
        desktop.SetFocus(this);
    return previous;
}

// --- Painting -----------------------------------------------------------

void Window::Invalidate(Erase erase_) {
    Invalidate(GetClientRect(), erase_);
}

void Window::Invalidate(const gfx::Rect& r, Erase erase_) {
    // Damage to a hidden window, or one with redraw off, is dropped and not kept for later. Show
    // therefore invalidates everything itself.
    if (!IsDrawable())
        return;
    gfx::Rect part = r.Normalized().Intersect(GetClientRect());
    if (part.IsEmpty())
        return;
    updateRegion.Cover(part);
    // The flag is only raised here: once one caller asks for erasing, a later call without it does
    // not take that back.
    if (erase_ == Erase::Yes)
        erase = true;
    Desktop::Get().MarkDirty();
    // Children share the surface, so whatever the parent paints over them has to be painted again
    // by them.
    InvalidateChildrenUnder(part, erase_);
}

void Window::InvalidateRegion(const gfx::Region& region, Erase erase_) {
    if (!IsDrawable())
        return;
    gfx::Rect area = region.BoundingBox().Intersect(GetClientRect());
    if (area.IsEmpty())
        return;
    // What does not fit into memory is repainted as one rectangle.
    try {
        gfx::Region part = region.Intersect(GetClientRect());
        if (part.IsEmpty())
            return;
        area = part.BoundingBox();
        updateRegion.Union(part);
    } catch (const std::bad_alloc&) {
        updateRegion.Cover(area);
    }
    if (erase_ == Erase::Yes)
        erase = true;
    Desktop::Get().MarkDirty();
    // Children are checked against the bounding box, not the exact region, and may repaint more
    // than was damaged.
    InvalidateChildrenUnder(area, erase_);
}

void Window::InvalidateChildrenUnder(const gfx::Rect& clientPart, Erase erase_) {
    for (Window* c : children) {
        if (!Has(c->style, Style::Visible))
            continue;
        // The part and the child's rectangle are both in this window's client coordinates; the
        // offset below turns the overlap into the child's window coordinates.
        gfx::Rect overlap = clientPart.Intersect(c->windowRect);
        if (!overlap.IsEmpty())
            c->InvalidateWindowPart(overlap.Offset(-c->windowRect.left, -c->windowRect.top),
                                    erase_);
    }
}

void Window::InvalidateWindowPart(const gfx::Rect& r, Erase erase_) {
    // Any part outside the client area touches the frame, which is repainted whole. With a client
    // area of 3..97 in a 100-pixel window, a part 0..50 marks the frame and invalidates client
    // pixels 0..47.
    if (r.Intersect(clientRect) != r)
        MarkFrameDirty();
    gfx::Rect clientPart = r.Intersect(clientRect);
    if (!clientPart.IsEmpty())
        Invalidate(clientPart.Offset(-clientRect.left, -clientRect.top), erase_);
}

void Window::Validate() {
    // The frame's own flag and the children's regions are left alone.
    updateRegion.Clear();
    erase = false;
}

void Window::UpdateWindow() {
    if (!IsDrawable())
        return;
    // Frame and client area are painted separately, frame first. Children are not visited; each
    // has its own region and needs its own call.
    if (frameDirty)
        PaintFrame();
    if (!updateRegion.IsEmpty()) {
        Message msg;
        msg.window = handle;
        msg.message = Msg::Paint;
        DispatchMessage(msg);
    }
}

void Window::SetRedraw(bool redraw_) {
    // Turning redraw back on paints nothing, and what was invalidated meanwhile is lost, so the
    // caller should invalidate afterwards. Descendants are held back too, since IsDrawable checks
    // every ancestor.
    redraw = redraw_;
}

ClientDC Window::GetDC() {
    return ClientDC(*this);
}

PaintDC Window::BeginPaint() {
    return PaintDC(*this);
}

bool Window::IsDrawable() const {
    if (!IsCreated())
        return false;
    for (const Window* w = this; w; w = w->parent)
        if (!Has(w->style, Style::Visible) || !w->redraw)
            return false;
    return true;
}

gfx::Point Window::OriginInSurface() const {
    // A top-level window starts at 0,0 of its surface wherever it is on the screen; a child adds
    // up the offsets of all its ancestors.
    return parent ? parent->ClientOriginInSurface() + windowRect.TopLeft() : gfx::Point();
}

gfx::Point Window::ClientOriginInSurface() const {
    return OriginInSurface() + clientRect.TopLeft();
}

gfx::Rect Window::DrawableWindowRect() const {
    if (!IsDrawable())
        return {};
    gfx::Rect r = SizeRect(windowRect).Offset(OriginInSurface());
    // Clips to the client area of each ancestor, so a child scrolled partly out of view cannot
    // draw over a frame. Siblings are not subtracted. The result is in surface coordinates.
    for (const Window* p = parent; p; p = p->parent)
        r = r.Intersect(p->GetClientRect().Offset(p->ClientOriginInSurface()));
    return r;
}

gfx::Rect Window::DrawableClientRect() const {
    if (!IsDrawable())
        return {};
    gfx::Point origin = ClientOriginInSurface();
    gfx::Rect r = GetClientRect().Offset(origin);
    for (const Window* p = parent; p; p = p->parent)
        r = r.Intersect(p->GetClientRect().Offset(p->ClientOriginInSurface()));
    // Returned in client coordinates, unlike DrawableWindowRect. An empty result is made a plain
    // empty rectangle, not an offset one.
    return r.IsEmpty() ? gfx::Rect() : r.Offset(-origin.x, -origin.y);
}

void Window::LayOut() {
    // The client rectangle is relative to the window and follows from style and size alone, so
    // this must run after either changes.
    clientRect = WindowFrame(style, {windowRect.Width(), windowRect.Height()}).Client();
}

void Window::SendSize() {
    gfx::Rect client = GetClientRect();
    // Width in the low half and height in the high half, as WindowProc unpacks them.
    Send(Msg::Size, 0, static_cast<intptr_t>(MakeParam(client.Width(), client.Height())));
}

void Window::MarkFrameDirty() {
    // Where the client area fills the window there is no frame to draw.
    if (clientRect == SizeRect(windowRect))
        return;
    frameDirty = true;
    Desktop::Get().MarkDirty();
}

void Window::PaintFrame() {
    // Cleared even if nothing is in view; a part that comes into view later is marked again by the
    // invalidation of its parent.
    frameDirty = false;
    gfx::Rect area = DrawableWindowRect();
    if (area.IsEmpty())
        return;
    Window* top = GetTopLevel();
    gfx::Point origin = OriginInSurface();
    {
        // The clip is given in window coordinates, hence the offset back by the origin. The block
        // ends the context before the pixels are presented.
        gfx::RasterDC dc(top->surface, origin, area.Offset(-origin.x, -origin.y));
        WindowFrame(style, {windowRect.Width(), windowRect.Height()}).Draw(dc, text, hBar, vBar);
    }
    if (Backend* b = Desktop::Get().GetBackend())
        b->Present(*top, area);
}

// The surface holds the screen's pixels: on a denser screen more than the
// window's logical size, which every device context on it draws in.
void Window::ResizeSurface(gfx::Size size) {
    const int32_t scale = Desktop::Get().GetScaleFactor();
    // At scale 2 a 300x200 window gets a bitmap of 600x400 pixels.
    gfx::Bitmap surface_(size.cx * scale, size.cy * scale, SysColor::Window);
    surface_.SetPixelsPerInch(Desktop::Get().GetPixelsPerInch());
    surface_.SetScale(scale);
    if (!surface.IsNull() && !surface_.IsNull()) {
        const gfx::Size old = surface.LogicalSize();
        // The copy is in logical units and covers the smaller of both sizes. MoveWindow relies on
        // it when it repaints only the new strips.
        gfx::Rect kept(0, 0, std::min(size.cx, old.cx), std::min(size.cy, old.cy));
        gfx::RasterDC(surface_).DrawBitmap(kept, surface, kept);
    }
    surface = surface_;
}

const gfx::Bitmap& Window::GetSurface() const {
    // Children get one shared empty bitmap, which lives long enough for a reference to be
    // returned.
    static const gfx::Bitmap none;
    return parent ? none : surface;
}

// --- Scroll bars --------------------------------------------------------

ScrollInfo Window::GetScrollInfo(Bar bar) const {
    return BarOf(bar).Info();
}

int32_t Window::SetScrollInfo(Bar bar, const ScrollInfo& info, Redraw redraw_) {
    // The drag position in `info` is not taken over. The result is the position after clamping,
    // whereas SetScrollPos returns the previous one.
    int32_t pos = BarOf(bar).SetInfo(info.min, info.max, info.page, info.pos);
    // The bars are drawn with the frame, so a change to them marks the frame and not the client
    // area.
    if (redraw_ == Redraw::Yes)
        MarkFrameDirty();
    return pos;
}

void Window::SetScrollRange(Bar bar, int32_t min, int32_t max, Redraw redraw_) {
    const ScrollInfo& info = BarOf(bar).Info();
    BarOf(bar).SetInfo(min, max, info.page, info.pos);
    if (redraw_ == Redraw::Yes)
        MarkFrameDirty();
}

int32_t Window::SetScrollPos(Bar bar, int32_t pos, Redraw redraw_) {
    int32_t previous = BarOf(bar).SetPos(pos);
    if (redraw_ == Redraw::Yes)
        MarkFrameDirty();
    return previous;
}

int32_t Window::GetScrollPos(Bar bar) const {
    return BarOf(bar).Info().pos;
}

int32_t Window::GetScrollLimit(Bar bar) const {
    return BarOf(bar).MaxPos();
}

void Window::ShowScrollBar(Bar bar, bool show) {
    Style bit = bar == Bar::Horz ? Style::HScroll : Style::VScroll;
    // Without a change there is no new layout and no Size message; with one, ModifyStyle may send
    // Size before this returns.
    if (Has(style, bit) == show)
        return;
    if (show)
        ModifyStyle(Style::None, bit);
    else
        ModifyStyle(bit, Style::None);
}

gfx::Rect Window::GetScrollBarRect(Bar bar) const {
    return WindowFrame(style, {windowRect.Width(), windowRect.Height()}).BarRect(bar);
}

gfx::Rect Window::GetCloseBoxRect() const {
    return WindowFrame(style, {windowRect.Width(), windowRect.Height()}).CloseBox();
}

void Window::ScrollWindow(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0)
        return;
    // The children move without any message, and the whole client area is repainted instead of
    // copying pixels. The bars' positions are the caller's business.
    for (Window* c : children)
        c->windowRect = c->windowRect.Offset(dx, dy);
    Invalidate(Erase::Yes);
}

// --- Messages -----------------------------------------------------------

intptr_t Window::Send(uint32_t message, WParam wParam, LParam lParam) {
    Desktop& desktop = Desktop::Get();
    Message msg;
    msg.window = handle;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = desktop.Now();
    msg.pt = desktop.GetCursorPos();
    // Runs the handler at once, past any queue. When it returns, the window may already be gone.
    return Deliver(msg);
}

intptr_t Window::Deliver(const Message& msg) {
    try {
        return WindowProc(msg);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        // Memory running out in a handler ends here and does not reach the sender. Create reports
        // failure, every other message answers 0, which senders read as not handled.
        return msg.message == Msg::Create ? -1 : 0;
    }
}

intptr_t Window::WindowProc(const Message& msg) {
    // Windows travel in messages as handle numbers and are looked up on arrival, giving a pointer
    // or null.
    auto handleIn = [](uint64_t v) { return WindowHandle(static_cast<uint32_t>(v)).Get(); };
    // Decoded for every message, but used only where lParam holds a point.
    gfx::Point point = PointFromParam(msg.lParam);
    switch (msg.message) {
    case Msg::Create:
        return OnCreate();
    case Msg::Destroy:
        OnDestroy();
        return 0;
    case Msg::Size:
        OnSize(static_cast<int32_t>(LowOf(static_cast<uintptr_t>(msg.lParam))),
               static_cast<int32_t>(HighOf(static_cast<uintptr_t>(msg.lParam))));
        return 0;
    case Msg::Paint:
        OnPaint();
        return 0;
    case Msg::EraseBkgnd: {
        // This wParam carries the address of the sender's device context, so the message must be
        // handled while that context exists.
        auto* dc = reinterpret_cast<gfx::DeviceContext*>(static_cast<uintptr_t>(msg.wParam));
        return dc && OnEraseBkgnd(*dc) ? 1 : 0;
    }
    case Msg::SetCursor:
        return OnSetCursor(handleIn(msg.wParam), LowOf(static_cast<uintptr_t>(msg.lParam)),
                           HighOf(static_cast<uintptr_t>(msg.lParam)))
                   ? 1
                   : 0;
    case Msg::ContextMenu:
        OnContextMenu(handleIn(msg.wParam), point);
        return 0;
    case Msg::NcHitTest:
        return OnNcHitTest(point);
    case Msg::NcMouseMove:
        OnNcMouseMove(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::NcLButtonDown:
        OnNcLButtonDown(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::Close:
        OnClose();
        return 0;
    case Msg::KeyDown:
        OnKeyDown(static_cast<uint32_t>(msg.wParam));
        return 0;
    case Msg::KeyUp:
        OnKeyUp(static_cast<uint32_t>(msg.wParam));
        return 0;
    case Msg::Char:
        OnChar(static_cast<uint32_t>(msg.wParam));
        return 0;
    case Msg::Command:
        return OnCommand(LowOf(msg.wParam), HighOf(msg.wParam),
                         handleIn(static_cast<uint64_t>(msg.lParam)))
                   ? 1
                   : 0;
    case Msg::HScroll:
        OnHScroll(ScrollCodeOf(msg.wParam), ScrollPosOf(msg.wParam));
        return 0;
    case Msg::VScroll:
        OnVScroll(ScrollCodeOf(msg.wParam), ScrollPosOf(msg.wParam));
        return 0;
    case Msg::MouseMove:
        OnMouseMove(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::LButtonDown:
        OnLButtonDown(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::LButtonUp:
        OnLButtonUp(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::LButtonDblClk:
        OnLButtonDblClk(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::RButtonDown:
        OnRButtonDown(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::RButtonUp:
        OnRButtonUp(static_cast<uint32_t>(msg.wParam), point);
        return 0;
    case Msg::MouseWheel:
    case Msg::MouseHWheel:
        // The answer matters: a child's default handler passes the wheel to its parent and returns
        // what the parent says.
        return OnMouseWheel(msg.message == Msg::MouseWheel ? WheelAxis::Vertical
                                                           : WheelAxis::Horizontal,
                            LowOf(msg.wParam), WheelDeltaOf(msg.wParam), point)
                   ? 1
                   : 0;
    case Msg::SetFocus:
        OnSetFocus(handleIn(msg.wParam));
        return 0;
    case Msg::KillFocus:
        OnKillFocus(handleIn(msg.wParam));
        return 0;
    case Msg::CaptureChanged:
        OnCaptureChanged(handleIn(static_cast<uint64_t>(msg.lParam)));
        return 0;
    case Msg::DropFiles:
        OnDropFiles(Desktop::Get().TakeDroppedFiles(msg.wParam), point);
        return 0;
    default:
        return 0;
    }
}

WindowClass Window::GetWindowClass() const {
    return WindowClass();
}

int Window::OnCreate() {
    return 0;
}
void Window::OnDestroy() {}
void Window::OnPostDestroy() {}
void Window::OnSize(int32_t, int32_t) {}

void Window::OnPaint() {
    // Made for its own effect; nothing is drawn through it here.
    PaintDC dc(*this);
}

bool Window::OnEraseBkgnd(gfx::DeviceContext& dc) {
    // False tells the sender that nothing was erased, as with the null brush of Static.
    if (windowClass.background.IsNull())
        return false;
    gfx::Color bk = dc.GetBkColor();
    dc.FillSolidRect(GetClientRect(), windowClass.background.GetColor());
    // FillSolidRect may leave its colour as the background colour, so the caller's is put back.
    dc.SetBkColor(bk);
    return true;
}

void Window::OnLButtonDown(uint32_t, gfx::Point) {}
void Window::OnLButtonUp(uint32_t, gfx::Point) {}
void Window::OnLButtonDblClk(uint32_t, gfx::Point) {}
void Window::OnRButtonDown(uint32_t, gfx::Point) {}

void Window::OnRButtonUp(uint32_t, gfx::Point point) {
    // The menu request starts at the window under the button, in screen coordinates, and climbs
    // through OnContextMenu. An override of this handler that skips the base call sends no
    // request.
    Send(Msg::ContextMenu, handle.Value(), MakePointParam(ClientToScreen(point)));
}

void Window::OnMouseMove(uint32_t, gfx::Point) {}

bool Window::OnMouseWheel(WheelAxis axis, uint32_t flags, int32_t delta, gfx::Point screenPoint) {
    if (!IsChild() || !parent)
        return false;
    // The point stays in screen coordinates on the way up, so no level has to convert it. At a
    // top-level window the climb ends with false.
    return parent->Send(axis == WheelAxis::Vertical ? Msg::MouseWheel : Msg::MouseHWheel,
                        MakeWheelParam(flags, delta), MakePointParam(screenPoint)) != 0;
}

void Window::OnContextMenu(Window* window, gfx::Point screenPoint) {
    // The window first clicked is passed on unchanged, so an ancestor can tell where the request
    // came from.
    if (IsChild() && parent)
        parent->Send(Msg::ContextMenu, window ? window->GetHandle().Value() : 0,
                     MakePointParam(screenPoint));
}

bool Window::OnSetCursor(Window* window, uint32_t hitCode, uint32_t mouseMessage) {
    // Each level asks its parent before deciding, so the outermost ancestor has the first say and
    // the window itself the last.
    if (IsChild() && parent &&
        parent->Send(Msg::SetCursor, window ? window->GetHandle().Value() : 0,
                     static_cast<intptr_t>(MakeParam(hitCode, mouseMessage))) != 0)
        return true;
    // A parent only answers for its children when it decides; their own
    // default picks their cursor.
    if (window != this)
        return false;
    switch (hitCode) {
    case HitCode::Client:
        ui::SetCursor(windowClass.cursor.IsNull() ? Cursor::Arrow() : windowClass.cursor);
        break;
    case HitCode::Left:
    case HitCode::Right:
        ui::SetCursor(Cursor::SizeWE());
        break;
    case HitCode::Top:
    case HitCode::Bottom:
        ui::SetCursor(Cursor::SizeNS());
        break;
    default:
        ui::SetCursor(Cursor::Arrow());
        break;
    }
    return true;
}

bool Window::OnCommand(uint32_t, uint32_t, Window*) {
    return false;
}
void Window::OnHScroll(uint32_t, int32_t) {}
void Window::OnVScroll(uint32_t, int32_t) {}
void Window::OnKeyDown(uint32_t) {}
void Window::OnKeyUp(uint32_t) {}
void Window::OnChar(uint32_t) {}
void Window::OnSetFocus(Window*) {}
void Window::OnKillFocus(Window*) {}
void Window::OnCaptureChanged(Window*) {}

uint32_t Window::OnNcHitTest(gfx::Point screenPoint) {
    // The frame works in window coordinates, so the window's screen corner is taken off first.
    return WindowFrame(style, {windowRect.Width(), windowRect.Height()})
        .HitTest(screenPoint - GetWindowRect().TopLeft());
}

void Window::OnNcMouseMove(uint32_t, gfx::Point) {}

void Window::OnNcLButtonDown(uint32_t hitCode, gfx::Point screenPoint) {
    // Tracking a bar runs a nested loop until the button is released, and the window may be
    // destroyed meanwhile; no member is touched afterwards.
    if (hitCode == HitCode::HScroll)
        ScrollBar::Track(*this, Bar::Horz, screenPoint);
    else if (hitCode == HitCode::VScroll)
        ScrollBar::Track(*this, Bar::Vert, screenPoint);
    else if (hitCode == HitCode::Close)
        TrackCloseBox(*this);
}

void Window::OnClose() {
    // An override can refuse to close by not calling this.
    Destroy();
}

void Window::OnDropFiles(const std::vector<std::string>&, gfx::Point) {}

void Window::DragAcceptFiles(AcceptFiles accept) {
    // Enter does not reset the flag, so it can be set before creation. The backend is told only
    // for a created top-level window; a child just keeps the flag.
    acceptsFiles = accept == AcceptFiles::Yes;
    if (!parent && IsCreated())
        if (Backend* b = Desktop::Get().GetBackend())
            b->TopLevelChanged(*this);
}

} // namespace pv::ui
