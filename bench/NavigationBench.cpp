// Navigation of the canvas at scale, on the generated diagrams of
// ScaleDiagram.h in the control of ScaleEditor.h: a zoom step with the
// paint it causes, a notch of the wheel with its paint, the move of the
// farthest task, after which the scroll range follows the diagram's new
// extent, and a rubber band around the whole diagram. scripts/bench-table
// prints them with the product-level suite.

#include "ScaleDiagram.h"
#include "ScaleEditor.h"

#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pv;
using bench::Editor;

int Tasks(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"tasks"});
    for (int tasks : {100, 1000, 10000, 100000})
        b->Arg(tasks);
    b->Unit(benchmark::kMillisecond);
}

// In and out by one step of the ladder (6 to 8 and back) around the middle
// of the canvas, through the command the editor's menu sends, and the
// paint of the whole view that follows.
void BM_ScaleZoomStep(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(bench::kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    LayoutMgr& view = editor.View();
    int64_t step = 0;
    for (auto _ : state) {
        editor.Command(step++ % 2 == 0 ? LayoutMgr::ID_ZOOM_IN : LayoutMgr::ID_ZOOM_OUT);
        ui::DispatchPending();
    }
    if (view.GetZoom() != (step % 2 == 0 ? 6 : 8) || !view.GetUpdateRegion().IsEmpty())
        state.SkipWithError("the zoom did not step, or the view was not painted");
}
BENCHMARK(BM_ScaleZoomStep)->Apply(Sizes);

// A notch of the wheel towards the person and one back, by turns, over the
// middle of the canvas: three lines scrolled and the view painted.
void BM_ScaleWheelStep(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(bench::kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    LayoutMgr& view = editor.View();
    backend.MoveTo(editor.Screen(view.GetClientRect().Center()));
    view.ScrollToPosition({0, 300});
    ui::DispatchPending();
    int64_t step = 0;
    for (auto _ : state) {
        backend.Wheel(step++ % 2 == 0 ? -ui::kWheelDelta : ui::kWheelDelta);
        ui::DispatchPending();
    }
    const int32_t expected = step % 2 == 0 ? 300 : 300 + LayoutMgr::kWheelLines * 9;
    if (view.GetScrollPosition().y != expected || !view.GetUpdateRegion().IsEmpty())
        state.SkipWithError("the wheel did not scroll, or the view was not painted");
}
BENCHMARK(BM_ScaleWheelStep)->Apply(Sizes);

// The last task, the one farthest right and down, moved a unit right and
// back by turns: each move changes the diagram's extent, and the scroll
// range follows it. The paint is not part of it.
void BM_ScaleRangeAfterMove(benchmark::State& state) {
    ui::headless::HeadlessBackend backend(bench::kScreen);
    Editor editor(backend, bench::ScaleSchema(Tasks(state)));
    LayoutMgr& view = editor.View();
    GenericState& last = *editor.Tasks().back();
    const gfx::Rect home = last.GetRect();
    const int32_t before = view.GetTotalSize().cx;
    int64_t step = 0;
    for (auto _ : state)
        last.MoveRectTo(home.Offset(step++ % 2 == 0 ? 1 : 0, 0));
    const int32_t after = view.GetTotalSize().cx;
    if (after != before + (step % 2 == 0 ? 0 : view.GetZoom()))
        state.SkipWithError("the scroll range did not follow the move");
    ui::DispatchPending();
    state.SetLabel("a task and its two connectors");
}
BENCHMARK(BM_ScaleRangeAfterMove)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

// A band dragged at zoom 1 from the canvas's top-left corner to beyond the
// diagram's far corner, as a person drags it: the press, one move and the
// release, after which the shapes in the band join the selection, up to
// the paint that shows it. Neither that paint (a full paint's) nor clearing
// the selection again is part of it. The screen and the control are as
// tall as the largest diagram at zoom 1.
void BM_ScaleRubberBand(benchmark::State& state) {
    constexpr gfx::Rect kTall{0, 0, 1100, 4200};
    ui::headless::HeadlessBackend backend({1200, 4300});
    Editor editor(backend, bench::ScaleSchema(Tasks(state), 1), kTall);
    LayoutMgr& view = editor.View();
    ModelMgr& model = editor.Model();
    const gfx::Point far = view.ModelToClient(model.GetDiagramExtent() + gfx::Point{2, 2});
    const gfx::Rect client = view.GetClientRect();
    if (!client.Contains(far)) {
        state.SkipWithError("the diagram does not fit the view at zoom 1");
        return;
    }
    const size_t shapes = model.GetModelData().Size();
    size_t selected = 0;
    for (auto _ : state) {
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.MoveTo(editor.Screen({1, 1}));
        backend.LeftDown();
        backend.MoveTo(editor.Screen(far));
        backend.LeftUp();
        // Everything up to the paint that shows the selection.
        ui::Message msg;
        bool painting = false;
        while (!painting && ui::PeekMessage(msg)) {
            painting = msg.message == ui::Msg::Paint;
            if (!painting)
                ui::DispatchMessage(msg);
        }
        state.PauseTiming();
        if (painting)
            ui::DispatchMessage(msg);
        ui::DispatchPending();
        // The labels of the first row's connectors reach above the canvas
        // at zoom 1, so those connectors lie partly outside the band.
        selected = model.GetSelection().Size();
        if (selected < shapes * 9 / 10) {
            state.SkipWithError("the band did not select the shapes in it");
            break;
        }
        model.ClearSelection();
        ui::DispatchPending();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(selected) + " of " + std::to_string(shapes) + " shapes");
}
BENCHMARK(BM_ScaleRubberBand)
    ->ArgNames({"tasks"})
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace
