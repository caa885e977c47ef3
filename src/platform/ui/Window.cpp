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
    if (windows.size() == windows.capacity())
        windows.reserve(std::max<std::size_t>(4, windows.size() * 2));
}

gfx::Rect SizeRect(const gfx::Rect& r) {
    return {0, 0, r.Width(), r.Height()};
}

// Window rectangles stay normalised and well inside the 32-bit range, so
// that sizes and offsets computed from them cannot overflow.
gfx::Rect Bounded(const gfx::Rect& r) {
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
    Destroy();
}

// --- Life ---------------------------------------------------------------

bool Window::Create(Window* parent, const gfx::Rect& rect, Style style, int32_t id,
                    std::string_view name) {
    if (IsCreated())
        return false;
    bool child = Has(style, Style::Child);
    if (child && (parent == nullptr || !parent->IsCreated() || parent->destroying_))
        return false;
    // Watching may allocate, so the life's token is made before anything is
    // published; the watch below then allocates nothing.
    try {
        lifetime_.Watch();
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!Enter(parent, rect, style, id, name))
        return false;

    const Watched self = Watch();
    intptr_t result = Send(Msg::Create);
    if (self.IsGone())
        return false;
    if (result == -1) {
        Destroy();
        return false;
    }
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
bool Window::Enter(Window* parent, const gfx::Rect& rect, Style style, int32_t id,
                   std::string_view name) {
    Desktop& desktop = Desktop::Get();
    try {
        class_ = GetWindowClass();
        style_ = style;
        id_ = id;
        text_ = name;
        windowRect_ = Bounded(rect);
        hBar_ = ScrollBar();
        vBar_ = ScrollBar();
        updateRegion_.Clear();
        updateRegion_.Reserve(1);
        erase_ = false;
        frameDirty_ = false;
        redraw_ = true;
        const bool child = Has(style, Style::Child);
        if (child)
            ReserveOneMore(parent->children_);
        else
            ResizeSurface({windowRect_.Width(), windowRect_.Height()});
        handle_ = desktop.Register(*this);
        if (child) {
            parent_ = parent;
            parent->children_.push_back(this);
        } else {
            owner_ =
                parent && parent->IsCreated() ? parent->GetTopLevel()->GetHandle() : WindowHandle();
            desktop.AddTopLevel(*this);
        }
    } catch (const std::bad_alloc&) {
        Leave();
        return false;
    }
    LayOut();
    return true;
}

void Window::Leave() {
    Desktop& desktop = Desktop::Get();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (!handle_.IsNull()) {
        desktop.RemoveTopLevel(*this);
    }
    if (!handle_.IsNull())
        desktop.Unregister(handle_);
    handle_ = WindowHandle();
    owner_ = WindowHandle();
    surface_ = gfx::Bitmap();
}

// Allocates nothing, so that it may run from destructors and from cleanup
// after memory ran out.
void Window::Destroy() {
    if (!IsCreated() || destroying_)
        return;
    destroying_ = true;
    Desktop& desktop = Desktop::Get();
    WindowHandle self = handle_;
    bool wasVisible = IsVisible();

    desktop.Forget(*this);
    Send(Msg::Destroy);
    // A Destroy handler cannot add children (Create refuses), so each
    // child destroyed leaves the list one shorter.
    while (!children_.empty())
        children_.back()->Destroy();
    while (Window* owned = desktop.TopLevelOwnedBy(self))
        owned->Destroy();

    if (parent_) {
        std::erase(parent_->children_, this);
        if (wasVisible)
            parent_->Invalidate(windowRect_, Erase::Yes);
        parent_ = nullptr;
    } else {
        desktop.RemoveTopLevel(*this);
        surface_ = gfx::Bitmap();
    }
    desktop.Unregister(self);
    handle_ = WindowHandle();
    lifetime_.Renew();
    owner_ = WindowHandle();
    children_.clear();
    updateRegion_.Clear();
    erase_ = false;
    frameDirty_ = false;
    destroying_ = false;
    OnPostDestroy();
}

// --- Tree ---------------------------------------------------------------

Window* Window::GetParent() const {
    return parent_ ? parent_ : owner_.Get();
}

Window* Window::GetTopLevel() {
    Window* w = this;
    while (w->parent_)
        w = w->parent_;
    return w;
}

Window* Window::GetDlgItem(int32_t id) const {
    for (Window* c : children_)
        if (c->id_ == id)
            return c;
    return nullptr;
}

void Window::SetWindowText(std::string_view text) {
    text_ = text;
    if (Has(style_, Style::Caption))
        MarkFrameDirty();
}

void Window::ModifyStyle(Style remove, Style add) {
    gfx::Rect oldClient = clientRect_;
    style_ = (style_ & ~remove) | add;
    if (!IsCreated())
        return;
    LayOut();
    MarkFrameDirty();
    if (oldClient != clientRect_)
        Invalidate(Erase::Yes);
    if (SizeRect(oldClient) != SizeRect(clientRect_))
        SendSize();
}

// --- Geometry -----------------------------------------------------------

gfx::Rect Window::GetWindowRect() const {
    return parent_ ? parent_->ClientToScreen(windowRect_) : windowRect_;
}

gfx::Rect Window::GetClientRect() const {
    return SizeRect(clientRect_);
}

gfx::Point Window::ClientToScreen(gfx::Point p) const {
    return p + GetWindowRect().TopLeft() + clientRect_.TopLeft();
}

gfx::Rect Window::ClientToScreen(const gfx::Rect& r) const {
    return {ClientToScreen(r.TopLeft()), ClientToScreen(r.BottomRight())};
}

gfx::Point Window::ScreenToClient(gfx::Point p) const {
    return p - GetWindowRect().TopLeft() - clientRect_.TopLeft();
}

gfx::Rect Window::ScreenToClient(const gfx::Rect& r) const {
    return {ScreenToClient(r.TopLeft()), ScreenToClient(r.BottomRight())};
}

void Window::MoveWindow(const gfx::Rect& rect, Repaint repaint) {
    if (!IsCreated())
        return;
    gfx::Rect old = windowRect_;
    gfx::Rect oldClient = GetClientRect();
    gfx::Rect r = Bounded(rect);
    bool moved = r.TopLeft() != old.TopLeft();
    bool sized = r.Width() != old.Width() || r.Height() != old.Height();
    bool visible = IsVisible();

    windowRect_ = r;
    if (!parent_ && sized)
        ResizeSurface({r.Width(), r.Height()});
    LayOut();
    if (!parent_ && (moved || sized))
        if (Backend* b = Desktop::Get().GetBackend())
            b->TopLevelChanged(*this);

    if (repaint == Repaint::Yes && visible && (moved || sized)) {
        if (parent_)
            for (const gfx::Rect& uncovered : Subtract(old, r))
                parent_->Invalidate(uncovered, Erase::Yes);
        MarkFrameDirty();
        if ((moved && parent_) || class_.redrawOnResize) {
            Invalidate(Erase::Yes);
        } else if (sized) {
            // What was on the surface before stays; only the new strips are painted.
            gfx::Rect client = GetClientRect();
            Invalidate({oldClient.right, 0, client.right, client.bottom}, Erase::Yes);
            Invalidate({0, oldClient.bottom, client.right, client.bottom}, Erase::Yes);
        }
    }
    if (GetClientRect() != oldClient)
        SendSize();
}

void Window::Show() {
    if (!IsCreated() || Has(style_, Style::Visible))
        return;
    style_ |= Style::Visible;
    if (!parent_)
        Desktop::Get().RaiseTopLevel(*this);
    if (IsVisible()) {
        MarkFrameDirty();
        Invalidate(Erase::Yes);
    }
}

void Window::Hide() {
    if (!IsCreated() || !Has(style_, Style::Visible))
        return;
    bool wasVisible = IsVisible();
    style_ &= ~Style::Visible;
    if (parent_ && wasVisible)
        parent_->Invalidate(windowRect_, Erase::Yes);
    if (!parent_)
        if (Backend* b = Desktop::Get().GetBackend())
            b->TopLevelChanged(*this);
}

bool Window::IsVisible() const {
    if (!IsCreated())
        return false;
    for (const Window* w = this; w; w = w->parent_)
        if (!Has(w->style_, Style::Visible))
            return false;
    return true;
}

void Window::Enable(bool enable) {
    if (enable)
        style_ &= ~Style::Disabled;
    else
        style_ |= Style::Disabled;
}

bool Window::IsEnabled() const {
    if (!IsCreated())
        return false;
    for (const Window* w = this; w; w = w->parent_)
        if (Has(w->style_, Style::Disabled))
            return false;
    return true;
}

void Window::BringToTop() {
    if (IsCreated() && !parent_)
        Desktop::Get().RaiseTopLevel(*this);
}

// --- Input state --------------------------------------------------------

Window* Window::SetCapture() {
    Desktop& desktop = Desktop::Get();
    Window* previous = desktop.GetCapture();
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

void Window::Invalidate(Erase erase) {
    Invalidate(GetClientRect(), erase);
}

void Window::Invalidate(const gfx::Rect& r, Erase erase) {
    if (!IsDrawable())
        return;
    gfx::Rect part = r.Normalized().Intersect(GetClientRect());
    if (part.IsEmpty())
        return;
    updateRegion_.Cover(part);
    if (erase == Erase::Yes)
        erase_ = true;
    Desktop::Get().MarkDirty();
    InvalidateChildrenUnder(part, erase);
}

void Window::InvalidateRegion(const gfx::Region& region, Erase erase) {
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
        updateRegion_.Union(part);
    } catch (const std::bad_alloc&) {
        updateRegion_.Cover(area);
    }
    if (erase == Erase::Yes)
        erase_ = true;
    Desktop::Get().MarkDirty();
    InvalidateChildrenUnder(area, erase);
}

void Window::InvalidateChildrenUnder(const gfx::Rect& clientPart, Erase erase) {
    for (Window* c : children_) {
        if (!Has(c->style_, Style::Visible))
            continue;
        gfx::Rect overlap = clientPart.Intersect(c->windowRect_);
        if (!overlap.IsEmpty())
            c->InvalidateWindowPart(overlap.Offset(-c->windowRect_.left, -c->windowRect_.top),
                                    erase);
    }
}

void Window::InvalidateWindowPart(const gfx::Rect& r, Erase erase) {
    if (r.Intersect(clientRect_) != r)
        MarkFrameDirty();
    gfx::Rect clientPart = r.Intersect(clientRect_);
    if (!clientPart.IsEmpty())
        Invalidate(clientPart.Offset(-clientRect_.left, -clientRect_.top), erase);
}

void Window::Validate() {
    updateRegion_.Clear();
    erase_ = false;
}

void Window::UpdateWindow() {
    if (!IsDrawable())
        return;
    if (frameDirty_)
        PaintFrame();
    if (!updateRegion_.IsEmpty()) {
        Message msg;
        msg.window = handle_;
        msg.message = Msg::Paint;
        DispatchMessage(msg);
    }
}

void Window::SetRedraw(bool redraw) {
    redraw_ = redraw;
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
    for (const Window* w = this; w; w = w->parent_)
        if (!Has(w->style_, Style::Visible) || !w->redraw_)
            return false;
    return true;
}

gfx::Point Window::OriginInSurface() const {
    return parent_ ? parent_->ClientOriginInSurface() + windowRect_.TopLeft() : gfx::Point();
}

gfx::Point Window::ClientOriginInSurface() const {
    return OriginInSurface() + clientRect_.TopLeft();
}

gfx::Rect Window::DrawableWindowRect() const {
    if (!IsDrawable())
        return {};
    gfx::Rect r = SizeRect(windowRect_).Offset(OriginInSurface());
    for (const Window* p = parent_; p; p = p->parent_)
        r = r.Intersect(p->GetClientRect().Offset(p->ClientOriginInSurface()));
    return r;
}

gfx::Rect Window::DrawableClientRect() const {
    if (!IsDrawable())
        return {};
    gfx::Point origin = ClientOriginInSurface();
    gfx::Rect r = GetClientRect().Offset(origin);
    for (const Window* p = parent_; p; p = p->parent_)
        r = r.Intersect(p->GetClientRect().Offset(p->ClientOriginInSurface()));
    return r.IsEmpty() ? gfx::Rect() : r.Offset(-origin.x, -origin.y);
}

void Window::LayOut() {
    clientRect_ = WindowFrame(style_, {windowRect_.Width(), windowRect_.Height()}).Client();
}

void Window::SendSize() {
    gfx::Rect client = GetClientRect();
    Send(Msg::Size, 0, static_cast<intptr_t>(MakeParam(client.Width(), client.Height())));
}

void Window::MarkFrameDirty() {
    if (clientRect_ == SizeRect(windowRect_))
        return;
    frameDirty_ = true;
    Desktop::Get().MarkDirty();
}

void Window::PaintFrame() {
    frameDirty_ = false;
    gfx::Rect area = DrawableWindowRect();
    if (area.IsEmpty())
        return;
    Window* top = GetTopLevel();
    gfx::Point origin = OriginInSurface();
    {
        gfx::RasterDC dc(top->surface_, origin, area.Offset(-origin.x, -origin.y));
        WindowFrame(style_, {windowRect_.Width(), windowRect_.Height()})
            .Draw(dc, text_, hBar_, vBar_);
    }
    if (Backend* b = Desktop::Get().GetBackend())
        b->Present(*top, area);
}

// The surface holds the screen's pixels: on a denser screen more than the
// window's logical size, which every device context on it draws in.
void Window::ResizeSurface(gfx::Size size) {
    const int32_t scale = Desktop::Get().GetScaleFactor();
    gfx::Bitmap surface(size.cx * scale, size.cy * scale, SysColor::Window);
    surface.SetPixelsPerInch(Desktop::Get().GetPixelsPerInch());
    surface.SetScale(scale);
    if (!surface_.IsNull() && !surface.IsNull()) {
        const gfx::Size old = surface_.LogicalSize();
        gfx::Rect kept(0, 0, std::min(size.cx, old.cx), std::min(size.cy, old.cy));
        gfx::RasterDC(surface).DrawBitmap(kept, surface_, kept);
    }
    surface_ = surface;
}

const gfx::Bitmap& Window::GetSurface() const {
    static const gfx::Bitmap none;
    return parent_ ? none : surface_;
}

// --- Scroll bars --------------------------------------------------------

ScrollInfo Window::GetScrollInfo(Bar bar) const {
    return BarOf(bar).Info();
}

int32_t Window::SetScrollInfo(Bar bar, const ScrollInfo& info, Redraw redraw) {
    int32_t pos = BarOf(bar).SetInfo(info.min, info.max, info.page, info.pos);
    if (redraw == Redraw::Yes)
        MarkFrameDirty();
    return pos;
}

void Window::SetScrollRange(Bar bar, int32_t min, int32_t max, Redraw redraw) {
    const ScrollInfo& info = BarOf(bar).Info();
    BarOf(bar).SetInfo(min, max, info.page, info.pos);
    if (redraw == Redraw::Yes)
        MarkFrameDirty();
}

int32_t Window::SetScrollPos(Bar bar, int32_t pos, Redraw redraw) {
    int32_t previous = BarOf(bar).SetPos(pos);
    if (redraw == Redraw::Yes)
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
    if (Has(style_, bit) == show)
        return;
    if (show)
        ModifyStyle(Style::None, bit);
    else
        ModifyStyle(bit, Style::None);
}

gfx::Rect Window::GetScrollBarRect(Bar bar) const {
    return WindowFrame(style_, {windowRect_.Width(), windowRect_.Height()}).BarRect(bar);
}

gfx::Rect Window::GetCloseBoxRect() const {
    return WindowFrame(style_, {windowRect_.Width(), windowRect_.Height()}).CloseBox();
}

void Window::ScrollWindow(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0)
        return;
    for (Window* c : children_)
        c->windowRect_ = c->windowRect_.Offset(dx, dy);
    Invalidate(Erase::Yes);
}

// --- Messages -----------------------------------------------------------

intptr_t Window::Send(uint32_t message, WParam wParam, LParam lParam) {
    Desktop& desktop = Desktop::Get();
    Message msg;
    msg.window = handle_;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = desktop.Now();
    msg.pt = desktop.GetCursorPos();
    return Deliver(msg);
}

intptr_t Window::Deliver(const Message& msg) {
    try {
        return WindowProc(msg);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return msg.message == Msg::Create ? -1 : 0;
    }
}

intptr_t Window::WindowProc(const Message& msg) {
    auto handleIn = [](uint64_t v) { return WindowHandle(static_cast<uint32_t>(v)).Get(); };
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
    PaintDC dc(*this);
}

bool Window::OnEraseBkgnd(gfx::DeviceContext& dc) {
    if (class_.background.IsNull())
        return false;
    gfx::Color bk = dc.GetBkColor();
    dc.FillSolidRect(GetClientRect(), class_.background.GetColor());
    dc.SetBkColor(bk);
    return true;
}

void Window::OnLButtonDown(uint32_t, gfx::Point) {}
void Window::OnLButtonUp(uint32_t, gfx::Point) {}
void Window::OnLButtonDblClk(uint32_t, gfx::Point) {}
void Window::OnRButtonDown(uint32_t, gfx::Point) {}

void Window::OnRButtonUp(uint32_t, gfx::Point point) {
    Send(Msg::ContextMenu, handle_.Value(), MakePointParam(ClientToScreen(point)));
}

void Window::OnMouseMove(uint32_t, gfx::Point) {}

bool Window::OnMouseWheel(WheelAxis axis, uint32_t flags, int32_t delta, gfx::Point screenPoint) {
    if (!IsChild() || !parent_)
        return false;
    return parent_->Send(axis == WheelAxis::Vertical ? Msg::MouseWheel : Msg::MouseHWheel,
                         MakeWheelParam(flags, delta), MakePointParam(screenPoint)) != 0;
}

void Window::OnContextMenu(Window* window, gfx::Point screenPoint) {
    if (IsChild() && parent_)
        parent_->Send(Msg::ContextMenu, window ? window->GetHandle().Value() : 0,
                      MakePointParam(screenPoint));
}

bool Window::OnSetCursor(Window* window, uint32_t hitCode, uint32_t mouseMessage) {
    if (IsChild() && parent_ &&
        parent_->Send(Msg::SetCursor, window ? window->GetHandle().Value() : 0,
                      static_cast<intptr_t>(MakeParam(hitCode, mouseMessage))) != 0)
        return true;
    // A parent only answers for its children when it decides; their own
    // default picks their cursor.
    if (window != this)
        return false;
    switch (hitCode) {
    case HitCode::Client:
        ui::SetCursor(class_.cursor.IsNull() ? Cursor::Arrow() : class_.cursor);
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
    return WindowFrame(style_, {windowRect_.Width(), windowRect_.Height()})
        .HitTest(screenPoint - GetWindowRect().TopLeft());
}

void Window::OnNcMouseMove(uint32_t, gfx::Point) {}

void Window::OnNcLButtonDown(uint32_t hitCode, gfx::Point screenPoint) {
    if (hitCode == HitCode::HScroll)
        ScrollBar::Track(*this, Bar::Horz, screenPoint);
    else if (hitCode == HitCode::VScroll)
        ScrollBar::Track(*this, Bar::Vert, screenPoint);
    else if (hitCode == HitCode::Close)
        TrackCloseBox(*this);
}

void Window::OnClose() {
    Destroy();
}

void Window::OnDropFiles(const std::vector<std::string>&, gfx::Point) {}

void Window::DragAcceptFiles(AcceptFiles accept) {
    acceptsFiles_ = accept == AcceptFiles::Yes;
    if (!parent_ && IsCreated())
        if (Backend* b = Desktop::Get().GetBackend())
            b->TopLevelChanged(*this);
}

} // namespace pv::ui
