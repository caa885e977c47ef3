#include "model/Shape.h"

#include "model/CollectableList.h"
#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "model/ShapeIndex.h"
#include "model/ShapeRegistry.h"
#include "model/ViewServices.h"

#include <algorithm>

namespace pv {

Shape::Shape(int32_t id_, ViewServices* view_, int16_t layer_)
    : Object(id_), view(view_), layer(layer_) {}

// A registered shape leaves the selection through its registry, which is
// the model manager that keeps the selection; so no shape asks the view for
// the selection while the view is taking its model manager down.
Shape::~Shape() {
    if (spatialIndex)
        spatialIndex->Remove(*this);
    if (registry)
        registry->Unregister(id, *this);
    else if (view)
        view->GetSelection().Remove(this);
}

void Shape::Write(DiagramStream& stream) const {
    stream.WriteText("BEGIN ");
    stream.WriteText(GetClassName());
    stream.WriteText(" ");
    stream.WriteInt(id);
    stream.EndLine();
    stream.WriteInt(id);
    stream.WriteText(" ");
    stream.WriteShort(layer);
    stream.EndLine();
}

// The opening line has been read by whoever made the shape from its class
// name; the id is taken from the id line. A shape on a layer the model
// manager does not have would never be attached, drawn or found.
void Shape::Read(DiagramStream& stream) {
    id = stream.ReadInt();
    layer = stream.ReadShort();
    if (!stream.Failed() && std::find(ModelMgr::kDrawOrder.begin(), ModelMgr::kDrawOrder.end(),
                                      layer) == ModelMgr::kDrawOrder.end())
        throw ReadError(kInvalidFile);
    stream.SkipLine();
}

bool Shape::RemapIds(const std::map<int32_t, int32_t>& idMap) {
    if (auto found = idMap.find(id); found != idMap.end())
        id = found->second;
    return true;
}

HitBounds Shape::GetHitBounds() const {
    return {};
}

void Shape::BoundsChanged() {
    if (spatialIndex)
        spatialIndex->Update(*this);
}

void Shape::OnCommand(uint32_t) {}

void Shape::OnLButtonDown(uint32_t, gfx::Point) {}

void Shape::OnLButtonDblClk(uint32_t, gfx::Point) {}

bool Shape::OnSetCursor(ui::Window*, uint32_t, uint32_t) {
    return true;
}

void Shape::OnAttached() {}

void Shape::Restore(DiagramStream& stream) {
    Read(stream);
    ExtentChanged();
}

void Shape::NoteChange(EditKind kind) const {
    if (registry)
        registry->NoteChange(*this, kind);
}

void Shape::OnAttachedWithoutView() {}

void Shape::Attach(ShapeRegistry* registry_, ViewServices* view_) {
    registry = registry_;
    if (registry)
        registry->Register(this, id);
    // No watch: a connector that asks the user something while it attaches
    // (a route it cannot untangle) goes on with itself after the question
    // in OnAttached already, so the shape is there when OnAttached returns;
    // a watch would give every shape of a diagram a token for its life.
    if (view_) {
        view = view_;
        OnAttached();
    } else {
        OnAttachedWithoutView();
    }
    ExtentChanged();
}

void Shape::ExtentChanged() const {
    if (registry)
        registry->ExtentChanged(*this);
}

bool Shape::IsSelected() const {
    return view && view->GetSelection().Contains(this);
}

} // namespace pv
