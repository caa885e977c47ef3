// Speed of the control module's registration and of creating the control
// as hosts do: directly through its class object, and by ProgID through the
// registry and the loaded module (libpathvane.so, loaded once).

#include "control/CPathvaneApp.h"
#include "control/CPathvaneCtrl.h"
#include "platform/ole/Activation.h"
#include "platform/ole/InprocModule.h"
#include "platform/ole/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace pv;
namespace fs = std::filesystem;

// A registry file of the benchmark's own, removed afterwards.
class ScratchRegistry {
public:
    ScratchRegistry() {
        std::string pattern = (fs::temp_directory_path() / "pv-module-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        ::setenv("PATHVANE_REGISTRY", File().c_str(), 1);
    }
    ~ScratchRegistry() {
        ::unsetenv("PATHVANE_REGISTRY");
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path File() const { return folder / "registry"; }

private:
    fs::path folder;
};

// Every step writes the file: the registry starts empty each time.
void BM_RegisterServerIntoEmptyRegistry(benchmark::State& state) {
    ScratchRegistry scratch;
    ole::Registry registry(scratch.File());
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(scratch.File());
        state.ResumeTiming();
        benchmark::DoNotOptimize(CPathvaneApp::Get().RegisterServer(registry, PV_MODULE));
    }
}
BENCHMARK(BM_RegisterServerIntoEmptyRegistry)->Unit(benchmark::kMillisecond);

// Registering again reads and compares, and writes nothing.
void BM_RegisterServerAgain(benchmark::State& state) {
    ScratchRegistry scratch;
    ole::Registry registry(scratch.File());
    CPathvaneApp::Get().RegisterServer(registry, PV_MODULE);
    for (auto _ : state)
        benchmark::DoNotOptimize(CPathvaneApp::Get().RegisterServer(registry, PV_MODULE));
}
BENCHMARK(BM_RegisterServerAgain)->Unit(benchmark::kMicrosecond);

void BM_CreateControlDirectly(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<ole::Unknown> control;
        CPathvaneApp::Get().CtrlFactory().CreateInstance(control);
        benchmark::DoNotOptimize(control.get());
    }
}
BENCHMARK(BM_CreateControlDirectly)->Unit(benchmark::kMicrosecond);

// The registry read and parsed, the module found loaded, its class object
// asked for, and a control made and destroyed.
void BM_ActivateControlByProgId(benchmark::State& state) {
    ScratchRegistry scratch;
    std::shared_ptr<ole::InprocModule> module;
    if (!ole::InprocModule::Load(PV_MODULE, module).Ok() || module->RegisterServer() != ole::S_OK) {
        state.SkipWithError("the control module cannot be registered");
        return;
    }
    const ole::Registry registry(scratch.File());
    for (auto _ : state) {
        ole::ActiveObject control;
        ole::Status st = ole::CreateInstance(registry, CPathvaneCtrl::kProgId, control);
        if (!st.Ok()) {
            state.SkipWithError(st.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(control.Get());
    }
}
BENCHMARK(BM_ActivateControlByProgId)->Unit(benchmark::kMicrosecond);

} // namespace
