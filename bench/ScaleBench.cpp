// The product's own paths at scale, on the generated diagrams of
// ScaleDiagram.h (a start node, N task nodes, N connectors) for N = 100,
// 1,000, 10,000 and 100,000, in a control of 1280 x 1024 that a host window holds:
// loading the one-line text through the control's container (reading and
// attaching), the same with the first paint that follows, saving it, the export, a full paint of
// the canvas view, a pointer move over a connector (the cursor request and the move handler, both
// hit tests), the move handler alone over a node, one pointer move of a dragged selection of 200
// nodes and 200 connectors, copy, paste, cut and the delete command with the paint that follows.
// scripts/bench-table runs them, and the peak memory of a load (bench/memory), and prints the
// table.
//
// The diagrams run far beyond the 1280 x 1024 view at zoom 6, its own zoom:
// about ten columns and eight rows of tasks are in view, so the paint at
// 1,000 and 10,000 tasks shows what the shapes outside cost. The variants
// at zoom 1 and 2 carry the same diagram at one or two pixels per model
// unit, where much more of it is in view.

#include "ScaleDiagram.h"
#include "ScaleEditor.h"

#include "model/Transition.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pv;

using bench::Editor;
using bench::kScreen;

// The selection that a drag moves: this many tasks and as many connectors.
constexpr int kDragged = 200;

int Tasks(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

int16_t Zoom(const benchmark::State& state) {
    return state.range(1) > 0 ? static_cast<int16_t>(state.range(1)) : int16_t{6};
}

// PV_BENCH_ITERATIONS fixes the number of iterations, so that two runs
// under callgrind with different numbers tell the instructions of one
// (scripts/bench-counts).
void FixedIterations(benchmark::internal::Benchmark* b) {
    if (const char* fixed = std::getenv("PV_BENCH_ITERATIONS"); fixed && std::atoi(fixed) > 0)
        b->Iterations(std::atoi(fixed));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"tasks"});
    for (int tasks : {100, 1000, 10000, 100000})
        b->Arg(tasks);
    b->Unit(benchmark::kMillisecond);
    FixedIterations(b);
}

void SizesInMicroseconds(benchmark::internal::Benchmark* b) {
    Sizes(b);
    b->Unit(benchmark::kMicrosecond);
}

// The diagram's own zoom, then `other`.
void SizesAtZooms(benchmark::internal::Benchmark* b, int other) {
    b->ArgNames({"tasks", "zoom"});
    for (int zoom : {6, other})
        for (int tasks : {100, 1000, 10000, 100000})
            b->Args({tasks, zoom});
    b->Unit(benchmark::kMillisecond);
    FixedIterations(b);
}

void BM_ScaleLoadSchema(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    const std::string& schema = bench::ScaleSchema(Tasks(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(backend, "");
        state.ResumeTiming();
        if (editor->Container().LoadSchema(schema) != CPathvanePropPage::kLoaded)
            state.SkipWithError("the diagram was not loaded");
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * schema.size()));
}
BENCHMARK(BM_ScaleLoadSchema)->Apply(Sizes);

// The load as a host sees it: the text read and attached, then the first
// paint of the view that shows it.
void BM_ScaleLoadAndFirstPaint(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    const std::string& schema = bench::ScaleSchema(Tasks(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(backend, "");
        state.ResumeTiming();
        if (editor->Container().LoadSchema(schema) != CPathvanePropPage::kLoaded)
            state.SkipWithError("the diagram was not loaded");
        ui::DispatchPending();
        state.PauseTiming();
        if (!editor->View().GetUpdateRegion().IsEmpty())
            state.SkipWithError("the view was not painted");
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScaleLoadAndFirstPaint)->Apply(Sizes);

// The load and first paint, then the pointer's first move over the canvas,
// to the middle of the first connector between two tasks: the first hit
// tests of a diagram, with whatever they find to do first.
void BM_ScaleLoadPaintAndFirstPointerMove(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    const std::string& schema = bench::ScaleSchema(Tasks(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(backend, "");
        backend.MoveTo(editor->Screen({-1, -1}));
        ui::DispatchPending();
        state.ResumeTiming();
        if (editor->Container().LoadSchema(schema) != CPathvanePropPage::kLoaded)
            state.SkipWithError("the diagram was not loaded");
        ui::DispatchPending();
        state.PauseTiming();
        const Transition& connector = *editor->Tasks()[1]->GetIncoming().front();
        const gfx::Point over = connector.GetMiddleHandleRect().Center();
        state.ResumeTiming();
        backend.MoveTo(editor->Screen(over));
        ui::DispatchPending();
        state.PauseTiming();
        if (editor->Model().TopShapeAt(over) != &connector)
            state.SkipWithError("the pointer is not over the connector");
        editor.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScaleLoadPaintAndFirstPointerMove)->Apply(Sizes);

void BM_ScaleSaveSchema(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    const std::string& schema = bench::ScaleSchema(Tasks(state));
    Editor editor(backend, schema);
    for (auto _ : state) {
        if (editor.Container().SaveSchema().size() != schema.size())
            state.SkipWithError("the saved text is not the text loaded");
    }
}
BENCHMARK(BM_ScaleSaveSchema)->Apply(Sizes);

void BM_ScaleExport(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    std::string message;
    for (auto _ : state) {
        if (editor.Container().GetFlowXml(message).empty())
            state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_ScaleExport)->Apply(Sizes);

// The whole view invalidated and painted, as after a scroll or a refresh.
void BM_ScalePaint(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state), Zoom(state)));
    LayoutMgr& view = editor.View();
    for (auto _ : state) {
        view.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
    }
    if (!view.GetUpdateRegion().IsEmpty())
        state.SkipWithError("the view was not painted");
}
// At zoom 1 a diagram of 1,000 tasks lies wholly in view.
BENCHMARK(BM_ScalePaint)->Apply([](auto* b) { SizesAtZooms(b, 1); });

// The pointer moving to and fro by one pixel over the middle of the first
// connector between two tasks: the cursor request finds the topmost shape of
// any layer, then the move handler finds the topmost node, if any.
void BM_ScalePointerOverConnector(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    const Transition& connector = *editor.Tasks()[1]->GetIncoming().front();
    const gfx::Point over = connector.GetMiddleHandleRect().Center();
    int64_t step = 0;
    for (auto _ : state) {
        backend.MoveTo(editor.Screen(over + gfx::Point{static_cast<int32_t>(step++ % 2), 0}));
        ui::DispatchPending();
    }
    if (editor.Model().TopShapeAt(over) != &connector)
        state.SkipWithError("the pointer is not over the connector");
}
BENCHMARK(BM_ScalePointerOverConnector)->Apply(SizesInMicroseconds);

// The view's move handler alone, as the window system delivers the message,
// over the connection point of a task and one pixel beside it: it finds the
// node under the pointer and whether a connector could start there.
void BM_ScaleMouseMoveHandler(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    LayoutMgr& view = editor.View();
    const StartableState& task = *editor.Tasks()[2];
    const gfx::Point port =
        view.ModelToClient(task.GetConnectionPoint(task.GetConnectionPointKey()));
    const gfx::Point at = port - gfx::Point{3, 0};
    int64_t step = 0;
    for (auto _ : state) {
        ui::SendMessage(view.GetHandle(), ui::Msg::MouseMove, 0,
                        ui::MakePointParam(at + gfx::Point{0, static_cast<int32_t>(step++ % 2)}));
    }
    if (!view.GetOverPort())
        state.SkipWithError("the pointer is not over a connection point");
}
BENCHMARK(BM_ScaleMouseMoveHandler)->Apply(SizesInMicroseconds);

// The first tasks and the connectors that enter them are selected; a press
// on the first task starts the drag, and every time the drag's loop waits
// for input one more move comes, alternating between two places, until the
// benchmark has run enough moves; then the release. One iteration is one
// move: the outlines erased at the old place and drawn at the new one.
void BM_ScaleDragMove(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state), Zoom(state)));
    const std::vector<GenericState*> tasks = editor.Tasks();
    const int dragged = std::min(kDragged, Tasks(state));
    for (int i = 0; i < dragged; ++i) {
        editor.Select(*tasks[i]);
        editor.Select(*tasks[i]->GetIncoming().front());
    }
    ui::DispatchPending();

    GenericState& first = *tasks[0];
    const gfx::Rect before = first.GetRect();
    const gfx::Rect shown = editor.View().ModelToClient(before);
    const gfx::Point press = shown.Center();
    bool moving = true;
    int64_t moves = 0;
    backend.SetInputSource([&] {
        if (!moving)
            return false;
        if (state.KeepRunning()) {
            const gfx::Point by = moves++ % 2 == 0 ? gfx::Point{37, 23} : gfx::Point{61, 41};
            backend.MoveTo(editor.Screen(press + by));
            return true;
        }
        moving = false;
        backend.LeftUp();
        return true;
    });
    backend.MoveTo(editor.Screen(press));
    backend.LeftDown();
    ui::DispatchPending();
    if (moving)
        state.SkipWithError("the press started no drag");
    else if (first.GetRect() == before)
        state.SkipWithError("the drag did not move the selection");
    state.SetLabel(std::to_string(dragged) + " nodes + " + std::to_string(dragged) + " connectors");
}
// At zoom 2 most of the selection is in view, and a task is large enough to
// be pressed inside the handles of its selection frame.
BENCHMARK(BM_ScaleDragMove)->Apply([](auto* b) { SizesAtZooms(b, 2); });

void BM_ScaleCopy(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    editor.SelectAll();
    for (auto _ : state)
        editor.Command(LayoutMgr::ID_EDIT_COPY);
    state.SetLabel(std::to_string(editor.Model().GetSelection().Size()) + " shapes");
}
BENCHMARK(BM_ScaleCopy)->Apply(Sizes);

// The whole diagram pasted at the top left of the view, and painted.
void BM_ScalePaste(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    editor.SelectAll();
    editor.Command(LayoutMgr::ID_EDIT_COPY);
    const size_t copied = editor.Model().GetModelData().Size();
    ui::DispatchPending();
    for (auto _ : state) {
        editor.Command(LayoutMgr::ID_EDIT_PASTE);
        ui::DispatchPending();
        state.PauseTiming();
        if (editor.Model().GetModelData().Size() != 2 * copied)
            state.SkipWithError("the paste did not add every shape");
        editor.Model().DeleteSelected(Confirm::No);
        ui::DispatchPending();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(copied) + " shapes and the paint");
}
BENCHMARK(BM_ScalePaste)->Apply(Sizes);

// Every task selected, then the command that takes the selection away; then
// the paint. Each shape deleted repaints the whole canvas.
void RemoveEveryTask(benchmark::State& state, uint32_t command, const char* failure) {
    ui::headless::HeadlessBackend backend(kScreen);
    const std::string& schema = bench::ScaleSchema(Tasks(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(backend, schema);
        for (GenericState* task : editor->Tasks())
            editor->Select(*task);
        ui::DispatchPending();
        state.ResumeTiming();
        editor->Command(command);
        ui::DispatchPending();
        state.PauseTiming();
        if (editor->Model().GetModelData().Size() != 1)
            state.SkipWithError(failure);
        editor.reset();
        state.ResumeTiming();
    }
}

// Cut: copied, then deleted without a question.
void BM_ScaleCut(benchmark::State& state) {
    RemoveEveryTask(state, LayoutMgr::ID_EDIT_CUT, "the selection was not cut");
}
BENCHMARK(BM_ScaleCut)->Apply(Sizes);

// Deleted by the command, answered Yes; the connectors go with their tasks
// and the start node stays.
void BM_ScaleDelete(benchmark::State& state) {
    RemoveEveryTask(state, LayoutMgr::ID_DELETE_SELECTED, "the selection was not deleted");
}
BENCHMARK(BM_ScaleDelete)->Apply(Sizes);

} // namespace
