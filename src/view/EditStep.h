#pragma once

// One step of the edit history: what one gesture or command changed in the
// diagram, enough to take it back and to make it again. It holds the
// records of the shapes it changed as the diagram text writes them, before
// and after, the changes of the shape list in the order they happened
// (which put every shape back in its place), and the selection and scroll
// position before and after. A step costs what it changed, whatever the
// size of the diagram.

#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

class Shape;

// Where a record lies in a step's text.
struct RecordSpan {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// A shape the step changed, by id; no record on the side on which the
// shape was not in the diagram.
struct ChangedShape {
    int32_t id = 0;
    std::optional<RecordSpan> before;
    std::optional<RecordSpan> after;
};

enum class ListChangeKind : uint8_t { Appended, Released, Moved };

// A change of the shape list. The shape stood before `nextBefore` and
// stands before `nextAfter` afterwards (none: at the end of the list).
struct ListChange {
    ListChangeKind kind = ListChangeKind::Appended;
    int32_t id = 0;
    // Released and Moved.
    std::optional<int32_t> nextBefore;
    // Moved.
    std::optional<int32_t> nextAfter;
    // Released: the record of a shape that the step made and let go again,
    // which the other changes of the step may have stood next to.
    std::optional<RecordSpan> record;
};

struct EditStep {
    // What the edit menu calls the step: "Move", "Delete", "Connect"...
    std::string name;
    // Every record the step holds, one after the other.
    std::string text;
    std::vector<ChangedShape> shapes;
    std::vector<ListChange> changes;
    std::vector<int32_t> selectionBefore;
    std::vector<int32_t> selectionAfter;
    gfx::Point scrollBefore;
    gfx::Point scrollAfter;

    std::string_view Record(RecordSpan span) const {
        return {text.data() + span.offset, span.length};
    }
    // The memory the step holds, its tables and texts with their spare room.
    std::size_t Bytes() const;
};

// Appends the shape's record, as the diagram text writer writes it, to
// `text`, and says where it lies there.
RecordSpan WriteRecord(const Shape& shape, std::string& text);

} // namespace pv
