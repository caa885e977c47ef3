#pragma once

// The subcommands that work on diagram text. Each reads FILE (a path, or
// "-" for standard input) in either form of the text, never shows a
// message box, and exits with
//   0  done
//   1  the diagram fails a check of the export (export, check)
//   2  the diagram cannot be read (the reader's message is printed)
//   3  bad usage, or a file that cannot be read or written

#include "Subcommands.h"

namespace pv::apps {

// pathvane export FILE: prints the process definition.
int RunExport(Args args);
// pathvane check FILE: prints "ok", or why the diagram cannot be read or
// exported.
int RunCheck(Args args);
// pathvane render FILE -o OUT.png|OUT.svg [--zoom N]: draws the diagram.
int RunRender(Args args);
// pathvane convert FILE --one-line|--lines: prints the text in the other
// (or the same) form.
int RunConvert(Args args);

} // namespace pv::apps
