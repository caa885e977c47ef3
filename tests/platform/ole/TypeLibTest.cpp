/*
 * Checks what registering and unregistering a type library leaves in a file-backed registry. Tests
 * pass a library description to RegisterTypeLib or UnregisterTypeLib through the fixture's
 * Registry, then read the stored state back as a tree and compare keys and values. The fixture is
 * built anew for each test, with its registry placed in a TempFolder.
 */
#include "platform/ole/TypeLib.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

constexpr Guid kLib = "{C5A933C4-02E9-4425-B491-54AABCD9C9CC}"_guid;
constexpr Guid kOtherLib = "{E75FC33E-C4FF-4558-AE82-D9A8A1601A27}"_guid;

const InterfaceDesc kDispatch{"_DWidget",
                              "{530FB984-4CDB-4294-B453-FDB1A03AE444}"_guid,
                              "Dispatch interface for Widget Control",
                              {}};
const InterfaceDesc kEvents{"_DWidgetEvents",
                            "{363CA59F-F8ED-4F51-ACC9-E1F266B384E5}"_guid,
                            "Event interface for Widget Control",
                            {}};

// Versions built here share the library id and both interface ids, so registering one after the
// other writes to the same interface keys. The description holds pointers to kDispatch and
// kEvents, which therefore have to outlive it.
TypeLibDesc WidgetLib(uint16_t major, uint16_t minor) {
    return {"WIDGETLib",
            kLib,
            "Widget ActiveX Control module",
            "Widget.hlp",
            major,
            minor,
            {&kDispatch, &kEvents},
            {{"Widget", "{79F85FC1-1E27-486C-BC11-DA560EB91844}"_guid, "Widget Control", &kDispatch,
              &kEvents, true, true}}};
}

class TypeLibTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Declared after folder because its initializer uses folder's path, and members are built in
    // declaration order.
    Registry registry{folder.Path() / "registry"};

    RegistryTree Tree() {
        RegistryTree tree;
        EXPECT_TRUE(registry.Read(tree).Ok());
        return tree;
    }
};

TEST_F(TypeLibTest, VersionNamesAreHexadecimal) {
    EXPECT_EQ(TypeLibVersionName(1, 0), "1.0");
    EXPECT_EQ(TypeLibVersionName(2, 1), "2.1");
    // Both parts are lower-case hexadecimal without padding: 10 becomes a and 255 becomes ff.
    EXPECT_EQ(TypeLibVersionName(10, 255), "a.ff");
}

TEST_F(TypeLibTest, RegisterWritesTheLibraryAndItsInterfaces) {
    // The second round registers the same version over the first; the key count below would show
    // any key it added.
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(RegisterTypeLib(registry, WidgetLib(1, 0), "/opt/w.so").Ok());
    RegistryTree tree = Tree();
    const std::string key = "TypeLib\\" + kLib.ToString() + "\\1.0";
    EXPECT_EQ(tree.GetValue(key), "Widget ActiveX Control module");
    EXPECT_EQ(tree.GetValue(key + "\\0\\module"), "/opt/w.so");
    EXPECT_EQ(tree.GetValue(key + "\\FLAGS"), "0");
    EXPECT_FALSE(tree.KeyExists(key + "\\HELPDIR"));
    for (const InterfaceDesc* itf : {&kDispatch, &kEvents}) {
        const std::string itfKey = "Interface\\" + itf->iid.ToString();
        EXPECT_EQ(tree.GetValue(itfKey), itf->name);
        EXPECT_EQ(tree.GetValue(itfKey + "\\TypeLib"), kLib.ToString());
        EXPECT_EQ(tree.GetValue(itfKey + "\\TypeLib", "Version"), "1.0");
    }
    // TypeLib, the library id, 1.0, 0, module and FLAGS make six keys; Interface, the two
    // interface ids and a TypeLib key under each make five.
    EXPECT_EQ(tree.KeyCount(), 11u);

    ASSERT_TRUE(RegisterTypeLib(registry, WidgetLib(1, 0), "/opt/w.so", "/opt/help").Ok());
    EXPECT_EQ(Tree().GetValue(key + "\\HELPDIR"), "/opt/help");
}

TEST_F(TypeLibTest, UnregisterRemovesOnlyThatVersion) {
    ASSERT_TRUE(RegisterTypeLib(registry, WidgetLib(1, 0), "/opt/w.so").Ok());
    TypeLibDesc other = WidgetLib(3, 0);
    // A different library with no interfaces leaves the interface keys pointing at kLib, so
    // removing kLib 1.0 must take them away.
    other.libid = kOtherLib;
    other.interfaces = {};
    ASSERT_TRUE(RegisterTypeLib(registry, other, "/opt/other.so").Ok());
    const RegistryTree before = Tree();

    Status st = UnregisterTypeLib(registry, kLib, 2, 1);
    EXPECT_EQ(st.code, S_FALSE);
    EXPECT_EQ(Tree(), before);

    ASSERT_EQ(UnregisterTypeLib(registry, kLib, 1, 0).code, S_OK);
    RegistryTree tree = Tree();
    // 1.0 was the last version of kLib, so the key of the library id goes too, not just its
    // version key.
    EXPECT_FALSE(tree.KeyExists("TypeLib\\" + kLib.ToString()));
    EXPECT_FALSE(tree.KeyExists("Interface\\" + kDispatch.iid.ToString()));
    EXPECT_FALSE(tree.KeyExists("Interface\\" + kEvents.iid.ToString()));
    EXPECT_TRUE(tree.KeyExists("TypeLib\\" + kOtherLib.ToString() + "\\3.0"));
    EXPECT_EQ(UnregisterTypeLib(registry, kLib, 1, 0).code, S_FALSE);
}

TEST_F(TypeLibTest, TwoVersionsAreRemovedOneAtATime) {
    ASSERT_TRUE(RegisterTypeLib(registry, WidgetLib(1, 0), "/opt/w1.so").Ok());
    ASSERT_TRUE(RegisterTypeLib(registry, WidgetLib(2, 1), "/opt/w2.so").Ok());
    ASSERT_EQ(UnregisterTypeLib(registry, kLib, 1, 0).code, S_OK);
    RegistryTree tree = Tree();
    EXPECT_EQ(tree.SubkeyNames("TypeLib\\" + kLib.ToString()), std::vector<std::string>{"2.1"});
    // The interfaces were last registered with 2.1, so they stay with it.
    EXPECT_EQ(tree.GetValue("Interface\\" + kDispatch.iid.ToString() + "\\TypeLib", "Version"),
              "2.1");
}

TEST_F(TypeLibTest, ADamagedRegistryFailsBothSteps) {
    WriteFileText(registry.Path(), "not a registry\n");
    EXPECT_EQ(RegisterTypeLib(registry, WidgetLib(1, 0), "/opt/w.so").code, REGDB_E_READREGDB);
    EXPECT_EQ(UnregisterTypeLib(registry, kLib, 1, 0).code, REGDB_E_READREGDB);
    // Neither call may rewrite a registry it could not read, so the text is still there.
    EXPECT_EQ(ReadFileText(registry.Path()), "not a registry\n");
}

} // namespace
} // namespace pv::ole
