// The desktop editor of a pathvane built without GTK 3.

#include "EditCommand.h"

#include "ExitCode.h"

#include <iostream>

namespace pv::apps {

namespace {

int NoDesktop(std::string_view command) {
    std::cerr << "pathvane " << command
              << ": this pathvane was built without the desktop editor (GTK 3 was not found);\n"
                 "install it (scripts/setup) and build again.\n";
    return kNoDesktop;
}

} // namespace

int RunEdit(std::span<const std::string_view>) {
    return NoDesktop("edit");
}

int RunView(std::span<const std::string_view>) {
    return NoDesktop("view");
}

} // namespace pv::apps
