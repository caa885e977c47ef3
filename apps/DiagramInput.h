#pragma once

// Diagram text as the tools and the editor take it from a file: one reader
// for every command, in either form of the text. The multi-line form has
// one line per line feed; the one-line form, which the control's `schema`
// property holds, writes every line feed as "-br-". Files written on other
// systems may end their lines with CR LF; both forms accept that.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pv::apps {

enum class TextForm { Lines, OneLine };

// The one-line form holds "-br-" and no line feed but the line ends that
// an editor or a shell may put after it; everything else is taken as the
// multi-line form.
TextForm FormOf(std::string_view text);

// The text in the multi-line form: one-line text is converted (without the
// line ends after it); in multi-line text every CR LF becomes a line feed,
// so that no name or type keeps a carriage return. Nothing else changes.
std::string AsLines(std::string_view text);

// The diagram text of a file (InputFile.h says which files are read), or of
// standard input for "-", in the multi-line form. None when it cannot be
// read, and then `error` says why.
std::optional<std::string> ReadDiagramFile(const std::filesystem::path& path, std::string& error);
std::optional<std::string> ReadDiagramInput(std::string_view path, std::string& error);

} // namespace pv::apps
