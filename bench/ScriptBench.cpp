// Speed of the script host: parsing a long script, and running a script
// that builds a diagram through the background menu, where every line
// becomes input for the real windows (a right click, the menu's loop, the
// chosen item, the paints that follow).

#include "ScriptHost.h"
#include "ScriptParser.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

using namespace pv::apps;

// `tasks` tasks made from the background menu on a grid, each renamed in
// its properties dialog, then the diagram read back.
std::string BuildScript(int tasks) {
    std::string script = "# a diagram made by hand\nopen 800 600\n";
    for (int i = 0; i < tasks; ++i) {
        const int x = 10 + (i % 8) * 90;
        const int y = 10 + (i / 8 % 6) * 95;
        const std::string at = std::to_string(x) + ' ' + std::to_string(y);
        script += "rclick " + at + "\nchoose \"Create &Task\"\n";
        script += "dblclick " + std::to_string(x + 30) + ' ' + std::to_string(y + 20) + '\n';
        script += "set 204 \"Step \\\"" + std::to_string(i) + "\\\"\"\nbutton 1\n";
    }
    return script + "update\nprint schema\n";
}

void BM_ParseScript(benchmark::State& state) {
    const std::string script = BuildScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ParsedScript parsed = ParseScript(script);
        benchmark::DoNotOptimize(parsed.commands.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_ParseScript)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RunScript(benchmark::State& state) {
    const ParsedScript parsed = ParseScript(BuildScript(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        ScriptHost host(out, err);
        if (host.Run(parsed, {}) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * parsed.commands.size()));
}
BENCHMARK(BM_RunScript)->Arg(1)->Arg(10)->Arg(48)->Unit(benchmark::kMillisecond);

} // namespace
