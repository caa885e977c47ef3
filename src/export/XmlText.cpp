#include "export/XmlText.h"

#include <array>
#include <cstddef>

namespace pv {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence that starts at `at` and its
// code point, or 0 when the bytes there are no such sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate or
// a value past U+10FFFF).
std::size_t SequenceAt(std::string_view text, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The ASCII characters that are written as they are, by byte: a table,
// since every character of every name and type is asked about.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (int byte = 0x20; byte < 0x80; ++byte)
        plain[static_cast<std::size_t>(byte)] = byte != '&' && byte != '<' && byte != '\'';
    return plain;
}();

bool IsPlain(char c) {
    return kPlainBytes[static_cast<unsigned char>(c)];
}

} // namespace

void AppendAttributeText(std::string& out, std::string_view value) {
    for (std::size_t i = 0; i < value.size();) {
        // Runs of characters that need nothing are copied at once.
        std::size_t plain = i;
        while (plain < value.size() && IsPlain(value[plain]))
            ++plain;
        out.append(value.substr(i, plain - i));
        i = plain;
        if (i == value.size())
            break;
        const char c = value[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            ++i;
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '\'')
                out += "&apos;";
            else if (c == '\t' || c == '\n' || c == '\r')
                out += c;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = SequenceAt(value, i, code);
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        if (code == 0xFFFE || code == 0xFFFF)
            out += kReplacement;
        else
            out.append(value.substr(i, length));
        i += length;
    }
}

std::string AttributeText(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    AppendAttributeText(out, value);
    return out;
}

} // namespace pv
