/*
 * Runs activation from end to end against a real shared library: load the module, let it register
 * itself, then create objects by ProgID or class id through the registry file. The fixture gives
 * each test a fresh registry, and the module finds it through PATHVANE_REGISTRY, so both sides
 * work on the same file. An ActiveObject holds on to its module, and the tests follow when the
 * module says it can be unloaded. The fault tests check that each failure has its own code and
 * message and leaves the output empty.
 */
#include "platform/ole/Activation.h"

#include "TempFolder.h"
#include "platform/ole/Dispatch.h"
#include "platform/ole/PersistPropertyBag.h"
#include "platform/ole/testmodule/SampleIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <sys/stat.h>

namespace pv::ole {
namespace {

namespace fs = std::filesystem;

// Has to be an absolute path, since InprocModule::Load refuses a relative one.
const std::string kModule = PV_OLE_TEST_MODULE;

// Each test has its own registry, named to the module through the
// environment as a user's would be.
class ActivationTest : public ::testing::Test {
protected:
    // The order of these members matters: the file path is built from the folder and the registry
    // from the file. Destruction runs the other way, so the folder outlives the registry.
    TempFolder folder;
    fs::path file = folder.Path() / "registry";
    Registry registry{file};

    // The last argument replaces a value that is already set, so a registry chosen by the user is
    // not touched.
    void SetUp() override { ::setenv("PATHVANE_REGISTRY", file.c_str(), 1); }
    void TearDown() override { ::unsetenv("PATHVANE_REGISTRY"); }

    // Uses EXPECT because a fatal assertion cannot return a value from a function. A failed load
    // is reported here and the caller gets a null pointer.
    std::shared_ptr<InprocModule> LoadModule() {
        std::shared_ptr<InprocModule> module;
        Status st = InprocModule::Load(kModule, module);
        EXPECT_TRUE(st.Ok()) << st.message;
        return module;
    }

    // Reads the file anew and returns a snapshot. Changes made by the module later do not show in
    // it, so callers read again after each step.
    RegistryTree Tree() {
        RegistryTree tree;
        EXPECT_TRUE(registry.Read(tree).Ok());
        return tree;
    }

    // Writes the two entries that lead from a ProgID to a class and from the class to its library,
    // without needing a module that supports them. The path may be empty, to stand for a class
    // with no server.
    void Register(const std::string& progId, const std::string& clsid, const std::string& path) {
        ASSERT_TRUE(registry
                        .Update([&](RegistryTree& tree) -> Status {
                            tree.SetValue(progId + "\\CLSID", "", clsid);
                            return tree.SetValue("CLSID\\" + clsid + "\\InprocServer32", "", path);
                        })
                        .Ok());
    }
};

TEST_F(ActivationTest, ModuleRegistersItselfWithItsOwnPath) {
    std::shared_ptr<InprocModule> module = LoadModule();
    ASSERT_TRUE(module);
    // The second round shows that registering over existing entries succeeds.
    for (int round = 0; round < 2; ++round)
        ASSERT_EQ(module->RegisterServer(), S_OK);
    RegistryTree tree = Tree();
    const std::string key = "CLSID\\" + sample::kSampleClass.ToString();
    // The module writes its path with links resolved, so the expected path is put into canonical
    // form as well.
    EXPECT_EQ(tree.GetValue(key + "\\InprocServer32"), fs::canonical(kModule).string());
    EXPECT_EQ(tree.GetValue(std::string(sample::kSampleProgId) + "\\CLSID"),
              sample::kSampleClass.ToString());
    EXPECT_TRUE(tree.KeyExists("TypeLib\\" + sample::kSampleLib.ToString() + "\\1.0"));

    ASSERT_EQ(module->UnregisterServer(), S_OK);
    tree = Tree();
    EXPECT_FALSE(tree.KeyExists(key));
    EXPECT_FALSE(tree.KeyExists(sample::kSampleProgId));
    // The whole type library key must be gone, not just its version 1.0 below it.
    EXPECT_FALSE(tree.KeyExists("TypeLib\\" + sample::kSampleLib.ToString()));
}

TEST_F(ActivationTest, ObjectCreatedByProgIdWorksAndKeepsItsModuleLoaded) {
    // The module pointer is a temporary and is gone after this statement. CreateInstance therefore
    // has to find the library by the path in the registry.
    ASSERT_EQ(LoadModule()->RegisterServer(), S_OK);

    ActiveObject object;
    Status st = CreateInstance(registry, sample::kSampleProgId, object);
    ASSERT_TRUE(st.Ok()) << st.message;
    ASSERT_TRUE(object);
    Dispatch* dispatch = object.Query<Dispatch>();
    ASSERT_NE(dispatch, nullptr);
    EXPECT_EQ(dispatch->TypeInfo().name, "_DSample");

    Variant value;
    ASSERT_EQ(dispatch->Get("caption", value), S_OK);
    EXPECT_EQ(value, Variant("sample"));
    ASSERT_EQ(dispatch->Put("caption", Variant("changed")), S_OK);
    ASSERT_EQ(dispatch->Call("Touch"), S_OK);
    ASSERT_EQ(dispatch->Get("caption", value), S_OK);
    EXPECT_EQ(value, Variant("changed"));
    ASSERT_EQ(dispatch->Get("touches", value), S_OK);
    EXPECT_EQ(value, Variant(int16_t{1}));
    // The property can be read but not written, and the attempt is answered as an unknown member.
    // The next line shows that an empty value is not converted to a string.
    EXPECT_EQ(dispatch->Put("touches", Variant(int16_t{5})), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(dispatch->Put("caption", Variant()), DISP_E_TYPEMISMATCH);

    // Holding the module here allows questions after the last object is gone. S_FALSE means that
    // it is still in use; that is a success code in COM, so the exact value is compared.
    std::shared_ptr<InprocModule> module = object.Module();
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);
    ActiveObject second;
    ASSERT_TRUE(CreateInstance(registry, sample::kSampleClass, second).Ok());
    // Both objects share one module instance. With two objects alive, releasing the first must not
    // free the module; releasing the second does.
    EXPECT_EQ(second.Module(), module);
    object.Reset();
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);
    second.Reset();
    EXPECT_EQ(module->CanUnloadNow(), S_OK);
}

TEST_F(ActivationTest, HostKeepsTheStateOfAnActivatedObject) {
    ASSERT_EQ(LoadModule()->RegisterServer(), S_OK);
    ActiveObject first;
    ASSERT_TRUE(CreateInstance(registry, sample::kSampleProgId, first).Ok());
    PersistPropertyBag* persist = first.Query<PersistPropertyBag>();
    ASSERT_NE(persist, nullptr);
    ASSERT_EQ(persist->InitNew(), S_OK);
    // The line feed in the caption has to survive the text form of the bag, where a value that is
    // not escaped could break a line.
    ASSERT_EQ(first.Query<Dispatch>()->Put("caption", Variant("kept\nacross")), S_OK);
    EXPECT_TRUE(persist->IsModified());
    PropertyBag bag;
    // Saving resets the modified flag because ClearModified::Yes asks for it.
    ASSERT_EQ(persist->Save(bag, ClearModified::Yes), S_OK);
    EXPECT_FALSE(persist->IsModified());

    PropertyBag read;
    ASSERT_TRUE(PropertyBag::FromText(bag.ToText(), read).Ok());
    ActiveObject second;
    ASSERT_TRUE(CreateInstance(registry, sample::kSampleProgId, second).Ok());
    // The second object gets its state from Load in place of InitNew, and from the text alone, as
    // after a restart of the host.
    ASSERT_EQ(second.Query<PersistPropertyBag>()->Load(read), S_OK);
    Variant caption;
    ASSERT_EQ(second.Query<Dispatch>()->Get("caption", caption), S_OK);
    EXPECT_EQ(caption, Variant("kept\nacross"));
}

TEST_F(ActivationTest, ServerLockKeepsTheModuleLoaded) {
    std::shared_ptr<InprocModule> module = LoadModule();
    ClassFactory* factory = nullptr;
    ASSERT_EQ(module->GetClassObject(sample::kSampleClass, factory), S_OK);
    ASSERT_NE(factory, nullptr);
    // No object exists here, so the lock by itself keeps the module in use.
    ASSERT_EQ(factory->LockServer(ServerLock::Lock), S_OK);
    EXPECT_EQ(module->CanUnloadNow(), S_FALSE);
    ASSERT_EQ(factory->LockServer(ServerLock::Unlock), S_OK);
    EXPECT_EQ(module->CanUnloadNow(), S_OK);

    // The variable still points to the factory from above. The failed call must set it to null, so
    // that the old pointer is not mistaken for a result.
    EXPECT_EQ(module->GetClassObject("{00000000-0000-0000-0000-000000000001}"_guid, factory),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
}

TEST_F(ActivationTest, RegistryFaultsGiveClearResults) {
    const std::string sample = sample::kSampleClass.ToString();
    // An empty server path is treated like a missing one and gives REGDB_E_CLASSNOTREG.
    Register("Pv.NoServer.1", "{00000000-0000-0000-0000-000000000002}", "");
    ASSERT_TRUE(registry
                    .Update([&](RegistryTree& tree) -> Status {
                        tree.SetValue("Pv.BadClass.1\\CLSID", "", "not-a-guid");
                        return tree.CreateKey("Pv.NoClass.1");
                    })
                    .Ok());
    // Names the real module for a class it does not offer. The lookup and the load succeed, and
    // the failure comes from asking for the class object.
    Register("Pv.WrongClass.1", "{00000000-0000-0000-0000-000000000003}", kModule);
    ASSERT_EQ(LoadModule()->RegisterServer(), S_OK);

    struct Case {
        std::string progId;
        Result expected;
        std::string reason;
    };
    // The cases fail at different stages: the form of the ProgID, its class entry, the text of the
    // class id, the server path, the class object and finally the creation of the object. The
    // backslash is refused because it separates registry keys.
    const Case cases[] = {
        {"Pv.Missing.1", REGDB_E_CLASSNOTREG, "is not registered"},
        {"Pv.NoClass.1", REGDB_E_CLASSNOTREG, "is not registered"},
        {"Pv.BadClass.1", CO_E_CLASSSTRING, "not-a-guid"},
        {"Pv.NoServer.1", REGDB_E_CLASSNOTREG, "is not registered"},
        {"", REGDB_E_CLASSNOTREG, "is not a ProgID"},
        {"Pv\\\\Bad", REGDB_E_CLASSNOTREG, "is not a ProgID"},
        {"Pv.WrongClass.1", CLASS_E_CLASSNOTAVAILABLE, "has no class object"},
        {sample::kBrokenProgId, E_FAIL, "could not create an object"},
    };
    for (const Case& c : cases) {
        ActiveObject object;
        Status st = CreateInstance(registry, c.progId, object);
        EXPECT_EQ(st.code, c.expected) << c.progId << ": " << st.message;
        EXPECT_NE(st.message.find(c.reason), std::string::npos) << st.message;
        EXPECT_FALSE(object) << c.progId;
    }
}

TEST_F(ActivationTest, OnlyRegularFilesByAbsolutePathAreLoaded) {
    const fs::path fifo = folder.Path() / "fifo.so";
    // Opening a FIFO for reading normally waits for a writer, so a loader that did not check the
    // file type first could hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path text = folder.Path() / "text.so";
    WriteFileText(text, "not a library\n");
    const fs::path link = folder.Path() / "link.so";
    fs::create_symlink(kModule, link);
    Dl_info libc{};
    // Finds the path of the C library through one of its functions. It loads without trouble but
    // has no DllRegisterServer. Unlike most C calls, dladdr returns zero on failure.
    ASSERT_NE(::dladdr(reinterpret_cast<const void*>(&::abort), &libc), 0);

    struct Case {
        std::string path;
        Result expected;
        std::string reason;
    };
    // A path that is not absolute or not a regular file counts as not found. A regular file that
    // cannot serve as a module is an error in the library. The link is accepted because it leads
    // to a regular file.
    const Case cases[] = {
        {fs::path(kModule).filename().string(), CO_E_DLLNOTFOUND, "not an absolute path"},
        {"./" + fs::path(kModule).filename().string(), CO_E_DLLNOTFOUND, "not an absolute path"},
        {(folder.Path() / "missing.so").string(), CO_E_DLLNOTFOUND, "No such file"},
        {folder.Path().string(), CO_E_DLLNOTFOUND, "not a regular file"},
        {fifo.string(), CO_E_DLLNOTFOUND, "not a regular file"},
        {"/dev/zero", CO_E_DLLNOTFOUND, "not a regular file"},
        {text.string(), CO_E_ERRORINDLL, "cannot load module"},
        {libc.dli_fname, CO_E_ERRORINDLL, "lacks DllRegisterServer"},
        {link.string(), S_OK, ""},
    };
    for (const Case& c : cases) {
        std::shared_ptr<InprocModule> module;
        Status st = InprocModule::Load(c.path, module);
        EXPECT_EQ(st.code, c.expected) << c.path << ": " << st.message;
        // An empty reason is found at position 0, so this check also passes for the case that
        // succeeds.
        EXPECT_NE(st.message.find(c.reason), std::string::npos) << st.message;
        EXPECT_EQ(module != nullptr, c.expected == S_OK) << c.path;
    }
}

TEST_F(ActivationTest, DamagedRegistryStopsActivation) {
    ASSERT_EQ(LoadModule()->RegisterServer(), S_OK);
    std::string text = ReadFileText(file);
    // Keeps the first half of a valid file, as after a write that was cut short.
    WriteFileText(file, text.substr(0, text.size() / 2));
    ActiveObject object;
    Status st = CreateInstance(registry, sample::kSampleProgId, object);
    EXPECT_EQ(st.code, REGDB_E_READREGDB);
    EXPECT_FALSE(object);
    // Loading does not need the registry, so the failure comes from the registration. The file
    // must keep its damaged bytes: a failed update writes nothing that could destroy what is left.
    EXPECT_EQ(LoadModule()->RegisterServer(), SELFREG_E_TYPELIB);
    EXPECT_EQ(ReadFileText(file), text.substr(0, text.size() / 2));
}

} // namespace
} // namespace pv::ole
