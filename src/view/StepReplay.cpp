/*
 * Replays a recorded step on the model in either direction. The constructor indexes the step's
 * records by id; Run then walks the list changes, and Put, Take and MoveBefore leave their results
 * in made, madeInOrder and taken for the later stages. The model and the step are held by
 * reference and must outlive the object. An object serves for one Run, since made, madeInOrder and
 * restoredConnectors are not emptied.
 */
#include "view/StepReplay.h"

#include "model/DiagramStream.h"
#include "model/ModelMgr.h"
#include "model/ReadError.h"
#include "model/Shape.h"
#include "model/StartableState.h"
#include "model/Transition.h"

#include <algorithm>

namespace pv {

namespace {

bool IsConnector(const Shape& shape) {
    return shape.GetLayer() == Shape::kConnectorLayer;
}

} // namespace

StepReplay::StepReplay(ModelMgr& model_, const EditStep& step_, Replay direction_)
    : model(model_), step(step_), direction(direction_) {
    changed.reserve(step.shapes.size());
    made.reserve(step.changes.size());
    for (const ChangedShape& shape : step.shapes)
        changed.emplace(shape.id, &shape);
    for (const ListChange& change : step.changes) {
        if (change.record)
            passing.emplace(change.id, *change.record);
    }
}

void StepReplay::Run() {
    ReplayList();
    RestoreInPlace();
    DeleteTaken();
    AttachMade();
    // This waits for AttachMade because a connector that stayed may have an end at a shape made in
    // this replay.
    for (Shape* connector : restoredConnectors)
        connector->OnAttached();
    KeepOutgoingInListOrder();
    Reselect();
}

void StepReplay::ReplayList() {
    if (direction == Replay::Forward) {
        for (const ListChange& change : step.changes)
            ReplayChange(change);
        return;
    }
    // Undoing last to first finds the list as it stood just after each change, so the recorded
    // neighbour is there. If 5 was released from before 6 and then 6 from before 7, going back
    // puts 6 before 7 and then 5 before 6.
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it)
        ReplayChange(*it);
}

// Backwards each change is undone: an append is a release, a release an
// insert where the shape stood.
void StepReplay::ReplayChange(const ListChange& change) {
    const bool back = direction == Replay::Back;
    switch (change.kind) {
    case ListChangeKind::Appended:
        if (back)
            Take(change.id);
        else
            Put(change.id, std::nullopt);
        break;
    case ListChangeKind::Released:
        if (back)
            Put(change.id, change.nextBefore);
        else
            Take(change.id);
        break;
    case ListChangeKind::Moved:
        MoveBefore(change.id, back ? change.nextBefore : change.nextAfter);
        break;
    }
}

void StepReplay::Put(int32_t id, std::optional<int32_t> next) {
    // A shape that exists on neither side has no target record, so its record comes from passing;
    // it is needed only until the matching Take. With no record in either place the replay stops.
    std::optional<RecordSpan> record = TargetRecord(id);
    if (!record) {
        auto found = passing.find(id);
        if (found == passing.end())
            throw ReadError(kInvalidFile);
        record = found->second;
    }
    Shape& shape = model.GetModelData().InsertBefore(Make(*record), Find(next));
    made[id] = &shape;
    madeInOrder.push_back(&shape);
}

void StepReplay::Take(int32_t id) {
    Shape* shape = Find(id);
    if (!shape)
        return;
    // A shape made and taken again here is one the step made and let go.
    if (made.erase(id) != 0)
        std::erase(madeInOrder, shape);
    // Release hands the shape over, but it lives on in taken: destroying a node here could take
    // along connectors that later changes still look for.
    taken.push_back(model.GetModelData().Release(*shape));
}

void StepReplay::MoveBefore(int32_t id, std::optional<int32_t> next) {
    Shape* shape = Find(id);
    if (!shape)
        return;
    ModelData& data = model.GetModelData();
    std::unique_ptr<Shape> owned = data.Release(*shape);
    data.InsertBefore(std::move(owned), Find(next));
}

Shape* StepReplay::Find(int32_t id) const {
    // made comes first because its shapes are attached only later. Lookup may still know a shape
    // that Take has set aside, and Contains keeps that one out.
    if (auto found = made.find(id); found != made.end())
        return found->second;
    Shape* shape = model.Lookup(id);
    return shape && model.GetModelData().Contains(*shape) ? shape : nullptr;
}

Shape* StepReplay::Find(std::optional<int32_t> id) const {
    return id ? Find(*id) : nullptr;
}

std::optional<RecordSpan> StepReplay::TargetRecord(int32_t id) const {
    auto found = changed.find(id);
    if (found == changed.end())
        return std::nullopt;
    return direction == Replay::Back ? found->second->before : found->second->after;
}

std::unique_ptr<Shape> StepReplay::Make(RecordSpan record) {
    DiagramStream stream(step.Record(record));
    const std::string opening = stream.ReadLine();
    std::unique_ptr<Shape> shape =
        model.GetFactory().Create(ModelData::FirstTwoWords(opening).second);
    if (!shape)
        throw ReadError(kInvalidFile);
    shape->Read(stream);
    return shape;
}

void StepReplay::RestoreInPlace() {
    for (const ChangedShape& shape : step.shapes) {
        const std::optional<RecordSpan> record =
            direction == Replay::Back ? shape.before : shape.after;
        // Without a record the shape is absent on this side, which is for Take to handle; a made
        // shape has already read its record in Make.
        if (!record || made.contains(shape.id))
            continue;
        Shape* live = Find(shape.id);
        if (!live)
            continue;
        DiagramStream stream(step.Record(*record));
        stream.ReadLine();
        live->Restore(stream);
        if (IsConnector(*live))
            restoredConnectors.push_back(live);
    }
}

void StepReplay::KeepOutgoingInListOrder() {
    PooledMap<const Shape*, std::size_t> place{&arena};
    PooledVector<StartableState*> nodes{&arena};
    for (Shape* shape : madeInOrder) {
        auto* connector = dynamic_cast<Transition*>(shape);
        StartableState* source = connector ? connector->GetSource() : nullptr;
        // A single connector has no order to keep. A source with two made connectors is noted
        // twice, and its second sort finds it in order.
        if (!source || source->GetOutgoing().size() < 2)
            continue;
        nodes.push_back(source);
        for (const Transition* other : source->GetOutgoing())
            place.emplace(other, 0);
    }
    if (nodes.empty())
        return;
    std::size_t at = 0;
    // One walk over the list numbers the collected connectors: with c2 standing before c1, c2 gets
    // 0 and c1 gets 1, and the node's list becomes c2, c1.
    for (const ShapeSlot& slot : model.GetModelData().Shapes()) {
        if (auto found = place.find(slot.get()); found != place.end())
            found->second = at++;
    }
    for (StartableState* node : nodes)
        node->SortOutgoing(
            [&place](const Transition* a, const Transition* b) { return place[a] < place[b]; });
}

// The whole canvas is repainted after a replay, so the shapes selected
// need no repaint of their own.
void StepReplay::Reselect() {
    model.ClearSelection();
    const std::vector<int32_t>& ids =
        direction == Replay::Back ? step.selectionBefore : step.selectionAfter;
    for (int32_t id : ids) {
        if (Shape* shape = Find(id))
            model.GetSelection().Add(shape);
    }
}

// A node takes the connectors it still lists with it, so they go first.
void StepReplay::DeleteTaken() {
    std::stable_partition(taken.begin(), taken.end(),
                          [](const std::unique_ptr<Shape>& shape) { return IsConnector(*shape); });
    // Destroyed one by one from the front, since clear() gives no promise about the order.
    for (std::unique_ptr<Shape>& shape : taken)
        shape.reset();
    taken.clear();
}

void StepReplay::AttachMade() {
    model.AttachList(madeInOrder);
}

} // namespace pv
