// Speed of the diagram text and the process definition on generated
// diagrams of 1,000 and 10,000 task nodes on a grid, each with one
// connector to the next, drawn through the model manager as a person would
// draw them: reading a document into the canvas view's model (attaching
// included), writing it, exporting it, and the conversions between the
// multi-line text and the one-line property text.

#include "export/ProcessExport.h"
#include "model/DiagramStream.h"
#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "persist/DiagramDocument.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "view/LayoutMgr.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace pv;

constexpr int kColumns = 100;
constexpr gfx::Point kSpacing{20, 24};

// A canvas view window on the headless screen, as the editor container
// makes it.
struct Canvas {
    Canvas() {
        view.Create(nullptr, {0, 0, 600, 500},
                    ui::Style::Visible | ui::Style::HScroll | ui::Style::VScroll);
    }
    ModelMgr& Model() { return view.GetModelMgr(); }

    LayoutMgr view;
};

std::string Write(const Canvas& canvas) {
    std::ostringstream out;
    DiagramStream stream(out);
    WriteDocument(stream, canvas.view.GetModelMgr(), canvas.view.GetZoom());
    return std::move(out).str();
}

// The document of `tasks` task nodes, built once per size.
const std::string& Document(int tasks) {
    static std::map<int, std::string> made;
    if (auto found = made.find(tasks); found != made.end())
        return found->second;
    Canvas canvas;
    std::vector<GenericState*> nodes;
    for (int i = 0; i < tasks; ++i) {
        const gfx::Point model{5 + kSpacing.x * (i % kColumns), 5 + kSpacing.y * (i / kColumns)};
        nodes.push_back(&canvas.Model().CreateTask(canvas.view.ModelToClient(model)));
    }
    for (int i = 0; i + 1 < tasks; ++i) {
        StartableState& from = *nodes[i];
        EndableState& to = *nodes[i + 1];
        canvas.Model().Connect(from, &to, from.GetConnectionPointKey(), to.GetConnectionPointKey(),
                               {});
    }
    return made.emplace(tasks, Write(canvas)).first->second;
}

void Read(Canvas& canvas, const std::string& text) {
    std::istringstream in(text);
    DiagramStream stream(in);
    int16_t zoom = 6;
    ReadDocument(stream, canvas.Model(), zoom);
}

void BM_ReadDocument(benchmark::State& state) {
    ui::headless::HeadlessBackend backend;
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto canvas = std::make_unique<Canvas>();
        state.ResumeTiming();
        Read(*canvas, text);
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadDocument)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_WriteDocument(benchmark::State& state) {
    ui::headless::HeadlessBackend backend;
    Canvas canvas;
    Read(canvas, Document(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(canvas).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteDocument)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Export(benchmark::State& state) {
    ui::headless::HeadlessBackend backend;
    Canvas canvas;
    Read(canvas, Document(static_cast<int>(state.range(0))));
    std::string message;
    for (auto _ : state)
        benchmark::DoNotOptimize(Export(canvas.Model(), message).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Export)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ToOneLine(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ToOneLine(text).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ToOneLine)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_FromOneLine(benchmark::State& state) {
    const std::string oneLine = ToOneLine(Document(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(FromOneLine(oneLine).size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * oneLine.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FromOneLine)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
