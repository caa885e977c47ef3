#pragma once

// Takes a step of the edit history back, or makes it again, on the model it
// was recorded on. The list's changes are replayed first (backwards, each
// one undone, to take the step back; forwards to make it again), which puts
// every shape in its place: a shape the list gets back is made from its
// record, unattached, and a shape the list loses is set aside. Then the
// shapes that stayed take their records in place, the shapes set aside go
// (connectors before nodes, so that no node takes a connector with it), the
// shapes made are attached, the connectors that stayed take their ends and
// routes again, and the selection is the step's of that side.
//
// Nothing of this is reported to the edit recorder as a change: the
// history ignores the model's reports while it replays.

#include "model/NodePool.h"
#include "view/EditStep.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pv {

class ModelMgr;

enum class Replay { Back, Forward };

class StepReplay {
public:
    StepReplay(ModelMgr& model_, const EditStep& step_, Replay direction_);
    StepReplay(const StepReplay&) = delete;
    StepReplay& operator=(const StepReplay&) = delete;

    // Throws ReadError if a record cannot be read back, the model then
    // being part-way.
    void Run();

private:
    void ReplayList();
    void ReplayChange(const ListChange& change);
    // Makes the shape from its record and puts it before `next`.
    void Put(int32_t id, std::optional<int32_t> next);
    void Take(int32_t id);
    void MoveBefore(int32_t id, std::optional<int32_t> next);
    // The shape of the list with the id: one this replay made, else the
    // one registered under it; none when the list has neither.
    Shape* Find(int32_t id) const;
    Shape* Find(std::optional<int32_t> id) const;
    // The record that the shape has on the side replayed to; none when it
    // is not in the diagram there.
    std::optional<RecordSpan> TargetRecord(int32_t id) const;
    std::unique_ptr<Shape> Make(RecordSpan record);
    void RestoreInPlace();
    void DeleteTaken();
    void AttachMade();
    // A node lists the connectors that leave it in the order of the model's
    // list, as a diagram read from text does; the export goes by it. The
    // connectors made here joined their nodes' lists at the end.
    void KeepOutgoingInListOrder();
    void Reselect();

    ModelMgr& model;
    const EditStep& step;
    Replay direction;
    // The tables' nodes, thousands for a large step, all let go at once.
    NodeArena arena;
    PooledMap<int32_t, const ChangedShape*> changed{&arena};
    // The records of shapes that the step made and let go again.
    PooledMap<int32_t, RecordSpan> passing{&arena};
    PooledMap<int32_t, Shape*> made{&arena};
    std::vector<Shape*> madeInOrder;
    std::vector<std::unique_ptr<Shape>> taken;
    std::vector<Shape*> restoredConnectors;
};

} // namespace pv
