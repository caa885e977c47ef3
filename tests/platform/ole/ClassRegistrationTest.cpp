/*
 * Checks the registry entries that describe a class or a control, and their removal. The functions
 * work on a RegistryTree in memory, so no file or module is involved and the library path is just
 * text. Removal must take away what registration wrote and leave entries from others in place,
 * which decides whether the class key itself survives.
 */
#include "platform/ole/ClassRegistration.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

constexpr Guid kClass = "{CE08B1BD-2DCB-49FE-BDB6-94323DB5D464}"_guid;
constexpr Guid kLib = "{F38836B8-CF37-4A03-9B77-EC9318967A33}"_guid;

TEST(ClassRegistrationTest, ControlKeysAndTheirRemovalKeepForeignEntries) {
    RegistryTree tree;
    // An entry that registration does not write, put there first to show that both registering and
    // unregistering leave it alone.
    tree.CreateKey("CLSID\\" + kClass.ToString() + "\\Implemented Categories\\{X}");
    const ControlRegistration reg{
        {kClass, "Pv.Widget.2", "Widget Control", "Apartment"}, 1, 131473, kLib, 2, 1};
    ASSERT_TRUE(RegisterControlKeys(tree, reg, "/opt/w.so").Ok());
    const std::string key = "CLSID\\" + kClass.ToString();
    struct Entry {
        std::string path;
        std::string value;
    };
    // Some values are put together: the bitmap entry joins the library path and the number 1, and
    // the version joins 2 and 1 to "2.1".
    const Entry entries[] = {
        {key, "Widget Control"},
        {key + "\\ProgID", "Pv.Widget.2"},
        {key + "\\InprocServer32", "/opt/w.so"},
        {key + "\\ToolboxBitmap32", "/opt/w.so, 1"},
        {key + "\\MiscStatus", "0"},
        {key + "\\MiscStatus\\1", "131473"},
        {key + "\\TypeLib", kLib.ToString()},
        {key + "\\Version", "2.1"},
        {"Pv.Widget.2", "Widget Control"},
        {"Pv.Widget.2\\CLSID", kClass.ToString()},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(tree.GetValue(e.path), e.value) << e.path;
    // Control is a bare marker: the key exists and has no value.
    EXPECT_TRUE(tree.KeyExists(key + "\\Control"));
    EXPECT_FALSE(tree.GetValue(key + "\\Control"));
    EXPECT_FALSE(tree.KeyExists(key + "\\Insertable"));

    ASSERT_EQ(UnregisterClassKeys(tree, kClass, "Pv.Widget.2").code, S_OK);
    // The class key stays because of the foreign subkey, but its own description is gone.
    EXPECT_EQ(tree.SubkeyNames(key), std::vector<std::string>{"Implemented Categories"});
    EXPECT_FALSE(tree.GetValue(key));
    EXPECT_FALSE(tree.KeyExists("Pv.Widget.2"));
    // With nothing left to remove the result is S_FALSE, not an error.
    EXPECT_EQ(UnregisterClassKeys(tree, kClass, "Pv.Widget.2").code, S_FALSE);

    // The same round without the foreign entry: now the class key is empty after removal and goes
    // as well.
    ASSERT_TRUE(RegisterControlKeys(tree, reg, "/opt/w.so").Ok());
    tree.DeleteTree(key + "\\Implemented Categories");
    ASSERT_EQ(UnregisterClassKeys(tree, kClass, "Pv.Widget.2").code, S_OK);
    EXPECT_FALSE(tree.KeyExists(key));
}

TEST(ClassRegistrationTest, AClassWithoutProgIdOrThreadingModelGetsOnlyItsServer) {
    RegistryTree tree;
    ASSERT_TRUE(RegisterClassKeys(tree, {kClass, "", "Widget Page", ""}, "/opt/w.so").Ok());
    const std::string key = "CLSID\\" + kClass.ToString();
    EXPECT_EQ(tree.GetValue(key), "Widget Page");
    EXPECT_EQ(tree.GetValue(key + "\\InprocServer32"), "/opt/w.so");
    // The empty name is the default value, which holds the path. No threading model is written
    // when none is given.
    EXPECT_EQ(tree.ValueNames(key + "\\InprocServer32"), std::vector<std::string>{""});
    EXPECT_EQ(tree.SubkeyNames(key), std::vector<std::string>{"InprocServer32"});
    // The three keys are CLSID, the class and InprocServer32, so an empty ProgID has not created a
    // key either.
    EXPECT_EQ(tree.KeyCount(), 3u);
}

} // namespace
} // namespace pv::ole
