#include "model/ModelMgr.h"

#include "model/EditRecorder.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/RepeatedIds.h"
#include "model/Transition.h"
#include "model/ViewServices.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace pv {

ModelMgr::ModelMgr(ViewServices& view_)
    : hiddenWindow(view_), view(view_), clipboard(std::make_unique<ClipboardChannel>(view_)),
      modelData(factory) {}

ModelMgr::~ModelMgr() {
    clipboard.reset();
    hiddenWindow.Destroy();
    pasteList.clear();
    // Shapes unregister themselves while they go, so they go while the
    // whole model manager is still there.
    modelData.DeleteAll();
}

int32_t ModelMgr::Register(Shape* shape, int32_t id) {
    if (const State* node = shape->AsState())
        taskNames.Set(*node, node->GetName());
    return ShapeRegistry::Register(shape, id);
}

void ModelMgr::NameChanged(const State& node) {
    taskNames.Set(node, node.GetName());
}

void ModelMgr::Unregister(int32_t id, const Shape& shape) {
    ShapeRegistry::Unregister(id, shape);
    selection.Remove(const_cast<Shape*>(&shape));
    hiddenWindow.ForgetTarget(shape);
    extents.Remove(shape);
    taskNames.Remove(shape);
    ReportExtent();
    if (ui::Window* window = view.GetWindow(); window && window->IsCreated())
        window->Invalidate(ui::Erase::Yes);
}

void ModelMgr::ExtentChanged(const Shape& shape) {
    extents.Set(shape, shape.GetModelExtent());
    ReportExtent();
}

void ModelMgr::ReportExtent() {
    const gfx::Point extent = extents.Extent();
    if (extent == reportedExtent)
        return;
    reportedExtent = extent;
    view.OnDiagramExtentChanged();
}

// A segment's rectangle has no width or height, so the corners are taken
// one by one rather than united as rectangles.
gfx::Rect ModelMgr::GetDiagramBounds() const {
    std::optional<gfx::Rect> bounds;
    auto add = [&bounds](gfx::Point p) {
        if (!bounds) {
            bounds = gfx::Rect(p, p);
            return;
        }
        bounds = gfx::Rect(std::min(bounds->left, p.x), std::min(bounds->top, p.y),
                           std::max(bounds->right, p.x), std::max(bounds->bottom, p.y));
    };
    for (const ShapeSlot& slot : modelData.Shapes()) {
        const auto* connector = dynamic_cast<const Transition*>(slot.get());
        if (!connector) {
            const gfx::Rect r = slot->GetBoundingRect();
            add(r.TopLeft());
            add(r.BottomRight());
            continue;
        }
        for (const RouteRecord& r : connector->GetRoute().Segments()) {
            add(r.start);
            add(r.end);
        }
    }
    return bounds.value_or(gfx::Rect());
}

bool ModelMgr::DeleteShape(Shape& shape) {
    return modelData.Delete(shape);
}

// A shape that has left the list is going away; what it changes on its way
// out is no change of the diagram.
void ModelMgr::NoteChange(const Shape& shape, EditKind kind) {
    if (recorder && modelData.Contains(shape))
        recorder->WillChange(shape, kind);
}

void ModelMgr::SetEditRecorder(EditRecorder* recorder_) {
    recorder = recorder_;
    modelData.SetRecorder(recorder_);
    selection.SetRecorder(recorder_);
    hiddenWindow.SetEditRecorder(recorder_);
}

void ModelMgr::AttachAll() {
    ui::Window* window = view.GetWindow();
    if (!hiddenWindow.IsCreated() && window && window->IsCreated())
        hiddenWindow.CreateWindow(*window);
    // The whole diagram is new to the view, so the view is painted whole:
    // one rectangle, which every shape's own mark then lies in. The marks
    // alone would make a region of many parts, and a paint clipped to that
    // looks at a mask for every pixel it draws.
    if (window && window->IsCreated())
        window->Invalidate(ui::Erase::Yes);
    std::vector<Shape*> shapes;
    shapes.reserve(modelData.Size());
    for (const auto& shape : modelData.Shapes())
        shapes.push_back(shape.get());
    AttachList(shapes);
}

// The layers are read once, so that each pass goes over a small array
// instead of reaching into every shape again.
void ModelMgr::AttachList(std::span<Shape* const> shapes) {
    std::vector<int16_t> layers;
    layers.reserve(shapes.size());
    for (const Shape* shape : shapes)
        layers.push_back(shape->GetLayer());
    ReserveRegistrations(shapes.size());
    RepeatedIds repeated;
    repeated.Renumber(shapes, *this);
    for (int16_t layer : kAttachOrder) {
        // The nodes are attached, with their connection points laid out.
        if (layer == Shape::kConnectorLayer)
            repeated.ChooseEnds(shapes);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (layers[i] == layer)
                shapes[i]->Attach(this, &view);
        }
    }
}

void ModelMgr::Draw(gfx::DeviceContext& dc) {
    for (int16_t layer : kDrawOrder) {
        for (const auto& shape : modelData.Shapes()) {
            if (shape.Layer() == layer)
                shape->Draw(dc);
        }
    }
}

// The first shape of `layer` (0: of any layer) that `hits`, in hit-testing
// order: layers from 50 down to 10, each from the last shape in the list to
// the first. The index hands over the shapes whose bounds meet the probe in
// that order, so the first that is hit is the one a walk of the whole list
// would find.
template <class Hits>
Shape* ModelMgr::TopmostHit(const HitProbe& probe, int16_t layer, Hits hits) const {
    for (Shape* shape : modelData.HitIndex().Candidates(probe, layer, kHitTestOrder)) {
        if (hits(*shape))
            return shape;
    }
    return nullptr;
}

// The model unit a client point falls in, floor(c / zoom) + scroll origin
// on each axis, or none beyond the 32-bit range. A rectangle's client
// rectangle, (r - origin) * zoom saturated, holds the point only when the
// rectangle holds that unit: saturation only ever takes hits away.
std::optional<gfx::Point> ModelMgr::UnitUnder(gfx::Point clientPoint) const {
    const int64_t zoom = view.Zoom();
    const gfx::Point origin = view.ScrollOrigin();
    auto unit = [&](int32_t client, int32_t scroll) {
        int64_t q = client / zoom;
        if (client % zoom < 0)
            --q;
        return q + scroll;
    };
    const int64_t x = unit(clientPoint.x, origin.x), y = unit(clientPoint.y, origin.y);
    auto fits = [](int64_t v) {
        return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
    };
    if (!fits(x) || !fits(y))
        return std::nullopt;
    return gfx::Point{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

Shape* ModelMgr::TopShapeAt(gfx::Point clientPoint) const {
    const std::optional<gfx::Point> unit = UnitUnder(clientPoint);
    return TopmostHit({unit ? HitProbe::PointBox(*unit) : gfx::Rect{}, clientPoint}, 0,
                      [&](const Shape& shape) { return shape.HitTest(clientPoint); });
}

// Regions are tested against the model point as it is, as ComplexShape's
// HitTestModel does.
Shape* ModelMgr::HitTestLayer(gfx::Point clientPoint, int16_t layer) const {
    const gfx::Point m = view.ClientToModel(clientPoint);
    return TopmostHit({HitProbe::PointBox(m), m}, layer,
                      [&](const Shape& shape) { return shape.HitTestModel(m); });
}

void ModelMgr::ClearSelection() {
    selection.NotifyAll(NotifyDeselect, {}, nullptr);
    selection.Clear();
}

void ModelMgr::DeleteSelected(Confirm confirm) {
    if (modelData.IsEmpty())
        return;
    if (confirm == Confirm::Yes &&
        ui::MessageBox(view.GetWindow(), ui::LoadResourceText(kConfirmDeleteSelectedText),
                       ui::MessageBoxFlags::YesNo | ui::MessageBoxFlags::IconStop |
                           ui::MessageBoxFlags::DefaultButton2) != ui::IDYES)
        return;
    // A deleted node's connectors leave the selection with it, so the first
    // member is always the next one to go.
    while (Collectable* first = selection.Front()) {
        selection.Remove(first);
        if (auto* shape = dynamic_cast<Shape*>(first))
            DeleteShape(*shape);
    }
    selection.Clear();
}

gfx::Point ModelMgr::NewNodePosition(gfx::Point clientPoint) const {
    const gfx::Point scroll = view.GetScrollPosition();
    auto sum = [](int32_t a, int32_t b) {
        const int64_t s = int64_t{a} + b;
        return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    };
    return view.PixelsToModel(
        gfx::Point{sum(clientPoint.x, scroll.x), sum(clientPoint.y, scroll.y)});
}

// A node that cannot be attached for lack of memory goes again, so the
// model is as it was.
template <class Node> Node& ModelMgr::AddNode(std::unique_ptr<Node> node) {
    Node& added = *node;
    modelData.Append(std::move(node));
    try {
        view.AttachOnTop(added, [&] { added.Attach(this, &view); });
    } catch (...) {
        DeleteShape(added);
        throw;
    }
    return added;
}

GenericState& ModelMgr::CreateTask(gfx::Point clientPoint) {
    return CreateTaskAt(NewNodePosition(clientPoint));
}

GenericState& ModelMgr::CreateTaskAt(gfx::Point modelPoint) {
    const gfx::Rect rect = GenericState::kDefaultRect.Offset(modelPoint);
    std::string name =
        GenericState::NextTaskName([this](int32_t number) { return taskNames.Holds(number); });
    return AddNode(std::make_unique<GenericState>(NextId(), &view, rect, std::move(name)));
}

bool ModelMgr::HasStartNode() const {
    const ModelData::ShapeList& shapes = modelData.Shapes();
    return std::any_of(shapes.begin(), shapes.end(), [](const ShapeSlot& slot) {
        return slot.Class() == SlotClass::InitialState;
    });
}

InitialState& ModelMgr::CreateStart(gfx::Point clientPoint) {
    const gfx::Rect rect = InitialState::kDefaultRect.Offset(NewNodePosition(clientPoint));
    return AddNode(std::make_unique<InitialState>(NextId(), &view, rect));
}

FinalState& ModelMgr::CreateEnd(gfx::Point clientPoint) {
    const gfx::Rect rect = FinalState::kDefaultRect.Offset(NewNodePosition(clientPoint));
    return AddNode(std::make_unique<FinalState>(NextId(), &view, rect));
}

Transition* ModelMgr::Connect(StartableState& source, EndableState* target,
                              ConnectionPointKey sourceKey, ConnectionPointKey targetKey,
                              gfx::Point freeEnd) {
    const Shape& sourceShape = source;
    if (target && &sourceShape == static_cast<const Shape*>(target) && sourceKey == targetKey)
        return nullptr;
    // The anchor goes through the client pixels, as a point under the
    // pointer would.
    const gfx::Point a = NewNodePosition(view.ModelToClient(source.GetConnectionPoint(sourceKey)));
    auto made = std::make_unique<Transition>(NextId(), &view, gfx::Point{a.x, a.y - 4},
                                             gfx::Point{a.x, a.y + 4});
    Transition& connector = *made;
    const ui::Watched alive = connector.Watch();
    modelData.Append(std::move(made));
    // A connector that memory runs out for on the way goes again, with the
    // links it had made, so the model is as it was.
    try {
        return Join(connector, source, target, sourceKey, targetKey, freeEnd);
    } catch (...) {
        if (!alive.IsGone())
            DeleteShape(connector);
        throw;
    }
}

Transition* ModelMgr::Join(Transition& connector, StartableState& source, EndableState* target,
                           ConnectionPointKey sourceKey, ConnectionPointKey targetKey,
                           gfx::Point freeEnd) {
    connector.Attach(this, &view);
    // Re-routing may run a message box, in whose loop the connector can go.
    const ui::Watched alive = connector.Watch();
    connector.AttachSource(source, sourceKey);
    connector.FollowSource();
    if (alive.IsGone())
        return nullptr;
    if (target) {
        connector.AttachTarget(*target, targetKey);
        connector.FollowTarget();
        if (alive.IsGone())
            return nullptr;
    } else {
        connector.PlaceTargetEnd(freeEnd);
    }
    connector.ResetConnectorType();
    return &connector;
}

void ModelMgr::Raise(Shape& shape) {
    if (!modelData.Contains(shape))
        return;
    modelData.Raise(shape);
    shape.Invalidate();
}

} // namespace pv
