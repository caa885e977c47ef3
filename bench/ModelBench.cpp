// Speed of the model manager over large diagrams: hit testing 10,000 nodes
// (every layer scanned from the last shape, the worst case being a point
// that hits nothing), drawing 1,000 task nodes with their pictures and
// names, and deleting a selection of 10,000 nodes one member at a time.

#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "model/ViewServices.h"
#include "platform/gfx/RasterDC.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace pv;

// The view services of a canvas without a window, at zoom 6.
class BenchView : public ViewServices {
public:
    BenchView() : model(std::make_unique<ModelMgr>(*this)) {}
    ~BenchView() override { model.reset(); }

    ui::Window* GetWindow() const override { return nullptr; }
    int16_t GetZoom() const override { return 6; }
    gfx::Point GetScrollPosition() const override { return {}; }
    const gfx::Font& GetLabelFont() const override { return font; }
    const gfx::Font& GetNameFont() const override { return font; }
    gfx::Color GetNameColor() const override { return 0x800000; }
    bool GetOverPort() const override { return false; }
    void SetOverPort(bool) override {}
    CollectableList& GetSelection() override { return model->GetSelection(); }
    Shape* FindShapeAt(gfx::Point p, int16_t layer) override {
        return model->HitTestLayer(p, layer);
    }
    void BringToFront(Shape& shape) override { model->Raise(shape); }
    void InvalidateArea(const gfx::Rect&) override {}
    bool RunTaskProperties(std::string&, std::string&) override { return false; }
    bool RunConnectorProperties(const std::string&, const std::string&,
                                const ConnectorType*&) override {
        return false;
    }

    gfx::Font font{"Arial", -9, gfx::Font::kBold};
    std::unique_ptr<ModelMgr> model;
};

// count task nodes on a grid of 100 columns, 15 x 17 model units apart.
void FillGrid(ModelMgr& model, int count) {
    for (int i = 0; i < count; ++i)
        model.CreateTask({(i % 100) * 15 * 6, (i / 100) * 17 * 6});
}

void BM_TopShapeAtMiss(benchmark::State& state) {
    BenchView view;
    FillGrid(*view.model, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.model->TopShapeAt({-50, -50}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TopShapeAtMiss)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_TopShapeAtFirstNode(benchmark::State& state) {
    BenchView view;
    FillGrid(*view.model, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.model->TopShapeAt({3, 3}));
}
BENCHMARK(BM_TopShapeAtFirstNode)->Arg(10000);

void BM_HitTestLayerMiss(benchmark::State& state) {
    BenchView view;
    FillGrid(*view.model, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.model->HitTestLayer({-50, -50}, 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HitTestLayerMiss)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

void BM_HitTestLayerNodesOnly(benchmark::State& state) {
    BenchView view;
    FillGrid(*view.model, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(view.model->HitTestLayer({-50, -50}, Shape::kNodeLayer));
}
BENCHMARK(BM_HitTestLayerNodesOnly)->Arg(10000);

void BM_DrawTaskNodes(benchmark::State& state) {
    BenchView view;
    FillGrid(*view.model, static_cast<int>(state.range(0)));
    // The canvas as the view paints it: 6 drawing units per zoom pixels.
    gfx::Bitmap canvas(1500, 1000);
    gfx::RasterDC dc(canvas);
    dc.SetMapMode(gfx::MapMode::Isotropic);
    dc.SetWindowExt({3000, 3000});
    dc.SetViewportExt({3000, 3000});
    for (auto _ : state)
        view.model->Draw(dc);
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
        FillGrid(*view.model, static_cast<int>(state.range(0)));
        for (const auto& shape : view.model->GetModelData().Shapes())
            view.model->GetSelection().Add(shape.get());
        state.ResumeTiming();
        view.model->DeleteSelected(Confirm::No);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeleteSelected)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace
