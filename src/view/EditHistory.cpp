#include "view/EditHistory.h"

#include "model/ModelMgr.h"
#include "platform/ui/ModalScope.h"
#include "view/LayoutMgr.h"

#include <utility>

namespace pv {

namespace {

// Marks a replay for as long as it runs, also when it throws.
class Replaying {
public:
    explicit Replaying(bool& flag_) : flag(flag_) { flag = true; }
    ~Replaying() { flag = false; }
    Replaying(const Replaying&) = delete;
    Replaying& operator=(const Replaying&) = delete;

private:
    bool& flag;
};

} // namespace

EditHistory::EditHistory(LayoutMgr& view_) : view(view_) {}

EditHistory::~EditHistory() = default;

std::string_view EditHistory::UndoName() const {
    return undoSteps.empty() ? std::string_view() : undoSteps.back().name;
}

std::string_view EditHistory::RedoName() const {
    return redoSteps.empty() ? std::string_view() : redoSteps.back().name;
}

bool EditHistory::Undo() {
    if (!CanUndo() || Busy())
        return false;
    EditStep step = std::move(undoSteps.back());
    undoSteps.pop_back();
    if (!Apply(step, Replay::Back))
        return false;
    redoSteps.push_back(std::move(step));
    return true;
}

bool EditHistory::Redo() {
    if (!CanRedo() || Busy())
        return false;
    EditStep step = std::move(redoSteps.back());
    redoSteps.pop_back();
    if (!Apply(step, Replay::Forward))
        return false;
    undoSteps.push_back(std::move(step));
    return true;
}

void EditHistory::Clear() {
    undoSteps.clear();
    redoSteps.clear();
    bytes = 0;
}

void EditHistory::NameStep(std::string_view name_) {
    if (depth > 0 && name.empty())
        name = name_;
}

void EditHistory::WillChange(const Shape& shape, EditKind kind) {
    Note([&](StepRecording& r) { r.Touch(shape, kind); });
}

void EditHistory::Appending(const Shape& shape) {
    Note([&](StepRecording& r) { r.Appending(shape); });
}

void EditHistory::Releasing(const Shape& shape, const Shape* next) {
    Note([&](StepRecording& r) { r.Releasing(shape, next); });
}

void EditHistory::Moved(const Shape& shape, const Shape* oldNext, const Shape* newNext) {
    Note([&](StepRecording& r) { r.Moved(shape, oldNext, newNext); });
}

void EditHistory::SelectionChanging() {
    if (Deaf() || depth == 0 || recording || outset)
        return;
    try {
        outset = Now();
    } catch (...) {
        unseen = true;
    }
}

EditHistory::Outset EditHistory::Now() const {
    return {SelectedIds(view.GetModelMgr()), view.GetScrollPosition()};
}

void EditHistory::BeginGesture() {
    ++depth;
}

// A step that cannot be kept (memory ran out while it was written) is one
// that cannot be taken back, which makes the older ones useless too.
void EditHistory::EndGesture() noexcept {
    if (--depth > 0)
        return;
    try {
        Finish();
    } catch (...) {
        recording.reset();
        unseen = false;
        Clear();
    }
    name.clear();
    outset.reset();
}

bool EditHistory::Deaf() const {
    return replaying || view.GetReadOnly() != 0;
}

StepRecording* EditHistory::Recording() {
    if (unseen)
        return nullptr;
    if (recording)
        return recording.get();
    if (!view.GetModelMgr().IdsAreUnique()) {
        unseen = true;
        return nullptr;
    }
    Outset found = outset ? std::move(*outset) : Now();
    recording = std::make_unique<StepRecording>(std::move(found.selection), found.scroll);
    return recording.get();
}

// The model goes on with its change whatever happens here; a change that
// could not be written down leaves a step that cannot be taken back.
template <class Record> void EditHistory::Note(Record record) {
    if (Deaf())
        return;
    if (depth == 0) {
        Clear();
        return;
    }
    try {
        if (StepRecording* r = Recording())
            record(*r);
    } catch (...) {
        recording.reset();
        unseen = true;
    }
}

void EditHistory::Finish() {
    std::unique_ptr<StepRecording> finished = std::move(recording);
    if (std::exchange(unseen, false)) {
        Clear();
        return;
    }
    if (!finished)
        return;
    if (!view.GetModelMgr().IdsAreUnique()) {
        Clear();
        return;
    }
    std::optional<EditStep> step =
        finished->Finish(view.GetModelMgr(), view.GetScrollPosition(), name);
    if (step)
        Keep(std::move(*step));
}

void EditHistory::SetBounds(std::size_t steps, std::size_t bytes_) {
    maxSteps = steps;
    maxBytes = bytes_;
    Trim();
}

void EditHistory::Keep(EditStep step) {
    Forget(redoSteps);
    bytes += step.Bytes();
    undoSteps.push_back(std::move(step));
    Trim();
}

// The steps taken back are the newest; the oldest steps that can be taken
// back go first.
void EditHistory::Trim() {
    while (!undoSteps.empty() &&
           (undoSteps.size() + redoSteps.size() > maxSteps || bytes > maxBytes)) {
        bytes -= undoSteps.front().Bytes();
        undoSteps.pop_front();
    }
    while (!redoSteps.empty() && bytes > maxBytes) {
        bytes -= redoSteps.front().Bytes();
        redoSteps.erase(redoSteps.begin());
    }
}

void EditHistory::Forget(std::vector<EditStep>& steps) {
    for (const EditStep& step : steps)
        bytes -= step.Bytes();
    steps.clear();
}

bool EditHistory::Busy() const {
    return depth > 1 || recording || unseen || !ui::ModalScope::Current().empty();
}

// A step that cannot be read back leaves the model part-way; no other step
// fits it any more.
bool EditHistory::Apply(const EditStep& step, Replay direction) {
    const Replaying marked(replaying);
    if (view.IsCreated())
        view.ScrollToPosition(direction == Replay::Back ? step.scrollBefore : step.scrollAfter);
    bool done = true;
    try {
        StepReplay(view.GetModelMgr(), step, direction).Run();
    } catch (...) {
        Clear();
        done = false;
    }
    view.Invalidate(ui::Erase::Yes);
    return done;
}

} // namespace pv
