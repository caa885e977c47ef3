/*
 * Checks how component categories are described and how classes are marked as belonging to them.
 * The changes go through a Registry to a file in a temporary folder, and the results are read back
 * as a tree and queried with ComponentCategories. Descriptions are kept per locale and limited in
 * length, and marks are subkeys of the class. Repeating a step must not add entries, and a
 * registry that cannot be read must fail the step and stay as it is.
 */
#include "platform/ole/ComponentCategories.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

constexpr Guid kClass = "{BFE941BE-AD44-4B61-84B6-3C329FEA4A91}"_guid;
constexpr Guid kOtherClass = "{6E1933A1-15C1-4D9E-8666-73A380DB3586}"_guid;

class ComponentCategoriesTest : public ::testing::Test {
protected:
    TempFolder folder;
    Registry registry{folder.Path() / "registry"};

    // Returns the state on disk at the time of the call, so it shows what the steps have really
    // saved.
    RegistryTree Tree() {
        RegistryTree tree;
        Status st = registry.Read(tree);
        EXPECT_TRUE(st.Ok()) << st.message;
        return tree;
    }
};

// Other programs look these ids up by value, so a change would go unnoticed here but break the
// exchange with them.
TEST_F(ComponentCategoriesTest, PublishedCategoryIdsKeepTheirValues) {
    EXPECT_EQ(CATID_SafeForScripting.ToString(), "{7DD95801-9882-11CF-9FA9-00AA006C42C4}");
    EXPECT_EQ(CATID_SafeForInitializing.ToString(), "{7DD95802-9882-11CF-9FA9-00AA006C42C4}");
}

TEST_F(ComponentCategoriesTest, DescriptionIsStoredUnderItsLocaleAndCutTo127Characters) {
    const std::string e = "\xC3\xA9";        // two bytes, one character
    const std::string euro = "\xE2\x82\xAC"; // three bytes, one character
    auto repeat = [](const std::string& s, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i)
            out += s;
        return out;
    };
    struct Case {
        std::string description;
        std::string stored;
    };
    // The limit counts characters, not bytes: 127 times the two-byte letter is 254 bytes and is
    // kept. With 126 letters before it the three-byte sign is character 127 and stays whole; after
    // 127 letters it is dropped whole, never cut in the middle. An empty description is stored as
    // an empty value.
    const Case cases[] = {
        {"", ""},
        {"Controls that are safely scriptable", "Controls that are safely scriptable"},
        {std::string(127, 'a'), std::string(127, 'a')},
        {std::string(128, 'a'), std::string(127, 'a')},
        {std::string(200, 'a'), std::string(127, 'a')},
        {repeat(e, 200), repeat(e, 127)},
        {std::string(126, 'a') + euro + "tail", std::string(126, 'a') + euro},
        {std::string(127, 'a') + euro, std::string(127, 'a')},
    };
    // The cases share one category, so each description has to replace the one before, including a
    // longer one.
    for (const Case& c : cases) {
        Status st = AddComponentCategory(registry, CATID_SafeForScripting, c.description);
        ASSERT_TRUE(st.Ok()) << st.message;
        EXPECT_EQ(ComponentCategories::Description(Tree(), CATID_SafeForScripting), c.stored);
    }
    RegistryTree tree = Tree();
    // The value name is the locale in hex without leading zeros or a prefix. After eight calls
    // there is still a single value.
    EXPECT_EQ(tree.ValueNames("Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"),
              std::vector<std::string>{"409"});
}

TEST_F(ComponentCategoriesTest, LocalesKeepTheirOwnDescriptions) {
    ASSERT_TRUE(AddComponentCategory(registry, CATID_SafeForInitializing, "safe", 0x409).Ok());
    ASSERT_TRUE(AddComponentCategory(registry, CATID_SafeForInitializing, "sicher", 0x407).Ok());
    RegistryTree tree = Tree();
    EXPECT_EQ(ComponentCategories::Description(tree, CATID_SafeForInitializing, 0x409), "safe");
    EXPECT_EQ(ComponentCategories::Description(tree, CATID_SafeForInitializing, 0x407), "sicher");
    // This category was never added, and the answer is no description rather than an empty one.
    EXPECT_FALSE(ComponentCategories::Description(tree, CATID_SafeForScripting));
}

TEST_F(ComponentCategoriesTest, MarksAreImplementedCategoriesUnderTheClass) {
    // Marking a second time succeeds and leaves one subkey for each category, as the list at the
    // end shows.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(MarkClassInCategory(registry, kClass, CATID_SafeForScripting).Ok());
        ASSERT_TRUE(MarkClassInCategory(registry, kClass, CATID_SafeForInitializing).Ok());
    }
    RegistryTree tree = Tree();
    EXPECT_TRUE(ComponentCategories::IsClassInCategory(tree, kClass, CATID_SafeForScripting));
    EXPECT_TRUE(ComponentCategories::IsClassInCategory(tree, kClass, CATID_SafeForInitializing));
    // The mark belongs to one class and says nothing about another in the same registry.
    EXPECT_FALSE(ComponentCategories::IsClassInCategory(tree, kOtherClass, CATID_SafeForScripting));
    EXPECT_EQ(tree.SubkeyNames("CLSID\\" + kClass.ToString() + "\\Implemented Categories"),
              (std::vector<std::string>{CATID_SafeForScripting.ToString(),
                                        CATID_SafeForInitializing.ToString()}));
}

TEST_F(ComponentCategoriesTest, ADamagedRegistryFailsTheStep) {
    // The registry refuses this content when it reads it. Both steps have to read before they
    // change something, so each reports REGDB_E_READREGDB.
    WriteFileText(registry.Path(), "pathvane-registry 1\nkey \"A\"\n");
    Status st = AddComponentCategory(registry, CATID_SafeForScripting, "x");
    EXPECT_EQ(st.code, REGDB_E_READREGDB);
    st = MarkClassInCategory(registry, kClass, CATID_SafeForScripting);
    EXPECT_EQ(st.code, REGDB_E_READREGDB);
    // Neither step may replace the file with a fresh registry, since that would lose the entries
    // still in it.
    EXPECT_EQ(ReadFileText(registry.Path()), "pathvane-registry 1\nkey \"A\"\n");
}

} // namespace
} // namespace pv::ole
