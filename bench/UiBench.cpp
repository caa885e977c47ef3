// The window system's hot paths: a pointer move from the backend to the
// handler of the window under it, and a full paint cycle.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pv;

class CountingWindow : public ui::Window {
public:
    int64_t moves = 0;

protected:
    void OnMouseMove(uint32_t, gfx::Point) override { ++moves; }
};

// A move injected through the headless backend, hit-tested down a
// top-level window, a child and a grandchild, asked for its cursor (the
// request climbs the three windows) and dispatched to the grandchild.
void BM_PointerMoveThreeDeep(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    ui::Window top, child;
    CountingWindow leaf;
    top.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible);
    child.Create(&top, {50, 50, 750, 550}, ui::Style::Child | ui::Style::Visible);
    leaf.Create(&child, {50, 50, 650, 450}, ui::Style::Child | ui::Style::Visible);
    ui::DispatchPending();
    int32_t x = 0;
    for (auto _ : state) {
        backend.MoveTo({200 + (x++ & 63), 300});
        ui::DispatchPending();
    }
    if (leaf.moves != static_cast<int64_t>(state.iterations()))
        state.SkipWithError("a move did not reach the grandchild");
}
BENCHMARK(BM_PointerMoveThreeDeep);

// Invalidate an 800 x 600 window with erase, then let the queue go idle:
// the erase fills the client area with the class background and the paint
// draws nothing.
void BM_PaintCycle800x600(benchmark::State& state) {
    ui::headless::HeadlessBackend backend({1024, 768});
    ui::Window w;
    w.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible);
    ui::DispatchPending();
    for (auto _ : state) {
        w.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
    }
    if (!w.GetUpdateRegion().IsEmpty())
        state.SkipWithError("the window was not painted");
}
BENCHMARK(BM_PaintCycle800x600);

} // namespace
