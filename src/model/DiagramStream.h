#pragma once

// The text stream given to every Write and Read of the model and its shapes. Lines end with a
// single line feed; numbers are decimal; strings are whole lines, written as they are.
//
// Reading treats spaces, tabs, carriage returns, vertical tabs, form feeds and line feeds as
// separators between number tokens. Any read that cannot be carried out (a token that is no
// number of the asked width, the end of the text) puts the stream into the failed state,
// which lasts: every later read fails too and gives 0 or an empty text. Loops that read until
// the end of the text must therefore also stop when the stream has failed.

#include "model/OneLineForm.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace pv {

// The form of the text a stream writes into: one line per line feed, or
// the one-line form of the `schema` property (model/OneLineForm.h).
enum class TextForm { Lines, OneLine };

class DiagramStream {
public:
    // Longest rest of a line that SkipLine discards without failing.
    static constexpr int kSkipLineLimit = 253;

    // A stream to read from: the rest of `in`, taken in at once.
    explicit DiagramStream(std::istream& in);
    // A stream to read the text from, which must outlive the stream.
    explicit DiagramStream(std::string_view text);
    // A stream to read the text from, which it keeps until DropText.
    explicit DiagramStream(std::string&& text);
    // A stream to read text of the form given from, which must outlive the
    // stream. The one-line form reads as FromOneLine of it would, taken a
    // line at a time rather than made whole first.
    DiagramStream(std::string_view text, TextForm form_);
    // A stream to write to.
    explicit DiagramStream(std::ostream& out_);
    // A stream that appends what is written to `text`, in the form asked;
    // the text must outlive the stream. In lines, a line reaches the text
    // whole, at EndLine (or, unended, when the stream is destroyed): pieces
    // are gathered in the stream itself, which costs less than growing the
    // text piece by piece. The one-line form is written into room made at
    // the end of the text, so the text is what was written only once the
    // stream is destroyed; it is then exactly ToOneLine of what the same
    // writes give in lines.
    explicit DiagramStream(std::string& text, TextForm form_ = TextForm::Lines);
    ~DiagramStream();
    DiagramStream(const DiagramStream&) = delete;
    DiagramStream& operator=(const DiagramStream&) = delete;

    // --- Writing (does nothing on a stream to read from) ---

    void WriteInt(int32_t value) {
        if (!WriteSmallInt(value))
            WriteAnyInt(value);
    }
    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    // Words and separators within a line.
    void WriteText(std::string_view text) {
        // Mostly a separator, which goes straight into the line.
        if (outText && text.size() == 1 && text[0] != '\n' && text[0] != '-' &&
            lineUsed < lineRoom) {
            line[lineUsed++] = text[0];
            return;
        }
        WriteAnyText(text);
    }
    // A string field: the text and a line feed. A line feed inside the text would split the
    // field and the record it belongs to, so it is written as a space.
    void WriteLine(std::string_view text);
    // Ends the line and flushes.
    void EndLine();

    // --- Reading (fails on a stream to write to) ---

    // A signed 32-bit number token.
    int32_t ReadInt() {
        // Mostly separators and a few digits, read here without a call;
        // anything else (a sign, ten digits, a failed stream) goes the
        // long way from where the short one started.
        if (!failed) {
            const char* at = next;
            for (;;) {
                while (at != end && IsSeparator(*at))
                    ++at;
                if (at != end || !NextSourceLine())
                    break;
                at = next;
            }
            const char* digits = at;
            int32_t value = 0;
            while (at != end && at - digits < 9 && *at >= '0' && *at <= '9')
                value = value * 10 + (*at++ - '0');
            if (at != digits && (at == end || IsSeparator(*at))) {
                next = at;
                return value;
            }
        }
        return ReadAnyInt();
    }
    // A signed 16-bit number token; a value outside -32768 ... 32767 fails.
    int16_t ReadShort();
    // An unsigned 16-bit number token; a value outside 0 ... 65535 fails.
    uint16_t ReadUShort();
    // The next whitespace-separated token; fails at the end of the text.
    std::string ReadToken();
    // The rest of the current line without its line feed, spaces kept. Fails when nothing is
    // left to read; the last line may lack its line feed.
    std::string ReadLine();
    // The same line, in the stream's own memory: valid until the next read.
    std::string_view ReadLineView();
    // Discards the rest of the current line and its line feed. Fails when the rest is longer
    // than kSkipLineLimit characters, or when nothing at all is left to read.
    void SkipLine();

    // No character is left to read.
    bool AtEnd();
    // A read has failed; nothing more can be read.
    bool Failed() const { return failed; }
    // Gives back the memory of a text the stream keeps, once nothing more
    // is to be read: a diagram's model then attaches without the text held
    // beside it. The stream is then at its end.
    void DropText() noexcept;

    // --- The document version of the text being read; 0.0 until set ---

    void SetVersion(int16_t major_, int16_t minor_);
    int16_t Major() const { return major; }
    int16_t Minor() const { return minor; }
    // minor / 10 + major.
    double Version() const { return minor / 10.0 + major; }

private:
    // The numbers of a diagram are mostly coordinates below 100,000, which
    // are written here without a call; false for any other value, or when
    // the line has no room.
    bool WriteSmallInt(int32_t value) {
        constexpr int32_t kSmall = 100000;
        if (!outText || value < 0 || value >= kSmall || lineRoom - lineUsed < 5)
            return false;
        char digits[5];
        std::size_t n = 0;
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        // Kept in registers: a byte stored could alias the stream's own
        // members, which would otherwise be read again after each.
        const std::size_t used = lineUsed;
        char* to = line + used;
        for (std::size_t i = 0; i < n; ++i)
            to[i] = digits[n - 1 - i];
        lineUsed = used + n;
        return true;
    }
    void WriteAnyInt(int32_t value);
    int32_t ReadAnyInt();
    static bool IsSeparator(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    }
    void WriteAnyText(std::string_view text);
    // Reads a number token and checks it against the range; nullopt (and the failed state)
    // when there is none.
    std::optional<int64_t> ReadNumber(int64_t min, int64_t max);
    void Fail();
    void SkipSeparators();
    // A character is left to read, in the line at hand or in the lines of
    // the one-line text after it.
    bool HasText() { return next != end || lineFeedOwed || NextSourceLine(); }
    bool NextSourceLine();
    void Put(std::string_view text);

    // The text being read, from the next character to its end; both null
    // on a stream to write to. Reading walks memory rather than calling a
    // stream for every character.
    std::string taken;
    const char* next = nullptr;
    const char* end = nullptr;
    // One-line text being read: `next` and `end` go over one of its lines
    // at a time, where it stands or, as FromOneLine gives it, in
    // `sourceLine`; `sourceAt` is where the line after it starts in
    // `source`.
    std::string_view source;
    std::size_t sourceAt = 0;
    std::string sourceLine;
    // The line at hand stands in `source` without its line feed, which is
    // still to be read.
    bool lineFeedOwed = false;
    std::ostream* out = nullptr;
    // Written to directly: the stream's own write calls cost more than the
    // pieces they would write.
    std::streambuf* outBuffer = nullptr;
    std::string* outText = nullptr;
    TextForm form = TextForm::Lines;
    // The line being written to outText: gathered in `ownLine`, or, in the
    // one-line form, in the room at the end of the text from `lineStart`.
    static constexpr std::size_t kLineBuffer = 256;
    char ownLine[kLineBuffer];
    char* line = ownLine;
    std::size_t lineRoom = kLineBuffer;
    std::size_t lineUsed = 0;
    std::size_t lineStart = 0;
    // A "-" of a text went into the line. A line without one needs no look
    // for a break mark in the one-line form; looking costs more than the
    // line itself, as it reads bytes that were just written one by one. A
    // number's sign starts no break mark: a digit follows it.
    bool lineHoldsDash = false;
    void SpillLine();
    void Widen(std::size_t needed);
    void EndTextLine(LineEnd end_);
    void EndOneLine(LineEnd end_);
    bool failed = false;
    int16_t major = 0;
    int16_t minor = 0;
};

} // namespace pv
