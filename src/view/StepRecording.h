#pragma once

// The step that a running gesture records, from its first change of the
// diagram to its end. Every shape is recorded once, at its first change,
// as its record was then; the list's changes are kept in order. When the
// gesture ends, the shapes still in the diagram are recorded again, and
// what changed nothing (a record written back as it was, a shape made and
// let go within the gesture) is dropped, so that the step holds only what
// changed.

#include "model/EditRecorder.h"
#include "model/NodePool.h"
#include "view/EditStep.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pv {

class ModelMgr;

class StepRecording {
public:
    // Starts with the ids of the shapes selected and the scroll position
    // that the gesture found.
    StepRecording(std::vector<int32_t> selection, gfx::Point scroll);
    StepRecording(const StepRecording&) = delete;
    StepRecording& operator=(const StepRecording&) = delete;

    // The shape, which the list holds, is about to change.
    void Touch(const Shape& shape, EditKind kind);
    void Appending(const Shape& shape);
    // The shape, still whole, is about to leave the list.
    void Releasing(const Shape& shape, const Shape* next);
    void Moved(const Shape& shape, const Shape* oldNext, const Shape* newNext);

    // The step as the gesture leaves the diagram, with the selection and
    // the scroll position of now, called `name` or, when that is empty,
    // after what it changed. None when the diagram is as it was.
    std::optional<EditStep> Finish(const ModelMgr& model, gfx::Point scroll, std::string_view name);

private:
    // What the recording knows of a changed shape beside its records.
    struct Entry {
        // The shape now; none once it has left the list.
        const Shape* live = nullptr;
        std::string_view className;
        // One bit for each EditKind of its changes.
        uint8_t kinds = 0;
    };

    // The shape's entry, made with its record of now when it has none.
    std::size_t EntryOf(const Shape& shape);
    std::size_t AddEntry(const Shape& shape, std::optional<RecordSpan> before);
    // Drops the entries whose shape is as it was, or was made and let go.
    void DropUnchanged();
    // Keeps in the text only the records that the step refers to.
    void Compact();
    // What the edit menu calls the step, from what it changed.
    std::string_view Named() const;
    bool Created(std::string_view className) const;

    EditStep step;
    std::vector<Entry> entries;
    // The table's nodes, thousands for a large step, all let go at once.
    NodeArena arena;
    PooledMap<const Shape*, std::size_t> entryOf{&arena};
};

// The ids of the selected shapes, in the order of the selection.
std::vector<int32_t> SelectedIds(const ModelMgr& model);

} // namespace pv
