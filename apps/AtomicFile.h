#pragma once

// Output files that a failure never leaves half-written.

#include <filesystem>
#include <string>
#include <string_view>

namespace pv::apps {

// Writes `bytes` to `path` through a temporary file in the same folder that
// then takes the name, so the file holds either its old text or the whole
// new one. Symbolic links are followed, a dangling one too: the file they
// name is written, and the links stay. An existing file keeps its
// permissions. A device or a FIFO is written into directly, as a shell's
// redirection would. Temporary files that an earlier save of the same file
// left behind when it was killed are removed first. False, with `error`
// saying why (the system's reason), when nothing was written; the old file
// is then as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

// The name pattern of the temporary files for `name` in a folder whose
// names hold at most `nameMax` bytes, ending in the six characters that
// mkstemp replaces. A name too long to take the pattern is cut and marked
// with a hash of the whole of it, so that the pattern still fits and
// stays its own.
std::string TemporaryPattern(std::string_view name, std::size_t nameMax);

} // namespace pv::apps
