// Speed of the desktop editor's own work around the control, on the
// headless screen, for a diagram of N task nodes: the check after each input
// whether the diagram differs from what was saved (it writes the diagram),
// Save (updateSchema and the two files written safely), and starting on a
// file (read, checked by the reader out of sight, then read by the control).
// The diagrams hold task nodes only, like those of SpineBench.cpp, so the
// figures compare with BM_UpdateSchema and BM_CreateControlWithDiagram.

#include "EditorWindow.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/InputCodes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace pv;
namespace fs = std::filesystem;

constexpr gfx::Rect kEditorRect{0, 0, 1000, 720};

// Diagram text of `tasks` task nodes in a grid that wraps over the canvas,
// each joined to the next.
std::string Diagram(int tasks) {
    std::string text = "4004 1 1\n6\nBEGIN DATA\n";
    for (int i = 0; i < tasks; ++i) {
        const int id = 101 + 2 * i;
        const int x = 5 + (i % 24) * 20;
        const int y = 5 + (i / 24 % 20) * 24;
        text += "BEGIN GenericState " + std::to_string(id) + "\n" + std::to_string(id) + " 10\n" +
                std::to_string(x) + ' ' + std::to_string(y) + ' ' + std::to_string(x + 13) + ' ' +
                std::to_string(y + 15) + "\nTask " + std::to_string(i) + "\nSEND_DOC\n";
    }
    return text + "END DATA\n";
}

// A diagram file of `tasks` task nodes in a scratch folder of its own.
struct DiagramOnDisk {
    fs::path folder;
    fs::path file;

    explicit DiagramOnDisk(int tasks)
        : folder(fs::temp_directory_path() / ("pv_editor_bench_" + std::to_string(getpid()))) {
        fs::create_directories(folder);
        file = folder / "scale.txt";
        std::ofstream(file, std::ios::binary) << Diagram(tasks);
    }
    ~DiagramOnDisk() { fs::remove_all(folder); }
};

struct Screen {
    ui::headless::HeadlessBackend backend{{1280, 1024}};
};

void BM_EditorRefreshTitle(benchmark::State& state) {
    Screen screen;
    DiagramOnDisk disk(static_cast<int>(state.range(0)));
    apps::EditorWindow editor(apps::EditorWindow::Mode::Edit);
    std::string error;
    editor.Start(kEditorRect, disk.file, error);
    for (auto _ : state)
        editor.RefreshTitle();
}
BENCHMARK(BM_EditorRefreshTitle)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EditorSave(benchmark::State& state) {
    Screen screen;
    DiagramOnDisk disk(static_cast<int>(state.range(0)));
    apps::EditorWindow editor(apps::EditorWindow::Mode::Edit);
    std::string error;
    editor.Start(kEditorRect, disk.file, error);
    for (auto _ : state) {
        screen.backend.KeyDown(ui::Vk::Control);
        screen.backend.Key('S');
        screen.backend.KeyUp(ui::Vk::Control);
        apps::EditorWindow::RunLoop(editor);
    }
}
BENCHMARK(BM_EditorSave)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EditorStartOnFile(benchmark::State& state) {
    Screen screen;
    DiagramOnDisk disk(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        apps::EditorWindow editor(apps::EditorWindow::Mode::Edit);
        std::string error;
        benchmark::DoNotOptimize(editor.Start(kEditorRect, disk.file, error));
    }
}
BENCHMARK(BM_EditorStartOnFile)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
