#pragma once

// A window of our own window system: a node of the window tree with a
// rectangle, a style, a control id and a name, that receives messages
// through virtual handlers with the platform's meaning.
//
// Ownership: the C++ object belongs to whoever made it (a member, a
// unique_ptr); the window it stands for exists from Create to Destroy.
// Destroying a window destroys its children and the top-level windows it
// owns first; their objects stay alive. Deleting an object destroys its
// window; the handlers that then run are Window's own, since the derived
// parts are gone, so a class that cares destroys its window in its own
// destructor.
//
// Top-level windows (no Child style) are placed on the screen and own a
// surface of their size; a child draws into its top-level window's surface
// at its offset, clipped to its client area and to those of its ancestors.
// A parent's painting is not clipped around its children: invalidating a
// parent invalidates the children it covers too, and parents paint first.
//
// Each handler's base implementation is the platform's default handling, so
// an override calls it where the default should still happen.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/ui/Lifetime.h"
#include "platform/ui/Message.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Style.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowHandle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pv::gfx {
class DeviceContext;
}

namespace pv::ui {

class ClientDC;
class PaintDC;

enum class Erase { No, Yes };
enum class Repaint { No, Yes };
enum class Redraw { No, Yes };

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- Life ------------------------------------------------------------
    // Creates the window. For a Child, `parent` is required and `rect` is in
    // its client coordinates; otherwise `rect` is on the screen and `parent`
    // (may be null) becomes the owner. Sends Create (−1 aborts: the window
    // is destroyed again and the result is false) and then Size. False also
    // when the window exists already or a child has no created parent.
    bool Create(Window* parent_, const gfx::Rect& rect, Style style_, int32_t id_ = 0,
                std::string_view name = {});
    // Destroys the window, its children and the windows it owns: releases
    // the capture and the focus they hold, sends Destroy to each (parents
    // before children), then calls OnPostDestroy. Nothing for a window that
    // does not exist.
    void Destroy();
    bool IsCreated() const { return !handle.IsNull(); }
    // Null while the window does not exist.
    WindowHandle GetHandle() const { return handle; }
    // Gone once the window is destroyed (or its object deleted), and for a
    // window that does not exist: what nested loops check (Lifetime.h).
    Watched Watch() const { return IsCreated() ? lifetime.Watch() : Watched(); }

    // --- Tree ------------------------------------------------------------
    // The parent of a child, the owner of a top-level window, or null.
    Window* GetParent() const;
    bool IsChild() const { return Has(style, Style::Child); }
    // The window itself when it is top-level.
    Window* GetTopLevel();
    const std::vector<Window*>& Children() const { return children; }
    // The first child with that control id, or null.
    Window* GetDlgItem(int32_t id_) const;
    int32_t GetDlgCtrlID() const { return id; }
    const std::string& GetWindowText() const { return text; }
    void SetWindowText(std::string_view text_);
    const WindowClass& GetClass() const { return windowClass; }

    Style GetStyle() const { return style; }
    bool HasStyle(Style s) const { return Has(style, s); }
    // Changes style bits; the frame is laid out again (Size is sent when
    // the client area changes) and redrawn.
    void ModifyStyle(Style remove, Style add);

    // --- Geometry --------------------------------------------------------
    // The window rectangle on the screen, frame and scroll bars included.
    gfx::Rect GetWindowRect() const;
    // (0, 0, client width, client height).
    gfx::Rect GetClientRect() const;
    gfx::Point ClientToScreen(gfx::Point p) const;
    gfx::Rect ClientToScreen(const gfx::Rect& r) const;
    gfx::Point ScreenToClient(gfx::Point p) const;
    gfx::Rect ScreenToClient(const gfx::Rect& r) const;
    // Moves and sizes the window: `rect` in the parent's client coordinates
    // for a child, on the screen otherwise (normalised, coordinates kept
    // within ±2^24). Sends Size when the client size changes. With Repaint::Yes
    // the uncovered part of the parent and the window are repainted (the
    // whole window when it moved or its class asks for it, else the newly
    // exposed part); with Repaint::No nothing is invalidated.
    void MoveWindow(const gfx::Rect& rect, Repaint repaint = Repaint::Yes);
    // The client area in window coordinates ((0, 0) is the window's
    // top-left corner).
    gfx::Rect GetClientRectInWindow() const { return clientRect; }
    // The pixels of a top-level window, frame included; null for a child,
    // which draws into its top-level window's surface.
    const gfx::Bitmap& GetSurface() const;

    void Show();
    void Hide();
    // True when this window and every ancestor have the Visible style.
    bool IsVisible() const;
    void Enable(bool enable);
    // False when this window or an ancestor is disabled.
    bool IsEnabled() const;
    // Puts a top-level window above the others.
    void BringToTop();
    // A top-level window that accepts files gets the files a person drops
    // on it from another program (OnDropFiles); others refuse them.
    enum class AcceptFiles { No, Yes };
    void DragAcceptFiles(AcceptFiles accept);
    bool AcceptsFiles() const { return acceptsFiles; }

    // --- Input state -----------------------------------------------------
    // Takes the pointer capture: all pointer input goes to this window as
    // client messages until released. The previous holder gets
    // CaptureChanged. Returns the previous holder.
    Window* SetCapture();
    // Gives this window the keyboard focus; sends KillFocus and SetFocus.
    // Returns the window that had it.
    Window* SetFocus();

    // --- Painting --------------------------------------------------------
    // Adds the client area (or r, client coordinates, clipped to it) to the
    // update region; with Erase::Yes the next paint erases first. Ignored
    // while the window is hidden or its redraw is off.
    void Invalidate(Erase erase_ = Erase::Yes);
    void Invalidate(const gfx::Rect& r, Erase erase_ = Erase::Yes);
    void InvalidateRegion(const gfx::Region& region, Erase erase_ = Erase::Yes);
    // Empties the update region.
    void Validate();
    const gfx::Region& GetUpdateRegion() const { return updateRegion; }
    bool GetEraseFlag() const { return erase; }
    // Paints now (sends Paint) when the update region is not empty.
    void UpdateWindow();
    // Off: invalidation is ignored, nothing is painted and device contexts
    // draw nothing, until redraw is turned on again (which repaints
    // nothing by itself).
    void SetRedraw(bool redraw_);
    // A context that draws on the client area now, clipped to it.
    ClientDC GetDC();
    // Opens painting of the update region: erases first when flagged,
    // empties the update region and clips the context to it. The context's
    // end is EndPaint.
    PaintDC BeginPaint();

    // --- Scroll bars -----------------------------------------------------
    ScrollInfo GetScrollInfo(Bar bar) const;
    // Sets range, page and position (clamped); returns the position.
    int32_t SetScrollInfo(Bar bar, const ScrollInfo& info, Redraw redraw_ = Redraw::Yes);
    void SetScrollRange(Bar bar, int32_t min, int32_t max, Redraw redraw_ = Redraw::Yes);
    // Returns the previous position.
    int32_t SetScrollPos(Bar bar, int32_t pos, Redraw redraw_ = Redraw::Yes);
    int32_t GetScrollPos(Bar bar) const;
    // The largest position the bar allows.
    int32_t GetScrollLimit(Bar bar) const;
    // Shows or hides a standard bar (its style bit); the client area
    // changes and Size is sent.
    void ShowScrollBar(Bar bar, bool show);
    // The bar's rectangle in window coordinates; empty when not shown.
    gfx::Rect GetScrollBarRect(Bar bar) const;
    // The caption's close box in window coordinates; empty without one
    // (Style::Caption with Style::SysMenu).
    gfx::Rect GetCloseBoxRect() const;
    // Scrolls the client area's content by (dx, dy): the children move and
    // the client area is repainted.
    void ScrollWindow(int32_t dx, int32_t dy);

    // --- Messages --------------------------------------------------------
    // Decodes a message into the handlers below; a class's own messages
    // (Msg::User and up) arrive here. Returns the message's result.
    virtual intptr_t WindowProc(const Message& msg);
    // Builds the message for this window and passes it to WindowProc
    // (through Deliver).
    intptr_t Send(uint32_t message, WParam wParam = 0, LParam lParam = 0);

protected:
    // The class this window is made of; asked once by Create.
    virtual WindowClass GetWindowClass() const;

    // 0 to go on, -1 to abort the creation.
    virtual int OnCreate();
    virtual void OnDestroy();
    // Called last when the window has gone; may delete the object.
    virtual void OnPostDestroy();
    virtual void OnSize(int32_t width, int32_t height);
    // Default: opens and closes painting, which erases when flagged.
    virtual void OnPaint();
    // Default: fills the client area with the class background; true when
    // it erased.
    virtual bool OnEraseBkgnd(gfx::DeviceContext& dc);
    virtual void OnLButtonDown(uint32_t flags, gfx::Point point);
    virtual void OnLButtonUp(uint32_t flags, gfx::Point point);
    virtual void OnLButtonDblClk(uint32_t flags, gfx::Point point);
    virtual void OnRButtonDown(uint32_t flags, gfx::Point point);
    // Default: asks this window for a context menu at the screen point.
    virtual void OnRButtonUp(uint32_t flags, gfx::Point point);
    // Client point as signed 16-bit values.
    virtual void OnMouseMove(uint32_t flags, gfx::Point point);
    // A wheel turned by `delta` (kWheelDelta a notch; positive away from the
    // person, or to the right for a sideways wheel) with the pointer at the
    // screen point. True when handled. Default: a child passes it to its
    // parent.
    virtual bool OnMouseWheel(WheelAxis axis, uint32_t flags, int32_t delta,
                              gfx::Point screenPoint);
    // Default: a child passes the request to its parent.
    virtual void OnContextMenu(Window* window, gfx::Point screenPoint);
    // Default: a child asks its parent first; a true answer settles it.
    // Otherwise the window's own requests set the class cursor in the
    // client area, the sizing cursors on a sizing border, else the arrow.
    virtual bool OnSetCursor(Window* window, uint32_t hitCode, uint32_t mouseMessage);
    // `control` is null for menus and hosts. True when handled.
    virtual bool OnCommand(uint32_t id_, uint32_t notifyCode, Window* control);
    virtual void OnHScroll(uint32_t code, int32_t pos);
    virtual void OnVScroll(uint32_t code, int32_t pos);
    virtual void OnKeyDown(uint32_t vk);
    virtual void OnKeyUp(uint32_t vk);
    virtual void OnChar(uint32_t codePoint);
    virtual void OnSetFocus(Window* previous);
    virtual void OnKillFocus(Window* next);
    // `next` is the window that took the capture, or null.
    virtual void OnCaptureChanged(Window* next);
    // Default: where the screen point lies on the frame, bars or client.
    virtual uint32_t OnNcHitTest(gfx::Point screenPoint);
    // The pointer moved over the frame, a scroll bar or the caption.
    virtual void OnNcMouseMove(uint32_t hitCode, gfx::Point screenPoint);
    // Default: a press on a scroll bar runs the bar, one on the close box
    // the box.
    virtual void OnNcLButtonDown(uint32_t hitCode, gfx::Point screenPoint);
    // The person asked the window to close. Default: destroys it.
    virtual void OnClose();
    // Files (absolute paths) were dropped on the window at a client point.
    // Default: nothing.
    virtual void OnDropFiles(const std::vector<std::string>& files, gfx::Point point);

private:
    friend class ClientDC;
    friend class PaintDC;
    friend class Desktop;
    friend class ScrollBar;
    friend intptr_t DispatchMessage(const Message& msg);

    // WindowProc, with memory that runs out in the handler reported
    // (OutOfMemory.h) instead of passed on: the message then gives 0, a
    // Create -1. Every message reaches WindowProc through here.
    intptr_t Deliver(const Message& msg);
    // Takes the window's state from Create's arguments and publishes the
    // window on the desktop and in the tree; false, with nothing
    // published, when memory runs out. Leave takes back what was published.
    bool Enter(Window* parent_, const gfx::Rect& rect, Style style_, int32_t id_,
               std::string_view name);
    void Leave();
    void LayOut();
    void SendSize();
    void MarkFrameDirty();
    // The window's origin and client origin in its top-level surface.
    gfx::Point OriginInSurface() const;
    gfx::Point ClientOriginInSurface() const;
    // The client area's part that can be drawn, in client coordinates:
    // empty while hidden or not redrawing, else clipped by the ancestors.
    gfx::Rect DrawableClientRect() const;
    // The window's rectangle in its top-level surface, clipped by the
    // ancestors' client areas.
    gfx::Rect DrawableWindowRect() const;
    bool IsDrawable() const;
    // Invalidation of the part `r` (window coordinates) of this window.
    void InvalidateWindowPart(const gfx::Rect& r, Erase erase_);
    void InvalidateChildrenUnder(const gfx::Rect& clientRect_, Erase erase_);
    void PaintFrame();
    void ResizeSurface(gfx::Size size);
    ScrollBar& BarOf(Bar bar) { return bar == Bar::Horz ? hBar : vBar; }
    const ScrollBar& BarOf(Bar bar) const { return bar == Bar::Horz ? hBar : vBar; }

    WindowHandle handle;
    Lifetime lifetime;
    Style style = Style::None;
    int32_t id = 0;
    std::string text;
    WindowClass windowClass;
    Window* parent = nullptr;
    WindowHandle owner;
    std::vector<Window*> children;
    gfx::Rect windowRect; // parent client coordinates, or screen for top-level
    gfx::Rect clientRect; // window coordinates
    gfx::Region updateRegion;
    bool erase = false;
    bool frameDirty = false;
    bool redraw = true;
    bool destroying = false;
    bool paintBegun = false;
    bool acceptsFiles = false;
    ScrollBar hBar;
    ScrollBar vBar;
    gfx::Bitmap surface; // top-level windows only
};

} // namespace pv::ui
