// Speed of the model manager over large diagrams: hit testing 10,000 nodes
// (every layer scanned from the last shape, the worst case being a point
// that hits nothing), drawing 1,000 task nodes with their pictures and
// names, and deleting a selection of 10,000 nodes one member at a time.

#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "model/ViewServices.h"
#include "platform/gfx/RasterDC.h"
#include "support/TestView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pv;

// The view services of a canvas without a window, at zoom 6.
using BenchView = test::TestView;

// count task nodes on a grid of 100 columns, 15 x 17 model units apart.
void FillGrid(ModelMgr& model, int count) {
    for (int i = 0; i < count; ++i)
        model.CreateTask({(i % 100) * 15 * 6, (i / 100) * 17 * 6});
}

void BM_TopShapeAtMiss(benchmark::State& state) {
    BenchView view;
    FillGrid(view.Model(), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.Model().TopShapeAt({-50, -50}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TopShapeAtMiss)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_TopShapeAtFirstNode(benchmark::State& state) {
    BenchView view;
    FillGrid(view.Model(), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.Model().TopShapeAt({3, 3}));
}
BENCHMARK(BM_TopShapeAtFirstNode)->Arg(10000);

void BM_HitTestLayerMiss(benchmark::State& state) {
    BenchView view;
    FillGrid(view.Model(), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.Model().HitTestLayer({-50, -50}, 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HitTestLayerMiss)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_HitTestLayerNodesOnly(benchmark::State& state) {
    BenchView view;
    FillGrid(view.Model(), static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.Model().HitTestLayer({-50, -50}, Shape::kNodeLayer));
}
BENCHMARK(BM_HitTestLayerNodesOnly)->Arg(10000);

void BM_DrawTaskNodes(benchmark::State& state) {
    BenchView view;
    FillGrid(view.Model(), static_cast<int>(state.range(0)));
    // The canvas as the view paints it: 6 drawing units per zoom pixels.
    gfx::Bitmap canvas(1500, 1000);
    gfx::RasterDC dc(canvas);
    dc.SetMapMode(gfx::MapMode::Isotropic);
    dc.SetWindowExt({3000, 3000});
    dc.SetViewportExt({3000, 3000});
    for (auto _ : state)
        view.Model().Draw(dc);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawTaskNodes)
    ->Arg(100)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_DeleteSelected(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchView view;
        FillGrid(view.Model(), static_cast<int>(state.range(0)));
        for (const auto& shape : view.Model().GetModelData().Shapes())
            view.Model().GetSelection().Add(shape.get());
        state.ResumeTiming();
        view.Model().DeleteSelected(Confirm::No);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteSelected)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
