// Speed of the pointer on the canvas: one move while a selection of 200 task
// nodes and 200 connectors is dragged (the node's tracker, the other nodes'
// drag rectangles and the connectors' outlines erased and drawn again), and
// over a diagram of 10,000 nodes the move handler, which finds whether a
// connector could start under the pointer, and a whole move with its cursor
// request.

#include "model/EndableState.h"
#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "model/StartableState.h"
#include "model/Transition.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Style.h"
#include "view/LayoutMgr.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pv;

// A canvas view filling a host window at the origin of the headless screen.
struct Canvas {
    ui::headless::HeadlessBackend backend{{2700, 1300}};
    ui::Window host;
    LayoutMgr view;

    Canvas() {
        host.Create(nullptr, {0, 0, 2600, 1200}, ui::Style::Visible);
        view.Create(&host, {0, 0, 2600, 1200}, ui::StyleFromBits(0x50340000), 4566);
        ui::DispatchPending();
    }
    ModelMgr& Model() { return view.GetModelMgr(); }
    gfx::Point Screen(gfx::Point client) const { return view.ClientToScreen(client); }
};

// The press comes on the first node; every time the drag's loop waits for
// input one more move comes, alternating between two places, until the
// benchmark has run enough moves; then the release.
void BM_SelectionDragMove(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Canvas canvas;
    std::vector<GenericState*> tasks;
    for (int i = 0; i < nodes; ++i)
        tasks.push_back(&canvas.Model().CreateTask({(i % 20) * 14 * 6, (i / 20) * 16 * 6 + 60}));
    for (int i = 0; i < nodes; ++i) {
        StartableState& source = *tasks[i];
        EndableState& target = *tasks[(i + 1) % nodes];
        canvas.Model().Connect(source, &target, {2, SideRight}, {2, SideLeft}, {});
    }
    CollectableList& selection = canvas.Model().GetSelection();
    for (const auto& shape : canvas.Model().GetModelData().Shapes()) {
        selection.Add(shape.get());
        shape->Notify(NotifySelect, {});
    }
    ui::DispatchPending();

    const gfx::Rect before = tasks[0]->GetRect();
    const gfx::Rect first = canvas.view.ModelToClient(before);
    const gfx::Point press{first.left + 30, first.top + 40};
    bool moving = true;
    int64_t moves = 0;
    canvas.backend.SetInputSource([&] {
        if (!moving)
            return false;
        if (state.KeepRunning()) {
            const gfx::Point by = moves++ % 2 == 0 ? gfx::Point{37, 23} : gfx::Point{61, 41};
            canvas.backend.MoveTo(canvas.Screen(press + by));
            return true;
        }
        moving = false;
        canvas.backend.LeftUp();
        return true;
    });
    canvas.backend.MoveTo(canvas.Screen(press));
    canvas.backend.LeftDown();
    ui::DispatchPending();
    if (moving)
        state.SkipWithError("the press started no drag");
    else if (tasks[0]->GetRect() == before)
        state.SkipWithError("the drag did not move the selection");
}
BENCHMARK(BM_SelectionDragMove)->Arg(200)->Unit(benchmark::kMillisecond);

// 10,000 nodes, overlapping 3 model units apart in a grid of 100 x 100; the
// pointer goes to and fro between two neighbouring points over the top-left
// corner of a node (the topmost one there) or over empty canvas to the right
// of all nodes.
struct ManyNodes : Canvas {
    explicit ManyNodes(int nodes) {
        for (int i = 0; i < nodes; ++i)
            Model().CreateTask({(i % 100) * 18, (i / 100) * 18});
        ui::DispatchPending();
    }
    static gfx::Point Where(bool overNode, int64_t step) {
        const gfx::Point at = overNode ? gfx::Point{180, 180} : gfx::Point{2400, 500};
        return at + gfx::Point{static_cast<int32_t>(step % 2), 0};
    }
};

// The canvas's pointer-move handler alone: the message as the window system
// delivers it, which finds the node under the pointer and whether a
// connector could start there.
void MouseMoveHandler(benchmark::State& state, bool overNode) {
    ManyNodes canvas(static_cast<int>(state.range(0)));
    int64_t step = 0;
    for (auto _ : state) {
        ui::SendMessage(canvas.view.GetHandle(), ui::Msg::MouseMove, 0,
                        ui::MakePointParam(ManyNodes::Where(overNode, step++)));
    }
    if (canvas.view.GetOverPort() != overNode)
        state.SkipWithError("the move did not find what lies under the pointer");
}

void BM_MouseMoveHandlerOverNode(benchmark::State& state) {
    MouseMoveHandler(state, true);
}
BENCHMARK(BM_MouseMoveHandlerOverNode)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MouseMoveHandlerOverEmptyCanvas(benchmark::State& state) {
    MouseMoveHandler(state, false);
}
BENCHMARK(BM_MouseMoveHandlerOverEmptyCanvas)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A whole move from the backend: the cursor request, which finds the topmost
// shape of any layer, then the move handler.
void BM_PointerMoveOverEmptyCanvas(benchmark::State& state) {
    ManyNodes canvas(static_cast<int>(state.range(0)));
    int64_t step = 0;
    for (auto _ : state) {
        canvas.backend.MoveTo(canvas.Screen(ManyNodes::Where(false, step++)));
        ui::DispatchPending();
    }
    if (canvas.backend.ShownCursor().Name() != "arrow")
        state.SkipWithError("the canvas did not set its cursor");
}
BENCHMARK(BM_PointerMoveOverEmptyCanvas)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
