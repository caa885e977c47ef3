/*
 * Checks how object factories work with ModuleState, the state that the whole test program shares.
 * A factory is known to the module from construction to destruction, GetClassObject hands it out
 * by class id, and live objects and server locks decide whether the module may unload.
 * Registration passes a registry tree through the factories' UpdateRegistry and stores it when
 * they succeed. Because the state is shared, a test must leave no factory, object or lock behind
 * for the next one.
 */
#include "platform/ole/ObjectFactory.h"

#include "TempFolder.h"
#include "platform/ole/ClassRegistration.h"
#include "platform/ole/ComponentObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pv::ole {
namespace {

constexpr Guid kWidget = "{CE08B1BD-2DCB-49FE-BDB6-94323DB5D464}"_guid;
constexpr Guid kGadget = "{F38836B8-CF37-4A03-9B77-EC9318967A33}"_guid;
constexpr Guid kUnknownClass = "{00000000-0000-0000-0000-0000000000AA}"_guid;

class Widget final : public ComponentObject {
public:
    void* QueryInterface(const Guid&) override { return nullptr; }
};

// Selects how WidgetFactory::CreateObject ends, so that the failure paths of CreateInstance can be
// reached.
enum class Creation { Works, Throws, OutOfMemory, ReturnsNothing };

// A factory whose creation can be made to fail, and whose registration
// writes its class keys or fails on demand.
class WidgetFactory final : public ObjectFactory {
public:
    WidgetFactory(const Guid& clsid_, std::string progId_, Creation creation_ = Creation::Works)
        : ObjectFactory(clsid_, std::move(progId_)), creation(creation_) {}

    bool failRegistration = false;

    // Edits only the tree it is given. Storing the tree is left to the caller, which is why a
    // failure here can still discard the whole step.
    Status UpdateRegistry(RegistryTree& tree, Registration action,
                          std::string_view modulePath) override {
        if (failRegistration)
            return Status::Failure(E_FAIL, "refused");
        if (action == Registration::Unregister)
            return UnregisterClassKeys(tree, ClassId(), ProgId());
        return RegisterClassKeys(tree, {ClassId(), ProgId(), "Widget", "Apartment"}, modulePath);
    }

protected:
    // Exceptions may leave this function; CreateInstance catches them and turns them into results.
    std::unique_ptr<Unknown> CreateObject() override {
        switch (creation) {
        case Creation::Works:
            return std::make_unique<Widget>();
        case Creation::Throws:
            throw std::runtime_error("broken");
        case Creation::OutOfMemory:
            throw std::bad_alloc();
        case Creation::ReturnsNothing:
            return nullptr;
        }
        // Reached only by a value outside the enumerators, and gives the function a return on that
        // path too.
        return nullptr;
    }

private:
    Creation creation;
};

ModuleState& State() {
    return ModuleState::Get();
}

TEST(ObjectFactoryTest, FactoriesJoinTheModuleWhileTheyLive) {
    {
        WidgetFactory widgets(kWidget, "Pv.Widget.1");
        WidgetFactory gadgets(kGadget, "Pv.Gadget.1");
        EXPECT_EQ(State().FindFactory(kWidget), &widgets);
        EXPECT_EQ(State().FindFactory(kGadget), &gadgets);
        EXPECT_EQ(State().FindFactory(kUnknownClass), nullptr);
        EXPECT_EQ(widgets.ProgId(), "Pv.Widget.1");
    }
    // The scope above has ended, so the destructors have taken both factories out of the module.
    EXPECT_EQ(State().FindFactory(kWidget), nullptr);
    EXPECT_TRUE(State().Factories().empty());
}

TEST(ObjectFactoryTest, GetClassObjectHandsOutTheFactoryOfTheClass) {
    WidgetFactory widgets(kWidget, "Pv.Widget.1");
    const PvGuid widget = ToAbi(kWidget);
    const PvGuid unknownClass = ToAbi(kUnknownClass);
    const PvGuid factoryIid = ToAbi(ClassFactory::IID);
    // A class id used as an interface id, which the factory does not support.
    const PvGuid otherIid = ToAbi(kGadget);

    void* object = nullptr;
    ASSERT_EQ(State().GetClassObject(&widget, &factoryIid, &object), S_OK);
    // The object comes back as an untyped pointer to the ClassFactory part, whose address may
    // differ from that of the whole factory, so the cast is needed for the comparison.
    EXPECT_EQ(object, static_cast<ClassFactory*>(&widgets));

    struct Case {
        const char* what;
        const PvGuid* clsid;
        const PvGuid* iid;
        Result expected;
    };
    const Case cases[] = {
        {"unknown class", &unknownClass, &factoryIid, CLASS_E_CLASSNOTAVAILABLE},
        {"other interface", &widget, &otherIid, E_NOINTERFACE},
        {"no class", nullptr, &factoryIid, E_POINTER},
        {"no interface", &widget, nullptr, E_POINTER},
    };
    for (const Case& c : cases) {
        // Starts as a non-null pointer, so the check below proves that a failed request clears the
        // output.
        object = &widgets;
        EXPECT_EQ(State().GetClassObject(c.clsid, c.iid, &object), c.expected) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }
    EXPECT_EQ(State().GetClassObject(&widget, &factoryIid, nullptr), E_POINTER);
}

TEST(ObjectFactoryTest, LiveObjectsAndLocksKeepTheModuleLoaded) {
    WidgetFactory widgets(kWidget, "Pv.Widget.1");
    ASSERT_EQ(State().CanUnloadNow(), S_OK);

    std::unique_ptr<Unknown> first;
    std::unique_ptr<Unknown> second;
    ASSERT_EQ(widgets.CreateInstance(first), S_OK);
    ASSERT_EQ(widgets.CreateInstance(second), S_OK);
    EXPECT_NE(first, second);
    EXPECT_EQ(State().Objects(), 2);
    EXPECT_EQ(State().CanUnloadNow(), S_FALSE);
    // One of the two objects is still alive, which is enough to keep the module loaded.
    first.reset();
    EXPECT_EQ(State().CanUnloadNow(), S_FALSE);
    second.reset();
    EXPECT_EQ(State().CanUnloadNow(), S_OK);

    // Locks are counted: two need two unlocks before the module may unload.
    EXPECT_EQ(widgets.LockServer(ServerLock::Lock), S_OK);
    EXPECT_EQ(widgets.LockServer(ServerLock::Lock), S_OK);
    EXPECT_EQ(State().CanUnloadNow(), S_FALSE);
    EXPECT_EQ(widgets.LockServer(ServerLock::Unlock), S_OK);
    EXPECT_EQ(State().CanUnloadNow(), S_FALSE);
    EXPECT_EQ(widgets.LockServer(ServerLock::Unlock), S_OK);
    EXPECT_EQ(State().CanUnloadNow(), S_OK);
    // An unlock without a matching lock is refused and the count stays at 0; a negative count
    // would swallow a later lock.
    EXPECT_EQ(widgets.LockServer(ServerLock::Unlock), E_UNEXPECTED);
    EXPECT_EQ(State().Locks(), 0);
    EXPECT_EQ(State().CanUnloadNow(), S_OK);
}

TEST(ObjectFactoryTest, FailedCreationGivesAResultAndNoObject) {
    struct Case {
        Creation creation;
        Result expected;
    };
    const Case cases[] = {
        {Creation::Throws, E_FAIL},
        {Creation::OutOfMemory, E_OUTOFMEMORY},
        {Creation::ReturnsNothing, E_FAIL},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each round, so just one factory holds the class id at a time.
        WidgetFactory factory(kWidget, "Pv.Widget.1", c.creation);
        // Starts with a live object to show that a failed creation releases it, which also lets
        // the module unload.
        std::unique_ptr<Unknown> object = std::make_unique<Widget>();
        EXPECT_EQ(factory.CreateInstance(object), c.expected);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(State().CanUnloadNow(), S_OK);
    }
}

class ModuleRegistrationTest : public ::testing::Test {
protected:
    // The folder comes first because the registry's path lies inside it, and it is removed last.
    TempFolder folder;
    Registry registry{folder.Path() / "registry"};
    WidgetFactory widgets{kWidget, "Pv.Widget.1"};
    // An empty ProgID is allowed; the class is then registered without ProgID keys.
    WidgetFactory gadgets{kGadget, ""};

    // Reads the stored registry again at each call, so the tests see what was written. EXPECT is
    // used because ASSERT needs a function that returns void.
    RegistryTree Tree() {
        RegistryTree tree;
        EXPECT_TRUE(registry.Read(tree).Ok());
        return tree;
    }
};

TEST_F(ModuleRegistrationTest, EveryFactoryWritesItsClassAndRemovesItAgain) {
    // Registers twice to show that a repeat gives the same keys and no error.
    for (int round = 0; round < 2; ++round) {
        Status st = State().UpdateRegistry(registry, Registration::Register, "/opt/w.so");
        ASSERT_TRUE(st.Ok()) << st.message;
    }
    RegistryTree tree = Tree();
    const std::string widget = "CLSID\\" + kWidget.ToString();
    EXPECT_EQ(tree.GetValue(widget), "Widget");
    EXPECT_EQ(tree.GetValue(widget + "\\InprocServer32"), "/opt/w.so");
    EXPECT_EQ(tree.GetValue(widget + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(tree.GetValue(widget + "\\ProgID"), "Pv.Widget.1");
    EXPECT_EQ(tree.GetValue("Pv.Widget.1\\CLSID"), kWidget.ToString());
    EXPECT_TRUE(tree.KeyExists("CLSID\\" + kGadget.ToString() + "\\InprocServer32"));
    EXPECT_FALSE(tree.KeyExists("CLSID\\" + kGadget.ToString() + "\\ProgID"));
    // Still one key per factory after two rounds.
    EXPECT_EQ(tree.SubkeyNames("CLSID").size(), 2u);

    ASSERT_TRUE(State().UpdateRegistry(registry, Registration::Unregister, "/opt/w.so").Ok());
    tree = Tree();
    EXPECT_TRUE(tree.SubkeyNames("CLSID").empty());
    EXPECT_FALSE(tree.KeyExists("Pv.Widget.1"));
}

TEST_F(ModuleRegistrationTest, AFailingFactoryStopsTheStepAndNothingIsWritten) {
    gadgets.failRegistration = true;
    Status st = State().UpdateRegistry(registry, Registration::Register, "/opt/w.so");
    EXPECT_EQ(st.code, E_FAIL);
    EXPECT_EQ(st.message, "refused");
    // The widget factory takes part as well and does not fail, so an empty registry proves that
    // its keys were dropped along with the failed step.
    EXPECT_EQ(Tree().KeyCount(), 0u);
}

} // namespace
} // namespace pv::ole
