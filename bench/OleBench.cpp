// Speed of the component services on the paths a host and a module take:
// scripting calls by name, saving and loading control state as text, and
// reading and updating the registry file during registration.

#include "platform/ole/DispatchMap.h"
#include "platform/ole/PropExchange.h"
#include "platform/ole/Registry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace pv::ole;

const InterfaceDesc kInterface{
    "_DBench",
    "{530FB984-4CDB-4294-B453-FDB1A03AE444}"_guid,
    "",
    {
        {"schema", 1, MemberKind::Property, VarType::Text, {}},
        {"flowxml", 2, MemberKind::Property, VarType::Text, {}},
        {"readonly", 3, MemberKind::Property, VarType::Int16, {}},
        {"updateSchema", 4, MemberKind::Method, VarType::Empty, {}},
        {"AboutBox", DISPID_ABOUTBOX, MemberKind::Method, VarType::Empty, {}},
    }};

// A put and a get of a short text property by name, as a script does.
void BM_DispatchPutGetByName(benchmark::State& state) {
    std::string schema;
    DispatchMap dispatch(kInterface);
    dispatch.BindProperty(
        1, [&] { return Variant(schema); }, [&](const Variant& v) { schema = v.Text(); });
    const Variant value("4004 1 1-br-6-br-DATA-br-");
    Variant out;
    for (auto _ : state) {
        dispatch.Put("schema", value);
        dispatch.Get("schema", out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DispatchPutGetByName);

// Saving three properties, one of them a diagram of range(0) bytes, to text
// and loading them back.
void BM_PropertyStateTextRoundTrip(benchmark::State& state) {
    std::string schema(static_cast<size_t>(state.range(0)), 'x');
    for (size_t i = 0; i < schema.size(); i += 40)
        schema[i] = '\n';
    std::string flowxml = "<state/>";
    int16_t readonly = 1;
    auto exchange = [&](PropExchange& px) {
        px.ExchangeVersion(MakeVersion(2, 1));
        px.Text("schema", schema);
        px.Text("flowxml", flowxml);
        px.Int16("readonly", readonly);
    };
    for (auto _ : state) {
        PropertyBag bag;
        PropExchange save = PropExchange::Saving(bag);
        exchange(save);
        PropertyBag read;
        PropertyBag::FromText(bag.ToText(), read);
        PropExchange load = PropExchange::Loading(read);
        exchange(load);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PropertyStateTextRoundTrip)->Arg(1 << 10)->Arg(64 << 10);

RegistryTree ClassesTree(int classes) {
    RegistryTree tree;
    for (int c = 0; c < classes; ++c) {
        char clsid[64];
        std::snprintf(clsid, sizeof clsid, "CLSID\\{%08X-0000-0000-0000-000000000000}", c);
        std::string key = clsid;
        tree.SetValue(key, "", "Class " + std::to_string(c));
        tree.SetValue(key + "\\InprocServer32", "", "/usr/lib/pathvane/libclass.so");
        tree.SetValue(key + "\\InprocServer32", "ThreadingModel", "Apartment");
        tree.SetValue(key + "\\ProgID", "", "Bench.Class." + std::to_string(c));
        tree.SetValue(key + "\\Version", "", "2.1");
        tree.SetValue("Bench.Class." + std::to_string(c) + "\\CLSID", "", key.substr(6));
    }
    return tree;
}

// Reading a registry of range(0) registered classes (seven keys each) from text.
void BM_RegistryParse(benchmark::State& state) {
    const std::string text = ClassesTree(static_cast<int>(state.range(0))).ToText();
    for (auto _ : state) {
        RegistryTree tree;
        RegistryTree::FromText(text, tree);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RegistryParse)->Arg(10)->Arg(1000);

// One registration step on a file holding range(0) classes: lock, read,
// change one value, write a temporary file, sync it and rename it.
void BM_RegistryUpdateStep(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "pv-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Registry registry(std::filesystem::path(folder) / "registry");
    const RegistryTree initial = ClassesTree(static_cast<int>(state.range(0)));
    registry.Update([&](RegistryTree& tree) -> Status {
        tree = initial;
        return S_OK;
    });
    int round = 0;
    for (auto _ : state) {
        registry.Update([&](RegistryTree& tree) -> Status {
            return tree.SetValue("Bench.Counter", "", std::to_string(++round));
        });
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RegistryUpdateStep)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
