#include "AtomicFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace pv::apps::test {
namespace {

class AtomicFileTest : public ScratchFolder {};

TEST_F(AtomicFileTest, AWriteMakesANewFileWithTheUsualPermissions) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "new.txt", "text\n", error)) << error;
    EXPECT_EQ(ReadText(folder / "new.txt"), "text\n");
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(folder / "new.txt"), 0666 & ~mask);
    EXPECT_EQ(Files(), std::vector<std::string>{"new.txt"}) << "no temporary file is left";
}

TEST_F(AtomicFileTest, AWriteReplacesAFileWholeAndKeepsItsPermissions) {
    WriteText(folder / "old.txt", std::string(5000, 'x'));
    fs::permissions(folder / "old.txt", fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "old.txt", "short\n", error)) << error;
    EXPECT_EQ(ReadText(folder / "old.txt"), "short\n");
    EXPECT_EQ(ModeOf(folder / "old.txt"), 0600u);
    EXPECT_EQ(Files(), std::vector<std::string>{"old.txt"});
}

TEST_F(AtomicFileTest, AWriteThroughALinkReplacesTheFileItNames) {
    fs::create_directory(folder / "real");
    WriteText(folder / "real" / "diagram.txt", "old\n");
    fs::create_symlink(folder / "real" / "diagram.txt", folder / "link.txt");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "link.txt", "new\n", error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(ReadText(folder / "real" / "diagram.txt"), "new\n");
}

TEST_F(AtomicFileTest, AFailedWriteLeavesNothingBehind) {
    WriteText(folder / "plain", "not a folder\n");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "plain" / "x.txt", "text\n", error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_EQ(Files(), std::vector<std::string>{"plain"});
    EXPECT_EQ(ReadText(folder / "plain"), "not a folder\n");
}

// A link that names no file yet is saved through: the file it names is
// made, and the link stays a link; so do a relative link and a chain.
TEST_F(AtomicFileTest, AWriteThroughADanglingLinkMakesTheFileItNames) {
    fs::create_directory(folder / "real");
    fs::create_symlink(folder / "real" / "new.txt", folder / "dangling.txt");
    fs::create_symlink("real/relative.txt", folder / "relative.txt");
    fs::create_symlink("relative.txt", folder / "chain.txt");
    const std::pair<const char*, fs::path> cases[] = {
        {"dangling.txt", folder / "real" / "new.txt"},
        {"relative.txt", folder / "real" / "relative.txt"},
        {"chain.txt", folder / "real" / "relative.txt"},
    };
    for (const auto& [link, file] : cases) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(folder / link, link, error)) << link << ": " << error;
        EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
        EXPECT_EQ(ReadText(file), link);
    }
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"chain.txt", "dangling.txt", "real", "relative.txt"}));
}

TEST_F(AtomicFileTest, ALinkToItselfIsRefused) {
    fs::create_symlink("loop.txt", folder / "loop.txt");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder / "loop.txt", "text\n", error));
    EXPECT_EQ(error, std::strerror(ELOOP));
}

// The temporary name fits the folder's limit whatever the file's name is,
// and two long names that share their start keep apart.
TEST_F(AtomicFileTest, TheTemporaryNameFitsBesideAnyName) {
    for (std::size_t length = 1; length <= NAME_MAX; ++length) {
        const std::string pattern = TemporaryPattern(std::string(length, 'n'), NAME_MAX);
        EXPECT_LE(pattern.size(), std::size_t{NAME_MAX}) << length;
        EXPECT_TRUE(pattern.ends_with("XXXXXX")) << length;
    }
    EXPECT_EQ(TemporaryPattern("d.txt", NAME_MAX), ".d.txt.pathvane-XXXXXX");
    const std::string a = std::string(250, 'n') + "a.txt";
    const std::string b = std::string(250, 'n') + "b.txt";
    EXPECT_NE(TemporaryPattern(a, NAME_MAX), TemporaryPattern(b, NAME_MAX));

    const std::string longest(254, 'd');
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / longest, "text\n", error)) << error;
    EXPECT_EQ(ReadText(folder / longest), "text\n");
    EXPECT_EQ(Files(), std::vector<std::string>{longest});
}

// What a save that was killed left is removed by the next save of the same
// file; a temporary file that a running save holds, and those of other
// files, stay.
TEST_F(AtomicFileTest, ASaveRemovesTheTemporaryFilesAKilledSaveLeft) {
    const std::string stale = ".d.txt.pathvane-Ab3xYz";
    const std::string held = ".d.txt.pathvane-Held01";
    const std::string other = ".e.txt.pathvane-Ab3xYz";
    const std::string notOurs = ".d.txt.pathvane-long-name";
    for (const std::string& name : {stale, held, other, notOurs})
        WriteText(folder / name, "part of a diagram");
    const int holder = ::open((folder / held).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder / "d.txt", "text\n", error)) << error;
    ::close(holder);
    EXPECT_EQ(Files(), (std::vector<std::string>{held, notOurs, other, "d.txt"}));
}

// A device or a FIFO is written into, never replaced; a FIFO that no one
// reads fails at once.
TEST_F(AtomicFileTest, ADeviceOrAFifoIsWrittenIntoAndItsFailureSaid) {
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    const std::pair<fs::path, int> cases[] = {
        {"/dev/full", ENOSPC},
        {folder / "fifo", ENXIO},
    };
    for (const auto& [path, reason] : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(path, "text\n", error)) << path;
        EXPECT_EQ(error, std::strerror(reason)) << path;
    }
    std::string error;
    EXPECT_TRUE(WriteFileAtomically("/dev/null", "text\n", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Files(), std::vector<std::string>{"fifo"});
}

// A file-size limit (with its signal ignored, as the program does) fails
// the write with its reason and leaves the old file whole.
TEST_F(AtomicFileTest, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
    WriteText(folder / "d.txt", "old\n");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = WriteFileAtomically(folder / "d.txt", std::string(5000, 'x'), error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, std::strerror(EFBIG));
    EXPECT_EQ(ReadText(folder / "d.txt"), "old\n");
    EXPECT_EQ(Files(), std::vector<std::string>{"d.txt"});
}

} // namespace
} // namespace pv::apps::test
