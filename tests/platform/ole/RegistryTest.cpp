/*
 * Runs a registry kept in a file against the real file system, using forked processes, a held
 * lock, damaged contents and links. The fixture supplies a new folder and a Registry on a path
 * inside it; edits go through Update, whose callback changes a RegistryTree, and are checked
 * through Read or the raw bytes of the file. Several tests rely on one rule: a write puts a new
 * file in place of the old one, and a failed step leaves the old one as it was. The path test at
 * the end stands apart and checks how environment variables select the file.
 */
#include "platform/ole/Registry.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pv::ole {
namespace {

namespace fs = std::filesystem;

class RegistryTest : public ::testing::Test {
protected:
    // The order of these members matters: the path is built from the folder and the registry from
    // the path, and the folder is destroyed last.
    TempFolder folder;
    // Neither parent folder exists at first, so the first Put also relies on Update to create
    // them.
    fs::path file = folder.Path() / "config" / "pathvane" / "registry";
    Registry registry{file};

    // Sets the default value of a key, the one with the empty name. A failed assertion here only
    // leaves this helper; the calling test goes on.
    void Put(const std::string& path, const std::string& value) {
        Status st = registry.Update(
            [&](RegistryTree& tree) -> Status { return tree.SetValue(path, "", value); });
        ASSERT_TRUE(st.Ok()) << st.message;
    }

    // Names in the folder of the registry file other than the file itself
    // and its lock: left-over temporary files.
    std::vector<std::string> Strays() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            std::string name = entry.path().filename().string();
            if (name != "registry" && name != "registry.lock")
                names.push_back(name);
        }
        return names;
    }
};

TEST_F(RegistryTest, MissingFileIsAnEmptyRegistry) {
    RegistryTree tree;
    // The stale key proves that Read replaces the content of the tree instead of adding to it.
    tree.CreateKey("Stale");
    Status st = registry.Read(tree);
    ASSERT_TRUE(st.Ok()) << st.message;
    EXPECT_EQ(tree, RegistryTree());
}

TEST_F(RegistryTest, UpdatesAreKeptInTheFileAndReadBack) {
    Put("CLSID\\{A}\\InprocServer32", "/lib/a.so");
    Put("PATHVANE.A", "A control");
    ASSERT_TRUE(registry
                    .Update([](RegistryTree& tree) -> Status {
                        return tree.SetValue("CLSID\\{A}\\InprocServer32", "ThreadingModel",
                                             "Apartment");
                    })
                    .Ok());

    RegistryTree tree;
    // A second Registry on the same path shows that the values come from the file and not from
    // state held by the first.
    ASSERT_TRUE(Registry(file).Read(tree).Ok());
    EXPECT_EQ(tree.GetValue("CLSID\\{A}\\InprocServer32"), "/lib/a.so");
    EXPECT_EQ(tree.GetValue("CLSID\\{A}\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(tree.GetValue("PATHVANE.A"), "A control");
    EXPECT_EQ(ReadFileText(file), tree.ToText());
    EXPECT_TRUE(Strays().empty());
}

TEST_F(RegistryTest, WriteReplacesTheFileInsteadOfRewritingIt) {
    Put("First", "1");
    std::string before = ReadFileText(file);
    // A reader that opened the old file keeps reading all of it.
    int oldFile = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(oldFile, 0);
    Put("Second", "2");

    // The 100 spare bytes would reveal a file that had grown in place; with a buffer of the old
    // size the extra text would go unnoticed.
    std::string seenByOldReader(before.size() + 100, '\0');
    ssize_t n = ::pread(oldFile, seenByOldReader.data(), seenByOldReader.size(), 0);
    ::close(oldFile);
    ASSERT_GE(n, 0);
    seenByOldReader.resize(static_cast<size_t>(n));
    EXPECT_EQ(seenByOldReader, before);
    EXPECT_NE(ReadFileText(file), before);
    EXPECT_TRUE(Strays().empty());
}

TEST_F(RegistryTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    Put("Kept", "yes");
    std::string before = ReadFileText(file);
    // A child process whose file size limit lets the new file be cut short.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit and report by its exit code. A normal return would run
    // the fixture's destructor and remove the folder the parent is still using.
    if (child == 0) {
        // By default this signal ends a process that writes past its limit. Ignored, it lets the
        // write fail with an error that Update can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit equals the present file size, so a tree with 4096 more characters cannot fit.
        rlimit limit{static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Status st = Registry(file).Update([](RegistryTree& tree) -> Status {
            return tree.SetValue("Big", "", std::string(4096, 'x'));
        });
        ::_exit(st.code == REGDB_E_WRITEREGDB ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFileText(file), before);
    EXPECT_TRUE(Strays().empty());
}

TEST_F(RegistryTest, FailingOrEmptyEditWritesNothing) {
    Put("Kept", "yes");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    Status st = registry.Update([](RegistryTree& tree) -> Status {
        // The tree is changed before the callback fails, so the test shows that a half-made edit
        // never reaches the file.
        tree.SetValue("Partial", "", "x");
        return Status::Failure(SELFREG_E_CLASS, "class step failed");
    });
    EXPECT_EQ(st.code, SELFREG_E_CLASS);
    EXPECT_EQ(st.message, "class step failed");
    // Setting a value that is already there leaves the tree unchanged, and Update then succeeds
    // without writing.
    st = registry.Update(
        [](RegistryTree& tree) -> Status { return tree.SetValue("Kept", "", "yes"); });
    EXPECT_TRUE(st.Ok());

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A write would have put a new file with another inode at this path, so an equal inode means
    // the file was not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    RegistryTree tree;
    ASSERT_TRUE(registry.Read(tree).Ok());
    EXPECT_FALSE(tree.KeyExists("Partial"));
}

// Three processes make 20 updates each to one file. Reading, editing and writing must happen under
// a single lock, or a writer would save a tree read before another's update and so drop that key.
TEST_F(RegistryTest, ConcurrentWritersKeepEachOthersKeys) {
    constexpr int kWriters = 3;
    constexpr int kKeysEach = 20;
    Put("Before", "0");
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Registry mine(file);
            for (int k = 0; k < kKeysEach; ++k) {
                std::string path = "Writer" + std::to_string(w) + "\\Key" + std::to_string(k);
                Status st = mine.Update(
                    [&](RegistryTree& tree) -> Status { return tree.SetValue(path, "", "v"); });
                if (!st.Ok())
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    // All the children must have finished before the file is read, or keys could still be missing.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    RegistryTree tree;
    Status st = registry.Read(tree);
    ASSERT_TRUE(st.Ok()) << st.message;
    EXPECT_TRUE(tree.KeyExists("Before"));
    for (int w = 0; w < kWriters; ++w) {
        std::string writer = "Writer" + std::to_string(w);
        EXPECT_EQ(tree.SubkeyNames(writer).size(), static_cast<size_t>(kKeysEach)) << writer;
    }
    EXPECT_TRUE(Strays().empty());
}

TEST_F(RegistryTest, DamagedFileGivesAClearErrorAndIsNeverOverwritten) {
    Put("CLSID\\{A}\\InprocServer32", "/lib/a.so");
    Put("CLSID\\{B}\\InprocServer32", "/lib/b.so");
    const std::string good = ReadFileText(file);
    std::string flipped = good;
    // The changed byte lies inside a quoted value, so the line still parses and only the checksum
    // gives the damage away.
    flipped[flipped.find("/lib/b.so")] = '#';

    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The third text ends exactly before the key line of {B}, so each remaining line is whole and
    // only the lack of an end line shows the cut. The search text doubles the backslash because
    // the file stores it escaped.
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "cut short"},
        {"cut in the end line", good.substr(0, good.size() - 5), "cut short"},
        {"cut after a line", good.substr(0, good.find("key \"CLSID\\\\{B}")), "cut short"},
        {"one byte changed", flipped, "checksum mismatch"},
        {"other file", "\x89PNG\r\n\x1a\n", "not a registry file"},
    };
    for (const Case& c : cases) {
        WriteFileText(file, c.text);
        RegistryTree tree;
        Status st = registry.Read(tree);
        EXPECT_EQ(st.code, REGDB_E_READREGDB) << c.what;
        EXPECT_NE(st.message.find(file.string()), std::string::npos) << st.message;
        EXPECT_NE(st.message.find(c.reason), std::string::npos) << st.message;

        // Update must fail while reading, before it calls the edit; otherwise an incomplete tree
        // could be edited and saved over the damaged file.
        bool edited = false;
        st = registry.Update([&](RegistryTree& t) -> Status {
            edited = true;
            return t.SetValue("New", "", "x");
        });
        EXPECT_EQ(st.code, REGDB_E_READREGDB) << c.what;
        EXPECT_NE(st.message.find("nothing was written"), std::string::npos) << st.message;
        EXPECT_FALSE(edited) << c.what;
        EXPECT_EQ(ReadFileText(file), c.text) << c.what;
    }
}

TEST_F(RegistryTest, SomethingOtherThanAFileIsRefusedWithoutWaiting) {
    fs::create_directories(file.parent_path());
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open in Read
    // would hang this test.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    RegistryTree tree;
    Status st = registry.Read(tree);
    EXPECT_EQ(st.code, REGDB_E_READREGDB);
    EXPECT_NE(st.message.find("not a regular file"), std::string::npos) << st.message;
    // The callback itself succeeds, so the failure can only come from the file.
    EXPECT_FALSE(registry.Update([](RegistryTree&) -> Status { return S_OK; }).Ok());

    fs::remove(file);
    fs::create_directory(file);
    st = registry.Read(tree);
    EXPECT_EQ(st.code, REGDB_E_READREGDB);
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(RegistryTest, UpdateGivesUpWhenAnotherProcessHoldsTheLock) {
    Put("Kept", "yes");
    fs::path lockPath = file;
    lockPath += ".lock";
    // The earlier Put has already created the lock file, which is why no O_CREAT is given.
    int lock = ::open(lockPath.c_str(), O_RDWR);
    ASSERT_GE(lock, 0);
    // A flock lock belongs to the open file description, so this descriptor blocks the registry's
    // own even within one process.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    // The short wait of 50 milliseconds keeps the test quick.
    Registry impatient(file, std::chrono::milliseconds(50));
    Status st =
        impatient.Update([](RegistryTree& t) -> Status { return t.SetValue("New", "", "x"); });
    EXPECT_EQ(st.code, REGDB_E_WRITEREGDB);
    EXPECT_NE(st.message.find("another process holds its lock"), std::string::npos) << st.message;
    ::close(lock);
    // Closing the descriptor released the lock. The same object must now succeed, so giving up
    // once does not spoil it.
    EXPECT_TRUE(
        impatient.Update([](RegistryTree& t) -> Status { return t.SetValue("New", "", "x"); })
            .Ok());
}

TEST_F(RegistryTest, ARegistryReachedThroughALinkStaysALink) {
    Put("Kept", "yes");
    fs::path link = folder.Path() / "link";
    fs::create_symlink(file, link);
    Registry linked(link);
    ASSERT_TRUE(
        linked.Update([](RegistryTree& t) -> Status { return t.SetValue("New", "", "x"); }).Ok());
    // Replacing the file at the link's own path would turn the link into a regular file and leave
    // the real registry with its old content.
    EXPECT_TRUE(fs::is_symlink(link));
    RegistryTree tree;
    ASSERT_TRUE(registry.Read(tree).Ok());
    EXPECT_EQ(tree.GetValue("New"), "x");
    EXPECT_EQ(tree.GetValue("Kept"), "yes");
}

// Sets environment variables for one scope and restores them afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string first, because
    // setenv may invalidate the pointer from getenv.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Going backwards matters when a name was set twice: with 0 originally, then 1, then 2, the
    // saved values are 0 and 1, and restoring 1 before 0 ends at the original.
    ~ScopedEnv() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    // An empty optional marks a variable that was unset, as distinct from one that was set to an
    // empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(RegistryPathTest, EnvironmentChoosesTheFile) {
    struct Case {
        const char* registry;
        const char* config;
        const char* home;
        const char* expected;
    };
    // PATHVANE_REGISTRY names the file itself, XDG_CONFIG_HOME comes next and HOME last. An empty
    // variable counts as unset, and a relative configuration folder is passed over in favour of
    // HOME.
    const Case cases[] = {
        {"/srv/reg", "/cfg", "/home/u", "/srv/reg"},
        {"", "/cfg", "/home/u", "/cfg/pathvane/registry"},
        {nullptr, "/cfg", "/home/u", "/cfg/pathvane/registry"},
        {nullptr, "", "/home/u", "/home/u/.config/pathvane/registry"},
        {nullptr, "relative/cfg", "/home/u", "/home/u/.config/pathvane/registry"},
        {nullptr, nullptr, "/home/u", "/home/u/.config/pathvane/registry"},
        {nullptr, nullptr, nullptr, nullptr},
        {"", "", "", nullptr},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that the environment is restored before the next case.
        ScopedEnv env;
        env.Set("PATHVANE_REGISTRY", c.registry);
        env.Set("XDG_CONFIG_HOME", c.config);
        env.Set("HOME", c.home);
        // This marker shows whether a failing call leaves the output path alone.
        fs::path path = "untouched";
        Status st = Registry::DefaultPath(path);
        if (c.expected) {
            EXPECT_TRUE(st.Ok()) << c.expected;
            EXPECT_EQ(path, c.expected);
        } else {
            EXPECT_EQ(st.code, E_FAIL);
            EXPECT_NE(st.message.find("PATHVANE_REGISTRY"), std::string::npos);
            EXPECT_EQ(path, "untouched");
        }
    }
}

} // namespace
} // namespace pv::ole
