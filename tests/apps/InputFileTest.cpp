#include "InputFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pv::apps::test {
namespace {

class InputFileTest : public ScratchFolder {};

TEST_F(InputFileTest, ARegularFileIsReadWhole) {
    const std::string bytes = std::string(200000, 'x') + std::string("\n\0end", 5);
    WriteText(folder / "file", bytes);
    std::string error;
    EXPECT_EQ(ReadRegularFile(folder / "file", error), bytes) << error;
    EXPECT_EQ(ReadInput((folder / "file").string(), error), bytes) << error;
}

// None of these is read at all: a FIFO would block until a writer came,
// a device such as /dev/zero never ends, and a file over the limit is no
// diagram.
TEST_F(InputFileTest, WhatIsNoRegularFileOrTooLargeIsRefusedWithTheReason) {
    fs::create_directory(folder / "sub");
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    WriteText(folder / "huge", "");
    fs::resize_file(folder / "huge", kMaxInputSize + 1);
    const std::pair<fs::path, const char*> cases[] = {
        {folder / "missing", "No such file or directory"}, {folder / "sub", "Is a directory"},
        {folder / "fifo", "not a regular file"},           {"/dev/zero", "not a regular file"},
        {folder / "huge", "larger than 256 MB"},
    };
    for (const auto& [path, why] : cases) {
        std::string error;
        EXPECT_EQ(ReadRegularFile(path, error), std::nullopt) << path;
        EXPECT_EQ(error, why) << path;
    }
}

} // namespace
} // namespace pv::apps::test
