#include "DiagramInput.h"

#include "persist/DiagramDocument.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <memory>

namespace pv::apps {

namespace {

std::string_view WithoutTrailingLineEnds(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::string> ReadInput(std::string_view path, std::string& error) {
    if (path == "-") {
        std::string text{std::istreambuf_iterator<char>(std::cin), {}};
        if (std::cin.bad()) {
            error = "cannot read standard input";
            return std::nullopt;
        }
        return text;
    }
    const std::string name(path);
    auto fail = [&] {
        error = "cannot read '" + name + "': " + std::strerror(errno);
        return std::nullopt;
    };
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                         std::fclose);
    if (!file)
        return fail();
    std::string text;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (got < sizeof buffer)
            break;
    }
    if (std::ferror(file.get()))
        return fail();
    return text;
}

TextForm FormOf(std::string_view text) {
    const std::string_view body = WithoutTrailingLineEnds(text);
    if (body.find('\n') == std::string_view::npos && body.find("-br-") != std::string_view::npos)
        return TextForm::OneLine;
    return TextForm::Lines;
}

std::string AsLines(std::string_view text) {
    if (FormOf(text) == TextForm::OneLine)
        return FromOneLine(WithoutTrailingLineEnds(text));
    return std::string(text);
}

} // namespace pv::apps
