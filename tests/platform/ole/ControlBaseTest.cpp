/*
 * Runs ControlBase through small derived controls and checks interface lookup, the modified flag,
 * persistence and window handling. In the persistence tests, Save and Load reach SampleCtrl's
 * DoPropExchange override, while scripted writes arrive through its DispatchMap setters, which
 * raise the modified flag. In the window tests a host window creates and moves a CoveredCtrl,
 * whose OnSize passes the new area on to its child window. Those tests share a fixture that keeps
 * a headless backend alive for longer than the host window.
 */
#include "platform/ole/ControlBase.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/DispatchMap.h"

#include <gtest/gtest.h>

namespace pv::ole {
namespace {

// Ids 1 and 3 must match the ids bound in SampleCtrl's constructor. The description is static
// because a DispatchMap refers to it instead of keeping a copy.
const InterfaceDesc& SampleInterface() {
    static const InterfaceDesc desc{"_DSampleCtrl",
                                    "{4532F335-B61C-4922-A93D-16596DD52B0B}"_guid,
                                    "Dispatch interface for the sample control",
                                    {
                                        {"schema", 1, MemberKind::Property, VarType::Text, {}},
                                        {"readonly", 3, MemberKind::Property, VarType::Int16, {}},
                                    }};
    return desc;
}

constexpr Guid kPage = "{364398EB-9E38-477E-A6D5-A9882EB5C33D}"_guid;

// A control with two persisted properties whose writes through the
// scripting interface mark it modified.
class SampleCtrl final : public ControlBase {
public:
    // Public so that a test can assign it directly, which bypasses the setter and leaves the
    // modified flag alone.
    std::string schema = "initial";
    int16_t readonly = 0;
    // Holds what ExchangeVersion returned last, so after a load it shows the version found in the
    // bag.
    uint32_t loadedVersion = 0;

    SampleCtrl() {
        dispatch.BindProperty(
            1, [this] { return Variant(schema); },
            [this](const Variant& v) {
                // The map converts the value to the described type before the setter runs, so
                // Text() finds text here; on another type it would throw.
                schema = v.Text();
                SetModifiedFlag();
            });
        dispatch.BindProperty(
            3, [this] { return Variant(readonly); },
            [this](const Variant& v) {
                readonly = v.Int16();
                SetModifiedFlag();
            });
    }

    std::vector<Guid> PropertyPages() const override { return {kPage}; }

protected:
    // Save and Load both run this one function, so the names and types written are the ones looked
    // for later. The version is exchanged before the properties, and the base call adds the
    // extent.
    void DoPropExchange(PropExchange& px) override {
        loadedVersion = px.ExchangeVersion(MakeVersion(2, 1));
        ControlBase::DoPropExchange(px);
        px.Text("schema", schema);
        px.Int16("readonly", readonly);
    }
    // Without this override the control offers no scripting interface, as PlainCtrl shows.
    Dispatch* GetDispatch() override { return &dispatch; }

private:
    DispatchMap dispatch{SampleInterface()};
};

class PlainCtrl final : public ControlBase {};

TEST(ControlBaseTest, HandsOutItsPersistenceAndScriptingInterfaces) {
    SampleCtrl ctrl;
    EXPECT_EQ(ctrl.Query<PersistPropertyBag>(), static_cast<PersistPropertyBag*>(&ctrl));
    ASSERT_NE(ctrl.Query<Dispatch>(), nullptr);
    EXPECT_EQ(ctrl.Query<Dispatch>()->TypeInfo().name, "_DSampleCtrl");
    // A property page id is not an interface id, so the lookup gives null.
    EXPECT_EQ(ctrl.QueryInterface(kPage), nullptr);
    EXPECT_EQ(ctrl.PropertyPages(), std::vector<Guid>{kPage});

    PlainCtrl plain;
    EXPECT_EQ(plain.Query<Dispatch>(), nullptr);
    EXPECT_NE(plain.Query<PersistPropertyBag>(), nullptr);
    EXPECT_TRUE(plain.PropertyPages().empty());
}

TEST(ControlBaseTest, ScriptedChangesMarkModifiedUntilSavedWithClearing) {
    SampleCtrl ctrl;
    EXPECT_FALSE(ctrl.IsModified());
    ASSERT_EQ(ctrl.Query<Dispatch>()->Put("schema", Variant("edited")), S_OK);
    EXPECT_TRUE(ctrl.IsModified());

    PropertyBag bag;
    // A save that does not clear, such as one to a copy, must leave the flag set.
    ASSERT_EQ(ctrl.Save(bag, ClearModified::No), S_OK);
    EXPECT_TRUE(ctrl.IsModified());
    ASSERT_EQ(ctrl.Save(bag, ClearModified::Yes), S_OK);
    EXPECT_FALSE(ctrl.IsModified());

    // Text is not parsed as a number, so the write is refused before the setter runs and the flag
    // stays clear.
    EXPECT_EQ(ctrl.Query<Dispatch>()->Put("readonly", Variant("1")), DISP_E_TYPEMISMATCH);
    EXPECT_FALSE(ctrl.IsModified());
}

TEST(ControlBaseTest, SavedStateHoldsVersionExtentAndProperties) {
    SampleCtrl ctrl;
    ctrl.SetExtent({800, 600});
    ctrl.schema = "4004 1 1-br-6-br-";
    PropertyBag bag;
    ASSERT_EQ(ctrl.Save(bag, ClearModified::Yes), S_OK);
    // The text form is sorted by name, not by exchange order, and the underscore sorts before
    // lower-case letters. The version is 2 * 65536 + 1 = 131073.
    EXPECT_EQ(bag.ToText(), "_ExtentX=int32:800\n"
                            "_ExtentY=int32:600\n"
                            "_Version=int32:131073\n"
                            "readonly=int16:0\n"
                            "schema=text:4004 1 1-br-6-br-\n");
}

TEST(ControlBaseTest, LoadRestoresSavedStateAndLeavesMissingNamesAlone) {
    SampleCtrl source;
    source.SetExtent({320, 200});
    source.schema = "two\nlines";
    source.readonly = 1;
    PropertyBag saved;
    ASSERT_EQ(source.Save(saved, ClearModified::Yes), S_OK);
    PropertyBag read;
    ASSERT_TRUE(PropertyBag::FromText(saved.ToText(), read).Ok());

    SampleCtrl target;
    // Sets the flag first, so that the check below proves that loading clears it.
    target.SetModifiedFlag();
    ASSERT_EQ(target.Load(read), S_OK);
    EXPECT_EQ(target.schema, "two\nlines");
    EXPECT_EQ(target.readonly, 1);
    EXPECT_EQ(target.Extent(), (gfx::Size{320, 200}));
    EXPECT_EQ(target.loadedVersion, MakeVersion(2, 1));
    EXPECT_FALSE(target.IsModified());

    // Holds neither the schema nor the extent, so both must keep the values of the first load. The
    // version 0x10000 has 1 in its upper half and 0 in its lower, which is 1.0.
    PropertyBag partial;
    partial.Write("readonly", Variant(int16_t{0}));
    partial.Write("_Version", Variant(int32_t{0x10000}));
    ASSERT_EQ(target.Load(partial), S_OK);
    EXPECT_EQ(target.readonly, 0);
    EXPECT_EQ(target.schema, "two\nlines");
    EXPECT_EQ(target.Extent(), (gfx::Size{320, 200}));
    EXPECT_EQ(target.loadedVersion, MakeVersion(1, 0));
}

TEST(ControlBaseTest, InitNewLeavesThePropertiesAndClearsModified) {
    SampleCtrl ctrl;
    ctrl.SetExtent({10, 20});
    ASSERT_EQ(ctrl.Query<Dispatch>()->Put("schema", Variant("kept")), S_OK);
    ASSERT_EQ(ctrl.InitNew(), S_OK);
    EXPECT_EQ(ctrl.schema, "kept");
    EXPECT_EQ(ctrl.Extent(), (gfx::Size{10, 20}));
    EXPECT_FALSE(ctrl.IsModified());
}

// A control whose content is one child window that always covers it, and
// that can refuse to be created.
class CoveredCtrl final : public ControlBase {
public:
    ui::Window content;
    bool refuse = false;
    // Records each OnSize call, so a test sees both the sizes and how often they were reported.
    std::vector<gfx::Size> sizes;

protected:
    // A result of -1 makes the window creation fail, which CreateControlWindow reports as E_FAIL.
    int OnCreate() override {
        if (refuse)
            return -1;
        return content.Create(this, GetClientRect(), ui::Style::Child | ui::Style::Visible) ? 0
                                                                                            : -1;
    }
    void OnSize(int32_t width, int32_t height) override {
        ControlBase::OnSize(width, height);
        sizes.push_back({width, height});
        // The child may not exist yet when a size arrives, and only a created window can be moved.
        if (content.IsCreated())
            content.MoveWindow(GetClientRect());
    }
};

class ControlWindowTest : public ::testing::Test {
protected:
    // Declared before the host, so it is built first and destroyed last.
    ui::headless::HeadlessBackend backend{{800, 600}};
    ui::Window host;

    void SetUp() override {
        ASSERT_TRUE(host.Create(nullptr, {50, 40, 750, 540}, ui::Style::Visible));
    }
};

TEST_F(ControlWindowTest, HostPlacesTheControlAndItsContentFollows) {
    CoveredCtrl ctrl;
    OleControl* site = ctrl.Query<OleControl>();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->ControlWindow(), nullptr);

    ASSERT_EQ(site->CreateControlWindow(host, {10, 20, 410, 320}), S_OK);
    ASSERT_EQ(site->ControlWindow(), &ctrl);
    EXPECT_EQ(ctrl.GetParent(), &host);
    EXPECT_TRUE(ctrl.IsVisible());
    // The rectangle holds edges relative to the host, whose corner is at (50, 40): left 10 + 50 =
    // 60, top 20 + 40 = 60, right 410 + 50 = 460, bottom 320 + 40 = 360.
    EXPECT_EQ(ctrl.GetWindowRect(), (gfx::Rect{60, 60, 460, 360}));
    EXPECT_EQ(ctrl.content.GetWindowRect(), ctrl.GetWindowRect());
    EXPECT_EQ(ctrl.Extent(), (gfx::Size{400, 300}));

    ASSERT_EQ(site->SetObjectRect({0, 0, 640, 480}), S_OK);
    EXPECT_EQ(ctrl.content.GetWindowRect(), (gfx::Rect{50, 40, 690, 520}));
    EXPECT_EQ(ctrl.Extent(), (gfx::Size{640, 480}));
    // Creation and the move report one size each, with no repeats.
    EXPECT_EQ(ctrl.sizes, (std::vector<gfx::Size>{{400, 300}, {640, 480}}));

    PropertyBag bag;
    ASSERT_EQ(ctrl.Save(bag, ClearModified::Yes), S_OK);
    EXPECT_EQ(*bag.Read(ControlBase::kExtentX), Variant(int32_t{640}));
    EXPECT_EQ(*bag.Read(ControlBase::kExtentY), Variant(int32_t{480}));

    // A control has one window at a time; the second request is refused and leaves the existing
    // window in place.
    EXPECT_EQ(site->CreateControlWindow(host, {0, 0, 10, 10}), E_UNEXPECTED);
    EXPECT_EQ(ctrl.GetWindowRect(), (gfx::Rect{50, 40, 690, 520}));
}

TEST_F(ControlWindowTest, CreationFailsWithoutAParentWindowOrWhenTheControlRefuses) {
    CoveredCtrl ctrl;
    ui::Window absent;
    EXPECT_EQ(ctrl.CreateControlWindow(absent, {0, 0, 100, 100}), E_FAIL);
    EXPECT_EQ(ctrl.SetObjectRect({0, 0, 100, 100}), E_UNEXPECTED);

    ctrl.refuse = true;
    EXPECT_EQ(ctrl.CreateControlWindow(host, {0, 0, 100, 100}), E_FAIL);
    EXPECT_EQ(ctrl.ControlWindow(), nullptr);
    // A refused creation must leave no window behind in the host, and the same control can be
    // created afterwards.
    EXPECT_TRUE(host.Children().empty());

    ctrl.refuse = false;
    EXPECT_EQ(ctrl.CreateControlWindow(host, {0, 0, 100, 100}), S_OK);
}

TEST_F(ControlWindowTest, ControlWindowGoesWithTheHostWindowAndWithTheObject) {
    auto ctrl = std::make_unique<CoveredCtrl>();
    ASSERT_EQ(ctrl->CreateControlWindow(host, {0, 0, 200, 100}), S_OK);
    // Destroying the host takes the control's window and its child along, but the C++ object lives
    // on and keeps its extent.
    host.Destroy();
    EXPECT_EQ(ctrl->ControlWindow(), nullptr);
    EXPECT_FALSE(ctrl->content.IsCreated());
    EXPECT_EQ(ctrl->Extent(), (gfx::Size{200, 100}));

    ASSERT_TRUE(host.Create(nullptr, {0, 0, 300, 300}, ui::Style::Visible));
    ASSERT_EQ(ctrl->CreateControlWindow(host, {0, 0, 200, 100}), S_OK);
    // The reverse order: deleting the object while its window exists removes that window from the
    // host.
    ctrl.reset();
    EXPECT_TRUE(host.Children().empty());
}

} // namespace
} // namespace pv::ole
