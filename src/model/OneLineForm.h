#pragma once

// The one-line form of the diagram text, which the control's `schema`
// property holds: every line feed becomes "-br-". A "-br" of the text's own
// that would read as part of a line break (one that a "-" follows, or that
// ends a line before its line feed) gets a zero-width space (U+200B) after
// it; so does a "-br" that zero-width spaces of the text's own and then a
// "-" follow. FromOneLine drops that space again, so that every text comes
// back exactly, and no two texts share a one-line form. Text without "-br"
// changes only at its line feeds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pv {

// What a line feed becomes.
inline constexpr std::string_view kLineBreakMark = "-br-";

// What follows a line of the text.
enum class LineEnd { LineFeed, TextEnd };

// Appends one line of the text (no line feed inside) in the one-line form,
// and "-br-" after it when a line feed ends it. A text written line by line
// through this is exactly ToOneLine of the whole. A line without a "-"
// needs no guard: it goes as it is.
void AppendOneLine(std::string& out, std::string_view line, LineEnd end);

std::string ToOneLine(std::string_view text);
// Back from the one-line form: every "-br-", scanned left to right without
// overlaps, becomes a line feed, and of the zero-width spaces between a
// "-br" and a "-" one goes. Text without "-br" comes back unchanged. The
// lines are those of a plain replacement of "-br-", so one-line text of
// any writer reads with the lines it always had.
std::string FromOneLine(std::string_view text);
// Appends the line of the one-line text that starts at `from` (0, or just
// after a "-br-" of an earlier line) as FromOneLine gives it, with a line
// feed when a "-br-" ends it, and returns where the next line starts:
// text.size() after the last. FromOneLine is these lines one after another.
std::size_t AppendLineFromOneLine(std::string& out, std::string_view text, std::size_t from);
// Where that line ends in the text (at its "-br-", or at the end of the
// text) when it holds no other "-br", so that it reads as it stands, as
// almost every line of a diagram does; none for a line that does not.
std::optional<std::size_t> PlainLineEnd(std::string_view text, std::size_t from);

} // namespace pv
