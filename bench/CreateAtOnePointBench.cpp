// Speed of making N tasks one after another at one point of the canvas, as
// a host's create command makes them, each shown before the next: every new
// task is drawn over the ones stacked under it, so each costs the same
// however many are there.

#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Style.h"
#include "view/LayoutMgr.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pv;

void BM_CreateTasksAtOnePoint(benchmark::State& state) {
    const int tasks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ui::headless::HeadlessBackend backend{{1024, 768}};
        ui::Window host;
        host.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible);
        LayoutMgr view;
        view.Create(&host, {0, 0, 600, 500}, ui::StyleFromBits(0x50340000), 4566);
        ui::DispatchPending();
        state.ResumeTiming();
        for (int i = 0; i < tasks; ++i) {
            ui::SendMessage(view.GetHandle(), ui::Msg::Command,
                            ui::MakeCommandParam(LayoutMgr::ID_CREATE_TASK));
            ui::DispatchPending();
        }
        state.PauseTiming();
        benchmark::DoNotOptimize(view.GetModelMgr().GetModelData().Size());
        view.Destroy();
        host.Destroy();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CreateTasksAtOnePoint)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
