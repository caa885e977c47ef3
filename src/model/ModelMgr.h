#pragma once

// The model manager: owns every shape of one diagram (through its model
// data), registers them by id, keeps the selection, creates nodes where the
// user asks for them, draws and hit-tests the shapes by layer and deletes
// what is selected. One exists per canvas view, made and deleted by it.
//
// Layers fix three orders. Drawing ascends 10, 20, 30, 40, 50, each layer
// in list order; hit testing descends 50 to 10, each layer from the last
// shape to the first; attaching goes 10, 40, 20, 50, 30, so that nodes are
// registered before the connectors that name them by id.

#include "model/ClipboardChannel.h"
#include "model/CollectableList.h"
#include "model/ConnectionPointKey.h"
#include "model/ExtentIndex.h"
#include "model/Factory.h"
#include "model/HiddenWindow.h"
#include "model/ModelData.h"
#include "model/PasteCascade.h"
#include "model/ShapeRegistry.h"
#include "model/TaskNameIndex.h"
#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pv {

namespace gfx {
class DeviceContext;
}

class EditRecorder;
class EndableState;
class FinalState;
class GenericState;
class InitialState;
class StartableState;
class Transition;
class ViewServices;

enum class Confirm { No, Yes };

class ModelMgr : public ShapeRegistry {
public:
    static constexpr std::array<int16_t, 5> kDrawOrder{10, 20, 30, 40, 50};
    static constexpr std::array<int16_t, 5> kHitTestOrder{50, 40, 30, 20, 10};
    static constexpr std::array<int16_t, 5> kAttachOrder{10, 40, 20, 50, 30};
    // Asked before the selection is deleted.
    static constexpr uint32_t kConfirmDeleteSelectedText = IDS_CONFIRM_DELETE_SELECTED;

    explicit ModelMgr(ViewServices& view_);
    // Deletes the clipboard channel, destroys the menu-owner window, drops
    // the paste list, then deletes every shape.
    ~ModelMgr() override;

    int32_t Register(Shape* shape, int32_t id) override;
    // Also takes the shape out of the selection and repaints the whole
    // canvas, which no longer shows it.
    void Unregister(int32_t id, const Shape& shape) override;
    bool DeleteShape(Shape& shape) override;
    // Passes the change of a shape the model holds on to the recorder.
    void NoteChange(const Shape& shape, EditKind kind) override;

    // The edit history to tell of every change of the diagram: the list's,
    // the shapes' and the gestures that shape menus start. None: no one.
    void SetEditRecorder(EditRecorder* recorder_);
    // No two shapes of the list share an id: every shape is registered under
    // its own. Only meaningful while every shape of the list is attached; a
    // diagram text may repeat ids.
    bool IdsAreUnique() const { return RegisteredCount() == modelData.Size(); }
    EditRecorder* GetEditRecorder() const { return recorder; }
    // Keeps the diagram's extent up to date and tells the view when it
    // changed.
    void ExtentChanged(const Shape& shape) override;
    // Keeps the default names the nodes hold, which new tasks pass over.
    void NameChanged(const State& node) override;

    // Creates the menu-owner window if it does not exist yet, then attaches
    // every shape of the model.
    void AttachAll();
    // Attaches the shapes, which are already in the model's list, in the
    // attaching order of the layers.
    void AttachList(std::span<Shape* const> shapes);

    void Draw(gfx::DeviceContext& dc);
    // The topmost shape whose HitTest accepts the client point, or none.
    Shape* TopShapeAt(gfx::Point clientPoint) const;
    // The topmost shape of the layer (0: of any layer) whose HitTestModel
    // accepts the client point taken to model units, or none.
    Shape* HitTestLayer(gfx::Point clientPoint, int16_t layer) const;

    void ClearSelection();
    // Selection by keys and by the rubber band (ModelMgrSelection.cpp).
    // Every shape joins the selection, in list order.
    void SelectAll();
    // The gesture of a press on empty canvas: the selection is cleared at
    // once (with Shift held, only at a release without a band), then a
    // rubber band follows the pointer; at the release every node and
    // connector wholly inside the band joins the selection. Escape leaves
    // the selection as the press left it.
    void SelectByBand(uint32_t flags, gfx::Point clientPoint);
    // The shapes lying wholly inside the model rectangle, in list order.
    std::vector<Shape*> ShapesWithin(const gfx::Rect& modelRect) const;
    // Control and a press: the shape leaves the selection when in it, else
    // joins it; the others stay.
    void ToggleSelected(Shape& shape);
    // Moves the selection as a group drag does, by `offset` model units:
    // the nodes, the connectors selected with them, and loose ends where a
    // node stays behind. The step stops where a selected node would pass
    // model coordinate 1 or the coordinate limit, so the nodes keep their
    // places among each other. Nothing without a selected node.
    void MoveSelection(gfx::Point offset);
    // Deletes every selected shape, with the connectors of every deleted
    // node. With Confirm::Yes the user is asked first whenever the model is
    // not empty, also when nothing is selected, and nothing happens unless
    // the answer is Yes. Nothing at all for an empty model.
    void DeleteSelected(Confirm confirm);

    // New nodes at a client point: their default rectangle placed with its
    // top-left corner at the model point shown there. Appended to the model
    // and attached, not selected.
    // A task's default name is "Task" and the next value of the process's
    // counter that no node of the diagram has as its name.
    GenericState& CreateTask(gfx::Point clientPoint);
    InitialState& CreateStart(gfx::Point clientPoint);
    FinalState& CreateEnd(gfx::Point clientPoint);
    // The diagram holds a start node.
    bool HasStartNode() const;
    // A new connector from the source's connection point `sourceKey`, appended
    // and attached, routed to the target's point `targetKey` or, without a
    // target, to the free end (a client point), and given its default type.
    // None when source and target are the same node with equal keys. When
    // memory runs out nothing is made and std::bad_alloc passes on; so for
    // the Create operations.
    Transition* Connect(StartableState& source, EndableState* target, ConnectionPointKey sourceKey,
                        ConnectionPointKey targetKey, gfx::Point freeEnd);

    // How far the attached shapes reach to the right and down (model units,
    // at least 0 each); (0, 0) for an empty diagram.
    gfx::Point GetDiagramExtent() const { return extents.Extent(); }
    // The smallest rectangle around every node and every connector's route
    // (model units); empty for an empty diagram. Walks every shape.
    gfx::Rect GetDiagramBounds() const;

    // Makes the shape the last of its layer (drawn last, found first) and
    // repaints it. Nothing for a shape the model does not hold.
    void Raise(Shape& shape);

    // Pointer input from the view, at client points (ModelMgrPointer.cpp).
    // A press on empty canvas clears the selection and runs the rubber band
    // (SelectByBand), then answers false. With Control a press on a shape
    // toggles it in the selection. On a selected shape it deselects the
    // shape with Shift, else goes to the shape (which may drag). On an
    // unselected shape it may draw a connector (TryConnect); otherwise the
    // shape becomes the whole selection.
    bool OnLButtonDown(uint32_t flags, gfx::Point clientPoint);
    // The connect gesture of a press at the client point on an unselected
    // shape, while the view says the pointer is over a connection point: a
    // rubber line to the release, then a connector from the node pressed to
    // the node released on (at its connection point), or to a new task node
    // made just above the release point (at model coordinates of at least
    // 1) when the release is not on one. No connector joins a node to
    // itself. True when the press is used up
    // (also by a cancelled line); false when it should select the shape.
    bool TryConnect(gfx::Point clientPoint);
    // The double click goes to the topmost shape; false when there is none.
    bool OnLButtonDblClk(uint32_t flags, gfx::Point clientPoint);
    // The topmost shape under the pointer may set the cursor; true when it
    // did, false (the view shows the arrow) otherwise.
    bool OnSetCursor(ui::Window* window, uint32_t hitCode, uint32_t mouseMessage);
    // A shape at the point joins the selection (the others stay) and the
    // menu-owner window shows the shape's menu there; false over empty
    // canvas.
    bool OnContextMenu(ui::Window* window, gfx::Point clientPoint);

    ViewServices& GetView() const { return view; }
    CollectableList& GetSelection() { return selection; }
    const CollectableList& GetSelection() const { return selection; }
    ModelData& GetModelData() { return modelData; }
    const ModelData& GetModelData() const { return modelData; }
    const Factory& GetFactory() const { return factory; }
    HiddenWindow& GetHiddenWindow() { return hiddenWindow; }
    ClipboardChannel& GetClipboardChannel() { return *clipboard; }
    // Shapes read from the clipboard and not yet added; empty between
    // operations.
    std::vector<std::unique_ptr<Shape>>& GetPasteList() { return pasteList; }
    // Where the next paste of a block goes, after the pastes before it.
    PasteCascade& GetPasteCascade() { return pasteCascade; }

private:
    // The model point for a new node at a client point:
    // nearest((client + scroll position) / zoom) on each axis.
    gfx::Point NewNodePosition(gfx::Point clientPoint) const;
    // A new task with its top-left corner at the model point.
    GenericState& CreateTaskAt(gfx::Point modelPoint);
    std::optional<gfx::Point> UnitUnder(gfx::Point clientPoint) const;
    template <class Node> Node& AddNode(std::unique_ptr<Node> node);
    // Connect's steps once the connector is in the model: attaches it, links
    // and routes its ends and gives it its type.
    Transition* Join(Transition& connector, StartableState& source, EndableState* target,
                     ConnectionPointKey sourceKey, ConnectionPointKey targetKey,
                     gfx::Point freeEnd);
    template <class Hits> Shape* TopmostHit(const HitProbe& probe, int16_t layer, Hits hits) const;
    // Tells the view when the extent is no longer the one it was told.
    void ReportExtent();
    // Adds the shapes not yet selected to the selection and tells each;
    // the canvas is repainted once rather than once a shape.
    void SelectShapes(const std::vector<Shape*>& shapes);

    CollectableList selection;
    HiddenWindow hiddenWindow;
    ViewServices& view;
    std::unique_ptr<ClipboardChannel> clipboard;
    ModelData modelData;
    std::vector<std::unique_ptr<Shape>> pasteList;
    Factory factory;
    EditRecorder* recorder = nullptr;
    ExtentIndex extents;
    TaskNameIndex taskNames;
    PasteCascade pasteCascade;
    gfx::Point reportedExtent;
};

} // namespace pv
