#pragma once

// Diagram files as the editor reads and writes them: read in either form of
// the text, checked with the diagram reader before a control is made for
// them, and written so that a failure never leaves half a file behind.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pv::apps {

// The diagram text of a file in its multi-line form (a file holding the
// one-line form, "-br-" for each line break, is converted). None, with
// `error` saying why ("No such file or directory", "is a folder"), when the
// file cannot be read.
std::optional<std::string> ReadDiagramFile(const std::filesystem::path& path, std::string& error);

// The reader's message ("Invalid File") for multi-line diagram text that
// cannot be read into a diagram; none when it can. Reads into a canvas of
// its own, out of sight.
std::optional<std::string> ReaderMessage(const std::string& lines);

// Writes `bytes` to `path` through a temporary file in the same folder that
// then takes the name, so the file holds either its old text or the whole
// new one. A symbolic link is followed: the file it names is replaced. An
// existing file keeps its permissions. False, with `error` saying why, when
// nothing was written; the old file is then as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string& error);

// Where the process definition of the diagram in `path` goes: the same name
// with the extension ".xml". A diagram whose own name ends in ".xml" gets a
// second ".xml", so that the two never share a file.
std::filesystem::path ProcessDefinitionPath(const std::filesystem::path& path);

} // namespace pv::apps
