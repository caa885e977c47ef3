#pragma once

// The canvas view's edit history: every change of the diagram that a
// gesture or a command makes, one step per gesture or command, taken back
// by Undo and made again by Redo.
//
// The model reports each change before it is made (EditRecorder.h); the
// view brackets every message it handles as one gesture, the messages that
// a gesture's nested loops deliver being part of it. A gesture's first
// change opens its step; its end closes it. A gesture that leaves the
// diagram as it was records nothing; a new step drops the steps taken back.
// A change that no gesture brackets (a caller working on the model
// directly), or one made while the diagram repeats ids, is one the history
// cannot take back: every step is forgotten then. Nothing is recorded
// while the canvas is read-only.
//
// The history holds the newest kMaxSteps steps, and fewer when they would
// hold more than kMaxBytes; the oldest go first.

#include "model/EditRecorder.h"
#include "view/EditStep.h"
#include "view/StepRecording.h"
#include "view/StepReplay.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

class LayoutMgr;

class EditHistory final : public EditRecorder {
public:
    static constexpr std::size_t kMaxSteps = 200;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    explicit EditHistory(LayoutMgr& view_);
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;
    ~EditHistory();

    bool CanUndo() const { return !undoSteps.empty(); }
    bool CanRedo() const { return !redoSteps.empty(); }
    // What the step that Undo (Redo) would take is called: "Move",
    // "Delete", "Connect"...; empty when there is none.
    std::string_view UndoName() const;
    std::string_view RedoName() const;
    // Takes the newest step back, giving the diagram, the selection and
    // the scroll position of before it; Redo makes the step taken back
    // last again, with those of after it. False, and nothing happens, when
    // there is no such step or while a gesture, a menu, a dialog or a
    // message box runs.
    bool Undo();
    bool Redo();
    // Forgets every step.
    void Clear();
    // Calls the step that the running gesture records; the first name wins,
    // and a gesture that changes nothing keeps none. Nothing outside a
    // gesture.
    void NameStep(std::string_view name_);

    std::size_t UndoCount() const { return undoSteps.size(); }
    std::size_t RedoCount() const { return redoSteps.size(); }
    // The memory the steps hold.
    std::size_t Bytes() const { return bytes; }
    // Keeps at most `steps` steps holding at most `bytes`, the oldest going
    // first; kMaxSteps and kMaxBytes until set.
    void SetBounds(std::size_t steps, std::size_t bytes_);

    void WillChange(const Shape& shape, EditKind kind) override;
    void Appending(const Shape& shape) override;
    void Releasing(const Shape& shape, const Shape* next) override;
    void Moved(const Shape& shape, const Shape* oldNext, const Shape* newNext) override;
    void SelectionChanging() override;
    void BeginGesture() override;
    void EndGesture() noexcept override;

private:
    // The selection and the scroll position a gesture found.
    struct Outset {
        std::vector<int32_t> selection;
        gfx::Point scroll;
    };

    Outset Now() const;
    // Changes are not recorded: a step is being replayed, or the canvas is
    // read-only.
    bool Deaf() const;
    // The running gesture's step, opened at its first change; none when
    // the change cannot be recorded.
    StepRecording* Recording();
    template <class Record> void Note(Record record);
    void Finish();
    void Keep(EditStep step);
    void Trim();
    bool Busy() const;
    // Replays the step; false, with every step forgotten, when it failed.
    bool Apply(const EditStep& step, Replay direction);
    void Forget(std::vector<EditStep>& steps);

    LayoutMgr& view;
    int depth = 0;
    bool replaying = false;
    // The running gesture changed the diagram in a way that cannot be
    // taken back.
    bool unseen = false;
    // Taken when the running gesture first changes the selection, before
    // it changes the diagram.
    std::optional<Outset> outset;
    std::unique_ptr<StepRecording> recording;
    std::string name;
    std::deque<EditStep> undoSteps;
    // The step taken back last is the last.
    std::vector<EditStep> redoSteps;
    std::size_t bytes = 0;
    std::size_t maxSteps = kMaxSteps;
    std::size_t maxBytes = kMaxBytes;
};

} // namespace pv
