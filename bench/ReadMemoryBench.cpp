// The memory reading a diagram needs, per byte of its text: the scale
// diagram (ScaleDiagram.h) read from a file as the command-line tools read
// it, and handed to the control as one-line text as a host hands it over,
// with the first paint. Each read runs in a child process whose peak
// resident memory is reset once the canvas or the control is up, so that
// the counter `bytes_per_byte` is the growth of that peak over what the
// process held before the read (the program, its fonts, the window and, for
// the control, the host's text), divided by the size of the text read.

#include "ScaleDiagram.h"

#include "DiagramCanvas.h"
#include "DiagramInput.h"

#include "control/CPathvaneCtrl.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/MessageLoop.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using namespace pv;

// A field of /proc/self/status in bytes (the file gives kB); 0 when absent.
int64_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// The growth of the process's peak resident memory from Start on.
class PeakMeter {
public:
    // Gives the heap's free memory back to the system, so that what the
    // read allocates is not counted as resident already, and sets the peak
    // to what is resident now; false when the peak cannot be reset.
    bool Start() {
        ::malloc_trim(0);
        // "5" resets the peak.
        if (!(std::ofstream("/proc/self/clear_refs") << "5" << std::flush))
            return false;
        before = StatusBytes("VmRSS");
        return true;
    }
    int64_t Growth() const { return StatusBytes("VmHWM") - before; }

private:
    int64_t before = 0;
};

// Runs `read` in a child process and returns what it returns: the growth of
// the peak it measured, or -1 when it failed.
int64_t PeakGrowthInChild(const std::function<int64_t()>& read) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        ::close(pipe[0]);
        const int64_t growth = read();
        const bool sent = ::write(pipe[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipe[1]);
    int64_t growth = -1;
    if (::read(pipe[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

// The scale diagram of `tasks` tasks as a file of the multi-line text,
// written once per size; removed at exit.
const std::filesystem::path& ScaleFile(int tasks) {
    static std::map<int, std::filesystem::path> files;
    static const struct Cleanup {
        ~Cleanup() {
            for (const auto& [tasks, path] : files)
                std::filesystem::remove(path);
        }
    } cleanup;
    auto [at, added] = files.try_emplace(tasks);
    if (added) {
        at->second =
            std::filesystem::temp_directory_path() /
            ("pv_read_memory_" + std::to_string(::getpid()) + "_" + std::to_string(tasks) + ".txt");
        ui::headless::HeadlessBackend backend;
        std::ofstream(at->second, std::ios::binary) << bench::MakeScaleDiagram(tasks);
    }
    return at->second;
}

void Report(benchmark::State& state, int64_t growth, std::size_t textBytes) {
    if (growth < 0) {
        state.SkipWithError("the read failed, or its peak memory could not be measured");
        return;
    }
    state.counters["bytes_per_byte"] = static_cast<double>(growth) / static_cast<double>(textBytes);
    state.counters["text_MB"] = static_cast<double>(textBytes) / (1024 * 1024);
}

// As `pathvane check FILE` reads: the file, then the model from its lines.
void BM_ReadMemoryOfTheTools(benchmark::State& state) {
    const std::filesystem::path& file = ScaleFile(static_cast<int>(state.range(0)));
    int64_t growth = -1;
    for (auto _ : state) {
        growth = PeakGrowthInChild([&] {
            apps::DiagramCanvas canvas;
            PeakMeter meter;
            if (!meter.Start())
                return int64_t{-1};
            std::string error;
            std::optional<std::string> lines = apps::ReadDiagramFile(file, error);
            return lines && canvas.Load(std::move(*lines)).empty() ? meter.Growth() : -1;
        });
    }
    Report(state, growth, std::filesystem::file_size(file));
}
BENCHMARK(BM_ReadMemoryOfTheTools)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// As a host sets the control's schema: the one-line text, read and painted.
void BM_ReadMemoryOfTheControl(benchmark::State& state) {
    const std::string& schema = bench::ScaleSchema(static_cast<int>(state.range(0)));
    int64_t growth = -1;
    for (auto _ : state) {
        growth = PeakGrowthInChild([&] {
            ui::headless::HeadlessBackend backend({1400, 1100});
            ui::Window host;
            host.Create(nullptr, {0, 0, 1280, 1024}, ui::Style::Visible);
            CPathvaneCtrl ctrl;
            ctrl.CreateControlWindow(host, host.GetClientRect());
            ui::DispatchPending();
            PeakMeter meter;
            if (!meter.Start())
                return int64_t{-1};
            const bool loaded =
                ctrl.GetContainer().LoadSchema(schema) == CPathvanePropPage::kLoaded;
            ui::DispatchPending();
            return loaded ? meter.Growth() : -1;
        });
    }
    Report(state, growth, schema.size());
}
BENCHMARK(BM_ReadMemoryOfTheControl)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
