#include "model/DiagramStream.h"

#include <charconv>
#include <string>

namespace pv {

namespace {

using Traits = std::char_traits<char>;

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class T> std::string_view Format(char (&buffer)[16], T value) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

} // namespace

DiagramStream::DiagramStream(std::istream& stream) : in(stream.rdbuf()) {}

DiagramStream::DiagramStream(std::ostream& stream) : out(&stream), outBuffer(stream.rdbuf()) {}

// --- Writing ---------------------------------------------------------------------------------

void DiagramStream::WriteInt(int32_t value) {
    char buffer[16];
    Put(Format(buffer, value));
}

void DiagramStream::WriteShort(int16_t value) {
    WriteInt(value);
}

void DiagramStream::WriteUShort(uint16_t value) {
    WriteInt(value);
}

void DiagramStream::WriteText(std::string_view text) {
    // Only EndLine ends a line.
    if (text.size() == 1) {
        Put(text[0] == '\n' ? " " : text);
        return;
    }
    for (std::size_t from = 0; from < text.size();) {
        std::size_t lineFeed = text.find('\n', from);
        Put(text.substr(from, lineFeed - from));
        if (lineFeed == std::string_view::npos)
            break;
        Put(" ");
        from = lineFeed + 1;
    }
}

void DiagramStream::WriteLine(std::string_view text) {
    WriteText(text);
    EndLine();
}

// Flushes as the stream's own flush does.
void DiagramStream::EndLine() {
    if (!outBuffer)
        return;
    outBuffer->sputc('\n');
    if (outBuffer->pubsync() == -1)
        out->setstate(std::ios::badbit);
}

// Most pieces are a single separator, which goes into the stream's buffer
// without a call; longer ones are copied in one call.
void DiagramStream::Put(std::string_view text) {
    if (!outBuffer)
        return;
    if (text.size() == 1)
        outBuffer->sputc(text[0]);
    else
        outBuffer->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

// --- Reading ---------------------------------------------------------------------------------

int32_t DiagramStream::ReadInt() {
    return static_cast<int32_t>(ReadNumber(INT32_MIN, INT32_MAX).value_or(0));
}

int16_t DiagramStream::ReadShort() {
    return static_cast<int16_t>(ReadNumber(INT16_MIN, INT16_MAX).value_or(0));
}

uint16_t DiagramStream::ReadUShort() {
    return static_cast<uint16_t>(ReadNumber(0, UINT16_MAX).value_or(0));
}

std::optional<int64_t> DiagramStream::ReadNumber(int64_t min, int64_t max) {
    SkipSeparators();
    if (failed || !Peek()) {
        Fail();
        return std::nullopt;
    }
    bool negative = false;
    if (char sign = *Peek(); sign == '-' || sign == '+') {
        negative = sign == '-';
        Take();
    }
    // Digits beyond any 32-bit value only need to be consumed: the magnitude stops growing
    // once it is out of every range, so no token can overflow it.
    constexpr int64_t kBeyondAnyRange = int64_t{1} << 40;
    int64_t magnitude = 0;
    bool anyDigit = false;
    for (Traits::int_type c = in->sgetc(); c >= '0' && c <= '9'; c = in->snextc()) {
        if (magnitude < kBeyondAnyRange)
            magnitude = magnitude * 10 + (c - '0');
        anyDigit = true;
    }
    // The token must end here: "12abc" is no number.
    std::optional<char> after = Peek();
    int64_t value = negative ? -magnitude : magnitude;
    if (!anyDigit || (after && !IsSeparator(*after)) || value < min || value > max) {
        Fail();
        return std::nullopt;
    }
    return value;
}

std::string DiagramStream::ReadToken() {
    SkipSeparators();
    if (failed || !Peek()) {
        Fail();
        return {};
    }
    std::string token;
    for (std::optional<char> c = Peek(); c && !IsSeparator(*c); c = Peek()) {
        token += *c;
        Take();
    }
    return token;
}

std::string DiagramStream::ReadLine() {
    if (failed || !Peek()) {
        Fail();
        return {};
    }
    std::string line;
    for (Traits::int_type c = in->sbumpc(); !Traits::eq_int_type(c, Traits::eof()) && c != '\n';
         c = in->sbumpc())
        line += Traits::to_char_type(c);
    return line;
}

void DiagramStream::SkipLine() {
    if (failed || !Peek()) {
        Fail();
        return;
    }
    for (int taken = 0;; ++taken) {
        std::optional<char> c = Peek();
        if (!c)
            return;
        if (*c == '\n') {
            Take();
            return;
        }
        if (taken == kSkipLineLimit) {
            Fail();
            return;
        }
        Take();
    }
}

bool DiagramStream::AtEnd() const {
    return !Peek();
}

void DiagramStream::SetVersion(int16_t major_, int16_t minor_) {
    major = major_;
    minor = minor_;
}

void DiagramStream::Fail() {
    failed = true;
}

std::optional<char> DiagramStream::Peek() const {
    if (!in)
        return std::nullopt;
    Traits::int_type c = in->sgetc();
    if (Traits::eq_int_type(c, Traits::eof()))
        return std::nullopt;
    return Traits::to_char_type(c);
}

void DiagramStream::Take() {
    in->sbumpc();
}

void DiagramStream::SkipSeparators() {
    if (failed || !in)
        return;
    Traits::int_type c = in->sgetc();
    while (!Traits::eq_int_type(c, Traits::eof()) && IsSeparator(Traits::to_char_type(c)))
        c = in->snextc();
}

} // namespace pv
