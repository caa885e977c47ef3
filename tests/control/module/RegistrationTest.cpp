// Registration through the module's exported entry points, read back from
// the registry file.

#include "ModuleFixture.h"
#include "control/CPathvaneCtrl.h"
#include "control/CPathvanePropPage.h"
#include "control/PathvaneTypeLib.h"
#include "platform/ole/ClassRegistration.h"
#include "platform/ole/ComponentCategories.h"
#include "platform/ole/EntryPoints.h"
#include "platform/ole/ObjectFactory.h"
#include "platform/ole/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace pv::test {
namespace {

using ole::RegistryTree;

// Every expected key is derived from the classes' own id constants, so a changed class id moves
// the expectations along with it. The paths here have no trailing separator; the tests append "\\"
// and a subkey name.
const std::string kCtrl = "CLSID\\" + CPathvaneCtrl::kClassId.ToString();
const std::string kPage = "CLSID\\" + CPathvanePropPage::kClassId.ToString();
const std::string kLib = "TypeLib\\" + kPathvaneTypeLibId.ToString();
const std::string kScripting = ole::CATID_SafeForScripting.ToString();
const std::string kInitializing = ole::CATID_SafeForInitializing.ToString();

// A class object of the test program that joins the module's own ones and
// cannot write its entries, as a class step that fails.
class FailingFactory final : public ole::ObjectFactory {
public:
    // Giving the base a class id and a ProgID of its own keeps this factory apart from the
    // module's classes. The tests build it inside a block, because it has to take part in a single
    // entry point call and be gone before the next one.
    explicit FailingFactory(ole::Registration failing_)
        : ole::ObjectFactory("{5C1D7E0A-2B4F-4C8E-9D31-7A6B0E2F4C18}"_guid, "PvTest.Failing.1"),
          failing(failing_) {}

    // Refuses just the action chosen at construction and answers S_OK to the other, and it leaves
    // the tree untouched in both cases. Anything a test then finds missing from the file is
    // therefore the work of the class step, not of this factory.
    ole::Status UpdateRegistry(RegistryTree&, ole::Registration action, std::string_view) override {
        return action == failing ? ole::Status(ole::E_ACCESSDENIED) : ole::Status(ole::S_OK);
    }

protected:
    // Registration needs no instance of the class, so there is nothing to create here.
    std::unique_ptr<ole::Unknown> CreateObject() override { return nullptr; }

private:
    ole::Registration failing;
};

using RegistrationTest = ModuleFixture;

// Registers once and compares the tree read back from the file with a table of literal values.
// Keys that must be absent are checked separately below, since a table of present values cannot
// show an extra one.
TEST_F(RegistrationTest, WritesEveryEntryOfTheControlThePageAndTheTypeLibrary) {
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    const RegistryTree tree = Tree();
    const std::string dispatch = CPathvaneCtrl::DispatchInterface().iid.ToString();
    const std::string events = CPathvaneCtrl::EventInterface().iid.ToString();
    // An empty name stands for the default value of the key, so one key can have several rows:
    // InprocServer32 holds the module path as its default value and "Apartment" under
    // ThreadingModel.
    const struct {
        std::string key;
        std::string name;
        std::string value;
    } entries[] = {
        {"PATHVANE.PathvaneCtrl.2", "", "Pathvane Control"},
        {"PATHVANE.PathvaneCtrl.2\\CLSID", "", CPathvaneCtrl::kClassId.ToString()},
        {kCtrl, "", "Pathvane Control"},
        {kCtrl + "\\ProgID", "", "PATHVANE.PathvaneCtrl.2"},
        {kCtrl + "\\InprocServer32", "", module},
        {kCtrl + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {kCtrl + "\\ToolboxBitmap32", "", module + ", 1"},
        {kCtrl + "\\MiscStatus", "", "0"},
        {kCtrl + "\\MiscStatus\\1", "", "131473"},
        {kCtrl + "\\TypeLib", "", kPathvaneTypeLibId.ToString()},
        {kCtrl + "\\Version", "", "2.1"},
        {kPage, "", "Pathvane Property Page"},
        {kPage + "\\InprocServer32", "", module},
        {kLib + "\\1.0", "", "Pathvane ActiveX Control module"},
        {kLib + "\\1.0\\0\\module", "", module},
        {kLib + "\\1.0\\FLAGS", "", "0"},
        {"Interface\\" + dispatch, "", "_DPathvane"},
        {"Interface\\" + dispatch + "\\TypeLib", "", kPathvaneTypeLibId.ToString()},
        {"Interface\\" + dispatch + "\\TypeLib", "Version", "1.0"},
        {"Interface\\" + events, "", "_DPathvaneEvents"},
        {"Component Categories\\" + kScripting, "409", "Controls that are safely scriptable"},
        {"Component Categories\\" + kInitializing, "409",
         "Controls safely initializable from persistent data"},
    };
    // GetValue gives an optional, so a missing key or value shows up as a mismatch of its own row
    // and the remaining rows are still checked.
    for (const auto& e : entries)
        EXPECT_EQ(tree.GetValue(e.key, e.name), e.value) << e.key << " " << e.name;

    // This key counts by its mere presence, so the test asks for the key and not for a value in
    // it.
    EXPECT_TRUE(tree.KeyExists(kCtrl + "\\Control"));
    EXPECT_TRUE(ole::ComponentCategories::IsClassInCategory(tree, CPathvaneCtrl::kClassId,
                                                            ole::CATID_SafeForScripting));
    EXPECT_TRUE(ole::ComponentCategories::IsClassInCategory(tree, CPathvaneCtrl::kClassId,
                                                            ole::CATID_SafeForInitializing));
    // Not insertable; the page has no threading model and no ProgID.
    EXPECT_FALSE(tree.KeyExists(kCtrl + "\\Insertable"));
    // The list with the one empty name means that the default value is all the key holds. A
    // ThreadingModel written with empty text would fail here too.
    EXPECT_EQ(tree.ValueNames(kPage + "\\InprocServer32"), std::vector<std::string>{""});
    EXPECT_FALSE(tree.KeyExists(kPage + "\\ProgID"));
    EXPECT_FALSE(tree.KeyExists("PATHVANE.PathvanePropPage.1"));
    EXPECT_FALSE(tree.KeyExists(kLib + "\\1.0\\HELPDIR"));
    // One version under the library id: registration must not leave a second version key beside
    // "1.0".
    EXPECT_EQ(tree.SubkeyNames(kLib), std::vector<std::string>{"1.0"});
}

// The second run meets the entries of the first and has to overwrite them. Comparing the text of
// the file, not single values, also catches changed order or repeated entries.
TEST_F(RegistrationTest, RegisteringTwiceLeavesOneSetOfKeys) {
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    const std::string once = ole::ReadFileText(file);
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    EXPECT_EQ(ole::ReadFileText(file), once);
}

// What registration wrote goes, except the categories and the control's
// marks in them; other parties' entries stay, and unregistering again
// changes nothing.
TEST_F(RegistrationTest, UnregisteringLeavesTheCategoriesAndTheMarks) {
    // The foreign entry goes in before the module registers, so both registering and unregistering
    // have to carry it through their rewriting of the file.
    ASSERT_TRUE(registry
                    .Update([](RegistryTree& tree) -> ole::Status {
                        return tree.SetValue("Other.Class.1\\CLSID", "", "{other}");
                    })
                    .Ok());
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    ASSERT_EQ(DllUnregisterServer(), ole::S_OK);
    const RegistryTree tree = Tree();

    // The page and the type library are named by their top keys, since nothing below them may
    // remain. The control's subkeys are listed one by one because its own key survives as the
    // parent of the category marks.
    for (const std::string& gone :
         {std::string("PATHVANE.PathvaneCtrl.2"), kCtrl + "\\InprocServer32", kCtrl + "\\ProgID",
          kCtrl + "\\Control", kCtrl + "\\MiscStatus", kCtrl + "\\TypeLib", kCtrl + "\\Version",
          kCtrl + "\\ToolboxBitmap32", kPage, kLib,
          "Interface\\" + CPathvaneCtrl::DispatchInterface().iid.ToString(),
          "Interface\\" + CPathvaneCtrl::EventInterface().iid.ToString()})
        EXPECT_FALSE(tree.KeyExists(gone)) << gone;
    // The control's key is left without its default value "Pathvane Control" and with a single
    // subkey, the one that holds the marks.
    EXPECT_FALSE(tree.GetValue(kCtrl).has_value());
    EXPECT_EQ(tree.SubkeyNames(kCtrl), std::vector<std::string>{"Implemented Categories"});
    EXPECT_TRUE(ole::ComponentCategories::IsClassInCategory(tree, CPathvaneCtrl::kClassId,
                                                            ole::CATID_SafeForScripting));
    EXPECT_TRUE(ole::ComponentCategories::IsClassInCategory(tree, CPathvaneCtrl::kClassId,
                                                            ole::CATID_SafeForInitializing));
    EXPECT_EQ(ole::ComponentCategories::Description(tree, ole::CATID_SafeForScripting),
              "Controls that are safely scriptable");
    EXPECT_EQ(ole::ComponentCategories::Description(tree, ole::CATID_SafeForInitializing),
              "Controls safely initializable from persistent data");
    EXPECT_EQ(tree.GetValue("Other.Class.1\\CLSID"), "{other}");

    // The second call finds nothing of its own left to remove. It must still succeed and leave the
    // file byte for byte as it was.
    const std::string after = ole::ReadFileText(file);
    EXPECT_EQ(DllUnregisterServer(), ole::S_OK);
    EXPECT_EQ(ole::ReadFileText(file), after);
}

// The category step of registration keeps at most 127 characters of a
// description, whatever its length.
TEST_F(RegistrationTest, CategoryDescriptionIsCutTo127Characters) {
    // One character of three bytes in UTF-8 tells a cut by characters from a cut by bytes: 127
    // characters are 381 bytes here, while a limit of 127 bytes would end inside the 43rd
    // character.
    const std::string euro = "\xE2\x82\xAC";
    std::string euros;
    for (int i = 0; i < 200; ++i)
        euros += euro;
    // The second member is the number of bytes that must remain: 127 of 200 letters, all of a text
    // of exactly 127, and 381 of the 600 bytes of euro signs.
    const struct {
        std::string description;
        size_t bytes;
    } cases[] = {
        {std::string(200, 'd'), 127},
        {std::string(127, 'd'), 127},
        {euros, 127 * euro.size()},
    };
    // All cases write the same category, so each description must also replace the one stored by
    // the case before.
    for (const auto& c : cases) {
        ASSERT_TRUE(
            ole::AddComponentCategory(registry, ole::CATID_SafeForScripting, c.description).Ok());
        std::optional<std::string> stored =
            ole::ComponentCategories::Description(Tree(), ole::CATID_SafeForScripting);
        // Asserted and not merely expected, because the next line dereferences the optional.
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.description.substr(0, c.bytes));
    }
    // Registering puts the control's own description in its place.
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    EXPECT_EQ(ole::ComponentCategories::Description(Tree(), ole::CATID_SafeForScripting),
              "Controls that are safely scriptable");
}

// Registries that stop the first step: each entry point answers
// SELFREG_E_TYPELIB, and a file that was there keeps its content.
TEST_F(RegistrationTest, RegistryFaultsFailTheTypeLibraryStep) {
    // A successful registration supplies the valid text from which the damaged files are made.
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    const std::string whole = ole::ReadFileText(file);
    const std::filesystem::path damaged = folder.Path() / "damaged";
    ole::WriteFileText(damaged, whole.substr(0, whole.size() / 2));
    const std::filesystem::path altered = folder.Path() / "altered";
    std::string changed = whole;
    // "Apartment" becomes "apartment": the length and the layout of the file stay the same, so the
    // expected failure rests on a check of the content and not on a broken structure.
    changed[changed.find("Apartment")] = 'a';
    ole::WriteFileText(altered, changed);
    const std::filesystem::path plainFile = folder.Path() / "plain";
    ole::WriteFileText(plainFile, "");

    // The first two paths name files with bad content; the last two cannot be opened as a registry
    // file at all, one being a folder and the other lying below something that is not a folder.
    const struct {
        const char* what;
        std::filesystem::path registry;
    } cases[] = {
        {"cut in half", damaged},
        {"one byte altered", altered},
        {"a folder", folder.Path()},
        {"below a plain file", plainFile / "registry"},
    };
    for (const auto& c : cases) {
        // The entry points take no path argument, so each case points them at its registry through
        // the environment variable. The trace names the case in any failure message.
        SCOPED_TRACE(c.what);
        ::setenv("PATHVANE_REGISTRY", c.registry.c_str(), 1);
        // Only a regular file has content to keep; for the other two cases the text stays empty
        // and the comparison below is skipped.
        const std::string before = std::filesystem::is_regular_file(c.registry)
                                       ? ole::ReadFileText(c.registry)
                                       : std::string();
        // Both calls run before the file is compared, so neither registering nor unregistering may
        // rewrite a registry it could not read.
        EXPECT_EQ(DllRegisterServer(), ole::SELFREG_E_TYPELIB);
        EXPECT_EQ(DllUnregisterServer(), ole::SELFREG_E_TYPELIB);
        if (std::filesystem::is_regular_file(c.registry)) {
            EXPECT_EQ(ole::ReadFileText(c.registry), before);
        }
    }
}

TEST_F(RegistrationTest, NoRegistryAtAllFailsTheTypeLibraryStep) {
    // The value is copied before the variables are removed, because the pointer from getenv may no
    // longer be valid once the environment changes.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::unsetenv("PATHVANE_REGISTRY");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    // Expectations instead of assertions, so that a failure here does not leave the test before
    // HOME is put back.
    EXPECT_EQ(DllRegisterServer(), ole::SELFREG_E_TYPELIB);
    EXPECT_EQ(DllUnregisterServer(), ole::SELFREG_E_TYPELIB);
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
}

// A class object that cannot write its entries fails the class step; the
// type library written before stays, and no class entry is half written.
TEST_F(RegistrationTest, FailingClassStepKeepsTheTypeLibrary) {
    {
        // The block ends the factory's life before the next registration, which is expected to
        // succeed without it.
        FailingFactory failing(ole::Registration::Register);
        EXPECT_EQ(DllRegisterServer(), ole::SELFREG_E_CLASS);
    }
    // The library step and the class step are stored separately: the first has reached the file,
    // while the second left nothing, not even the entries of the module's classes that could have
    // been written.
    RegistryTree tree = Tree();
    EXPECT_TRUE(tree.KeyExists(kLib + "\\1.0\\0\\module"));
    EXPECT_FALSE(tree.KeyExists(kCtrl));
    EXPECT_FALSE(tree.KeyExists("PATHVANE.PathvaneCtrl.2"));
    EXPECT_FALSE(tree.KeyExists("Component Categories"));

    // A complete registration is needed first, so that the failing unregistration has class
    // entries it could wrongly remove.
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    {
        FailingFactory failing(ole::Registration::Unregister);
        EXPECT_EQ(DllUnregisterServer(), ole::SELFREG_E_CLASS);
    }
    // The mirror image of the case above: the type library is already gone when the class step
    // fails, and the class entries stay whole.
    tree = Tree();
    EXPECT_FALSE(tree.KeyExists(kLib));
    EXPECT_EQ(tree.GetValue(kCtrl + "\\InprocServer32"), module);
}

// Two processes register at the same time, each many times: this module,
// and another party's class. Every registration succeeds and the file
// ends with both.
TEST_F(RegistrationTest, ConcurrentProcessesKeepEachOthersKeys) {
    constexpr int kRounds = 25;
    const std::string other = "{3E8A61C4-9F0B-4D7A-B2C5-6E1F0A9D4B37}";
    // Forks, and returns in the parent alone: the child does its rounds and leaves through _exit,
    // so it does not run the rest of the test or the exit handlers inherited from the parent. Its
    // exit code carries the result.
    auto child = [&](bool pathvane) {
        pid_t pid = ::fork();
        // In the parent this is the child's id, or -1 when the fork failed, which the assertions
        // after both calls catch.
        if (pid != 0)
            return pid;
        // Once a round fails, the && keeps the later ones from running, and a later success cannot
        // hide the failure.
        bool ok = true;
        for (int i = 0; i < kRounds; ++i) {
            if (pathvane) {
                ok = ok && DllRegisterServer() == ole::S_OK;
                continue;
            }
            // The other party uses the same file through a Registry of its own. The class id is
            // the same in each round but the ProgID carries the round number, so 25 separate
            // ProgID keys must add up.
            ole::Registry mine(file);
            ok = ok && mine.Update([&](RegistryTree& tree) {
                               return ole::RegisterClassKeys(tree,
                                                             {*ole::Guid::Parse(other),
                                                              "Other.Class." + std::to_string(i),
                                                              "Other", "Both"},
                                                             "/opt/other/libother.so");
                           })
                           .Ok();
        }
        ::_exit(ok ? 0 : 1);
    };
    // Both children are started before either is waited for, otherwise their rounds would not
    // overlap.
    const pid_t first = child(true);
    const pid_t second = child(false);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    for (pid_t pid : {first, second}) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // WIFEXITED comes first because the exit code means something only after a normal exit; a
        // child ended by a signal fails here too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const RegistryTree tree = Tree();
    EXPECT_EQ(tree.GetValue(kCtrl + "\\InprocServer32"), module);
    EXPECT_EQ(tree.GetValue(kPage + "\\InprocServer32"), module);
    EXPECT_TRUE(tree.KeyExists(kLib + "\\1.0"));
    EXPECT_TRUE(ole::ComponentCategories::IsClassInCategory(tree, CPathvaneCtrl::kClassId,
                                                            ole::CATID_SafeForInitializing));
    // Each round left a key of its own, so an update lost between one process reading the file and
    // the other writing it shows as a missing number.
    for (int i = 0; i < kRounds; ++i)
        EXPECT_EQ(tree.GetValue("Other.Class." + std::to_string(i) + "\\CLSID"), other) << i;
    EXPECT_EQ(tree.GetValue("CLSID\\" + other + "\\InprocServer32", "ThreadingModel"), "Both");
}

} // namespace
} // namespace pv::test
