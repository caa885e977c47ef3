// The control as this program's hosts create it: activated by ProgID when
// the registry names this module, directly otherwise.

#include "control/PathvaneControl.h"
#include "ModuleFixture.h"
#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ole/EntryPoints.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

using ole::Variant;

// One task with a recognisable name, so that a test can find it again after its coordinates have
// changed.
constexpr const char* kOneTask = "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN GenericState 101-br-101 "
                                 "10-br-10 5 23 20-br-Welcome-br-SEND_DOC-br-END DATA-br-";

class PathvaneControlTest : public ModuleFixture {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base must be called by hand; it
        // points PATHVANE_REGISTRY at the test's own file and fills in the module path.
        ModuleFixture::SetUp();
        ASSERT_TRUE(host.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible));
    }

    // Points ProgID and class at a server file.
    void Register(const ole::Guid& clsid, const std::string& server) {
        // A lookup goes from the ProgID to the class and from the class to its server file, so
        // both links are written in one update.
        ASSERT_TRUE(registry
                        .Update([&](ole::RegistryTree& tree) -> ole::Status {
                            tree.SetValue(std::string(CPathvaneCtrl::kProgId) + "\\CLSID", "",
                                          clsid.ToString());
                            return tree.SetValue("CLSID\\" + clsid.ToString() + "\\InprocServer32",
                                                 "", server);
                        })
                        .Ok());
    }

    // Reads the stored property, which reflects edits on the canvas only after updateSchema has
    // been called.
    std::string Schema(CPathvaneCtrl& ctrl) {
        Variant v;
        EXPECT_EQ(ctrl.Query<ole::Dispatch>()->Get("schema", v), ole::S_OK);
        return v.Text();
    }

    ui::headless::HeadlessBackend backend{{1024, 768}};
    ui::Window host;
};

// The activated control is this program's own: its windows are in the
// window system the backend shows, and a person's drag on its canvas
// reaches the diagram that updateSchema hands back.
TEST_F(PathvaneControlTest, ActivatedControlWorksInThisProgramsWindows) {
    // Writes to the registry file that the fixture named in the environment, the same one the
    // activation below looks in.
    ASSERT_EQ(DllRegisterServer(), ole::S_OK);
    PathvaneControl control;
    ole::Status st = CreatePathvaneControl(control);
    ASSERT_TRUE(st.Ok()) << st.message;
    ASSERT_TRUE(control);
    EXPECT_EQ(control.How(), CreatedBy::Activation);
    EXPECT_EQ(control.Note(), "");
    ASSERT_NE(control.Module(), nullptr);
    // The path must be that of the module already running, not of another copy.
    EXPECT_EQ(control.Module()->Path(), module);
    EXPECT_EQ(DllCanUnloadNow(), ole::S_FALSE);

    ole::Dispatch* script = control->Query<ole::Dispatch>();
    ASSERT_NE(script, nullptr);
    // Set before the window exists, so the control has to keep the diagram until its canvas is
    // created.
    ASSERT_EQ(script->Put("schema", Variant(kOneTask)), ole::S_OK);
    ASSERT_EQ(control->CreateControlWindow(host, {0, 0, 800, 600}), ole::S_OK);
    ui::DispatchPending();
    LayoutMgr& view = control->GetContainer().GetView();
    const gfx::Point task = view.ClientToScreen({90, 60});
    // The hit test asks this program's own desktop. A control living in a separate copy of the
    // window system would not be found there.
    EXPECT_EQ(ui::Desktop::Get().WindowFromPoint(task), &view);

    // Updating without an edit must return the same text; this baseline lets the later difference
    // be put down to the drag.
    ASSERT_EQ(script->Call("updateSchema"), ole::S_OK);
    EXPECT_EQ(Schema(*control.Get()), kOneTask);
    backend.MoveTo(task);
    backend.LeftDown();
    // Moves 120 to the right and 60 down with the button held, starting from a point that has to
    // lie on the task.
    backend.MoveTo({task.x + 120, task.y + 60});
    backend.LeftUp();
    ui::DispatchPending();
    ASSERT_EQ(script->Call("updateSchema"), ole::S_OK);
    const std::string moved = Schema(*control.Get());
    EXPECT_NE(moved, kOneTask);
    // The name and the line after it survive, so the task was moved rather than replaced.
    EXPECT_NE(moved.find("Welcome-br-SEND_DOC"), std::string::npos) << moved;

    // The script pointer and the view reference lead into the control and must not be used from
    // here on.
    control.Reset();
    EXPECT_FALSE(control);
    EXPECT_EQ(DllCanUnloadNow(), ole::S_OK);
}

TEST_F(PathvaneControlTest, RegistrationThroughALinkActivatesToo) {
    // The link lies in the test's folder, so its path is spelled differently from the module's.
    // Comparing the two as plain text would reject it.
    const std::filesystem::path link = folder.Path() / "libpathvane.so";
    std::filesystem::create_symlink(module, link);
    Register(CPathvaneCtrl::kClassId, link.string());
    PathvaneControl control;
    ASSERT_TRUE(CreatePathvaneControl(registry, control).Ok());
    EXPECT_EQ(control.How(), CreatedBy::Activation);
}

// Where the registry does not lead to this module the control is made
// directly, works all the same, and the note says why.
TEST_F(PathvaneControlTest, WithoutARegistrationOfThisModuleTheControlIsMadeDirectly) {
    const std::filesystem::path other = folder.Path() / "other.so";
    // A text file cannot be loaded as a library, so the control must come about without it.
    ole::WriteFileText(other, "another build of the module\n");
    const struct {
        const char* what;
        // Runs after the registry file has been removed and writes just the state that its case
        // needs.
        std::function<void()> prepare;
        std::string reason;
    } cases[] = {
        {"no registry file", [] {}, "\"PATHVANE.PathvaneCtrl.2\" is not registered"},
        {"another file", [&] { Register(CPathvaneCtrl::kClassId, other.string()); },
         "is registered for \"" + other.string() + "\", not for the module this program runs, \"" +
             module + "\""},
        {"no server", [&] { Register(CPathvaneCtrl::kClassId, ""); }, "has no server"},
        {"a damaged registry",
         [&] {
             ASSERT_EQ(DllRegisterServer(), ole::S_OK);
             const std::string text = ole::ReadFileText(file);
             // Cuts the last 20 bytes off a valid registration. The file must be at least that
             // long, or the unsigned subtraction would wrap and leave the text whole.
             ole::WriteFileText(file, text.substr(0, text.size() - 20));
         },
         "is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case registered. In the first case there is no file yet, which
        // remove does not treat as an error.
        std::filesystem::remove(file);
        c.prepare();
        PathvaneControl control;
        ole::Status st = CreatePathvaneControl(registry, control);
        // An unusable registration is not a failure here: the status is good and the reason goes
        // into the note.
        ASSERT_TRUE(st.Ok()) << st.message;
        ASSERT_TRUE(control);
        EXPECT_EQ(control.How(), CreatedBy::Direct);
        EXPECT_EQ(control.Module(), nullptr);
        EXPECT_NE(control.Note().find(c.reason), std::string::npos) << control.Note();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(control.Note().rfind("created the control directly: ", 0), 0u);
        ASSERT_EQ(control->Query<ole::Dispatch>()->Put("schema", Variant(kOneTask)), ole::S_OK);
        ASSERT_EQ(control->Query<ole::Dispatch>()->Call("updateSchema"), ole::S_OK);
        EXPECT_NE(Schema(*control.Get()).find("BEGIN DATA"), std::string::npos);
    }
}

TEST_F(PathvaneControlTest, NoRegistryPathMakesTheControlDirectly) {
    const char* home = std::getenv("HOME");
    // Copied because the pointer from getenv may no longer be valid once the variable is unset.
    const std::string savedHome = home ? home : "";
    ::unsetenv("PATHVANE_REGISTRY");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    PathvaneControl control;
    ole::Status st = CreatePathvaneControl(control);
    // Restored before the first assertion, since a failing ASSERT leaves the test at once and
    // later tests would run without HOME.
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    ASSERT_TRUE(st.Ok()) << st.message;
    EXPECT_EQ(control.How(), CreatedBy::Direct);
    EXPECT_NE(control.Note().find("set PATHVANE_REGISTRY"), std::string::npos) << control.Note();
}

// A registration that sends the ProgID to this module but to a class that
// is not the control is an error to report, not a control.
TEST_F(PathvaneControlTest, ARegistrationOfThisModuleForAnotherClassFails) {
    const struct {
        const char* what;
        ole::Guid clsid;
        std::string reason;
    } cases[] = {
        {"the page", CPathvanePropPage::kClassId, "which is not the control"},
        {"an unknown class", "{00000000-0000-0000-0000-0000000000AB}"_guid, "has no class object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the class that the ProgID leads to, so the second case does not see the page
        // of the first.
        Register(c.clsid, module);
        PathvaneControl control;
        ole::Status st = CreatePathvaneControl(registry, control);
        // Both causes share one code, so the message is what tells them apart.
        EXPECT_EQ(st.code, ole::CLASS_E_CLASSNOTAVAILABLE);
        EXPECT_NE(st.message.find(c.reason), std::string::npos) << st.message;
        EXPECT_FALSE(control);
    }
    // A failed creation must not leave behind an object that keeps the module loaded.
    EXPECT_EQ(DllCanUnloadNow(), ole::S_OK);
}

} // namespace
} // namespace pv::test
