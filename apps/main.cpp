// The pathvane tool: one program whose first argument names the job.

#include "DiagramCommands.h"
#include "EditCommand.h"
#include "ExitCode.h"
#include "RegistrationCommands.h"
#include "ScriptHost.h"
#include "StandardOutput.h"
#include "Subcommands.h"

#include <csignal>
#include <iomanip>
#include <iostream>
#include <new>
#include <string_view>
#include <vector>

namespace {

struct Subcommand {
    std::string_view name;
    std::string_view summary;
    int (*run)(pv::apps::Args args);
};

constexpr Subcommand kSubcommands[] = {
    {"edit", "open the desktop editor on a diagram, or on a new one", pv::apps::RunEdit},
    {"view", "show a diagram in the desktop editor, read-only", pv::apps::RunView},
    {"snapshot", "show the control with a diagram and write a PNG of it", pv::apps::RunSnapshot},
    {"script", "drive the control from a script as a person would", pv::apps::RunScript},
    {"export", "print the process definition of a diagram", pv::apps::RunExport},
    {"check", "tell whether a diagram can be read and exported", pv::apps::RunCheck},
    {"render", "draw a diagram into a PNG or SVG picture", pv::apps::RunRender},
    {"convert", "turn diagram text into its one-line or multi-line form", pv::apps::RunConvert},
    {"register", "register a component module, by default the control's", pv::apps::RunRegister},
    {"unregister", "remove the registration of a component module", pv::apps::RunUnregister},
};

void PrintUsage(std::ostream& out) {
    out << "usage: pathvane COMMAND [ARGS...]\n\ncommands:\n";
    for (const Subcommand& c : kSubcommands)
        out << "  " << std::left << std::setw(12) << c.name << c.summary << '\n';
    out << "\n'pathvane COMMAND --help' describes a command; 'pathvane --version' prints the\n"
           "version.\n\n"
        << pv::apps::kExitCodeTable;
}

// Runs the subcommand; an allocation that fails where nothing else catches
// it ends the command with a message instead of an abort.
int Run(const Subcommand& command, pv::apps::Args args) {
    try {
        return command.run(args);
    } catch (const std::bad_alloc&) {
        std::cerr << "pathvane " << command.name << ": out of memory\n";
        return pv::apps::kOutOfMemory;
    }
}

const Subcommand* Find(std::string_view name) {
    for (const Subcommand& c : kSubcommands) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

int Dispatch(std::span<const std::string_view> args, const Subcommand* command) {
    if (command)
        return Run(*command, args.subspan(1));
    if (args.empty()) {
        PrintUsage(std::cerr);
        return pv::apps::kBadUsage;
    }
    if (args[0] == "--version" && args.size() == 1) {
        std::cout << "pathvane " << PV_VERSION << '\n';
        return pv::apps::kDone;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(std::cout);
        return pv::apps::kDone;
    }
    std::cerr << "pathvane: unknown command '" << args[0] << "'\n\n";
    PrintUsage(std::cerr);
    return pv::apps::kBadUsage;
}

} // namespace

// Output that could not be written fails the command, whatever it did. A
// file-size limit makes a write fail with its reason ("File too large")
// instead of killing the process, so that the editor keeps the diagram it
// could not save and a tool says why it failed.
int main(int argc, char** argv) {
    std::signal(SIGXFSZ, SIG_IGN);
    pv::apps::StandardOutput output;
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const Subcommand* command = args.empty() ? nullptr : Find(args[0]);
    const int code = Dispatch(args, command);
    if (const std::string failure = output.Finish(); !failure.empty()) {
        std::cerr << "pathvane";
        if (command)
            std::cerr << ' ' << command->name;
        std::cerr << ": cannot write standard output: " << failure << '\n';
        return pv::apps::kCannotWrite;
    }
    return code;
}
