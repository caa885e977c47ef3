#pragma once

// The subcommands that work on diagram text. Each reads FILE (a path, or
// "-" for standard input) in either form of the text, never shows a
// message box, and exits with a code of ExitCode.h.

#include "Subcommands.h"

namespace pv::apps {

// pathvane export FILE: prints the process definition.
int RunExport(Args args);
// pathvane check FILE: prints "ok", or why the diagram cannot be read or
// exported.
int RunCheck(Args args);
// pathvane render FILE -o OUT.png|OUT.svg [--zoom N | --fit W H]: draws the
// diagram.
int RunRender(Args args);
// pathvane convert FILE --one-line|--lines: prints the text in the other
// (or the same) form.
int RunConvert(Args args);

} // namespace pv::apps
