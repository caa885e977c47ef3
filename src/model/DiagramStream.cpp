#include "model/DiagramStream.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>

namespace pv {

namespace {

template <class T> std::string_view Format(char (&buffer)[16], T value) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

} // namespace

DiagramStream::DiagramStream(std::istream& stream) {
    if (std::streambuf* buffer = stream.rdbuf()) {
        char chunk[1 << 14];
        for (std::streamsize n; (n = buffer->sgetn(chunk, sizeof chunk)) > 0;)
            taken.append(chunk, static_cast<std::size_t>(n));
    }
    next = taken.data();
    end = next + taken.size();
}

DiagramStream::DiagramStream(std::string_view text)
    : next(text.data()), end(text.data() + text.size()) {}

DiagramStream::DiagramStream(std::string&& text) : taken(std::move(text)) {
    next = taken.data();
    end = next + taken.size();
}

// Lines of a diagram are short; a longer one makes room for itself.
DiagramStream::DiagramStream(std::string_view text, TextForm textForm) {
    constexpr std::size_t kLineRoom = 256;
    if (textForm == TextForm::Lines) {
        next = text.data();
        end = next + text.size();
        return;
    }
    source = text;
    sourceLine.reserve(kLineRoom);
}

DiagramStream::DiagramStream(std::ostream& stream) : out(&stream), outBuffer(stream.rdbuf()) {}

DiagramStream::DiagramStream(std::string& text, TextForm textForm)
    : outText(&text), form(textForm) {
    if (form == TextForm::OneLine) {
        lineStart = text.size();
        line = text.data() + lineStart;
        lineRoom = 0;
    }
}

DiagramStream::~DiagramStream() {
    if (outText)
        EndTextLine(LineEnd::TextEnd);
}

void DiagramStream::SpillLine() {
    outText->append(line, lineUsed);
    lineUsed = 0;
}

void DiagramStream::EndTextLine(LineEnd end_) {
    if (form == TextForm::OneLine) {
        EndOneLine(end_);
        return;
    }
    if (end_ == LineEnd::LineFeed)
        Put("\n");
    SpillLine();
}

// Room is made a stretch at a time, so that filling it costs about one
// store for each byte written.
void DiagramStream::Widen(std::size_t needed) {
    constexpr std::size_t kStretch = std::size_t{1} << 16;
    outText->resize(lineStart + lineUsed + needed + kStretch);
    line = outText->data() + lineStart;
    lineRoom = outText->size() - lineStart;
}

// A line without a "-" goes as it is; another is taken out of the text
// again and written through the guard.
void DiagramStream::EndOneLine(LineEnd end_) {
    if (!lineHoldsDash) {
        if (end_ == LineEnd::LineFeed) {
            if (lineRoom - lineUsed < kLineBreakMark.size())
                Widen(kLineBreakMark.size());
            std::copy(kLineBreakMark.begin(), kLineBreakMark.end(), line + lineUsed);
            lineUsed += kLineBreakMark.size();
        }
        lineStart += lineUsed;
    } else {
        const std::string whole(line, lineUsed);
        outText->resize(lineStart);
        AppendOneLine(*outText, whole, end_);
        lineStart = outText->size();
    }
    if (end_ == LineEnd::TextEnd)
        outText->resize(lineStart);
    line = outText->data() + lineStart;
    lineRoom = outText->size() - lineStart;
    lineUsed = 0;
    lineHoldsDash = false;
}

// --- Writing ---------------------------------------------------------------------------------

void DiagramStream::WriteAnyInt(int32_t value) {
    // Into the line itself when it has room for the longest number.
    constexpr std::size_t kLongest = 11;
    if (outText && lineRoom - lineUsed >= kLongest) {
        char* end_ = std::to_chars(line + lineUsed, line + lineRoom, value).ptr;
        lineUsed = static_cast<std::size_t>(end_ - line);
        return;
    }
    char buffer[16];
    Put(Format(buffer, value));
}

void DiagramStream::WriteShort(int16_t value) {
    WriteInt(value);
}

void DiagramStream::WriteUShort(uint16_t value) {
    WriteInt(value);
}

void DiagramStream::WriteAnyText(std::string_view text) {
    // Only EndLine ends a line.
    if (text.size() == 1) {
        Put(text[0] == '\n' ? " " : text);
        return;
    }
    if (text.find('\n') == std::string_view::npos) {
        Put(text);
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
    if (outText) {
        EndTextLine(LineEnd::LineFeed);
        return;
    }
    if (!outBuffer)
        return;
    outBuffer->sputc('\n');
    if (outBuffer->pubsync() == -1)
        out->setstate(std::ios::badbit);
}

// Most pieces are a single separator, which goes into the stream's buffer
// without a call; longer ones are copied in one call.
void DiagramStream::Put(std::string_view text) {
    if (outText) {
        if (text.size() > lineRoom - lineUsed && form == TextForm::OneLine) {
            Widen(text.size());
        } else if (text.size() > lineRoom - lineUsed) {
            SpillLine();
            if (text.size() > kLineBuffer) {
                outText->append(text);
                return;
            }
        }
        // Most pieces are a separator or a short word. The mark is kept
        // apart from the line's bytes, which it could alias.
        char* to = line + lineUsed;
        bool dash = false;
        for (char c : text) {
            *to++ = c;
            dash |= c == '-';
        }
        lineUsed += text.size();
        lineHoldsDash |= dash;
        return;
    }
    if (!outBuffer)
        return;
    if (text.size() == 1)
        outBuffer->sputc(text[0]);
    else
        outBuffer->sputn(text.data(), static_cast<std::streamsize>(text.size()));
}

// --- Reading ---------------------------------------------------------------------------------

int32_t DiagramStream::ReadAnyInt() {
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
    if (failed || next == end) {
        Fail();
        return std::nullopt;
    }
    bool negative = false;
    if (*next == '-' || *next == '+')
        negative = *next++ == '-';
    // Digits beyond any 32-bit value only need to be consumed: the magnitude stops growing
    // once it is out of every range, so no token can overflow it.
    constexpr int64_t kBeyondAnyRange = int64_t{1} << 40;
    int64_t magnitude = 0;
    const char* digits = next;
    for (; next != end && *next >= '0' && *next <= '9'; ++next) {
        if (magnitude < kBeyondAnyRange)
            magnitude = magnitude * 10 + (*next - '0');
    }
    // The token must end here: "12abc" is no number.
    const bool ended = next == end || IsSeparator(*next);
    const int64_t value = negative ? -magnitude : magnitude;
    if (next == digits || !ended || value < min || value > max) {
        Fail();
        return std::nullopt;
    }
    return value;
}

std::string DiagramStream::ReadToken() {
    SkipSeparators();
    if (failed || next == end) {
        Fail();
        return {};
    }
    const char* start = next;
    while (next != end && !IsSeparator(*next))
        ++next;
    return std::string(start, next);
}

std::string DiagramStream::ReadLine() {
    return std::string(ReadLineView());
}

std::string_view DiagramStream::ReadLineView() {
    if (failed || !HasText()) {
        Fail();
        return {};
    }
    const char* start = next;
    const auto* lineFeed = static_cast<const char*>(std::memchr(next, '\n', end - next));
    next = lineFeed ? lineFeed + 1 : end;
    if (!lineFeed)
        lineFeedOwed = false;
    return {start, static_cast<std::size_t>((lineFeed ? lineFeed : end) - start)};
}

// A rest of kSkipLineLimit characters followed by its line feed is still
// skipped; one more character fails.
void DiagramStream::SkipLine() {
    if (failed || !HasText()) {
        Fail();
        return;
    }
    const std::size_t searched = std::min<std::size_t>(end - next, kSkipLineLimit + 1);
    if (const auto* lineFeed = static_cast<const char*>(std::memchr(next, '\n', searched))) {
        next = lineFeed + 1;
        return;
    }
    if (searched > static_cast<std::size_t>(kSkipLineLimit))
        Fail();
    else
        lineFeedOwed = false;
    next += searched;
}

bool DiagramStream::AtEnd() {
    return !HasText();
}

void DiagramStream::DropText() noexcept {
    std::string().swap(taken);
    std::string().swap(sourceLine);
    source = {};
    sourceAt = 0;
    lineFeedOwed = false;
    next = nullptr;
    end = nullptr;
}

// No token and no line read runs on past the line at hand: only
// separators go from one line to the next. So a plain line is read where it
// stands, its line feed owed: the end of the line at hand ends a token as a
// line feed would, and a line read or skipped takes the line feed with it.
bool DiagramStream::NextSourceLine() {
    lineFeedOwed = false;
    if (sourceAt >= source.size())
        return false;
    if (const std::optional<std::size_t> lineEnd = PlainLineEnd(source, sourceAt)) {
        next = source.data() + sourceAt;
        end = source.data() + *lineEnd;
        lineFeedOwed = *lineEnd < source.size();
        sourceAt = std::min(*lineEnd + kLineBreakMark.size(), source.size());
        return true;
    }
    sourceLine.clear();
    sourceAt = AppendLineFromOneLine(sourceLine, source, sourceAt);
    next = sourceLine.data();
    end = next + sourceLine.size();
    return next != end;
}

void DiagramStream::SetVersion(int16_t major_, int16_t minor_) {
    major = major_;
    minor = minor_;
}

void DiagramStream::Fail() {
    failed = true;
}

void DiagramStream::SkipSeparators() {
    if (failed)
        return;
    do {
        while (next != end && IsSeparator(*next))
            ++next;
    } while (next == end && NextSourceLine());
}

} // namespace pv
