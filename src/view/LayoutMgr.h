#pragma once

// The canvas view: the scrollable window in which the diagram is drawn and
// edited. It lives inside the editor container, which holds it by value,
// and owns the model manager. It sets up the mapping for painting (6
// drawing units cover `zoom` pixels), passes pointer input to the model
// manager unless it is read-only, keeps `overPort` for the connect gesture,
// answers the canvas's context menu and commands, and offers the services
// that shapes ask of their view.
//
// The window may go before the object: the view never deletes itself when
// its window is destroyed, and works on without one (nothing is drawn or
// invalidated) until the container deletes it.
//
// The view keeps the diagram's edit history. Every message the view
// handles is one gesture for it, with whatever the message's nested loops
// deliver meanwhile; so is every command of a shape menu. Ctrl+Z takes the
// last step back, Ctrl+Y and Ctrl+Shift+Z make it again, while the canvas
// has the keyboard focus (a press gives it) and is not read-only.

#include "model/ViewServices.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/ui/ScrollView.h"
#include "resources/ResourceIds.h"
#include "view/EditHistory.h"
#include "view/HoverMark.h"

#include <memory>
#include <string>
#include <string_view>

namespace pv {

class ModelMgr;

// The maker's notice drawn at the top right of the canvas.
inline constexpr std::string_view NoticeText = "Pathvane workflow editor";

class LayoutMgr : public ui::ScrollView, public ViewServices {
public:
    // The pixel density the canvas's fonts are made for, whatever the
    // screen's.
    static constexpr int32_t kCanvasPixelsPerInch = gfx::Bitmap::kDefaultPixelsPerInch;
    // Canvas commands: the background menu sends the first three; a host
    // may send any of them as a command message to the view's window.
    static constexpr uint32_t ID_ABOUT = pv::ID_ABOUT;
    static constexpr uint32_t ID_CLEAR_SELECTION = pv::ID_CLEAR_SELECTION;
    static constexpr uint32_t ID_REFRESH = pv::ID_REFRESH;
    static constexpr uint32_t ID_CREATE_TASK = pv::ID_CREATE_TASK;
    static constexpr uint32_t ID_CREATE_START = pv::ID_CREATE_START;
    static constexpr uint32_t ID_CREATE_END = pv::ID_CREATE_END;
    static constexpr uint32_t ID_DELETE_SELECTED = pv::ID_DELETE_SELECTED;
    static constexpr uint32_t ID_EDIT_COPY = pv::ID_EDIT_COPY;
    static constexpr uint32_t ID_EDIT_CUT = pv::ID_EDIT_CUT;
    static constexpr uint32_t ID_EDIT_PASTE = pv::ID_EDIT_PASTE;
    // Navigation and selection, for hosts and for the editor's menus: zoom
    // one step in or out around the middle of the canvas, back to actual
    // size (6), to the ladder's zoom at which the whole diagram fits the
    // window, and select every shape.
    static constexpr uint32_t ID_ZOOM_IN = pv::ID_ZOOM_IN;
    static constexpr uint32_t ID_ZOOM_OUT = pv::ID_ZOOM_OUT;
    static constexpr uint32_t ID_ZOOM_ACTUAL = pv::ID_ZOOM_ACTUAL;
    static constexpr uint32_t ID_ZOOM_FIT = pv::ID_ZOOM_FIT;
    static constexpr uint32_t ID_SELECT_ALL = pv::ID_SELECT_ALL;
    // The wheel scrolls this many lines a notch, as many as the scroll
    // bars' arrows would.
    static constexpr int32_t kWheelLines = 3;

    // Creates the model manager for this view; the window comes later.
    LayoutMgr();
    // Deletes the model manager (and with it every shape), then the window
    // if it still exists.
    ~LayoutMgr() override;

    ModelMgr& GetModelMgr() { return *modelMgr; }
    const ModelMgr& GetModelMgr() const { return *modelMgr; }
    EditHistory& GetHistory() { return history; }
    const EditHistory& GetHistory() const { return history; }

    // Non-zero makes the canvas a viewer: presses, double clicks, the
    // context menu and connection-point tracking do nothing, while cursor
    // requests and scrolling still work. Nothing is repainted and the
    // selection stays; the edit history is emptied and records nothing.
    void SetReadOnly(int16_t readOnly_);
    int16_t GetReadOnly() const { return readOnly; }
    // The zoom as the diagram text gives it; the conversions and painting
    // use 6 in place of 0 or below. The scroll range follows; the scroll
    // position stays.
    void SetZoom(int16_t zoom_);
    // The zoom a person or a host chooses, kept within the zoom ladder's
    // range, with the model point at the client point `anchor` staying
    // there (as far as the scroll range allows). Repaints everything.
    void ZoomAround(int32_t zoom_, gfx::Point anchor);
    // ZoomAround the middle of the client area.
    void ZoomTo(int32_t zoom_);
    // The ladder's largest zoom at which the whole diagram, with a unit to
    // spare around it, fits the window, scrolled to show its top-left
    // corner; actual size at the origin for an empty diagram.
    void FitToWindow();
    gfx::Size GetCanvasSize() const { return canvasSize; }
    // The client point of the last background menu; the create commands
    // place new nodes there.
    gfx::Point GetMenuPoint() const { return menuPoint; }
    // The mark of the connection point under the pointer.
    const HoverMark& GetHoverMark() const { return hoverMark; }

    // Paints the corner notice and the whole diagram. The context's origin
    // and mapping are set here, so any fresh context will do.
    void OnDraw(gfx::DeviceContext& dc) override;

    // Every message is one gesture of the edit history; a command is named
    // after its kind where that says more than its changes.
    intptr_t WindowProc(const ui::Message& msg) override;

    // --- ViewServices ----------------------------------------------------
    // The scroll range covers 3000 x 3000 pixels and the diagram's extent
    // at the current zoom plus one window.
    void OnDiagramExtentChanged() override;
    ui::Window* GetWindow() const override;
    int16_t GetZoom() const override { return zoom; }
    gfx::Point GetScrollPosition() const override { return ScrollView::GetScrollPosition(); }
    const gfx::Font& GetLabelFont() const override { return labelFont; }
    const gfx::Font& GetNameFont() const override { return nameFont; }
    gfx::Color GetNameColor() const override { return nameColor; }
    bool GetOverPort() const override { return overPort; }
    void SetOverPort(bool overPort_) override { overPort = overPort_; }
    CollectableList& GetSelection() override;
    Shape* FindShapeAt(gfx::Point clientPoint, int16_t layer) override;
    void BringToFront(Shape& shape) override;
    void InvalidateArea(const gfx::Rect& clientRect_) override;
    using ViewServices::InvalidateArea;
    // When nothing waited to be repainted before the attach and only the
    // node's area waits after it, the node is drawn there at once, then the
    // connectors over that area, as a repaint would draw them, and the
    // repaint is not needed: a repaint of the area would draw every shape
    // stacked there, so nodes made one after another at one point would
    // cost more each time. Otherwise the repaint draws the node.
    void AttachOnTop(Shape& node, const std::function<void()>& attach) override;
    bool RunTaskProperties(std::string& name, std::string& taskType) override;
    bool RunConnectorProperties(const std::string& sourceTaskType,
                                const std::string& targetTaskType,
                                const ConnectorType*& connectorType) override;

protected:
    int OnCreate() override;
    // The object belongs to the container: nothing is deleted here.
    void OnPostDestroy() override;
    void OnPaint() override;
    void OnSize(int32_t width, int32_t height) override;
    // The transparent background and the scroll origin, and then the
    // mapping with which shapes are drawn.
    void SetOrigin(gfx::DeviceContext& dc) const;
    void MapForShapes(gfx::DeviceContext& dc) const;
    // AttachOnTop's drawing, clipped to the node's client area.
    void DrawOnTop(Shape& node, const gfx::Rect& area);
    void OnHScroll(uint32_t code, int32_t pos) override;
    void OnVScroll(uint32_t code, int32_t pos) override;
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;
    void OnLButtonDblClk(uint32_t flags, gfx::Point point) override;
    void OnRButtonDown(uint32_t flags, gfx::Point point) override;
    void OnMouseMove(uint32_t flags, gfx::Point point) override;
    void OnNcMouseMove(uint32_t hitCode, gfx::Point screenPoint) override;
    // The wheel scrolls kWheelLines lines a notch, with Shift (or sideways)
    // horizontally; with Control it zooms a ladder step a notch around the
    // pointer, not while read-only.
    bool OnMouseWheel(ui::WheelAxis axis, uint32_t flags, int32_t delta,
                      gfx::Point screenPoint) override;
    // The canvas's keys (LayoutMgrKeys.cpp); none while read-only.
    void OnKeyDown(uint32_t vk) override;
    bool OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage) override;
    void OnContextMenu(ui::Window* window, gfx::Point screenPoint) override;
    bool OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) override;

private:
    // Deletes the selection after the user confirmed, with the view's
    // redrawing off and the wait cursor shown meanwhile.
    void DeleteSelected();
    // Copy, cut and paste of the selection; ignored while read-only.
    void ClipboardCommand(uint32_t id_);
    // The navigation and selection commands; false for any other id.
    bool NavigationCommand(uint32_t id_);
    // Sets the scroll sizes for the diagram's extent at the current zoom,
    // once the window has set them first.
    void UpdateScrollRange();
    gfx::Size ScrollTotal() const;
    // Scrolls by whole notches of the wheel turned so far; `rest` keeps
    // what is left of a notch.
    void ScrollByWheel(ui::Bar bar, int32_t& rest, int32_t delta);
    void ZoomByWheel(int32_t delta, gfx::Point clientPoint);

    bool overPort = false;
    gfx::Font labelFont;
    gfx::Font nameFont;
    gfx::Color nameColor = 0;
    int16_t zoom = kDefaultZoom;
    gfx::Size canvasSize{500, 500};
    gfx::Point menuPoint;
    std::unique_ptr<ModelMgr> modelMgr;
    EditHistory history{*this};
    int16_t readOnly = 0;
    // Shown while the pointer is over a connection point that sets
    // overPort.
    HoverMark hoverMark{*this};
    // The scroll sizes have been set for the window.
    bool scrollSized = false;
    // What the wheel turned short of a notch, per axis and for the zoom.
    int32_t wheelRest[2] = {0, 0};
    int32_t zoomWheelRest = 0;
};

} // namespace pv
