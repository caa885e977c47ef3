// The pathvane tool: one program whose first argument names the job.

#include "DiagramCommands.h"
#include "EditCommand.h"
#include "RegistrationCommands.h"
#include "ScriptHost.h"
#include "Subcommands.h"

#include <iomanip>
#include <iostream>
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
           "version.\n";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    if (args[0] == "--version" && args.size() == 1) {
        std::cout << "pathvane " << PV_VERSION << '\n';
        return 0;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(std::cout);
        return 0;
    }
    for (const Subcommand& c : kSubcommands) {
        if (c.name == args[0])
            return c.run(pv::apps::Args(args).subspan(1));
    }
    std::cerr << "pathvane: unknown command '" << args[0] << "'\n\n";
    PrintUsage(std::cerr);
    return 2;
}
