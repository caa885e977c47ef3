#pragma once

// What shapes and the model manager ask of the canvas view that shows them.
// The canvas view (LayoutMgr) implements the abstract part; the coordinate
// conversions are computed here, once, from the zoom and the scroll
// position.
//
// Model units are the shapes' coordinates; client pixels are the view
// window's, with the scroll position subtracted; drawing units are model
// units times 6, the device-context units while the diagram is painted.
// nearest(v) rounds to the nearest integer with halves away from zero, and
// divisions by the zoom are done in floating point. Results that would
// leave the 32-bit range saturate.

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pv {

namespace ui {
class Window;
}

class CollectableList;
class Shape;
struct ConnectorType;

class ViewServices {
public:
    // The zoom used for a stored zoom of 0 or below, which would otherwise
    // divide by zero or mirror the canvas.
    static constexpr int32_t kDefaultZoom = 6;
    // Drawing units per model unit.
    static constexpr int32_t kUnitScale = 6;

    virtual ~ViewServices() = default;

    // The view's window; none before it is created.
    virtual ui::Window* GetWindow() const = 0;
    // The zoom as stored (pixels per model unit), possibly 0 or negative.
    virtual int16_t GetZoom() const = 0;
    // Horizontal and vertical scroll positions in pixels.
    virtual gfx::Point GetScrollPosition() const = 0;
    virtual const gfx::Font& GetLabelFont() const = 0;
    virtual const gfx::Font& GetNameFont() const = 0;
    virtual gfx::Color GetNameColor() const = 0;
    // The pointer is over a connection point from which a connector can
    // start.
    virtual bool GetOverPort() const = 0;
    virtual void SetOverPort(bool overPort) = 0;
    // The model manager's selection.
    virtual CollectableList& GetSelection() = 0;
    // The topmost shape of `layer` (0: of any layer) at the client point,
    // or none.
    virtual Shape* FindShapeAt(gfx::Point clientPoint, int16_t layer) = 0;
    // Makes the shape the last of its layer and repaints it.
    virtual void BringToFront(Shape& shape) = 0;
    // Marks the client rectangle for repaint with background erase; nothing
    // while the view has no window.
    virtual void InvalidateArea(const gfx::Rect& clientRect) = 0;
    // Runs the task properties dialog on name and taskType; true when the
    // user confirmed, and then both hold the user's choice.
    virtual bool RunTaskProperties(std::string& name, std::string& taskType) = 0;
    // Runs the connector properties dialog for a connector between tasks of
    // the two types; true when the user confirmed, and then connectorType
    // holds the choice.
    virtual bool RunConnectorProperties(const std::string& sourceTaskType,
                                        const std::string& targetTaskType,
                                        const ConnectorType*& connectorType) = 0;

    // The diagram's extent (the model manager's GetDiagramExtent) changed.
    // Nothing by default.
    virtual void OnDiagramExtentChanged() {}
    // Attaches a node the model manager has just made on top of the others,
    // through `attach`, which marks the node's area for repaint. The canvas
    // view may draw the node there at once instead (LayoutMgr.h). By
    // default only `attach`.
    virtual void AttachOnTop(Shape&, const std::function<void()>& attach) { attach(); }

    void InvalidateArea(const gfx::Rect& first, const gfx::Rect& second);

    // The zoom that the conversions use: GetZoom, or kDefaultZoom when that
    // is 0 or below.
    int32_t Zoom() const;
    // The scroll position in model units: nearest(position / zoom).
    gfx::Point ScrollOrigin() const;

    // Each coordinate v becomes nearest(v / zoom).
    int32_t PixelsToModel(int32_t v) const;
    gfx::Point PixelsToModel(gfx::Point p) const;
    gfx::Rect PixelsToModel(const gfx::Rect& r) const;
    // Each coordinate is multiplied by the zoom.
    int32_t ModelToPixels(int32_t v) const;
    gfx::Point ModelToPixels(gfx::Point p) const;
    gfx::Rect ModelToPixels(const gfx::Rect& r) const;
    // Each coordinate is multiplied by kUnitScale.
    static int32_t ModelToDrawing(int32_t v);
    static gfx::Point ModelToDrawing(gfx::Point p);
    static gfx::Rect ModelToDrawing(const gfx::Rect& r);
    // Add or subtract the scroll origin (model units).
    gfx::Point AddScrollOffset(gfx::Point p) const;
    gfx::Rect AddScrollOffset(const gfx::Rect& r) const;
    gfx::Point SubtractScrollOffset(gfx::Point p) const;
    gfx::Rect SubtractScrollOffset(const gfx::Rect& r) const;

    // Composites: a model point or rectangle shown in client pixels, and a
    // client point as a model point.
    gfx::Point ModelToClient(gfx::Point p) const { return ModelToPixels(SubtractScrollOffset(p)); }
    gfx::Rect ModelToClient(const gfx::Rect& r) const {
        return ModelToPixels(SubtractScrollOffset(r));
    }
    gfx::Point ClientToModel(gfx::Point p) const { return AddScrollOffset(PixelsToModel(p)); }
    gfx::Rect ClientToModel(const gfx::Rect& r) const { return AddScrollOffset(PixelsToModel(r)); }

    // The width and height of a connector label's text in the label font:
    // `measure` the first time a text is asked for in that font, then the
    // same answer. Every connector of a type carries the same label, and
    // measuring it costs more than all else its region needs.
    gfx::Size LabelExtent(std::string_view text, const std::function<gfx::Size()>& measure);

private:
    // The last scroll origin computed, and the position and zoom it is for.
    mutable gfx::Point originScroll{0, 0};
    mutable int32_t originZoom = 0;
    mutable gfx::Point origin{0, 0};
    gfx::Font measuredFont;
    std::map<std::string, gfx::Size, std::less<>> labelExtents;
};

} // namespace pv
