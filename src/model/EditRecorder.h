#pragma once

// What the model tells an edit history about the changes of a diagram, so
// that every gesture and command can be taken back. The history (the canvas
// view's) implements it; the model manager hands it to the shapes' list,
// to the shapes through their registry and to the menu-owner window.
//
// A change is reported before it is made, while the shape still holds what
// it held: its record in the diagram text is then what an undo gives back.
// Gestures are bracketed by Begin and End (GestureScope); changes reported
// outside any gesture are ones the history did not see coming.

#include <cstdint>

namespace pv {

class Shape;

// What a change of a shape is about; a step is named after the kinds of
// the changes it holds.
enum class EditKind : uint8_t {
    // A node's rectangle.
    Place,
    // A task's name or type.
    TaskProperties,
    // A connector's type.
    ConnectorType,
    // A connector's end taken to another node or let go.
    Ends,
    // A connector's route.
    Route,
};

class EditRecorder {
public:
    // The shape, which the model's list holds, is about to change its record.
    virtual void WillChange(const Shape& shape, EditKind kind) = 0;
    // The shape is about to join the end of the list; it is not attached.
    virtual void Appending(const Shape& shape) = 0;
    // The shape is about to leave the list; `next` is the shape after it,
    // none at the end. The shape is still whole.
    virtual void Releasing(const Shape& shape, const Shape* next) = 0;
    // The shape has moved in the list: it stood before `oldNext` and now
    // stands before `newNext` (none: at the end).
    virtual void Moved(const Shape& shape, const Shape* oldNext, const Shape* newNext) = 0;
    // The selection is about to change. The selection of a gesture's step
    // is the one it found, before it changed anything.
    virtual void SelectionChanging() = 0;

    // A gesture or command begins and ends. One that begins while another
    // runs (in its nested loop) is part of that one.
    virtual void BeginGesture() = 0;
    virtual void EndGesture() noexcept = 0;

protected:
    ~EditRecorder() = default;
};

// Brackets a gesture for the recorder; nothing without one.
class GestureScope {
public:
    explicit GestureScope(EditRecorder* recorder_) : recorder(recorder_) {
        if (recorder)
            recorder->BeginGesture();
    }
    ~GestureScope() {
        if (recorder)
            recorder->EndGesture();
    }
    GestureScope(const GestureScope&) = delete;
    GestureScope& operator=(const GestureScope&) = delete;

private:
    EditRecorder* recorder;
};

} // namespace pv
