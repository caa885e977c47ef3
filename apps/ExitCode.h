#pragma once

// The exit codes of every pathvane command: one scheme, one table, printed
// by each command's --help and kept in the README.

#include <string_view>

namespace pv::apps {

enum ExitCode : int {
    kDone = 0,
    // export, check: the diagram fails a check of the export.
    kCheckFailed = 1,
    // The diagram cannot be read (the reader's message is printed), or the
    // script has an error ("line N: WHAT").
    kRefused = 2,
    // An unknown command or option; an argument missing, extra or out of
    // range.
    kBadUsage = 3,
    // A file or standard input cannot be read.
    kCannotRead = 4,
    // A file or standard output cannot be written.
    kCannotWrite = 5,
    // register, unregister: the module cannot be loaded, or is no component
    // module.
    kCannotLoad = 6,
    // register, unregister: the module's entry point failed.
    kEntryFailed = 7,
    // edit, view: no display, or a build without the desktop editor.
    kNoDesktop = 8,
    kOutOfMemory = 9,
};

// The table, a line per code, for the end of a command's --help.
inline constexpr std::string_view kExitCodeTable =
    "exit codes (the same for every pathvane command):\n"
    "  0  done\n"
    "  1  the diagram fails a check of the export (export, check)\n"
    "  2  the diagram cannot be read: the reader's message is printed (export,\n"
    "     check, render, snapshot, view); the script has an error, \"line N: WHAT\"\n"
    "     (script)\n"
    "  3  bad usage: an unknown command or option; an argument missing, extra or\n"
    "     out of range, such as a PNG over 16384 pixels on a side (render)\n"
    "  4  a file or standard input cannot be read: missing, not a regular file,\n"
    "     or over 256 MB\n"
    "  5  a file or standard output cannot be written (\"cannot write OUT: reason\")\n"
    "  6  the module cannot be loaded or is not a component module (register,\n"
    "     unregister)\n"
    "  7  the module's entry point failed; its result code is printed (register,\n"
    "     unregister)\n"
    "  8  no display, or a pathvane built without the desktop editor (edit, view)\n"
    "  9  out of memory\n";

} // namespace pv::apps
