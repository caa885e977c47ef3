#pragma once

// An abstract drawable element of the diagram. The model manager owns every
// shape; a shape refers to its view and its registry without owning them.
// The virtual operations are declared in the product's slot order.

#include "model/Collectable.h"
#include "model/HitBounds.h"
#include "model/Object.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Lifetime.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace pv {

namespace gfx {
class DeviceContext;
}
namespace ui {
class Window;
}

class EndableState;
class GenericState;
class ShapeIndex;
class StartableState;
class State;
class ShapeRegistry;
class ViewServices;
enum class EditKind : uint8_t;

class Shape : public Object, public Collectable {
public:
    // The layers the model manager knows: nodes are on 10, connectors on 40.
    static constexpr int16_t kNodeLayer = 10;
    static constexpr int16_t kConnectorLayer = 40;

    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    // Leaves the selection and unregisters, which also drops it from the
    // model.
    ~Shape() override;

    void Write(DiagramStream& stream) const override;
    void Read(DiagramStream& stream) override;
    // Draws in drawing units (model units times 6).
    virtual void Draw(gfx::DeviceContext& dc) = 0;
    // Right and bottom of the shape, model units.
    virtual gfx::Point GetExtent() const = 0;
    virtual bool HitTest(gfx::Point clientPoint) const = 0;
    virtual bool HitTestModel(gfx::Point modelPoint) const = 0;
    virtual bool IsWithin(const gfx::Rect& modelRect) const = 0;
    virtual void Invalidate() = 0;
    virtual std::string_view GetClassName() const = 0;
    virtual gfx::Rect GetBoundingRect() const = 0;
    // Where HitTest and HitTestModel can succeed, for the model's spatial
    // index; anywhere unless a shape says. A shape whose answer changes
    // calls BoundsChanged.
    virtual HitBounds GetHitBounds() const;
    // Takes the map's new id for the shape's id (an id the map lacks stays).
    virtual bool RemapIds(const std::map<int32_t, int32_t>& idMap);
    virtual void OnCommand(uint32_t commandId);
    virtual void OnLButtonDown(uint32_t flags, gfx::Point clientPoint);
    virtual void OnLButtonDblClk(uint32_t flags, gfx::Point clientPoint);
    // True when the shape has dealt with the cursor.
    virtual bool OnSetCursor(ui::Window* window, uint32_t hitTestCode, uint32_t message);
    virtual void OnAttached();
    virtual void OnAttachedWithoutView();
    // The node connectors may leave (or enter) that the shape is, or none:
    // what a cast would find, without a search through the nodes' shared
    // bases for each of the thousands of connectors a diagram attaches.
    virtual StartableState* AsSource() { return nullptr; }
    virtual EndableState* AsTarget() { return nullptr; }
    // The task node the shape is, or none: as cheap for the export's walk
    // over every task.
    virtual const GenericState* AsTask() const { return nullptr; }
    // The node the shape is, or none: as cheap for the registry, which asks
    // it of every shape it registers.
    virtual const State* AsState() const { return nullptr; }
    // Takes the fields of a record that Write gave, the opening line read,
    // as an edit history gives a shape back its past while it stays in the
    // model: the same object, under its id, in its place in the list.
    // Nothing follows and nothing is repainted; a connector lets go of its
    // ends and takes them again, with its route, in OnAttached.
    virtual void Restore(DiagramStream& stream);
    // How far the shape reaches to the right and down, in model units and
    // whatever the scroll position: GetExtent, unless the shape's extent
    // depends on the view.
    virtual gfx::Point GetModelExtent() const { return GetExtent(); }

    // Registers the shape under its id and then, with a view, shows it
    // (OnAttached); without one, OnAttachedWithoutView. The registry then
    // hears of the shape's extent.
    void Attach(ShapeRegistry* registry_, ViewServices* view_);
    // Tells the registry, if any, that GetModelExtent may have changed.
    void ExtentChanged() const;

    int16_t GetLayer() const { return layer; }
    ViewServices* GetView() const { return view; }
    ShapeRegistry* GetRegistry() const { return registry; }
    // In the view's selection; false without a view.
    bool IsSelected() const;
    // Code that runs a nested loop (a tracker, a message box) checks the
    // shape is still there before touching it again.
    ui::Watched Watch() const { return lifetime.Watch(); }

protected:
    Shape(int32_t id_, ViewServices* view_, int16_t layer_);
    // For shapes made by class name while reading: id 0, no view.
    Shape() : Object(0) {}

    // Tells the index that holds the shape, if any, that GetHitBounds may
    // answer differently now.
    void BoundsChanged();

    // Tells the registry, before the change, that the shape's record is
    // about to change; nothing while the shape is not attached.
    void NoteChange(EditKind kind) const;

    ViewServices* view = nullptr;
    ShapeRegistry* registry = nullptr;
    int16_t layer = 0;

private:
    friend class ShapeIndex;
    friend class ExtentIndex;
    // The extent the model's extent index holds for the shape, if it holds
    // one: kept here rather than in a table of the index, in what would
    // otherwise be padding. The index's bookkeeping, not the shape's state.
    mutable bool extentHeld = false;
    // The index that holds the shape, and the shape's place in it.
    uint32_t indexSlot = 0;
    ShapeIndex* spatialIndex = nullptr;
    mutable gfx::Point heldExtent;
    ui::Lifetime lifetime;
};

} // namespace pv
