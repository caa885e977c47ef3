#pragma once

// One run of the control as a host and a person use it: the control is
// created with a diagram (which it reads), a few gestures edit it through
// the headless backend, and updateSchema writes it. After every step the
// model is checked and written down, with allocations unarmed, so that a
// run in which one allocation failed can be held against a run in which
// none did.

#include "control/CPathvaneCtrl.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pv {
class State;
}

namespace pv::test::alloc {

// What a step of a run is, which says what it may leave behind when one of
// its allocations fails.
enum class StepKind {
    // The control is created and reads its schema: the model holds the
    // whole diagram, or nothing.
    Read,
    // A gesture: the model is as before the gesture, or as after it.
    Gesture,
    // updateSchema: the model does not change; schema and flowxml are the
    // whole texts or empty.
    Write,
};

// A step's outcome, as the checks saw it once the step had ended.
struct StepResult {
    std::string name;
    StepKind kind = StepKind::Gesture;
    // The diagram text of the model, multi-line form, with the names the
    // task counter gave replaced by "Task#" (the counter is the process's,
    // so it differs from run to run); and the first model invariant broken,
    // empty when none is. Both only for the steps the run's detail asks for.
    std::string model;
    std::string broken;
    // The armed allocation had failed by the end of this step.
    bool failedByNow = false;
    // For Write: the properties the host reads back.
    std::string schema;
    std::string flowxml;
    std::string flowerror;
};

struct RunResult {
    std::vector<StepResult> steps;
    // The message boxes shown, in order.
    std::vector<std::string> messages;
    // Loops that ended for want of input.
    std::vector<std::string> backendErrors;
    // A step whose loops went on waiting after kAnswersPerStep answers.
    bool waitedTooLong = false;
    // A text read back from the last schema into a fresh control and
    // written again differs from it; empty when they agree.
    std::string readBack;
    // The control or its window could not be made; the run stopped there.
    bool notCreated = false;
    // The put of schema, or updateSchema, gave the host a failure.
    bool schemaRefused = false;
    bool updateRefused = false;
    // An exception that came out of the control to the host or the person,
    // and in which step; empty when none did. The run stopped there.
    std::string escaped;
};

class ControlRun {
public:
    // A gesture at the canvas: queues its input through the backend, and
    // says which item to choose should a menu open.
    struct Gesture {
        std::string name;
        std::function<void(ControlRun&)> input;
    };

    // Answers a step may take before it counts as one that never ends.
    static constexpr int32_t kAnswersPerStep = 50;
    // The name Node looks for to find a task that the task counter named.
    static constexpr const char* kCountedName = "Task#";

    ControlRun();
    ControlRun(const ControlRun&) = delete;
    ControlRun& operator=(const ControlRun&) = delete;
    ~ControlRun();

    // Which steps a run writes down and checks: every step (for the
    // reference), or only the step in which the armed allocation failed and
    // the last one.
    enum class Detail { EveryStep, AtTheFailure };

    // Creates the control with the one-line `schema`, runs the gestures and
    // updateSchema, then destroys the control.
    RunResult Run(const std::string& schema, const std::vector<Gesture>& gestures,
                  Detail detail_ = Detail::AtTheFailure);

    // --- For the gestures ------------------------------------------------
    // A screen point for a point of the canvas view's client area.
    gfx::Point Screen(gfx::Point viewClient);
    // A client point of the canvas for a model point.
    gfx::Point Client(gfx::Point model);
    // The model's node with that name (kCountedName: the first task the
    // counter named), or none.
    const State* Node(const std::string& name);
    ui::headless::HeadlessBackend& Backend() { return backend; }
    // The item to choose in the next menu that opens.
    void Choose(std::string item) { menuItem = std::move(item); }
    // A command as a host posts it to the canvas view's window.
    void Command(uint32_t id);
    // Lets the double-click time pass, so that the next press is a press.
    void Pause();

private:
    void RunSteps(const std::string& schema, const std::vector<Gesture>& gestures,
                  RunResult& result);
    bool Answer();
    StepResult Look(const std::string& name, StepKind kind);
    std::string ReadBack(const std::string& schema);

    // A host window that leaves its background as it is: the control covers
    // it, and painting it again after every step would be most of a run.
    class Host : public ui::Window {
    protected:
        bool OnEraseBkgnd(gfx::DeviceContext&) override { return true; }
    };

    ui::headless::HeadlessBackend backend{{1024, 768}};
    Host host;
    std::unique_ptr<CPathvaneCtrl> control;
    std::string menuItem;
    std::vector<std::string> messages;
    int32_t answers = 0;
    bool waitedTooLong = false;
    Detail detail = Detail::EveryStep;
    bool failureSeen = false;
    // The last model of the latest run with every step written down, whose
    // schema has been read back.
    std::string lastModel;
};

} // namespace pv::test::alloc
