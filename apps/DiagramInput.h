#pragma once

// Diagram text as the command-line tools take it: from a file or, for "-",
// from standard input, in either of its two forms. The multi-line form has
// one line per line feed; the one-line form, which the control's `schema`
// property holds, writes every line feed as "-br-".

#include <optional>
#include <string>
#include <string_view>

namespace pv::apps {

enum class TextForm { Lines, OneLine };

// The bytes of the file, or of standard input for "-". None when it cannot
// be read, and then `error` says why ("cannot read 'x': No such file or
// directory").
std::optional<std::string> ReadInput(std::string_view path, std::string& error);

// The one-line form holds "-br-" and no line feed but the line ends that
// an editor or a shell may put after it; everything else is taken as the
// multi-line form.
TextForm FormOf(std::string_view text);

// The text in the multi-line form: one-line text is converted (without the
// line ends after it), multi-line text is returned unchanged.
std::string AsLines(std::string_view text);

} // namespace pv::apps
