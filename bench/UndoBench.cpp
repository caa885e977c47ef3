// The canvas's edit history on the generated diagrams of ScaleDiagram.h (a
// start node, N tasks, N connectors from each task to the next), in a
// control of 1280 x 1024 that a host window holds:
//
// - one step of a one-node move (a task in the middle of the diagram, with
//   its two connectors), recorded, and the same move with no history
//   listening: the difference is what recording costs;
// - the undo and the redo of that step, and the undo with the paint after;
// - the delete of every task, recorded and with no history listening, and
//   its undo;
// - the memory that 200 steps of one-node moves hold: the heap the process
//   has in use after them, less before (heapMB), and what the history
//   counts (historyMB).

#include "AnswerYes.h"
#include "DiagramTasks.h"
#include "ScaleDiagram.h"

#include "control/CPathvaneCtrl.h"
#include "model/EditRecorder.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "view/EditHistory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pv;

constexpr gfx::Size kScreen{1400, 1100};
constexpr gfx::Rect kControlRect{0, 0, 1280, 1024};

// A host window with the control in it, made with the diagram of `tasks`
// tasks; the person answers Yes to every question.
class Canvas {
public:
    Canvas(ui::headless::HeadlessBackend& backend_, int tasks) : backend(backend_) {
        backend.SetInputSource([this] { return bench::AnswerYes(backend); });
        host.Create(nullptr, kControlRect, ui::Style::Visible);
        ctrl.Query<ole::Dispatch>()->Put(CPathvaneCtrl::kSchemaId,
                                         ole::Variant(bench::ScaleSchema(tasks)));
        ctrl.CreateControlWindow(host, host.GetClientRect());
        ui::DispatchPending();
    }
    ~Canvas() { backend.SetInputSource({}); }

    LayoutMgr& View() { return ctrl.GetContainer().GetView(); }
    ModelMgr& Model() { return View().GetModelMgr(); }
    EditHistory& History() { return View().GetHistory(); }
    std::vector<GenericState*> Tasks() { return bench::TasksOf(Model()); }
    GenericState& MiddleTask() {
        std::vector<GenericState*> tasks = Tasks();
        return *tasks[tasks.size() / 2];
    }
    // One gesture that moves the task one unit right (or back left), its
    // connectors following.
    void MoveStep(GenericState& task, int32_t by) {
        const GestureScope gesture(&History());
        task.MoveRectTo(task.GetRect().Offset(by, 0));
    }
    void DeleteEveryTask() {
        for (GenericState* task : Tasks())
            Model().GetSelection().Add(task);
        ui::SendMessage(View().GetHandle(), ui::Msg::Command,
                        ui::MakeCommandParam(LayoutMgr::ID_DELETE_SELECTED));
    }

private:
    ui::headless::HeadlessBackend& backend;
    ui::Window host;
    CPathvaneCtrl ctrl;
};

int Tasks(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"tasks"});
    for (int tasks : {100, 1000, 10000})
        b->Arg(tasks);
    b->Unit(benchmark::kMicrosecond);
}

void MoveSteps(benchmark::State& state, bool recorded) {
    ui::headless::HeadlessBackend backend(kScreen);
    Canvas canvas(backend, Tasks(state));
    if (!recorded)
        canvas.Model().SetEditRecorder(nullptr);
    GenericState& task = canvas.MiddleTask();
    int32_t by = 1;
    for (auto _ : state) {
        canvas.MoveStep(task, by);
        by = -by;
    }
    if (recorded && canvas.History().UndoCount() == 0)
        state.SkipWithError("no step was recorded");
}

void BM_HistoryRecordOneNodeMove(benchmark::State& state) {
    MoveSteps(state, true);
}
BENCHMARK(BM_HistoryRecordOneNodeMove)->Apply(Sizes);

void BM_HistoryOneNodeMoveUnrecorded(benchmark::State& state) {
    MoveSteps(state, false);
}
BENCHMARK(BM_HistoryOneNodeMoveUnrecorded)->Apply(Sizes);

enum class Timed { Undo, Redo, UndoAndPaint };

void TakeBackAMove(benchmark::State& state, Timed timed) {
    ui::headless::HeadlessBackend backend(kScreen);
    Canvas canvas(backend, Tasks(state));
    canvas.MoveStep(canvas.MiddleTask(), 1);
    ui::DispatchPending();
    EditHistory& history = canvas.History();
    for (auto _ : state) {
        if (timed == Timed::Redo) {
            state.PauseTiming();
            history.Undo();
            ui::DispatchPending();
            state.ResumeTiming();
            history.Redo();
        } else {
            history.Undo();
            if (timed == Timed::UndoAndPaint)
                ui::DispatchPending();
        }
        state.PauseTiming();
        if (timed != Timed::Redo)
            history.Redo();
        ui::DispatchPending();
        state.ResumeTiming();
    }
    if (!history.CanUndo())
        state.SkipWithError("the step is gone");
}

void BM_HistoryUndoOneNodeMove(benchmark::State& state) {
    TakeBackAMove(state, Timed::Undo);
}
BENCHMARK(BM_HistoryUndoOneNodeMove)->Apply(Sizes);

void BM_HistoryRedoOneNodeMove(benchmark::State& state) {
    TakeBackAMove(state, Timed::Redo);
}
BENCHMARK(BM_HistoryRedoOneNodeMove)->Apply(Sizes);

void BM_HistoryUndoOneNodeMoveAndPaint(benchmark::State& state) {
    TakeBackAMove(state, Timed::UndoAndPaint);
}
BENCHMARK(BM_HistoryUndoOneNodeMoveAndPaint)->Apply(Sizes);

// The delete of every task (and so of every connector), with the history
// recording it or with no history listening; the diagram is read again
// between runs.
void DeleteEveryTask(benchmark::State& state, bool recorded) {
    ui::headless::HeadlessBackend backend(kScreen);
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = std::make_unique<Canvas>(backend, Tasks(state));
        if (!recorded)
            canvas->Model().SetEditRecorder(nullptr);
        state.ResumeTiming();
        canvas->DeleteEveryTask();
        state.PauseTiming();
        if (recorded && !canvas->History().CanUndo())
            state.SkipWithError("the delete was not recorded");
        canvas.reset();
        state.ResumeTiming();
    }
}

void BM_HistoryRecordDeleteEveryTask(benchmark::State& state) {
    DeleteEveryTask(state, true);
}
BENCHMARK(BM_HistoryRecordDeleteEveryTask)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_HistoryDeleteEveryTaskUnrecorded(benchmark::State& state) {
    DeleteEveryTask(state, false);
}
BENCHMARK(BM_HistoryDeleteEveryTaskUnrecorded)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_HistoryUndoDeleteEveryTask(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Canvas canvas(backend, Tasks(state));
    canvas.DeleteEveryTask();
    ui::DispatchPending();
    EditHistory& history = canvas.History();
    if (history.UndoName() != "Delete")
        state.SkipWithError("the delete was not recorded");
    for (auto _ : state) {
        history.Undo();
        state.PauseTiming();
        history.Redo();
        ui::DispatchPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryUndoDeleteEveryTask)->Apply(Sizes)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_HistoryMemoryOf200OneNodeMoves(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Canvas canvas(backend, Tasks(state));
    GenericState& task = canvas.MiddleTask();
    std::size_t grown = 0;
    for (auto _ : state) {
        canvas.History().Clear();
        const std::size_t before = HeapInUse();
        for (int step = 0; step < 200; ++step)
            canvas.MoveStep(task, step % 2 == 0 ? 1 : -1);
        grown = HeapInUse() - before;
    }
    constexpr double kMB = 1 << 20;
    state.counters["heapMB"] = static_cast<double>(grown) / kMB;
    state.counters["historyMB"] = static_cast<double>(canvas.History().Bytes()) / kMB;
    state.counters["steps"] = static_cast<double>(canvas.History().UndoCount());
}
BENCHMARK(BM_HistoryMemoryOf200OneNodeMoves)->Apply(Sizes)->Iterations(1);

} // namespace
