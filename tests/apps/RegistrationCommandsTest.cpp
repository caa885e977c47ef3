// pathvane register and unregister, run as a person runs them, each test
// with its own registry file.

#include "Pathvane.h"
#include "platform/ole/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pv {
namespace {

using test::Pathvane;
using test::Ran;

// Drives both commands end to end and checks the text and exit code the program gives as well as
// the registry file it leaves. The fixture points PATHVANE_REGISTRY at a scratch file, which the
// child process inherits, and Tree() reads that same file back in the test process. The tests of
// removal and of damage register first, since the fixture starts without a file. This key holds
// the module's path, so its presence stands for a registered control.
const std::string kCtrlServer = "CLSID\\{0A308165-7219-4955-9B32-9FEBB3425165}\\InprocServer32";

class RegistrationCommandsTest : public ::testing::Test {
protected:
    // Removing an absent file is no error, so it does not matter whether one was left behind. The
    // variable reaches the program because Run starts it through std::system, whose shell inherits
    // this process's environment.
    void SetUp() override {
        std::filesystem::remove(file);
        ::setenv("PATHVANE_REGISTRY", file.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("PATHVANE_REGISTRY");
        std::filesystem::remove(file);
    }

    // Reads the file afresh on each call, so it shows what the last command left. A failed read
    // marks the test as failed but still returns the tree, so a caller has to cope with missing
    // keys.
    ole::RegistryTree Tree() {
        ole::RegistryTree tree;
        ole::Status st = ole::Registry(file).Read(tree);
        EXPECT_TRUE(st.Ok()) << st.message;
        return tree;
    }

    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    // Set while the fixture is built, when the running test is already known, so the path carries
    // the test's name and the process id.
    const std::string file = test::ScratchPath("registry");
};

TEST_F(RegistrationCommandsTest, RegisterPrintsWhatItRegistered) {
    const Ran ran = Pathvane({"register"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    // The path is read back because the expected text below quotes it. The assertion has to come
    // before the first dereference of the optional.
    const std::optional<std::string> module = Tree().GetValue(kCtrlServer);
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(std::filesystem::path(*module).filename(), "libpathvane.so");
    EXPECT_TRUE(std::filesystem::path(*module).is_absolute());
    EXPECT_EQ(ran.out,
              "DllRegisterServer in \"" + *module +
                  "\" succeeded\n"
                  "version 2.1.0.0 (file 1.0.0.1), registers itself\n"
                  "registered in " +
                  file +
                  ":\n"
                  "  class {0A308165-7219-4955-9B32-9FEBB3425165} \"Pathvane Control\" "
                  "PATHVANE.PathvaneCtrl.2\n"
                  "    in category {7DD95801-9882-11CF-9FA9-00AA006C42C4} \"Controls that are "
                  "safely scriptable\"\n"
                  "    in category {7DD95802-9882-11CF-9FA9-00AA006C42C4} \"Controls safely "
                  "initializable from persistent data\"\n"
                  "  class {1BEA5B4D-8092-4B02-85CE-543872D7F7DC} \"Pathvane Property Page\"\n"
                  "  type library {41CB5480-764E-407B-954F-84E6DEE451CC} 1.0 \"Pathvane ActiveX "
                  "Control module\"\n");
    EXPECT_EQ(ran.err, "");

    // Naming the module gives the same registry.
    const std::string once = test::ReadWholeFile(file);
    const Ran again = Pathvane({"register", *module});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.out, ran.out);
    // Equal bytes mean that registering over a filled registry adds no duplicate and reorders
    // nothing.
    EXPECT_EQ(test::ReadWholeFile(file), once);
}

TEST_F(RegistrationCommandsTest, UnregisterPrintsWhatItRemovedAndWhatStays) {
    ASSERT_EQ(Pathvane({"register"}).code, 0);
    // Taken before unregistering, which removes this key. If it were absent, the empty string
    // would make the comparison below fail, and no empty optional is dereferenced.
    const std::string module = Tree().GetValue(kCtrlServer).value_or("");
    const Ran ran = Pathvane({"unregister"});
    ASSERT_EQ(ran.code, 0) << ran.err;
    EXPECT_EQ(ran.out,
              "DllUnregisterServer in \"" + module +
                  "\" succeeded\n"
                  "version 2.1.0.0 (file 1.0.0.1), registers itself\n"
                  "unregistered from " +
                  file +
                  ":\n"
                  "  removed class {0A308165-7219-4955-9B32-9FEBB3425165} \"Pathvane Control\" "
                  "PATHVANE.PathvaneCtrl.2\n"
                  "    kept its mark in category {7DD95801-9882-11CF-9FA9-00AA006C42C4} "
                  "\"Controls that are safely scriptable\"\n"
                  "    kept its mark in category {7DD95802-9882-11CF-9FA9-00AA006C42C4} "
                  "\"Controls safely initializable from persistent data\"\n"
                  "  removed class {1BEA5B4D-8092-4B02-85CE-543872D7F7DC} \"Pathvane Property "
                  "Page\"\n"
                  "  removed type library {41CB5480-764E-407B-954F-84E6DEE451CC} 1.0 \"Pathvane "
                  "ActiveX Control module\"\n");
    EXPECT_FALSE(Tree().KeyExists(kCtrlServer));

    const Ran again = Pathvane({"unregister"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(Has(again.out, "  nothing of the module was registered\n")) << again.out;
}

// The module cannot find out why a step failed; the tool prints the result
// and what the registry file says about itself, and leaves the file alone.
TEST_F(RegistrationCommandsTest, TruncatedRegistryGivesAClearError) {
    ASSERT_EQ(Pathvane({"register"}).code, 0);
    const std::string whole = test::ReadWholeFile(file);
    // Drops the last 30 bytes, so 1000 bytes would become 970. The file has to be longer than
    // that: for a shorter one the unsigned subtraction wraps and substr returns the whole text,
    // undamaged.
    const std::string cut = whole.substr(0, whole.size() - 30);
    test::WriteWholeFile(file, cut);
    for (const char* command : {"register", "unregister"}) {
        SCOPED_TRACE(command);
        const Ran ran = Pathvane({command});
        EXPECT_EQ(ran.code, 7) << "the entry point failed";
        EXPECT_EQ(ran.out, "");
        EXPECT_TRUE(Has(ran.err, "failed: 0x80040200 SELFREG_E_TYPELIB\n")) << ran.err;
        EXPECT_TRUE(Has(ran.err, "registry file \"" + file + "\" is damaged")) << ran.err;
        EXPECT_TRUE(Has(ran.err, "repair or remove it")) << ran.err;
        // The second command meets the same damage only if the first left the file as it was, so
        // this is checked inside the loop.
        EXPECT_EQ(test::ReadWholeFile(file), cut);
    }
}

TEST_F(RegistrationCommandsTest, ModulesThatCannotBeLoadedAndBadUsage) {
    const std::string text = test::ScratchPath("text.so");
    test::WriteWholeFile(text, "not a library\n");
    const std::string missing = test::ScratchPath("missing.so");
    const struct {
        std::vector<std::string> args;
        // 6 is expected where the module cannot be loaded, 3 where the arguments are wrong.
        int code;
        std::string err;
    } cases[] = {
        {{"register", missing}, 6, "cannot load module \"" + missing + "\": No such file"},
        {{"unregister", text}, 6, "cannot load module \"" + text + "\""},
        {{"register", "/dev/null"}, 6, "not a regular file"},
        {{"register", "a.so", "b.so"}, 3, "unexpected argument \"b.so\""},
        {{"unregister", "--all"}, 3, "unexpected argument \"--all\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const Ran ran = Pathvane(c.args);
        EXPECT_EQ(ran.code, c.code);
        EXPECT_TRUE(Has(ran.err, c.err)) << ran.err;
        // SetUp removed the file, so one found here means that a refused command wrote to the
        // registry.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    const Ran help = Pathvane({"register", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(Has(help.out, "usage: pathvane register [MODULE]")) << help.out;
}

} // namespace
} // namespace pv
