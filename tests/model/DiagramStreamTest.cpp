/*
 * Checks the reader and writer of diagram text against exact strings and against its own other
 * forms. Writing tests pass their writes to a helper that runs them on an output stream and on a
 * string and compares the two. Two random tests make the same calls on a stream in lines and on
 * one in the one-line form, with ToOneLine and FromOneLine giving the expected result. Reading
 * tests take numbers, tokens and lines from literal texts and look at Failed and AtEnd as well as
 * the value, because a failed read gives 0 or an empty string, which a good read can give too. A
 * failure lasts, so reading on after one needs a new stream.
 */
#include "model/DiagramStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace pv {
namespace {

// What `write` writes to a stream on an output stream; a stream on a text
// must write exactly the same.
std::string Written(const std::function<void(DiagramStream&)>& write) {
    // `write` runs twice, so it must do the same each time and must not use up what it captures.
    std::ostringstream text;
    DiagramStream stream(text);
    write(stream);
    std::string direct;
    {
        // The inner scope ends this stream before its text is compared. The one on `text` is still
        // alive when text.str() is read, so even a last line without an end must have reached the
        // output stream by then.
        DiagramStream onText(direct);
        write(onText);
    }
    EXPECT_EQ(direct, text.str());
    return text.str();
}

TEST(DiagramStreamTest, WritesTheSameToATextAsToAStream) {
    const std::string longName(300, 'n');
    struct Row {
        const char* what;
        std::function<void(DiagramStream&)> write;
    };
    const Row rows[] = {
        {"numbers at the edges of the short form",
         [](DiagramStream& s) {
             // Both sides of the step from five digits to six, in both signs where it matters, and
             // the two ends of the 32-bit range.
             for (int32_t v : {0, 9, 10, 99999, 100000, -1, -99999, INT32_MAX, INT32_MIN}) {
                 s.WriteInt(v);
                 s.WriteText(" ");
             }
             s.EndLine();
         }},
        {"a line longer than the stream gathers",
         [&](DiagramStream& s) {
             // The loop writes 427 characters without a line end: 40 times "word " is 200, and the
             // numbers from 0 to 481455 add 227. With the 300 of longName the first line is 727
             // characters long.
             for (int i = 0; i < 40; ++i) {
                 s.WriteText("word ");
                 s.WriteInt(i * 12345);
             }
             s.WriteLine(longName);
             s.WriteText("\n");
             s.WriteLine("a\nb");
         }},
        {"a last line left unended", [](DiagramStream& s) { s.WriteText("END"); }},
    };
    // The comparison of the two ways of writing is inside Written. The check here only keeps a row
    // from passing because both ways wrote nothing.
    for (const Row& row : rows)
        EXPECT_FALSE(Written(row.write).empty()) << row.what;
}

// Random writes of the pieces that make break marks and their guards, of
// numbers of every sign and size and of pieces longer than a line gathers:
// written in the one-line form, the text is the one-line form of what the
// same writes give in lines, after what the text held before.
TEST(DiagramStreamTest, WritesTheOneLineFormOfWhatItWritesInLines) {
    const std::string zwsp = "\xE2\x80\x8B";
    // The single characters let a break mark come together across pieces and across separate
    // writes, so the writer can't find the marks by looking at one call's text alone.
    const std::string pieces[] = {
        "-", "b", "r", "\n", "x", " ", zwsp, "-br", std::string(300, 'w')};
    const int32_t numbers[] = {0, 7, 99999, 100000, -1, -42, INT32_MAX, INT32_MIN};
    // The fixed seed gives the same rounds on each run, so the round number in a failure message
    // is enough to find the case again.
    std::mt19937 random(2504);
    auto randomPiece = [&] {
        std::string piece;
        // One to four pieces, so a piece is never empty and is at most 1200 characters long.
        for (std::size_t n = 1 + random() % 4; n > 0; --n)
            piece += pieces[random() % std::size(pieces)];
        return piece;
    };
    for (int round = 0; round < 3000; ++round) {
        // The writes are recorded first and replayed later, with their random values already drawn
        // and captured by value. Drawing during the replay would give the two streams different
        // input. A round can have no writes at all, and then the kept text must stay as it is.
        std::vector<std::function<void(DiagramStream&)>> writes;
        for (std::size_t n = random() % 24; n > 0; --n) {
            // The default takes both 3 and 4, so WriteText comes up twice as often as each other
            // write and unended lines grow long.
            switch (random() % 5) {
            case 0: {
                const int32_t v = numbers[random() % std::size(numbers)];
                writes.push_back([v](DiagramStream& s) { s.WriteInt(v); });
                break;
            }
            case 1:
                writes.push_back([](DiagramStream& s) { s.EndLine(); });
                break;
            case 2:
                writes.push_back([line = randomPiece()](DiagramStream& s) { s.WriteLine(line); });
                break;
            default:
                writes.push_back([text = randomPiece()](DiagramStream& s) { s.WriteText(text); });
            }
        }
        std::string lines;
        // The kept text ends like the start of a break mark. The expected value puts it unchanged
        // before the converted lines, so what the stream writes must not depend on what the string
        // held before.
        std::string oneLine = "kept-br";
        {
            // Both streams end with this scope, before their strings are compared.
            DiagramStream inLines(lines);
            DiagramStream direct(oneLine, TextForm::OneLine);
            for (const auto& write : writes) {
                write(inLines);
                write(direct);
            }
        }
        ASSERT_EQ(oneLine, "kept-br" + ToOneLine(lines)) << "round " << round << ": " << lines;
    }
}

// Random one-line texts of break marks, their guards, numbers, words and
// lines longer than SkipLine takes, read by random reads: read directly,
// each read gives what it gives on FromOneLine of the text, and so do the
// failed state and the end after it.
TEST(DiagramStreamTest, ReadsTheOneLineFormAsItsLines) {
    const std::string zwsp = "\xE2\x80\x8B";
    // The numbers include some outside a read's range: 65536 is one too many for ReadUShort and
    // 99999999999 is too large for ReadInt. The long words lie on either side of SkipLine's limit
    // of 253, and 250 characters followed by "65536" make 255, which is over it.
    const std::string pieces[] = {"-br-",
                                  "-br",
                                  "-",
                                  "b",
                                  "r",
                                  zwsp,
                                  " ",
                                  "\n",
                                  "\t",
                                  "7",
                                  "-5",
                                  "+3",
                                  "x",
                                  "12",
                                  "0",
                                  "-br" + zwsp + "-",
                                  "65536",
                                  "99999999999",
                                  std::string(250, 'w'),
                                  std::string(260, 'w')};
    std::mt19937 random(2505);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (std::size_t n = random() % 30; n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        // The streams are made on views, so the converted text needs a name here to stay alive as
        // long as `made` reads it.
        const std::string lines = FromOneLine(text);
        DiagramStream made(std::string_view(lines), TextForm::Lines);
        DiagramStream direct(std::string_view(text), TextForm::OneLine);
        std::string reads;
        // There are at most 29 pieces but 40 reads, so rounds also go on reading past the end and
        // after a failure, where the two streams must still agree.
        for (int read = 0; read < 40; ++read) {
            // Drawn once for both streams. Each gets the same kind of read, and the results are
            // compared in that read's own type.
            const unsigned kind = random() % 7;
            // An ASSERT in a lambda leaves only the lambda, so after a mismatch the test still
            // goes on to the checks below the switch. The kind is added to `reads` before the
            // comparison, so the message includes the read that failed.
            auto both = [&](auto readOne) {
                const auto expected = readOne(made);
                const auto got = readOne(direct);
                reads += std::to_string(kind) + ' ';
                ASSERT_EQ(got, expected)
                    << "round " << round << ", reads " << reads << ": " << text;
            };
            switch (kind) {
            case 0:
                both([](DiagramStream& s) { return s.ReadInt(); });
                break;
            case 1:
                both([](DiagramStream& s) { return s.ReadShort(); });
                break;
            case 2:
                both([](DiagramStream& s) { return s.ReadUShort(); });
                break;
            case 3:
                both([](DiagramStream& s) { return s.ReadToken(); });
                break;
            case 4:
                both([](DiagramStream& s) { return s.ReadLine(); });
                break;
            case 5:
                // SkipLine gives no result, so a constant stands in for it. Its effect shows in
                // the Failed and AtEnd checks below and in what later reads give.
                both([](DiagramStream& s) {
                    s.SkipLine();
                    return 0;
                });
                break;
            default:
                both([](DiagramStream& s) { return s.AtEnd(); });
            }
            ASSERT_EQ(direct.Failed(), made.Failed()) << "round " << round << ": " << text;
            ASSERT_EQ(direct.AtEnd(), made.AtEnd()) << "round " << round << ": " << text;
        }
        // Dropping the text must also bring a stream on a borrowed view to its end, wherever the
        // reads stopped.
        direct.DropText();
        EXPECT_TRUE(direct.AtEnd());
    }
}

TEST(DiagramStreamTest, WritesNumbersInPlainDecimal) {
    struct Row {
        std::function<void(DiagramStream&)> write;
        const char* text;
    };
    // The lowest values are the hard ones: the digits of INT32_MIN are 2147483648, one more than
    // INT32_MAX, so they can't be had by negating the value in 32 bits.
    const Row rows[] = {
        {[](DiagramStream& s) { s.WriteInt(0); }, "0"},
        {[](DiagramStream& s) { s.WriteInt(-1); }, "-1"},
        {[](DiagramStream& s) { s.WriteInt(INT32_MAX); }, "2147483647"},
        {[](DiagramStream& s) { s.WriteInt(INT32_MIN); }, "-2147483648"},
        {[](DiagramStream& s) { s.WriteShort(INT16_MIN); }, "-32768"},
        {[](DiagramStream& s) { s.WriteShort(4004); }, "4004"},
        {[](DiagramStream& s) { s.WriteUShort(UINT16_MAX); }, "65535"},
        {[](DiagramStream& s) { s.WriteUShort(7); }, "7"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Written(row.write), row.text);
}

TEST(DiagramStreamTest, WritesLinesWithLineFeedOnly) {
    // The number writes add no separator. Without the space written between them, 4004 and 1 would
    // run together as 40041. Spaces at the ends of a name, an empty line and a space before a line
    // end all stay in the text.
    std::string text = Written([](DiagramStream& s) {
        s.WriteShort(4004);
        s.WriteText(" ");
        s.WriteShort(1);
        s.EndLine();
        s.WriteLine("BEGIN DATA");
        s.WriteLine("  Task with spaces  ");
        s.WriteLine("");
        s.WriteInt(2);
        s.WriteText(" ");
        s.EndLine();
    });
    EXPECT_EQ(text, "4004 1\nBEGIN DATA\n  Task with spaces  \n\n2 \n");
}

// A line feed inside a string is written as a space, so "two\nlines\n" becomes "two lines " and
// then the one real line end. Written unchanged, it would make ReadLine give back only "two" and
// leave the rest to be read as the next record.
TEST(DiagramStreamTest, LineFeedsInsideAStringCannotSplitTheRecord) {
    EXPECT_EQ(Written([](DiagramStream& s) { s.WriteLine("two\nlines\n"); }), "two lines \n");
    EXPECT_EQ(Written([](DiagramStream& s) { s.WriteText("a\nb"); }), "a b");
    // Carriage returns and other bytes are written as they are.
    EXPECT_EQ(Written([](DiagramStream& s) { s.WriteLine("r\r\xff"); }), "r\r\xff\n");
}

// Counts the flushes that reach the underlying buffer.
class FlushCounter : public std::stringbuf {
public:
    int flushes = 0;

protected:
    // std::ostream::flush reaches the buffer through this call. The base class result is passed on
    // because a result of -1 would put the output stream into a bad state.
    int sync() override {
        ++flushes;
        return std::stringbuf::sync();
    }
};

TEST(DiagramStreamTest, FlushesAfterEveryLine) {
    FlushCounter buffer;
    std::ostream out(&buffer);
    DiagramStream stream(out);
    stream.WriteInt(5);
    stream.WriteText(" ");
    // A number and a text within a line cause no flush. Each line end causes exactly one, whether
    // it comes from EndLine or from WriteLine, which writes the text and the end together.
    EXPECT_EQ(buffer.flushes, 0);
    stream.EndLine();
    EXPECT_EQ(buffer.flushes, 1);
    stream.WriteLine("name");
    EXPECT_EQ(buffer.flushes, 2);
}

enum class Width { Int, Short, UShort };

struct NumberRow {
    const char* text;
    Width width;
    bool ok;
    // Wide enough for the results of all three reads, from INT32_MIN to 65535, so one table serves
    // them. Rows that fail expect 0.
    int64_t value;
};

int64_t ReadAs(DiagramStream& stream, Width width) {
    switch (width) {
    case Width::Int:
        return stream.ReadInt();
    case Width::Short:
        return stream.ReadShort();
    case Width::UShort:
        return stream.ReadUShort();
    }
    return 0;
}

TEST(DiagramStreamTest, ReadsNumbersOfEachWidth) {
    // A number must fill its whole token, so "12abc" and "14," fail instead of giving 12 and 14.
    // Values out of range fail too and are neither clamped nor wrapped: 2147483648 doesn't become
    // INT32_MAX, and -1 read as an unsigned short doesn't become 65535.
    const NumberRow rows[] = {
        {"0", Width::Int, true, 0},
        {"-1", Width::Int, true, -1},
        {"2147483647", Width::Int, true, INT32_MAX},
        {"-2147483648", Width::Int, true, INT32_MIN},
        {"+5", Width::Int, true, 5},
        {"007", Width::Int, true, 7},
        {" \t\r\n\v\f 42\n", Width::Int, true, 42},
        {"2147483648", Width::Int, false, 0},
        {"-2147483649", Width::Int, false, 0},
        {"99999999999999999999999999999999", Width::Int, false, 0},
        {"-99999999999999999999999999999999", Width::Int, false, 0},
        {"12abc", Width::Int, false, 0},
        {"14,", Width::Int, false, 0},
        {"abc", Width::Int, false, 0},
        {"-", Width::Int, false, 0},
        {"--5", Width::Int, false, 0},
        {"", Width::Int, false, 0},
        {"  \n ", Width::Int, false, 0},
        {"\xff\xfe", Width::Int, false, 0},
        {"4\xc3\xa9", Width::Int, false, 0},
        {"32767", Width::Short, true, INT16_MAX},
        {"-32768", Width::Short, true, INT16_MIN},
        {"32768", Width::Short, false, 0},
        {"-32769", Width::Short, false, 0},
        {"65535", Width::UShort, true, UINT16_MAX},
        {"0", Width::UShort, true, 0},
        {"65536", Width::UShort, false, 0},
        {"-1", Width::UShort, false, 0},
    };
    for (const NumberRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << '"' << row.text << "\" width " << int(row.width));
        std::istringstream text(row.text);
        DiagramStream stream(text);
        EXPECT_EQ(ReadAs(stream, row.width), row.value);
        // Only this tells the row "0", which reads well, from rows that give 0 because they
        // failed.
        EXPECT_EQ(stream.Failed(), !row.ok);
    }
}

TEST(DiagramStreamTest, TokensAreSeparatedBySpacesTabsAndLineBreaks) {
    std::istringstream text("1\t-2\n3  4\r\n5 ");
    DiagramStream stream(text);
    for (int32_t expected : {1, -2, 3, 4, 5})
        EXPECT_EQ(stream.ReadInt(), expected);
    EXPECT_FALSE(stream.Failed());
    EXPECT_FALSE(stream.AtEnd()); // the trailing space
    // A number read stops right after its last digit. The space left behind keeps AtEnd false, and
    // the next read uses it up, finds no number and fails.
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_TRUE(stream.Failed());
    EXPECT_TRUE(stream.AtEnd());
}

TEST(DiagramStreamTest, ReadsTokens) {
    std::istringstream text("  BEGIN\n\tGenericState 102\n");
    DiagramStream stream(text);
    EXPECT_EQ(stream.ReadToken(), "BEGIN");
    EXPECT_EQ(stream.ReadToken(), "GenericState");
    EXPECT_EQ(stream.ReadInt(), 102);
    EXPECT_FALSE(stream.Failed());
    // Only the line feed after 102 is left. White space alone holds no token, so the read fails.
    EXPECT_EQ(stream.ReadToken(), "");
    EXPECT_TRUE(stream.Failed());
}

TEST(DiagramStreamTest, AFailedReadLastsAndEndsLoops) {
    std::istringstream text("1 2 x 3 4\nname\n");
    DiagramStream stream(text);
    int reads = 0;
    while (!stream.AtEnd() && !stream.Failed()) {
        stream.ReadInt();
        // Bounds the loop, so a failure that didn't last would end the test instead of hanging it.
        ASSERT_LT(++reads, 10);
    }
    // The reads are 1, 2 and the failing "x". The rest of the text stays unread, so AtEnd is still
    // false and a loop that tests only AtEnd would not stop.
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(stream.Failed());
    EXPECT_FALSE(stream.AtEnd());
    // Nothing more can be read, not even what would be valid.
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_EQ(stream.ReadShort(), 0);
    EXPECT_EQ(stream.ReadUShort(), 0);
    EXPECT_EQ(stream.ReadToken(), "");
    EXPECT_EQ(stream.ReadLine(), "");
    stream.SkipLine();
    EXPECT_TRUE(stream.Failed());
}

TEST(DiagramStreamTest, ReadsWholeLines) {
    std::istringstream text("101 10\n  Task 1  \n\nr\r\n\xff\xfe\x80 bytes\nlast");
    DiagramStream stream(text);
    EXPECT_EQ(stream.ReadInt(), 101);
    EXPECT_EQ(stream.ReadShort(), 10);
    // The number reads stop before the line feed. Without this call the next ReadLine would return
    // the empty rest of "101 10" and each later line would come one read late.
    stream.SkipLine();
    EXPECT_EQ(stream.ReadLine(), "  Task 1  ");
    EXPECT_EQ(stream.ReadLine(), "");
    EXPECT_EQ(stream.ReadLine(), "r\r");
    EXPECT_EQ(stream.ReadLine(), "\xff\xfe\x80 bytes");
    // A last line without a line feed is still a good read. Only the read after it fails.
    EXPECT_EQ(stream.ReadLine(), "last");
    EXPECT_FALSE(stream.Failed());
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(stream.ReadLine(), "");
    EXPECT_TRUE(stream.Failed());
}

// A stream that keeps its text reads it as one on a borrowed text does,
// however short (kept in the string itself) or long; once it drops the text
// it is at its end, and a read fails.
TEST(DiagramStreamTest, ReadsAKeptTextUntilItDropsIt) {
    for (const std::string& name : {std::string("T"), std::string(300, 'n')}) {
        std::string text = "7 -3\n" + name + "\nrest\n";
        // The text is moved into the stream, so `text` is not used after this. The two texts are
        // 12 and 311 characters long; a short string's characters may change address in a move, so
        // a view taken before it would not do.
        DiagramStream stream(std::move(text));
        EXPECT_EQ(stream.ReadInt(), 7);
        EXPECT_EQ(stream.ReadShort(), -3);
        stream.SkipLine();
        EXPECT_EQ(stream.ReadLine(), name);
        // "rest" is still unread here, which shows that the end below comes from dropping the
        // text.
        EXPECT_FALSE(stream.AtEnd());
        stream.DropText();
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(stream.ReadLine(), "");
        EXPECT_TRUE(stream.Failed());
    }
}

TEST(DiagramStreamTest, SkipLineTakesAtMost253Characters) {
    struct Row {
        std::string text;
        bool ok;
    };
    const std::string limit(DiagramStream::kSkipLineLimit, 'x');
    // The line feed doesn't count towards the limit: 253 characters and a line feed pass, 254
    // fail. After a failure ReadLine gives an empty string, although "next" is still in the text.
    const Row rows[] = {
        {"\nnext", true},
        {"rest of line\nnext", true},
        {limit + "\nnext", true},
        {limit + "x\nnext", false},
        {std::string(100000, '7') + "\nnext", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.size());
        std::istringstream text(row.text);
        DiagramStream stream(text);
        stream.SkipLine();
        EXPECT_EQ(stream.Failed(), !row.ok);
        EXPECT_EQ(stream.ReadLine(), row.ok ? "next" : "");
    }
}

TEST(DiagramStreamTest, SkipLineAtTheEndOfTheText) {
    struct Row {
        std::string text;
        bool ok;
    };
    // The end of the text ends a line as a line feed does, with the same limit. An empty text
    // fails, while an empty line, as in "\nnext" above, is skipped without failing.
    const Row rows[] = {
        {"abc", true},
        {std::string(DiagramStream::kSkipLineLimit, 'x'), true},
        {std::string(DiagramStream::kSkipLineLimit + 1, 'x'), false},
        {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.size());
        std::istringstream text(row.text);
        DiagramStream stream(text);
        stream.SkipLine();
        EXPECT_EQ(stream.Failed(), !row.ok);
    }
}

TEST(DiagramStreamTest, HugeNumbersAndLinesAreHandled) {
    std::string digits(1000000, '9');
    std::istringstream text(digits + " 5\n" + std::string(1000000, 'n') + "\n");
    DiagramStream stream(text);
    EXPECT_EQ(stream.ReadInt(), 0);
    EXPECT_TRUE(stream.Failed());

    // The first stream has failed and reads no more, so the long line needs a stream of its own.
    std::istringstream line(std::string(1000000, 'n') + "\nnext\n");
    DiagramStream lines(line);
    EXPECT_EQ(lines.ReadLine().size(), 1000000u);
    EXPECT_EQ(lines.ReadLine(), "next");
}

TEST(DiagramStreamTest, ReadsBackWhatItWrote) {
    std::ostringstream out;
    DiagramStream writer(out);
    writer.WriteInt(INT32_MIN);
    writer.WriteText(" ");
    writer.WriteShort(-7);
    writer.WriteText(" ");
    writer.WriteUShort(65535);
    writer.EndLine();
    writer.WriteLine(" name with spaces ");
    writer.WriteLine("NONE");

    std::istringstream in(out.str());
    DiagramStream reader(in);
    EXPECT_EQ(reader.ReadInt(), INT32_MIN);
    EXPECT_EQ(reader.ReadShort(), -7);
    EXPECT_EQ(reader.ReadUShort(), 65535);
    // Takes the line end that EndLine wrote after 65535, so that the name is read next.
    reader.SkipLine();
    EXPECT_EQ(reader.ReadLine(), " name with spaces ");
    EXPECT_EQ(reader.ReadLine(), "NONE");
    EXPECT_FALSE(reader.Failed());
    EXPECT_TRUE(reader.AtEnd());
}

TEST(DiagramStreamTest, ReadingAWritingStreamFailsAndWritingAReadingStreamDoesNothing) {
    std::ostringstream out;
    DiagramStream writer(out);
    EXPECT_TRUE(writer.AtEnd());
    EXPECT_EQ(writer.ReadInt(), 0);
    EXPECT_TRUE(writer.Failed());

    std::istringstream in("12\n");
    DiagramStream reader(in);
    // The write is dropped without marking the stream as failed, since the read after it still
    // gives 12.
    reader.WriteLine("ignored");
    EXPECT_EQ(reader.ReadInt(), 12);
    EXPECT_EQ(in.str(), "12\n");
}

TEST(DiagramStreamTest, CarriesTheDocumentVersion) {
    std::istringstream in("");
    DiagramStream stream(in);
    EXPECT_EQ(stream.Major(), 0);
    EXPECT_EQ(stream.Minor(), 0);
    EXPECT_DOUBLE_EQ(stream.Version(), 0.0);
    struct Row {
        int16_t major, minor;
        double version;
    };
    // The version is the major number plus a tenth of the minor, so 1 and 12 give 1 + 1.2 = 2.2,
    // the same as 2 and 2 would. Major and Minor keep the two numbers apart.
    const Row rows[] = {{1, 1, 1.1}, {1, 0, 1.0}, {0, 9, 0.9}, {2, 0, 2.0}, {1, 12, 2.2}};
    for (const Row& row : rows) {
        stream.SetVersion(row.major, row.minor);
        EXPECT_EQ(stream.Major(), row.major);
        EXPECT_EQ(stream.Minor(), row.minor);
        EXPECT_DOUBLE_EQ(stream.Version(), row.version);
    }
}

} // namespace
} // namespace pv
