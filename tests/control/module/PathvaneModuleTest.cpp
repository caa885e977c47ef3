// The module's class objects, its unloading rule, its version resource and
// its type library, through the entry points as a host calls them.

#include "ModuleFixture.h"
#include "control/CPathvaneCtrl.h"
#include "control/CPathvanePropPageFactory.h"
#include "control/PathvaneTypeLib.h"
#include "control/VersionResource.h"
#include "model/ModelMgr.h"
#include "platform/ole/ClassFactory.h"
#include "platform/ole/Dispatch.h"
#include "platform/ole/EntryPoints.h"
#include "platform/ole/InprocModule.h"

#include <gtest/gtest.h>

#include <set>

namespace pv::test {
namespace {

// Fetches a class object through the exported entry point, as a host does. On failure it records a
// test failure and returns null, so callers that go on to use the result should check it first.
ole::ClassFactory* ClassObject(const ole::Guid& clsid) {
    const PvGuid abiClass = ole::ToAbi(clsid);
    const PvGuid abiInterface = ole::ToAbi(ole::ClassFactory::IID);
    void* object = nullptr;
    EXPECT_EQ(DllGetClassObject(&abiClass, &abiInterface, &object), ole::S_OK);
    // The cast back from void is valid because the entry point stores a ClassFactory pointer for
    // this interface.
    return static_cast<ole::ClassFactory*>(object);
}

using PathvaneModuleTest = ModuleFixture;

TEST_F(PathvaneModuleTest, HandsOutTheClassObjectAskedFor) {
    const ole::Guid unknown = "{00000000-0000-0000-0000-0000000000AA}"_guid;
    const struct {
        const char* what;
        ole::Guid clsid;
        ole::Guid iid;
        ole::Result expected;
        // The expected address is taken after converting to ClassFactory, because a base part may
        // lie at another address than the whole factory, and void pointers compare by address
        // alone.
        void* object;
    } cases[] = {
        {"control", CPathvaneCtrl::kClassId, ole::ClassFactory::IID, ole::S_OK,
         static_cast<ole::ClassFactory*>(&CPathvaneApp::Get().CtrlFactory())},
        {"page", CPathvanePropPage::kClassId, ole::ClassFactory::IID, ole::S_OK,
         static_cast<ole::ClassFactory*>(&CPathvaneApp::Get().PropPageFactory())},
        {"another class", unknown, ole::ClassFactory::IID, ole::CLASS_E_CLASSNOTAVAILABLE, nullptr},
        {"another interface", CPathvaneCtrl::kClassId, unknown, ole::E_NOINTERFACE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PvGuid clsid = ole::ToAbi(c.clsid);
        const PvGuid iid = ole::ToAbi(c.iid);
        // Starts as its own address, which is not null, so the refused cases prove that the entry
        // point clears the result instead of leaving it alone.
        void* object = &object;
        EXPECT_EQ(DllGetClassObject(&clsid, &iid, &object), c.expected);
        EXPECT_EQ(object, c.object);
    }
    const PvGuid iid = ole::ToAbi(ole::ClassFactory::IID);
    // With neither a class nor a place for the result, the call must answer with an error and not
    // follow a null pointer.
    EXPECT_EQ(DllGetClassObject(nullptr, &iid, nullptr), ole::E_POINTER);
    EXPECT_EQ(CPathvaneApp::Get().CtrlFactory().ProgId(), "PATHVANE.PathvaneCtrl.2");
    EXPECT_EQ(CPathvaneApp::Get().PropPageFactory().ProgId(), "PATHVANE.PathvanePropPage.1");
}

TEST_F(PathvaneModuleTest, ClassObjectsMakeAFreshObjectEachTime) {
    ole::ClassFactory* ctrlFactory = ClassObject(CPathvaneCtrl::kClassId);
    ASSERT_NE(ctrlFactory, nullptr);
    std::unique_ptr<ole::Unknown> first;
    std::unique_ptr<ole::Unknown> second;
    ASSERT_EQ(ctrlFactory->CreateInstance(first), ole::S_OK);
    ASSERT_EQ(ctrlFactory->CreateInstance(second), ole::S_OK);
    // Shows the concrete type behind the general interface that the factory returns.
    ASSERT_NE(dynamic_cast<CPathvaneCtrl*>(first.get()), nullptr);
    ASSERT_NE(first, second);
    ole::Dispatch* script = first->Query<ole::Dispatch>();
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Put("schema", ole::Variant("mine")), ole::S_OK);
    ole::Variant other;
    ASSERT_EQ(second->Query<ole::Dispatch>()->Get("schema", other), ole::S_OK);
    // The text put into the first control does not show up in the second, so the property belongs
    // to the object and is not shared through the factory.
    EXPECT_EQ(other, ole::Variant(""));

    ole::ClassFactory* pageFactory = ClassObject(CPathvanePropPage::kClassId);
    ASSERT_NE(pageFactory, nullptr);
    std::unique_ptr<ole::Unknown> page;
    ASSERT_EQ(pageFactory->CreateInstance(page), ole::S_OK);
    // The page is reached through a wrapper object, which hands out the page itself by Page().
    auto* pageObject = page->Query<CPathvanePropPageObject>();
    ASSERT_NE(pageObject, nullptr);
    EXPECT_TRUE(pageObject->Page().GetView().GetModelMgr().GetModelData().IsEmpty());
    // Query answers null for an interface that an object lacks; the page, unlike the control,
    // offers no scripting.
    EXPECT_EQ(page->Query<ole::Dispatch>(), nullptr);
}

// The module may unload only when no object of it lives and no lock is
// held.
TEST_F(PathvaneModuleTest, CannotUnloadWhileAnObjectLivesOrALockIsHeld) {
    // The counts belong to the whole process, so an object left over from an earlier test would
    // show up here, before this test makes its own.
    ASSERT_EQ(DllCanUnloadNow(), ole::S_OK);
    for (const ole::Guid& clsid : {CPathvaneCtrl::kClassId, CPathvanePropPage::kClassId}) {
        SCOPED_TRACE(clsid.ToString());
        std::unique_ptr<ole::Unknown> object;
        ASSERT_EQ(ClassObject(clsid)->CreateInstance(object), ole::S_OK);
        EXPECT_EQ(DllCanUnloadNow(), ole::S_FALSE);
        // Destroying the object is enough to release the module; the class object used to make it
        // does not hold it.
        object.reset();
        EXPECT_EQ(DllCanUnloadNow(), ole::S_OK);
    }
    {
        // Made without a factory and still counted, so the count follows the object's own
        // lifetime. The block ends that lifetime before the lock is tried.
        CPathvaneCtrl direct;
        EXPECT_EQ(DllCanUnloadNow(), ole::S_FALSE);
    }
    ole::ClassFactory* factory = ClassObject(CPathvaneCtrl::kClassId);
    // A lock holds the module with no object alive, and one unlock balances it.
    ASSERT_EQ(factory->LockServer(ole::ServerLock::Lock), ole::S_OK);
    EXPECT_EQ(DllCanUnloadNow(), ole::S_FALSE);
    ASSERT_EQ(factory->LockServer(ole::ServerLock::Unlock), ole::S_OK);
    EXPECT_EQ(DllCanUnloadNow(), ole::S_OK);
    // An unlock without a lock is refused, and the check after it shows that the refusal has not
    // upset the count.
    EXPECT_EQ(factory->LockServer(ole::ServerLock::Unlock), ole::E_UNEXPECTED);
    EXPECT_EQ(DllCanUnloadNow(), ole::S_OK);
}

// Read from the loaded module file, as an installer reads it.
TEST_F(PathvaneModuleTest, VersionResourceNamesTheVersionsAndSelfRegistration) {
    // The shared pointer keeps the module loaded while the resource is read from it.
    std::shared_ptr<ole::InprocModule> loaded;
    ole::Status st = ole::InprocModule::Load(module, loaded);
    ASSERT_TRUE(st.Ok()) << st.message;
    VersionResource version;
    st = ReadVersionResource(*loaded, version);
    ASSERT_TRUE(st.Ok()) << st.message;
    EXPECT_EQ(VersionResource::ToText(version.fileVersion), "1.0.0.1");
    EXPECT_EQ(VersionResource::ToText(version.productVersion), "2.1.0.0");
    EXPECT_TRUE(version.SelfRegisters());
    // An optional equals a text only if it holds one, so this also proves that the entry is
    // present; its presence is what matters, not its content.
    EXPECT_EQ(version.Find("OLESelfRegister"), "");
    // These strings are stored texts with commas, separate from the numeric versions above, which
    // ToText joins with dots.
    EXPECT_EQ(version.Find("ProductVersion"), "2, 1, 0, 0");
    EXPECT_EQ(version.Find("FileVersion"), "1, 0, 0, 1");
    // The same letters in another case find nothing: names are matched exactly.
    EXPECT_FALSE(version.Find("olesELFregister").has_value());
}

TEST_F(PathvaneModuleTest, VersionResourceOfOtherModules) {
    // A null name or value must become an empty string, since building a std::string from a null
    // pointer is undefined.
    PvVersionString texts[] = {{"Name", nullptr}, {nullptr, "value"}};
    // The final 2 is the number of texts. The part 65535 must print unsigned; taken as a signed
    // 16-bit number it would come out as -1.
    PvVersionResource data{{9, 8, 7, 6}, {65535, 0, 1, 2}, texts, 2};
    VersionResource read = VersionResource::FromData(data);
    EXPECT_EQ(VersionResource::ToText(read.fileVersion), "9.8.7.6");
    EXPECT_EQ(VersionResource::ToText(read.productVersion), "65535.0.1.2");
    EXPECT_EQ(read.strings,
              (std::vector<std::pair<std::string, std::string>>{{"Name", ""}, {"", "value"}}));
    EXPECT_FALSE(read.SelfRegisters());
    // The count still says 2, so the null array has to be noticed before the count is trusted.
    data.strings = nullptr;
    EXPECT_TRUE(VersionResource::FromData(data).strings.empty());

    // A module without one of its own, though the library it links has one.
    std::shared_ptr<ole::InprocModule> loaded;
    ole::Status st = ole::InprocModule::Load(PV_OTHER_MODULE, loaded);
    ASSERT_TRUE(st.Ok()) << st.message;
    VersionResource none;
    // A symbol search that follows a module's dependencies, as dlsym does, would find the linked
    // library's resource and wrongly report it as this module's.
    st = ReadVersionResource(*loaded, none);
    EXPECT_EQ(st.code, ole::E_NOTIMPL);
    EXPECT_NE(st.message.find("has no version resource"), std::string::npos) << st.message;
    EXPECT_TRUE(none.strings.empty());
}

TEST_F(PathvaneModuleTest, TypeLibraryDescribesTheControl) {
    const ole::TypeLibDesc& lib = PathvaneTypeLib();
    EXPECT_EQ(lib.name, "PATHVANELib");
    EXPECT_EQ(lib.libid, kPathvaneTypeLibId);
    EXPECT_EQ(lib.helpString, "Pathvane ActiveX Control module");
    EXPECT_EQ(lib.helpFile, "Pathvane.hlp");
    EXPECT_EQ(lib.versionMajor, 1);
    EXPECT_EQ(lib.versionMinor, 0);
    // Fatal on purpose, because the lines below index into the list; the same holds for the class
    // list.
    ASSERT_EQ(lib.interfaces.size(), 2u);
    EXPECT_EQ(lib.interfaces[0]->name, "_DPathvane");
    EXPECT_EQ(lib.interfaces[1]->name, "_DPathvaneEvents");
    ASSERT_EQ(lib.classes.size(), 1u);
    const ole::CoClassDesc& coclass = lib.classes[0];
    EXPECT_EQ(coclass.name, "Pathvane");
    EXPECT_EQ(coclass.clsid, CPathvaneCtrl::kClassId);
    EXPECT_EQ(coclass.helpString, "Pathvane Control");
    // Compared by address: the library must refer to the very descriptions that the control hands
    // out, not to equal copies.
    EXPECT_EQ(coclass.defaultInterface, &CPathvaneCtrl::DispatchInterface());
    EXPECT_EQ(coclass.defaultSource, &CPathvaneCtrl::EventInterface());
    EXPECT_TRUE(coclass.creatable);
    EXPECT_TRUE(coclass.control);
    // The identifiers are the module's own and distinct.
    const std::set<ole::Guid> ids{
        kPathvaneTypeLibId, CPathvaneCtrl::kClassId, CPathvanePropPage::kClassId,
        CPathvaneCtrl::DispatchInterface().iid, CPathvaneCtrl::EventInterface().iid};
    // A set drops duplicates, so five entries from five identifiers mean that no two are the same.
    EXPECT_EQ(ids.size(), 5u);
}

} // namespace
} // namespace pv::test
