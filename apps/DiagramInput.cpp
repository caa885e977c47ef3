/*
 * Brings diagram text from a file or standard input into the multi-line form. Both readers hand
 * their bytes to LinesOf, which passes a failed read on as none and otherwise converts through
 * AsLines, where FormOf picks the conversion.
 */
#include "DiagramInput.h"

#include "InputFile.h"

#include "persist/DiagramDocument.h"

namespace pv::apps {

namespace {

std::string_view WithoutTrailingLineEnds(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string WithLineFeedEnds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find("\r\n", from);
        // When no CR LF is left, `at` is npos and the count is large enough to take the whole
        // rest. A carriage return without a line feed after it stays.
        lines.append(text.substr(from, at - from));
        if (at == std::string_view::npos)
            return lines;
        lines += '\n';
        from = at + 2;
    }
}

std::optional<std::string> LinesOf(std::optional<std::string> bytes) {
    if (!bytes)
        return std::nullopt;
    // Text that needs no conversion is handed back as it is, which spares a second copy of a large
    // file.
    if (FormOf(*bytes) == TextForm::Lines && bytes->find("\r\n") == std::string::npos)
        return bytes;
    return AsLines(*bytes);
}

} // namespace

TextForm FormOf(std::string_view text) {
    const std::string_view body = WithoutTrailingLineEnds(text);
    // "a-br-b" with a line feed after it is one-line text; with a line feed and "c" after it, the
    // same text counts as multi-line.
    if (body.find('\n') == std::string_view::npos && body.find("-br-") != std::string_view::npos)
        return TextForm::OneLine;
    return TextForm::Lines;
}

std::string AsLines(std::string_view text) {
    if (FormOf(text) == TextForm::OneLine)
        return FromOneLine(WithoutTrailingLineEnds(text));
    return WithLineFeedEnds(text);
}

std::optional<std::string> ReadDiagramFile(const std::filesystem::path& path, std::string& error) {
    return LinesOf(ReadRegularFile(path, error));
}

std::optional<std::string> ReadDiagramInput(std::string_view path, std::string& error) {
    return LinesOf(ReadInput(path, error));
}

} // namespace pv::apps
