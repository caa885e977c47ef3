// pathvane snapshot: the control with a diagram in an 800 x 600 window, as
// a PNG. A diagram file is read as every command reads one.

#include "Pathvane.h"

#include "persist/DiagramDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace pv {
namespace {

using test::Pathvane;
using test::Ran;
using test::ScratchPath;

constexpr const char* kDiagram = "4004 1 1\n6\nBEGIN DATA\n"
                                 "BEGIN GenericState 102\n102 10\n30 5 43 20\nx-br-y\nSEND_DOC\n"
                                 "END DATA\n";

std::string Saved(const std::string& name, const std::string& text) {
    const std::string path = ScratchPath(name);
    test::WriteWholeFile(path, text);
    return path;
}

// Every form of the same diagram shows the same picture, without a message.
TEST(SnapshotTest, AFileInEitherFormShowsTheDiagram) {
    std::string crlf;
    for (char c : std::string(kDiagram))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::pair<const char*, std::string> files[] = {
        {"lines", kDiagram},
        {"one line", ToOneLine(kDiagram) + "\n"},
        {"lines with CR LF", crlf},
    };
    std::string first;
    for (const auto& [name, text] : files) {
        const std::string out = ScratchPath("picture.png");
        const Ran ran = Pathvane({"snapshot", "--schema-file", Saved("diagram", text), "-o", out});
        EXPECT_EQ(ran.code, 0) << name;
        EXPECT_EQ(ran.err, "") << name;
        const std::string picture = test::ReadWholeFile(out);
        if (first.empty())
            first = picture;
        EXPECT_EQ(picture, first) << name;
    }
    const Ran empty = Pathvane({"snapshot", "-o", ScratchPath("empty.png")});
    ASSERT_EQ(empty.code, 0);
    EXPECT_NE(test::ReadWholeFile(ScratchPath("empty.png")), first) << "the task is drawn";
}

TEST(SnapshotTest, ADiagramTheControlCannotReadIsReportedAndStillPictured) {
    const std::string out = ScratchPath("picture.png");
    std::remove(out.c_str());
    const Ran ran = Pathvane({"snapshot", "--schema", "4004 1 1-br-6-br-", "-o", out});
    EXPECT_EQ(ran.code, 2);
    EXPECT_EQ(ran.err, "pathvane snapshot: -MISSING-\n");
    EXPECT_FALSE(test::ReadWholeFile(out).empty());
}

} // namespace
} // namespace pv
