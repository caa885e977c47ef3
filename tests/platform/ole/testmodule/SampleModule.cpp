// A small component module that the tests load by ProgID, as a host would:
// one scriptable and persistent control class, one class whose creation fails, a type library, and
// the four entry points. Its registry is the one PATHVANE_REGISTRY names.

#include "platform/ole/ClassRegistration.h"
#include "platform/ole/ControlBase.h"
#include "platform/ole/DispatchMap.h"
#include "platform/ole/EntryPoints.h"
#include "platform/ole/InprocModule.h"
#include "platform/ole/ObjectFactory.h"
#include "platform/ole/TypeLib.h"

#include "SampleIds.h"

#include <stdexcept>

namespace pv::ole::sample {
namespace {

// The member ids 1, 2 and 3 are the ones SampleObject binds its handlers to, so the two lists have
// to change together. The static object is built on first use and keeps one address, which the
// type library stores.
const InterfaceDesc& SampleInterface() {
    static const InterfaceDesc desc{
        "_DSample",
        kSampleInterface,
        "Dispatch interface for the sample",
        {
            {"caption", 1, MemberKind::Property, VarType::Text, {}},
            {"touches", 2, MemberKind::Property, VarType::Int16, {}},
            {"Touch", 3, MemberKind::Method, VarType::Empty, {}},
        },
    };
    return desc;
}

// Version 1, 0 is repeated in DllUnregisterServer and must match there, or unregistering would
// look for another version. The null pointer stands where an event interface would go: this class
// has none.
const TypeLibDesc& SampleTypeLib() {
    static const TypeLibDesc lib{
        "SAMPLELib",
        kSampleLib,
        "Sample module",
        "",
        1,
        0,
        {&SampleInterface()},
        {{"Sample", kSampleClass, "Sample", &SampleInterface(), nullptr, true, false}},
    };
    return lib;
}

class SampleObject final : public ControlBase {
public:
    // The handlers capture this, so they are valid only while the object stays at its address; the
    // factory makes it on the heap.
    SampleObject() {
        dispatch.BindProperty(
            1, [this] { return Variant(caption); },
            [this](const Variant& v) {
                caption = v.Text();
                SetModifiedFlag();
            });
        // No setter is bound, and touches goes up only through Touch.
        dispatch.BindProperty(
            2, [this] { return Variant(touches); }, nullptr);
        dispatch.BindMethod(3, [this](std::span<const Variant>) {
            ++touches;
            return Variant();
        });
    }

protected:
    // The version comes first, then the base class's properties, then caption. touches is not
    // exchanged, so the count is not stored with the object.
    void DoPropExchange(PropExchange& px) override {
        px.ExchangeVersion(MakeVersion(1, 0));
        ControlBase::DoPropExchange(px);
        px.Text("caption", caption);
    }
    Dispatch* GetDispatch() override { return &dispatch; }

private:
    std::string caption = "sample";
    int16_t touches = 0;
    DispatchMap dispatch{SampleInterface()};
};

class SampleFactory final : public ObjectFactory {
public:
    SampleFactory() : ObjectFactory(kSampleClass, kSampleProgId) {}

    Status UpdateRegistry(RegistryTree& tree, Registration action,
                          std::string_view modulePath) override {
        if (action == Registration::Unregister)
            return UnregisterClassKeys(tree, ClassId(), ProgId());
        return RegisterClassKeys(tree, {ClassId(), ProgId(), "Sample Object", "Apartment"},
                                 modulePath);
    }

protected:
    std::unique_ptr<Unknown> CreateObject() override { return std::make_unique<SampleObject>(); }
};

// Registers like a normal class, so a host can find it by ProgID and meets the failure only when
// an object is created.
class BrokenFactory final : public ObjectFactory {
public:
    BrokenFactory() : ObjectFactory(kBrokenClass, kBrokenProgId) {}

    Status UpdateRegistry(RegistryTree& tree, Registration action,
                          std::string_view modulePath) override {
        if (action == Registration::Unregister)
            return UnregisterClassKeys(tree, ClassId(), ProgId());
        return RegisterClassKeys(tree, {ClassId(), ProgId(), "Broken Object", ""}, modulePath);
    }

protected:
    std::unique_ptr<Unknown> CreateObject() override {
        throw std::runtime_error("this class never works");
    }
};

// Nothing below names these two objects; they are there for what their base constructor does when
// the module is loaded.
SampleFactory sampleFactory;
BrokenFactory brokenFactory;

Status OpenRegistry(std::unique_ptr<Registry>& registry, std::string& modulePath) {
    std::filesystem::path file;
    if (Status st = Registry::DefaultPath(file); !st.Ok())
        return st;
    registry = std::make_unique<Registry>(file);
    // The address of a function in this module makes the lookup find this module's file, not the
    // host program's.
    return InprocModule::FileOf(reinterpret_cast<const void*>(&DllRegisterServer), modulePath);
}

} // namespace
} // namespace pv::ole::sample

using namespace pv::ole;

// The return code tells which step failed: E_FAIL for opening, SELFREG_E_TYPELIB for the type
// library, SELFREG_E_CLASS for the classes. The steps run in that order, and a failure in the
// class step returns without undoing the type library.
extern "C" int32_t DllRegisterServer() {
    std::unique_ptr<Registry> registry;
    std::string path;
    if (!sample::OpenRegistry(registry, path).Ok())
        return E_FAIL;
    if (!RegisterTypeLib(*registry, sample::SampleTypeLib(), path).Ok())
        return SELFREG_E_TYPELIB;
    if (!ModuleState::Get().UpdateRegistry(*registry, Registration::Register, path).Ok())
        return SELFREG_E_CLASS;
    return S_OK;
}

// A failure on the type library returns before the class keys are touched.
extern "C" int32_t DllUnregisterServer() {
    std::unique_ptr<Registry> registry;
    std::string path;
    if (!sample::OpenRegistry(registry, path).Ok())
        return E_FAIL;
    if (!UnregisterTypeLib(*registry, sample::kSampleLib, 1, 0).Ok())
        return SELFREG_E_TYPELIB;
    if (!ModuleState::Get().UpdateRegistry(*registry, Registration::Unregister, path).Ok())
        return SELFREG_E_CLASS;
    return S_OK;
}

extern "C" int32_t DllGetClassObject(const PvGuid* clsid, const PvGuid* iid, void** object) {
    return ModuleState::Get().GetClassObject(clsid, iid, object);
}

extern "C" int32_t DllCanUnloadNow() {
    return ModuleState::Get().CanUnloadNow();
}
