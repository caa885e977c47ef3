// Speed of the spine as a host and a person meet it: creating the control
// with a diagram of N task nodes (reading, attaching, the first paint),
// repainting the whole canvas, and updateSchema (writing the diagram text
// in its one-line form and exporting the process definition).

#include "control/CPathvaneCtrl.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/MessageLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace pv;

// One-line diagram text of `nodes` task nodes laid out in a grid that
// wraps over the canvas.
std::string Diagram(int nodes) {
    std::string text = "4004 1 1-br-6-br-BEGIN DATA-br-";
    for (int i = 0; i < nodes; ++i) {
        const int id = 101 + i;
        const int x = 5 + (i % 24) * 20;
        const int y = 5 + (i / 24 % 20) * 24;
        text += "BEGIN GenericState " + std::to_string(id) + "-br-" + std::to_string(id) +
                " 10-br-" + std::to_string(x) + ' ' + std::to_string(y) + ' ' +
                std::to_string(x + 13) + ' ' + std::to_string(y + 15) + "-br-Task " +
                std::to_string(i) + "-br-SEND_DOC-br-";
    }
    return text + "END DATA-br-";
}

// A host window of 800 x 600 on the headless screen.
struct Host {
    ui::headless::HeadlessBackend backend{{1024, 768}};
    ui::Window window;

    Host() { window.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible); }

    std::unique_ptr<CPathvaneCtrl> Open(const std::string& schema) {
        auto ctrl = std::make_unique<CPathvaneCtrl>();
        ctrl->Query<ole::Dispatch>()->Put(CPathvaneCtrl::kSchemaId, ole::Variant(schema));
        ctrl->CreateControlWindow(window, window.GetClientRect());
        ui::DispatchPending();
        return ctrl;
    }
};

void BM_CreateControlWithDiagram(benchmark::State& state) {
    Host host;
    const std::string schema = Diagram(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto ctrl = host.Open(schema);
        benchmark::DoNotOptimize(ctrl.get());
    }
}
BENCHMARK(BM_CreateControlWithDiagram)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PaintCanvas(benchmark::State& state) {
    Host host;
    auto ctrl = host.Open(Diagram(static_cast<int>(state.range(0))));
    LayoutMgr& view = ctrl->GetContainer().GetView();
    for (auto _ : state) {
        view.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
    }
}
BENCHMARK(BM_PaintCanvas)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_UpdateSchema(benchmark::State& state) {
    Host host;
    auto ctrl = host.Open(Diagram(static_cast<int>(state.range(0))));
    for (auto _ : state)
        ctrl->updateSchema();
}
BENCHMARK(BM_UpdateSchema)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
