// Speed of the canvas commands over large selections, sent to the canvas
// window as a host sends them: copying and pasting a diagram of task nodes
// joined in pairs by connectors (two nodes and one connector per pair), and
// deleting a selection of 10,000 task nodes with the question answered Yes
// through the headless backend. The paint that follows a command is not
// timed.

#include "AnswerYes.h"

#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "model/Transition.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Style.h"
#include "view/LayoutMgr.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pv;

// A canvas view in a host window of the headless screen, whose person
// answers Yes to every question.
struct Canvas {
    ui::headless::HeadlessBackend backend{{1024, 768}};
    ui::Window host;
    LayoutMgr view;

    Canvas() {
        backend.SetInputSource([this] { return bench::AnswerYes(backend); });
        host.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible);
        view.Create(&host, {0, 0, 800, 600}, ui::StyleFromBits(0x50340000), 4566);
        ui::DispatchPending();
    }
    ModelMgr& Model() { return view.GetModelMgr(); }
    void Command(uint32_t id) {
        ui::SendMessage(view.GetHandle(), ui::Msg::Command, ui::MakeCommandParam(id));
    }
    // `pairs` pairs of task nodes on a grid, each joined by a connector.
    void FillPairs(int pairs) {
        for (int i = 0; i < pairs; ++i) {
            const gfx::Point at{(i % 15) * 33 * 6, (i / 15 % 25) * 20 * 6};
            GenericState& source = Model().CreateTask(at);
            GenericState& target = Model().CreateTask({at.x + 18 * 6, at.y});
            Model().Connect(source, &target, {2, SideRight}, {2, SideLeft}, {});
        }
    }
    void SelectAll() {
        for (const auto& shape : Model().GetModelData().Shapes())
            Model().GetSelection().Add(shape.get());
    }
};

void BM_CopySelection(benchmark::State& state) {
    Canvas canvas;
    canvas.FillPairs(static_cast<int>(state.range(0)) / 3);
    canvas.SelectAll();
    for (auto _ : state)
        canvas.Command(LayoutMgr::ID_EDIT_COPY);
    state.SetLabel(std::to_string(canvas.Model().GetModelData().Size()) + " shapes");
}
BENCHMARK(BM_CopySelection)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PasteSelection(benchmark::State& state) {
    Canvas canvas;
    canvas.FillPairs(static_cast<int>(state.range(0)) / 3);
    canvas.SelectAll();
    canvas.Command(LayoutMgr::ID_EDIT_COPY);
    const size_t copied = canvas.Model().GetModelData().Size();
    for (auto _ : state) {
        canvas.Command(LayoutMgr::ID_EDIT_PASTE);
        state.PauseTiming();
        if (canvas.Model().GetModelData().Size() != 2 * copied)
            state.SkipWithError("the paste did not add every shape");
        canvas.Model().DeleteSelected(Confirm::No);
        ui::DispatchPending();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(copied) + " shapes");
}
BENCHMARK(BM_PasteSelection)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DeleteSelectedCommand(benchmark::State& state) {
    Canvas canvas;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < count; ++i)
            canvas.Model().CreateTask({(i % 100) * 15 * 6, (i / 100) * 17 * 6});
        canvas.SelectAll();
        ui::DispatchPending();
        state.ResumeTiming();
        canvas.Command(LayoutMgr::ID_DELETE_SELECTED);
        state.PauseTiming();
        if (!canvas.Model().GetModelData().IsEmpty())
            state.SkipWithError("the selection was not deleted");
        ui::DispatchPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteSelectedCommand)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
