#include "DiagramInput.h"

#include "ScratchFolder.h"

#include "persist/DiagramDocument.h"

#include <gtest/gtest.h>

namespace pv::apps::test {
namespace {

class DiagramInputTest : public ScratchFolder {};

std::string WithCrLf(const std::string& lines) {
    std::string text;
    for (char c : lines)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text;
}

// Every form a file may hold comes back as the multi-line text, without a
// carriage return left in any name or type.
TEST_F(DiagramInputTest, ReadsEitherFormOfTheTextWithEitherLineEnd) {
    const std::string lines = ReadText(Example("welcome-campaign.pvd"));
    ASSERT_EQ(lines.find('\r'), std::string::npos);
    const std::pair<const char*, std::string> files[] = {
        {"lines", lines},
        {"lines with CR LF", WithCrLf(lines)},
        {"one line", ToOneLine(lines)},
        {"one line and LF", ToOneLine(lines) + "\n"},
        {"one line and CR LF", ToOneLine(lines) + "\r\n"},
    };
    for (const auto& [name, text] : files) {
        WriteText(folder / name, text);
        std::string error;
        EXPECT_EQ(ReadDiagramFile(folder / name, error), lines) << name << ": " << error;
        EXPECT_EQ(AsLines(text), lines) << name;
    }
}

TEST_F(DiagramInputTest, OnlyLineEndsChange) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\nb\n"},
        // A carriage return that ends no line stays.
        {"a\rb\n\r", "a\rb\n\r"},
        {"a\r\r\nb", "a\r\nb"},
        // One line, however it ends.
        {"x-br-y\r\n", "x\ny"},
        {"a-br-b\r\n\r\n", "a\nb"},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(AsLines(text), lines) << text;
}

} // namespace
} // namespace pv::apps::test
