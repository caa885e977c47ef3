// Every single allocation of a run of the control made to fail, one run per
// allocation: the control reads a diagram, a person edits it with a few
// gestures, the host writes it with updateSchema. Each run must end, keep
// the model whole (as it was before the failing step, as the step would
// have left it, or, for the read, empty), show what failed, and leave no
// block behind once the control is gone.

#include "ControlRun.h"
#include "FailingAllocator.h"

#include "catalogue/TaskTypes.h"
#include "model/Connectable.h"
#include "model/DiagramStream.h"
#include "model/EndableState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ModelMgr.h"
#include "model/StartableState.h"
#include "model/State.h"
#include "persist/DiagramDocument.h"
#include "view/LayoutMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace pv::test::alloc {

namespace {

// The text of a model without shapes, as a failed read leaves it.
constexpr const char* kEmptyModel = "4004 1 1\n6\nBEGIN DATA\nEND DATA\n";
// The reference runs until this many runs in a row leave no block behind:
// each draws a new task whose name the process-wide counter numbers, so ten
// in a row have drawn every digit into the glyph cache.
constexpr int32_t kSteadyRuns = 10;
// A run that leaves blocks behind is run again, up to this many times in
// all: a process-wide cache (glyphs drawn for a message only a failure
// shows) grows once, a leak leaks every time.
constexpr int kLeakRuns = 3;
// Faults reported in full; the rest are counted.
constexpr int kFaultsShown = 100000;

struct Node {
    std::string name;
    gfx::Point at;
};

// A start node, tasks named as given, and a connector from each node to the
// next, drawn as a person draws them; one-line form.
std::string MakeDiagram(const std::vector<Node>& tasks) {
    Unarmed making;
    LayoutMgr canvas;
    canvas.Create(nullptr, {0, 0, 600, 500}, ui::Style::Visible);
    ModelMgr& model = canvas.GetModelMgr();
    StartableState* from = &model.CreateStart(canvas.ModelToClient({2, 2}));
    const auto& types = TaskTypes::Instance().TaskTypesInKeyOrder();
    size_t typeIndex = 0;
    for (const Node& node : tasks) {
        GenericState& task = model.CreateTask(canvas.ModelToClient(node.at));
        task.SetName(node.name);
        task.SetTaskType(types[typeIndex++ % types.size()].get().key);
        const EndableState& target = task;
        model.Connect(*from, &task, from->GetConnectionPointKey(), target.GetConnectionPointKey(),
                      {});
        from = &task;
    }
    std::ostringstream out;
    DiagramStream stream(out);
    WriteDocument(stream, model, 6);
    return ToOneLine(out.str());
}

gfx::Point Centre(ControlRun& run, const State& node) {
    return run.Screen(run.Client(node.GetBoundingRect().Center()));
}

// A drag of the left button through `moves` steps.
void Drag(ControlRun& run, gfx::Point from, gfx::Point to) {
    ui::headless::HeadlessBackend& backend = run.Backend();
    run.Pause();
    backend.MoveTo(from);
    backend.LeftDown();
    for (int i = 1; i <= 3; ++i)
        backend.MoveTo({from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3});
    backend.LeftUp();
}

// Right-click at a screen point and choose `item` in the menu.
void ChooseFromMenu(ControlRun& run, gfx::Point at, std::string item) {
    run.Pause();
    run.Backend().MoveTo(at);
    run.Backend().RightDown();
    run.Backend().RightUp();
    run.Choose(std::move(item));
}

// The gestures, around the node named `edited`: a task made from the canvas
// menu at the client point `free`, a connector drawn from `edited` to it,
// `edited` selected and dragged, the new task added to the selection, both
// copied and pasted, the pasted copies deleted, and the new task deleted
// from its menu.
std::vector<ControlRun::Gesture> Gestures(const std::string& edited, gfx::Point free) {
    return {
        {"create a task from the canvas menu",
         [free](ControlRun& run) { ChooseFromMenu(run, run.Screen(free), "Create Task"); }},
        {"connect " + edited + " to the new task",
         [edited](ControlRun& run) {
             const State* source = run.Node(edited);
             const State* target = run.Node(ControlRun::kCountedName);
             if (!source || !target)
                 return;
             const auto& points = dynamic_cast<const Connectable&>(*source).GetConnectionPoints();
             const auto* startable = dynamic_cast<const StartableState*>(source);
             const gfx::Point port =
                 run.Screen(run.Client(points.at(startable->GetConnectionPointKey())));
             run.Backend().MoveTo(port);
             Drag(run, port, Centre(run, *target));
         }},
        {"select and move " + edited,
         [edited](ControlRun& run) {
             const State* node = run.Node(edited);
             if (!node)
                 return;
             const gfx::Point at = Centre(run, *node);
             run.Pause();
             run.Backend().Click(at);
             Drag(run, at, at + gfx::Point{60, 30});
         }},
        {"add the new task to the selection, copy and paste both",
         [](ControlRun& run) {
             // A right-click adds a shape to the selection; its menu is
             // closed unused.
             if (const State* node = run.Node(ControlRun::kCountedName))
                 ChooseFromMenu(run, Centre(run, *node), "");
             run.Command(LayoutMgr::ID_EDIT_COPY);
             run.Command(LayoutMgr::ID_EDIT_PASTE);
         }},
        {"delete the pasted copies",
         [](ControlRun& run) { run.Command(LayoutMgr::ID_DELETE_SELECTED); }},
        {"delete the new task from its menu",
         [](ControlRun& run) {
             if (const State* node = run.Node(ControlRun::kCountedName))
                 ChooseFromMenu(run, Centre(run, *node), "Delete");
         }},
    };
}

// What the step in which the allocation failed left against what the run
// in which none did has before and after that step: for the read the whole
// diagram or an empty model (with "Unknown Error reading" shown, unless the
// host's put of the schema failed); for a gesture the model as it was or as
// the gesture makes it; for updateSchema the model unchanged and the texts
// whole or empty, flowerror saying why.
void CheckFailedStep(const StepResult& step, const StepResult& expected, const std::string& before,
                     const RunResult& run, std::vector<std::string>& faults) {
    auto fault = [&](const std::string& what) { faults.push_back(step.name + ": " + what); };
    const bool whole = step.model == expected.model;
    switch (step.kind) {
    case StepKind::Read:
        if (whole)
            break;
        if (step.model != kEmptyModel)
            fault("left neither the diagram nor an empty model:\n" + step.model);
        else if (!run.schemaRefused && std::find(run.messages.begin(), run.messages.end(),
                                                 "Unknown Error reading") == run.messages.end())
            fault("left the model empty without saying why");
        break;
    case StepKind::Gesture:
        if (!whole && step.model != before)
            fault("left a model neither as it was nor as the gesture makes it:\n" + step.model);
        break;
    case StepKind::Write:
        if (!whole)
            fault("changed the model");
        if (step.schema != expected.schema && !step.schema.empty())
            fault("wrote a schema that is neither the diagram nor empty: " + step.schema);
        if (step.flowxml != expected.flowxml && !step.flowxml.empty())
            fault("wrote a process definition that is neither the diagram's nor empty");
        if (step.flowxml.empty() && !expected.flowxml.empty() && step.flowerror.empty())
            fault("left flowxml empty without saying why in flowerror");
        if (run.updateRefused && (!step.schema.empty() || step.flowerror != "Out of memory"))
            fault("failed without leaving schema empty and flowerror saying so");
        break;
    }
}

// What a run in which one allocation failed did wrong against the run in
// which none did; empty when nothing.
std::vector<std::string> Faults(const RunResult& reference, const RunResult& run) {
    std::vector<std::string> faults;
    if (!run.escaped.empty())
        faults.push_back(run.escaped);
    if (run.waitedTooLong)
        faults.push_back("a step did not end within " +
                         std::to_string(ControlRun::kAnswersPerStep) + " answers");
    if (run.notCreated)
        return faults;
    if (run.steps.size() != reference.steps.size()) {
        faults.push_back("the run has " + std::to_string(run.steps.size()) + " steps");
        return faults;
    }
    for (size_t i = 0; i < run.steps.size(); ++i) {
        const StepResult& step = run.steps[i];
        if (!step.broken.empty())
            faults.push_back(step.name + ": broke an invariant: " + step.broken);
        const bool failedHere = step.failedByNow && (i == 0 || !run.steps[i - 1].failedByNow);
        if (failedHere)
            CheckFailedStep(step, reference.steps[i],
                            i == 0 ? std::string(kEmptyModel) : reference.steps[i - 1].model, run,
                            faults);
    }
    if (!run.readBack.empty())
        faults.push_back("the schema does not read back: " + run.readBack);
    return faults;
}

// The faults of a run with the n-th allocation failing, and whether it
// failed at all; blocks the run left behind are counted in `leaked`.
struct FailedRun {
    std::vector<std::string> faults;
    bool failed = false;
    int64_t leaked = 0;
};

FailedRun RunFailing(ControlRun& run, const RunResult& reference, const std::string& schema,
                     const std::vector<ControlRun::Gesture>& gestures, int64_t n) {
    FailedRun outcome;
    const int64_t live = LiveBlocks();
    {
        FailAllocation(n);
        const RunResult result = run.Run(schema, gestures);
        outcome.failed = HasFailed();
        FailAllocation(0);
        outcome.faults = Faults(reference, result);
    }
    if (outcome.faults.empty())
        outcome.leaked = LiveBlocks() - live;
    return outcome;
}

// PV_ALLOC_FAIL=N runs only the run in which allocation N fails;
// PV_ALLOC_TRACE=1 names each run as it starts, for a run that crashes.
// 0 when not set.
int64_t FromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    return text ? std::strtoll(text, nullptr, 10) : 0;
}

// Runs the reference until the process-wide caches (glyphs drawn, pictures)
// have stopped growing, then once with each `step`-th allocation failing, until a
// run ends with no allocation failed.
void Sweep(const std::string& schema, const std::vector<ControlRun::Gesture>& gestures,
           int64_t step) {
    ControlRun run;
    for (int32_t steady = 0; steady < kSteadyRuns;) {
        const int64_t live = LiveBlocks();
        run.Run(schema, gestures);
        steady = LiveBlocks() == live ? steady + 1 : 0;
    }
    FailAllocation(INT64_MAX);
    const RunResult reference = run.Run(schema, gestures, ControlRun::Detail::EveryStep);
    const int64_t allocations = AllocationsSinceArmed();
    FailAllocation(0);
    ASSERT_FALSE(reference.notCreated);
    ASSERT_EQ(reference.escaped, "");
    ASSERT_EQ(reference.steps.size(), gestures.size() + 2);
    // Only the questions the deletions ask.
    const std::vector<std::string> questions = {
        "This will delete all the selected objects.\n\nDo you want to continue ?",
        "Please confirm deletion"};
    for (const std::string& message : reference.messages)
        ASSERT_NE(std::find(questions.begin(), questions.end(), message), questions.end())
            << message;
    ASSERT_TRUE(reference.backendErrors.empty()) << reference.backendErrors.front();
    for (const StepResult& s : reference.steps)
        ASSERT_EQ(s.broken, "") << s.name;
    ASSERT_EQ(reference.readBack, "");
    ASSERT_NE(reference.steps.back().flowxml, "") << reference.steps.back().flowerror;

    int64_t runs = 0;
    int64_t faulty = 0;
    const int64_t only = FromEnvironment("PV_ALLOC_FAIL");
    const bool trace = FromEnvironment("PV_ALLOC_TRACE") != 0;
    const int64_t from = FromEnvironment("PV_ALLOC_FROM");
    for (int64_t n = only ? only : (from ? from : 1); n <= (only ? only : allocations); n += step) {
        if (trace)
            std::cerr << "allocation " << n << " fails" << std::endl;
        ++runs;
        FailedRun outcome = RunFailing(run, reference, schema, gestures, n);
        for (int again = 1; again < kLeakRuns && outcome.leaked != 0; ++again)
            outcome = RunFailing(run, reference, schema, gestures, n);
        // A run that made fewer allocations than the reference (a cache had
        // grown already) ends the sweep.
        if (!outcome.failed && outcome.faults.empty())
            break;
        if (outcome.leaked != 0)
            outcome.faults.push_back(std::to_string(outcome.leaked) + " blocks left behind");
        if (outcome.faults.empty())
            continue;
        if (++faulty <= kFaultsShown) {
            std::string all;
            for (const std::string& f : outcome.faults)
                all += "\n  " + f;
            ADD_FAILURE() << "allocation " << n << " of " << allocations << " failing:" << all;
        }
    }
    EXPECT_EQ(faulty, 0) << "runs with faults";
    std::cout << "allocation failures: " << runs << " runs over " << allocations << " allocations, "
              << faulty << " with faults\n";
}

// Twenty to a row at 20 units' spacing, below a band left free for a new
// task.
std::vector<Node> ManyTasks(int count) {
    std::vector<Node> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back({"Step " + std::to_string(i + 1), {5 + 20 * (i % 20), 40 + 20 * (i / 20)}});
    return nodes;
}

TEST(AllocationFailureTest, EveryAllocationOfASmallDiagramFailsInTurn) {
    const std::string schema =
        MakeDiagram({{"Welcome", {15, 5}}, {"Offer", {45, 5}}, {"Reply", {30, 35}}});
    Sweep(schema, Gestures("Reply", {420, 440}), 1);
}

// The first three gestures only (a new task, a connector to it, a move of a
// node with its connectors): the rest is what the small diagram covers, and
// a run of this one costs as much as a hundred of that one.
TEST(AllocationFailureTest, EveryThirteenthAllocationOfFourHundredTasksFailsInTurn) {
    const std::string schema = MakeDiagram(ManyTasks(400));
    std::vector<ControlRun::Gesture> gestures = Gestures("Step 25", {420, 108});
    gestures.resize(3);
    Sweep(schema, gestures, 13);
}

} // namespace
} // namespace pv::test::alloc
