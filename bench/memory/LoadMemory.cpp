// The peak memory of loading a generated diagram (ScaleDiagram.h) into the
// control, as a host does it, in a process that does nothing else:
//     pv_load_memory [TASKS]      (10000 when not given)
// prints the peak resident memory of the process up to the end of the first
// paint after the load (the program with its libraries and fonts, the
// host's one-line text, and everything the load and the paint made), the
// resident memory just before the load and the heap still in use at the
// end, in MB:
//     tasks 10000 connectors 10000 peak_MB 52.1 before_MB 14.0 heap_after_MB 39.6
// The diagram is generated in a child process, so that this one never holds
// the generator's own model. Exit status 1 when the load fails.

#include "ScaleDiagram.h"

#include "control/CPathvaneCtrl.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/MessageLoop.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace pv;

// The one-line text of the diagram, made in a child process and read back
// through a pipe; empty when that fails.
std::string GenerateInChild(int tasks) {
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        ::close(pipe[0]);
        std::string text;
        {
            ui::headless::HeadlessBackend backend;
            text = ToOneLine(bench::MakeScaleDiagram(tasks));
        }
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(pipe[1], text.data() + done, text.size() - done);
            if (n <= 0)
                ::_exit(1);
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : std::string();
}

double ResidentMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    const int tasks = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (tasks < 1) {
        std::fprintf(stderr, "pv_load_memory: TASKS must be a positive number\n");
        return 2;
    }
    const std::string schema = GenerateInChild(tasks);
    if (schema.empty()) {
        std::fprintf(stderr, "pv_load_memory: the diagram could not be generated\n");
        return 1;
    }

    ui::headless::HeadlessBackend backend({1400, 1100});
    ui::Window host;
    host.Create(nullptr, {0, 0, 1280, 1024}, ui::Style::Visible);
    CPathvaneCtrl ctrl;
    ctrl.CreateControlWindow(host, host.GetClientRect());
    ui::DispatchPending();

    const double before = ResidentMb();
    if (ctrl.GetContainer().LoadSchema(schema) != CPathvanePropPage::kLoaded) {
        std::fprintf(stderr, "pv_load_memory: the diagram was not loaded\n");
        return 1;
    }
    ui::DispatchPending();
    const double peak = PeakResidentMb();
    const struct mallinfo2 heap = mallinfo2();
    const size_t connectors = ctrl.GetContainer().GetView().GetModelMgr().GetModelData().Size() -
                              static_cast<size_t>(tasks) - 1;
    std::printf("tasks %d connectors %zu peak_MB %.1f before_MB %.1f heap_after_MB %.1f\n", tasks,
                connectors, peak, before,
                static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024));
    return 0;
}
