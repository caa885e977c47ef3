#pragma once

// The subcommands that register a component module and remove its
// registration, as the platform's registration tool does: they load the
// module and call its DllRegisterServer or DllUnregisterServer, then print
// what the registry holds for the module. Exit codes: ExitCode.h.

#include "Subcommands.h"

namespace pv::apps {

// pathvane register [MODULE]
int RunRegister(Args args);
// pathvane unregister [MODULE]
int RunUnregister(Args args);

} // namespace pv::apps
