// Speed of connectors: re-routing an end of a seven-segment connector when
// its node moves, rebuilding the hit region, hit testing a diagram of 10,000
// connectors and drawing 1,000 of them. The canvas is a window of the
// headless screen, so region labels are measured and connectors draw on
// device contexts of that window, as they do on a real canvas.

#include "model/DiagramStream.h"
#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "model/Transition.h"
#include "model/ViewServices.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"
#include "support/TestView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using namespace pv;

// A canvas window of 1000 x 700 pixels at zoom 6 with the view services.
struct BenchCanvas : test::TestView {
    BenchCanvas() : TestView({1000, 700}) {
        recordInvalidations = false;
        ui::DispatchPending();
    }
};

// Two tasks joined by a stored route of seven segments: head, five middle
// segments, tail.
struct SevenSegments {
    explicit SevenSegments(BenchCanvas& canvas)
        : source(canvas.Model().CreateTask({60, 120})),
          target(canvas.Model().CreateTask({300, 162})) {
        std::istringstream in("900 40\n0 0 0 0\n" + std::to_string(source.GetId()) + " " +
                              std::to_string(target.GetId()) +
                              "\n2 2 4 2\n"
                              "2 20 23 21 23 \n0 21 23 21 40 \n1 21 40 35 40 \n0 35 40 35 10 \n"
                              "1 35 10 52 10 \n0 52 10 52 30 \n3 52 30 53 30 \nTASK_COMPLETED\n");
        DiagramStream stream(in);
        auto read = std::make_unique<Transition>();
        read->Read(stream);
        connector = read.get();
        canvas.Model().GetModelData().Append(std::move(read));
        Shape* attach[] = {connector};
        canvas.Model().AttachList(attach);
    }

    GenericState& source;
    GenericState& target;
    Transition* connector = nullptr;
};

// The node moves one unit right and two down and back, alternately; its
// connector re-routes each time.
void MoveBackAndForth(benchmark::State& state, GenericState& node, const Transition& connector) {
    const gfx::Rect home = node.GetRect();
    const gfx::Rect away = home.Offset(1, 2);
    bool there = false;
    for (auto _ : state) {
        node.MoveRectTo(there ? home : away);
        there = !there;
    }
    if (connector.GetRoute().Count() != 7)
        state.SkipWithError("the route lost its shape");
}

void BM_FollowSourceSevenSegments(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    SevenSegments diagram(canvas);
    MoveBackAndForth(state, diagram.source, *diagram.connector);
}
BENCHMARK(BM_FollowSourceSevenSegments);

void BM_FollowTargetSevenSegments(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    SevenSegments diagram(canvas);
    MoveBackAndForth(state, diagram.target, *diagram.connector);
}
BENCHMARK(BM_FollowTargetSevenSegments);

void BM_RebuildRegionSevenSegments(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    SevenSegments diagram(canvas);
    for (auto _ : state) {
        diagram.connector->RebuildRegion();
        benchmark::DoNotOptimize(diagram.connector->GetRegion());
    }
}
BENCHMARK(BM_RebuildRegionSevenSegments);

// rows x columns tasks, each joined to its right neighbour: rows x
// (columns - 1) connectors, in rows 17 units apart.
std::vector<Transition*> Chains(ModelMgr& model, int rows, int columns) {
    std::vector<Transition*> connectors;
    for (int row = 0; row < rows; ++row) {
        GenericState* left = &model.CreateTask({0, row * 17 * 6});
        for (int column = 1; column < columns; ++column) {
            GenericState& right = model.CreateTask({column * 20 * 6, row * 17 * 6});
            connectors.push_back(model.Connect(*left, &right, {2, SideRight}, {2, SideLeft}, {}));
            left = &right;
        }
    }
    return connectors;
}

// A point on no shape: every connector and every node is asked.
void BM_TopShapeAtMiss10000Connectors(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    Chains(canvas.Model(), 100, 101);
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.Model().TopShapeAt({-50, -50}));
}
BENCHMARK(BM_TopShapeAtMiss10000Connectors)->Unit(benchmark::kMicrosecond);

// A point on the connector made first, which is asked last.
void BM_TopShapeAtFirstOf10000Connectors(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    const std::vector<Transition*> connectors = Chains(canvas.Model(), 100, 101);
    const gfx::Point onIt{100, 18}; // the horizontal segment at model y 3
    if (canvas.Model().TopShapeAt(onIt) != connectors.front())
        state.SkipWithError("the point is not on the first connector");
    for (auto _ : state)
        benchmark::DoNotOptimize(canvas.Model().TopShapeAt(onIt));
}
BENCHMARK(BM_TopShapeAtFirstOf10000Connectors)->Unit(benchmark::kMicrosecond);

// 1,000 connectors drawn as the canvas draws them: each on a device
// context of the window that it obtains itself.
void BM_Draw1000Connectors(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    const std::vector<Transition*> connectors = Chains(canvas.Model(), 40, 26);
    gfx::Bitmap unused(1, 1);
    gfx::RasterDC dc(unused);
    for (auto _ : state) {
        for (Transition* connector : connectors)
            connector->Draw(dc);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(connectors.size()));
}
BENCHMARK(BM_Draw1000Connectors)->Unit(benchmark::kMillisecond);

// The same pictures painted on one raster context.
void BM_Paint1000Connectors(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    BenchCanvas canvas;
    const std::vector<Transition*> connectors = Chains(canvas.Model(), 40, 26);
    gfx::Bitmap surface(1000, 700);
    gfx::RasterDC dc(surface);
    for (auto _ : state) {
        for (const Transition* connector : connectors)
            connector->Paint(dc);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(connectors.size()));
}
BENCHMARK(BM_Paint1000Connectors)->Unit(benchmark::kMillisecond);

} // namespace
