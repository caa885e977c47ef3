// What the commands do when their files fail them: output that cannot be
// written, input that is no diagram file at all, and memory that runs out.
// Each is a failure with its own exit code and the system's reason, never a
// success, a hang or an abort.

#include "Pathvane.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace pv {
namespace {

namespace fs = std::filesystem;

using test::Pathvane;
using test::PathvaneAfter;
using test::Ran;
using test::ScratchPath;
using test::WriteWholeFile;

constexpr const char* kDiagram = "4004 1 1\n6\nBEGIN DATA\n"
                                 "BEGIN GenericState 102\n102 10\n30 5 43 20\nTask1\nSEND_DOC\n"
                                 "END DATA\n";

std::string Saved(const std::string& name, const std::string& text) {
    const std::string path = ScratchPath(name);
    WriteWholeFile(path, text);
    return path;
}

// A sparse file of `size` zero bytes.
std::string Sparse(const std::string& name, std::uintmax_t size) {
    const std::string path = Saved(name, "");
    fs::resize_file(path, size);
    return path;
}

TEST(FileFailuresTest, OutputThatCannotBeWrittenFailsTheCommand) {
    const std::string file = Saved("diagram", kDiagram);
    const std::string script = Saved("script.pvs", "print readonly\n");
    const std::vector<std::string> commands[] = {
        {"export", file},   {"check", file},      {"convert", file, "--one-line"},
        {"script", script}, {"export", "--help"}, {"--help"},
    };
    for (const auto& args : commands) {
        const Ran ran = Pathvane(args, "", "/dev/full");
        EXPECT_EQ(ran.code, 5) << args[0];
        const std::string who = args[0] == "--help" ? "pathvane" : "pathvane " + args[0];
        EXPECT_EQ(ran.err, who + ": cannot write standard output: No space left on device\n")
            << args[0];
    }
    // A picture's kind is in its name: links with one lead to the device.
    const std::string png = ScratchPath("full.png");
    const std::string svg = ScratchPath("full.svg");
    for (const std::string& link : {png, svg}) {
        fs::remove(link);
        fs::create_symlink("/dev/full", link);
    }
    const std::vector<std::string> pictures[] = {
        {"render", file, "-o", png},
        {"render", file, "-o", svg},
        {"snapshot", "--schema-file", file, "-o", "/dev/full"},
    };
    for (const auto& args : pictures) {
        const Ran ran = Pathvane(args);
        EXPECT_EQ(ran.code, 5) << args.back();
        EXPECT_EQ(ran.err, "pathvane " + args[0] + ": cannot write '" + args.back() +
                               "': No space left on device\n");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// The picture goes to a temporary file that takes OUT's name when it is
// whole: a write that fails leaves the OUT that was there, and no
// temporary file.
TEST(FileFailuresTest, APictureThatCannotBeWrittenLeavesTheOldOneAndNothingElse) {
    const std::string file = Saved("diagram", kDiagram);
    const fs::path folder = ScratchPath("pictures");
    fs::remove_all(folder);
    fs::create_directory(folder);
    for (const char* name : {"old.png", "old.svg"}) {
        const std::string out = (folder / name).string();
        WriteWholeFile(out, "the picture before");
        // 1 block of 512 bytes; every picture is larger.
        const Ran ran = PathvaneAfter("ulimit -f 1; ", {"render", file, "-o", out});
        EXPECT_EQ(ran.code, 5) << name;
        EXPECT_EQ(ran.err, "pathvane render: cannot write '" + out + "': File too large\n");
        EXPECT_EQ(test::ReadWholeFile(out), "the picture before") << name;
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"old.png", "old.svg"}));
    fs::remove_all(folder);
}

// None of these inputs is read: a FIFO would block, /dev/zero never ends,
// and a file over 256 MB is no diagram, also on standard input.
TEST(FileFailuresTest, InputThatIsNoRegularFileOrTooLargeIsRefused) {
    const std::string fifo = ScratchPath("fifo");
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = Sparse("huge", (std::uintmax_t{256} << 20) + 1);
    const std::string png = ScratchPath("out.png");
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string err;
    };
    const Case cases[] = {
        {{"check", "/dev/zero"}, "", "pathvane check: cannot read '/dev/zero': not a regular file"},
        {{"export", fifo}, "", "pathvane export: cannot read '" + fifo + "': not a regular file"},
        {{"convert", "/dev/zero", "--lines"},
         "",
         "pathvane convert: cannot read '/dev/zero': not a regular file"},
        {{"render", "/dev/zero", "-o", png},
         "",
         "pathvane render: cannot read '/dev/zero': not a regular file"},
        {{"snapshot", "--schema-file", "/dev/zero", "-o", png},
         "",
         "pathvane snapshot: cannot read '/dev/zero': not a regular file"},
        {{"script", "/dev/zero"},
         "",
         "pathvane script: cannot read '/dev/zero': not a regular file"},
        {{"check", huge}, "", "pathvane check: cannot read '" + huge + "': larger than 256 MB"},
    };
    for (const Case& c : cases) {
        const Ran ran = Pathvane(c.args);
        EXPECT_EQ(ran.code, 4) << c.err;
        EXPECT_EQ(ran.err, c.err + "\n");
        EXPECT_EQ(ran.out, "") << c.err;
    }
    const std::string command = "'" + std::string(PV_PATHVANE) + "' check - < '" + huge + "'";
    const int status = std::system((command + " 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 4) << "standard input over 256 MB";
    fs::remove(fifo);
    fs::remove(huge);
}

// Under AddressSanitizer the address space holds its shadow memory, and a
// limit on it would fail everything.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceLimits = false;
#elif defined(__has_feature)
constexpr bool kAddressSpaceLimits = !__has_feature(address_sanitizer);
#else
constexpr bool kAddressSpaceLimits = true;
#endif

std::string AddressLimit(std::uintmax_t kilobytes) {
    return "ulimit -v " + std::to_string(kilobytes) + "; ";
}

// A diagram of `tasks` tasks without connectors: about 50 bytes of text a
// task, and several times that in the model.
std::string ManyTasks(int tasks) {
    std::string text = "4004 1 1\n6\nBEGIN DATA\n";
    for (int i = 0; i < tasks; ++i) {
        const std::string id = std::to_string(102 + i);
        text +=
            "BEGIN GenericState " + id + "\n" + id + " 10\n30 5 43 20\nTask" + id + "\nSEND_DOC\n";
    }
    return text + "END DATA\n";
}

// The memory a command asks for when it cannot have it is a message and an
// exit code, not an abort, and not a diagram said to be unreadable: here the
// room for a 200 MB file, and for the model of a 12 MB one, in a process
// that has only 64 MB more than it needs to check a small diagram.
TEST(FileFailuresTest, MemoryThatRunsOutEndsTheCommandWithAMessage) {
    if (!kAddressSpaceLimits)
        GTEST_SKIP() << "address-space limits do not work under AddressSanitizer";
    const std::string small = Saved("small", kDiagram);
    std::uintmax_t fails = 1 << 14;
    std::uintmax_t works = 1 << 23;
    ASSERT_EQ(PathvaneAfter(AddressLimit(works), {"check", small}).code, 0);
    while (works - fails > 1024) {
        const std::uintmax_t middle = (fails + works) / 2;
        (PathvaneAfter(AddressLimit(middle), {"check", small}).code == 0 ? works : fails) = middle;
    }
    const std::string large = Sparse("large", std::uintmax_t{200} << 20);
    const std::string many = Saved("many", ManyTasks(240'000));
    for (const std::string& file : {large, many}) {
        const Ran ran = PathvaneAfter(AddressLimit(works + (64 << 10)), {"check", file});
        EXPECT_EQ(ran.code, 9) << file;
        EXPECT_EQ(ran.err, "pathvane check: out of memory\n");
        fs::remove(file);
    }
}

} // namespace
} // namespace pv
