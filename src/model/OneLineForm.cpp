#include "model/OneLineForm.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace pv {

namespace {

constexpr std::string_view kLineBreak = kLineBreakMark;
// What would otherwise read as the start of a line break.
constexpr std::string_view kBreakStart = "-br";
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";

// The end of the zero-width spaces that stand at `at`, if any.
std::size_t PastZeroWidthSpaces(std::string_view text, std::size_t at) {
    while (text.substr(at).starts_with(kZeroWidthSpace))
        at += kZeroWidthSpace.size();
    return at;
}

// Appends a line that holds "-br". A "-br" that a "-" follows, after any
// zero-width spaces of its own, or that ends the line before a line feed,
// would read as part of a line break: it gets one zero-width space more,
// which FromOneLine drops again.
void AppendGuardedLine(std::string& out, std::string_view line, LineEnd end) {
    std::size_t from = 0;
    for (std::size_t at = line.find(kBreakStart); at != std::string_view::npos;
         at = line.find(kBreakStart, at + kBreakStart.size())) {
        const std::size_t guarded = at + kBreakStart.size();
        const std::size_t next = PastZeroWidthSpaces(line, guarded);
        out.append(line.substr(from, guarded - from));
        if (next < line.size() ? line[next] == '-' : end == LineEnd::LineFeed)
            out += kZeroWidthSpace;
        from = guarded;
    }
    out.append(line.substr(from));
}

std::string LineFeedsAsBreaks(std::string_view text) {
    const auto lineFeeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::string out(text.size() + lineFeeds * (kLineBreak.size() - 1), '\0');
    char* at = out.data();
    for (std::size_t from = 0;;) {
        const std::size_t lineFeed = text.find('\n', from);
        const std::string_view line = text.substr(from, lineFeed - from);
        at = std::copy(line.begin(), line.end(), at);
        if (lineFeed == std::string_view::npos)
            return out;
        at = std::copy(kLineBreak.begin(), kLineBreak.end(), at);
        from = lineFeed + 1;
    }
}

} // namespace

// A line without "-br" needs no guard at all, which is almost every line of
// a diagram.
void AppendOneLine(std::string& out, std::string_view line, LineEnd end) {
    if (line.find(kBreakStart) == std::string_view::npos)
        out.append(line);
    else
        AppendGuardedLine(out, line, end);
    if (end == LineEnd::LineFeed)
        out += kLineBreak;
}

std::string ToOneLine(std::string_view text) {
    // Most texts hold no "-br" at all: then only the line feeds change,
    // and the result's size is known before it is written.
    if (text.find(kBreakStart) == std::string_view::npos)
        return LineFeedsAsBreaks(text);
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t from = 0;;) {
        const std::size_t lineFeed = text.find('\n', from);
        const LineEnd end =
            lineFeed == std::string_view::npos ? LineEnd::TextEnd : LineEnd::LineFeed;
        AppendOneLine(out, text.substr(from, lineFeed - from), end);
        if (end == LineEnd::TextEnd)
            return out;
        from = lineFeed + 1;
    }
}

// The "-br" is looked for by its dash and two compares, which costs less
// on a short line than a search for the whole of it.
std::optional<std::size_t> PlainLineEnd(std::string_view text, std::size_t from) {
    const char* const first = text.data();
    const char* const last = first + text.size();
    for (const char* at = first + from;; ++at) {
        at = static_cast<const char*>(std::memchr(at, '-', static_cast<std::size_t>(last - at)));
        if (!at)
            return text.size();
        if (last - at >= 3 && at[1] == 'b' && at[2] == 'r') {
            if (last - at >= 4 && at[3] == '-')
                return static_cast<std::size_t>(at - first);
            return std::nullopt;
        }
    }
}

// A "-br" followed by zero-width spaces and a "-" is guarded: one of the
// spaces is the guard's and goes.
std::size_t AppendLineFromOneLine(std::string& out, std::string_view text, std::size_t from) {
    for (;;) {
        const std::size_t at = text.find(kBreakStart, from);
        if (at == std::string_view::npos) {
            out.append(text.substr(from));
            return text.size();
        }
        const std::size_t end = at + kBreakStart.size();
        if (text.substr(end).starts_with('-')) {
            out.append(text.substr(from, at - from));
            out += '\n';
            return end + 1;
        }
        const std::size_t next = PastZeroWidthSpaces(text, end);
        out.append(text.substr(from, end - from));
        from =
            next > end && text.substr(next).starts_with('-') ? end + kZeroWidthSpace.size() : end;
    }
}

std::string FromOneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0; from < text.size();)
        from = AppendLineFromOneLine(out, text, from);
    return out;
}

} // namespace pv
