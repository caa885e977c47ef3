/*
 * Builds one EditStep while a gesture runs. Touch and Releasing write a shape's record at its
 * first change, while Appending, Releasing and Moved add to the ordered list of changes. Finish
 * writes the closing records, drops what came out equal, packs the text and names the step, which
 * it moves out, so a recording ends with it. step.shapes and entries run in parallel, index for
 * index, and entryOf leads from a shape to that index.
 */
#include "view/StepRecording.h"

#include "model/ModelMgr.h"

#include <algorithm>
#include <array>
#include <utility>

namespace pv {

namespace {

// The result has eight bits, so an EditKind must have a value from 0 to 7; a value of 3 gives 8.
uint8_t Bit(EditKind kind) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(kind));
}

std::optional<int32_t> IdOf(const Shape* shape) {
    return shape ? std::optional<int32_t>(shape->GetId()) : std::nullopt;
}

// Changes of shapes that stay in the diagram, the first the step holds
// naming it.
constexpr std::array<std::pair<EditKind, std::string_view>, 5> kChangeNames{{
    {EditKind::TaskProperties, "Task Properties"},
    {EditKind::Place, "Move"},
    {EditKind::ConnectorType, "Connector Properties"},
    {EditKind::Ends, "Reconnect"},
    {EditKind::Route, "Move Segment"},
}};

// Shapes the step made, the first kind it made naming it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kMadeNames{{
    {"Transition", "Connect"},
    {"GenericState", "Create Task"},
    {"InitialState", "Create Start"},
    {"FinalState", "Create End"},
}};

} // namespace

std::vector<int32_t> SelectedIds(const ModelMgr& model) {
    std::vector<int32_t> ids;
    for (Collectable* member : model.GetSelection().Snapshot()) {
        if (const auto* shape = dynamic_cast<const Shape*>(member))
            ids.push_back(shape->GetId());
    }
    return ids;
}

StepRecording::StepRecording(std::vector<int32_t> selection, gfx::Point scroll) {
    step.selectionBefore = std::move(selection);
    step.scrollBefore = scroll;
}

void StepRecording::Touch(const Shape& shape, EditKind kind) {
    entries[EntryOf(shape)].kinds |= Bit(kind);
}

void StepRecording::Appending(const Shape& shape) {
    AddEntry(shape, std::nullopt);
    step.changes.push_back({ListChangeKind::Appended, shape.GetId(), {}, {}, {}});
}

void StepRecording::Releasing(const Shape& shape, const Shape* next) {
    const std::size_t index = EntryOf(shape);
    ListChange change{ListChangeKind::Released, shape.GetId(), IdOf(next), {}, {}};
    // A shape with no record from before was made in this step, and DropUnchanged will remove its
    // entry. Its record goes into the change instead, so that a replay can make it for the time
    // between its append and its release.
    if (!step.shapes[index].before)
        change.record = WriteRecord(shape, step.text);
    step.changes.push_back(change);
    // Finish must not read the shape after this, and another shape may later be made at the same
    // address, which then needs an entry of its own.
    entries[index].live = nullptr;
    entryOf.erase(&shape);
}

void StepRecording::Moved(const Shape& shape, const Shape* oldNext, const Shape* newNext) {
    step.changes.push_back(
        {ListChangeKind::Moved, shape.GetId(), IdOf(oldNext), IdOf(newNext), {}});
}

std::optional<EditStep> StepRecording::Finish(const ModelMgr& model, gfx::Point scroll,
                                              std::string_view name) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].live)
            step.shapes[i].after = WriteRecord(*entries[i].live, step.text);
    }
    DropUnchanged();
    // A shape moved in the list may have the same record before and after, so a Moved change alone
    // keeps the step. Appends and releases do not: shape 7 appended and released again leaves no
    // entry, and the result is none.
    const bool reordered =
        std::any_of(step.changes.begin(), step.changes.end(),
                    [](const ListChange& c) { return c.kind == ListChangeKind::Moved; });
    if (step.shapes.empty() && !reordered)
        return std::nullopt;
    Compact();
    step.name = name.empty() ? Named() : name;
    step.selectionAfter = SelectedIds(model);
    step.scrollAfter = scroll;
    return std::move(step);
}

std::size_t StepRecording::EntryOf(const Shape& shape) {
    if (auto found = entryOf.find(&shape); found != entryOf.end())
        return found->second;
    return AddEntry(shape, WriteRecord(shape, step.text));
}

std::size_t StepRecording::AddEntry(const Shape& shape, std::optional<RecordSpan> before) {
    const std::size_t index = step.shapes.size();
    step.shapes.push_back({shape.GetId(), before, std::nullopt});
    entries.push_back({&shape, shape.GetClassName(), 0});
    entryOf[&shape] = index;
    return index;
}

void StepRecording::DropUnchanged() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < step.shapes.size(); ++i) {
        const ChangedShape& shape = step.shapes[i];
        const bool unchanged = shape.before && shape.after
                                   ? step.Record(*shape.before) == step.Record(*shape.after)
                                   : !shape.before && !shape.after;
        if (unchanged)
            continue;
        step.shapes[kept] = shape;
        // The indexes in entryOf are not moved along, so no change may be reported once this has
        // run.
        entries[kept] = entries[i];
        ++kept;
    }
    step.shapes.resize(kept);
    entries.resize(kept);
}

// A step that dropped nothing refers to all of its text, which then stays
// as it is; only much spare room is worth a copy.
void StepRecording::Compact() {
    // Each record written belongs to one span, so the lengths add up to the text's size exactly
    // when nothing was dropped.
    std::size_t referred = 0;
    auto count = [&referred](const std::optional<RecordSpan>& span) {
        referred += span ? span->length : 0;
    };
    for (const ChangedShape& shape : step.shapes) {
        count(shape.before);
        count(shape.after);
    }
    for (const ListChange& change : step.changes)
        count(change.record);
    step.shapes.shrink_to_fit();
    step.changes.shrink_to_fit();
    if (referred == step.text.size()) {
        if (step.text.capacity() > referred + referred / 4)
            step.text.shrink_to_fit();
        return;
    }
    std::string text;
    text.reserve(referred);
    auto keep = [&](std::optional<RecordSpan>& span) {
        if (!span)
            return;
        const std::string_view record = step.Record(*span);
        // The new offset is the size of the text before the append: records of 40 and 60 bytes
        // land at 0 and 40. The old text must stay until the last span has been carried over.
        span = RecordSpan{static_cast<uint32_t>(text.size()), span->length};
        text.append(record);
    };
    for (ChangedShape& shape : step.shapes) {
        keep(shape.before);
        keep(shape.after);
    }
    for (ListChange& change : step.changes)
        keep(change.record);
    step.text = std::move(text);
}

bool StepRecording::Created(std::string_view className) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!step.shapes[i].before && entries[i].className == className)
            return true;
    }
    return false;
}

std::string_view StepRecording::Named() const {
    // Made shapes outrank deletions, and deletions outrank changes. Within a table the first row
    // wins, so a step that made a Transition and a GenericState is a "Connect".
    for (const auto& [className, name] : kMadeNames) {
        if (Created(className))
            return name;
    }
    if (std::any_of(step.shapes.begin(), step.shapes.end(),
                    [](const ChangedShape& s) { return !s.after; }))
        return "Delete";
    uint8_t kinds = 0;
    for (const Entry& entry : entries)
        kinds |= entry.kinds;
    for (const auto& [kind, name] : kChangeNames) {
        if (kinds & Bit(kind))
            return name;
    }
    // A step that holds nothing but Moved changes has no entries and ends here.
    return "Bring to Front";
}

} // namespace pv
