#pragma once

// The subcommands of the pathvane tool. Each takes the arguments after its
// name and returns the process's exit code (ExitCode.h); main.cpp lists
// them.

#include <span>
#include <string_view>

namespace pv::apps {

using Args = std::span<const std::string_view>;

// pathvane snapshot [--schema TEXT | --schema-file FILE] -o OUT.png
int RunSnapshot(Args args);

} // namespace pv::apps
