#pragma once

// Diagram files as the editor opens them: read in either form of the text
// (DiagramInput.h), checked with the diagram reader before a control is
// made for them, and saved beside their process definition.

#include <filesystem>
#include <optional>
#include <string>

namespace pv::apps {

// The reader's message ("Invalid File") for multi-line diagram text that
// cannot be read into a diagram; none when it can. Reads into a canvas of
// its own, out of sight.
std::optional<std::string> ReaderMessage(const std::string& lines);

// Where the process definition of the diagram in `path` goes: the same name
// with the extension ".xml". A diagram whose own name ends in ".xml" gets a
// second ".xml", so that the two never share a file.
std::filesystem::path ProcessDefinitionPath(const std::filesystem::path& path);

} // namespace pv::apps
