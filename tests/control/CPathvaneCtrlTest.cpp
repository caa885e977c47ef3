/*
 * Drives CPathvaneCtrl as a host and its scripts do: through its dispatch interface, its property
 * bag, its windows and simulated input. Text put into schema becomes the canvas's diagram when the
 * window is created; from then on the diagram lives in the model, and updateSchema carries it back
 * into schema, flowxml and flowerror. The tests share the harness's control, so whatever should
 * shape creation is put before Open. Replies to modal boxes are queued before the call that opens
 * the box, because that call does not return until the box is closed.
 */
#include "control/CPathvaneCtrl.h"

#include "ControlHarness.h"
#include "model/GenericState.h"
#include "platform/ole/PropertyBag.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/PropertyFrame.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

using ole::Variant;

// One task in the one-line form, "-br-" ending each line: signature and version, zoom 6, then a
// record with id 101, the rectangle 10 5 23 20, a name and a task type. It is spelled exactly as
// updateSchema writes it, so tests can compare the whole text after a trip through the canvas.
constexpr const char* kOneTask = "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN GenericState 101-br-101 "
                                 "10-br-10 5 23 20-br-Welcome-br-SEND_DOC-br-END DATA-br-";

using CPathvaneCtrlTest = ControlHarness;

// Pins the names, ids, kinds and types that hosts bind to. A host may keep an id and call by
// number, so renumbering a member would break it even if the name stayed.
TEST_F(CPathvaneCtrlTest, DescribesItsScriptingInterface) {
    const ole::InterfaceDesc& desc = Script().TypeInfo();
    EXPECT_EQ(desc.name, "_DPathvane");
    EXPECT_EQ(desc.helpString, "Dispatch interface for Pathvane Control");
    const struct {
        const char* name;
        ole::DispId id;
        ole::MemberKind kind;
        ole::VarType type;
    } members[] = {
        {"schema", 1, ole::MemberKind::Property, ole::VarType::Text},
        {"flowxml", 2, ole::MemberKind::Property, ole::VarType::Text},
        {"readonly", 3, ole::MemberKind::Property, ole::VarType::Int16},
        {"updateSchema", 4, ole::MemberKind::Method, ole::VarType::Empty},
        {"AboutBox", -552, ole::MemberKind::Method, ole::VarType::Empty},
        {"flowerror", 5, ole::MemberKind::Property, ole::VarType::Text},
        {"undo", 6, ole::MemberKind::Method, ole::VarType::Empty},
        {"redo", 7, ole::MemberKind::Method, ole::VarType::Empty},
        {"canUndo", 8, ole::MemberKind::Property, ole::VarType::Int16},
        {"canRedo", 9, ole::MemberKind::Property, ole::VarType::Int16},
        {"zoom", 10, ole::MemberKind::Property, ole::VarType::Int16},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        ole::DispId id = 0;
        // The id found by name is checked against the table, and the table's id then has to lead
        // to a description, so both directions of the lookup are covered. A failed ASSERT ends the
        // test before a null member is read.
        ASSERT_EQ(Script().IdOfName(m.name, id), ole::S_OK);
        EXPECT_EQ(id, m.id);
        const ole::MemberDesc* member = desc.FindMember(m.id);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->kind, m.kind);
        EXPECT_EQ(member->type, m.type);
    }
    // The loop only finds members that the table names. The equal count also catches a member
    // added to the interface without a row here.
    EXPECT_EQ(desc.members.size(), std::size(members));
    EXPECT_EQ(CPathvaneCtrl::EventInterface().name, "_DPathvaneEvents");
    EXPECT_TRUE(CPathvaneCtrl::EventInterface().members.empty());
    EXPECT_EQ(ctrl->PropertyPages(), std::vector<ole::Guid>{CPathvanePropPage::kClassId});
}

// Each property written through one way of naming it and read through the
// other gives back what was written.
TEST_F(CPathvaneCtrlTest, PropertiesByNameAndById) {
    // The -7 row shows that readonly keeps the number it was given and does not reduce it to 0 or
    // 1. The "SCHEMA" row reaches the same member as "schema".
    const struct {
        const char* name;
        ole::DispId id;
        Variant value;
    } cases[] = {
        {"schema", CPathvaneCtrl::kSchemaId, Variant("a-br-b")},
        {"flowxml", CPathvaneCtrl::kFlowxmlId, Variant("<state name='x'/>")},
        {"readonly", CPathvaneCtrl::kReadonlyId, Variant(int16_t{-7})},
        {"SCHEMA", CPathvaneCtrl::kSchemaId, Variant("names in any case")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Variant read;
        ASSERT_EQ(Script().Put(c.name, c.value), ole::S_OK);
        ASSERT_EQ(Script().Get(c.id, read), ole::S_OK);
        EXPECT_EQ(read, c.value);
        // Different text goes in between the two rounds, so for the text properties the second
        // read cannot succeed on what the first put left behind. The 16-bit readonly refuses text
        // with a type mismatch, which is why the expected result depends on the case's type.
        ASSERT_EQ(Script().Put(c.id, Variant("")),
                  c.value.Type() == ole::VarType::Text ? ole::S_OK : ole::DISP_E_TYPEMISMATCH);
        ASSERT_EQ(Script().Put(c.id, c.value), ole::S_OK);
        ASSERT_EQ(Script().Get(c.name, read), ole::S_OK);
        EXPECT_EQ(read, c.value);
    }
}

TEST_F(CPathvaneCtrlTest, BadCallsFailWithTheStandardResults) {
    // Known values go in first, so that the end of the test can tell whether a refused call
    // changed anything.
    Put("schema", Variant("kept"));
    Put("readonly", Variant(int16_t{1}));
    const Variant one(int16_t{1});
    Variant out;
    // The calls are made while this table is being initialised, from top to bottom. By the time
    // the loop runs, only their results are left to compare. The range rows sit just outside 16
    // bits: 32768 is one above the largest value and -32769 one below the smallest.
    const struct {
        const char* what;
        ole::Result result;
        ole::Result expected;
    } cases[] = {
        {"text into readonly", Script().Put("readonly", Variant("1")), ole::DISP_E_TYPEMISMATCH},
        {"empty into schema", Script().Put("schema", Variant()), ole::DISP_E_TYPEMISMATCH},
        {"empty into readonly", Script().Put("readonly", Variant()), ole::DISP_E_TYPEMISMATCH},
        {"32-bit number above 16 bits into readonly",
         Script().Put("readonly", Variant(int32_t{32768})), ole::DISP_E_OVERFLOW},
        {"32-bit number below 16 bits into readonly",
         Script().Put("readonly", Variant(int32_t{-32769})), ole::DISP_E_OVERFLOW},
        {"unsigned 16-bit number above 16 bits into readonly",
         Script().Put("readonly", Variant(uint16_t{40000})), ole::DISP_E_OVERFLOW},
        {"64-bit number into readonly", Script().Put("readonly", Variant(int64_t{1} << 40)),
         ole::DISP_E_OVERFLOW},
        {"unknown name", Script().Get("colour", out), ole::DISP_E_UNKNOWNNAME},
        {"unknown id", Script().Get(77, out), ole::DISP_E_MEMBERNOTFOUND},
        {"write flowerror", Script().Put("flowerror", Variant("x")), ole::DISP_E_MEMBERNOTFOUND},
        {"write canUndo", Script().Put("canUndo", Variant(int16_t{1})), ole::DISP_E_MEMBERNOTFOUND},
        {"write canRedo", Script().Put("canRedo", Variant(int16_t{1})), ole::DISP_E_MEMBERNOTFOUND},
        {"argument to undo", Script().Call("undo", {&one, 1}), ole::DISP_E_BADPARAMCOUNT},
        {"read a method", Script().Get("updateSchema", out), ole::DISP_E_MEMBERNOTFOUND},
        {"call a property", Script().Call("schema"), ole::DISP_E_MEMBERNOTFOUND},
        {"argument to updateSchema", Script().Call("updateSchema", {&one, 1}),
         ole::DISP_E_BADPARAMCOUNT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // A refused put leaves the old value whole: neither the wrong types nor the overflowing
    // numbers reached schema or readonly.
    EXPECT_EQ(GetText("schema"), "kept");
    ASSERT_EQ(Script().Get("readonly", out), ole::S_OK);
    EXPECT_EQ(out, one);
}

// Integers of every width go into every property as automation hosts pass
// them: into readonly when they lie in its 16-bit range, into the text
// properties as their decimal text.
TEST_F(CPathvaneCtrlTest, IntegersOfEveryWidthConvertToTheMembersType) {
    // The rows cover sign and range. An int8 -1 stays -1 while a uint8 255 stays 255, and -32768
    // and 32767 are the last values that fit readonly. The largest uint64 must appear as
    // 18446744073709551615; a conversion through a signed type would give -1.
    const struct {
        const char* name;
        Variant value;
        Variant stored;
    } cases[] = {
        {"readonly", Variant(int32_t{1}), Variant(int16_t{1})},
        {"readonly", Variant(int32_t{-32768}), Variant(int16_t{-32768})},
        {"readonly", Variant(uint32_t{32767}), Variant(int16_t{32767})},
        {"readonly", Variant(int8_t{-1}), Variant(int16_t{-1})},
        {"readonly", Variant(uint8_t{255}), Variant(int16_t{255})},
        {"readonly", Variant(uint16_t{0}), Variant(int16_t{0})},
        {"readonly", Variant(int64_t{-5}), Variant(int16_t{-5})},
        {"readonly", Variant(uint64_t{9}), Variant(int16_t{9})},
        {"schema", Variant(int16_t{7}), Variant("7")},
        {"schema", Variant(int32_t{-70000}), Variant("-70000")},
        {"flowxml", Variant(uint64_t{18446744073709551615u}), Variant("18446744073709551615")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::string(ole::VarTypeName(c.value.Type())));
        ASSERT_EQ(Script().Put(c.name, c.value), ole::S_OK);
        Variant read;
        ASSERT_EQ(Script().Get(c.name, read), ole::S_OK);
        EXPECT_EQ(read, c.stored);
    }
}

TEST_F(CPathvaneCtrlTest, PutsMarkModifiedAndUpdateSchemaDoesNot) {
    // The value just read is put back unchanged, so it is the put itself that marks the control
    // modified, not a difference in value.
    for (const char* name : {"schema", "flowxml", "readonly", "zoom"}) {
        SCOPED_TRACE(name);
        ctrl->SetModifiedFlag(ole::Modified::No);
        Variant value;
        ASSERT_EQ(Script().Get(name, value), ole::S_OK);
        ASSERT_EQ(Script().Put(name, value), ole::S_OK);
        EXPECT_TRUE(ctrl->IsModified());
    }
    Open();
    // The puts above left the flag set, so it is cleared after Open; otherwise the check after
    // updateSchema would see their mark.
    ctrl->SetModifiedFlag(ole::Modified::No);
    Update();
    EXPECT_FALSE(ctrl->IsModified());
}

// The zoom is the canvas's: read from the diagram at creation, changed at
// once by a put (kept within the zoom ladder's 1 to 24), and stored with
// the diagram by the next updateSchema.
TEST_F(CPathvaneCtrlTest, TheZoomIsTheCanvasesAndTheNextUpdateStoresIt) {
    Put("schema", Variant("4004 1 1-br-12-br-BEGIN DATA-br-END DATA-br-"));
    Open();
    Variant zoom;
    ASSERT_EQ(Script().Get("zoom", zoom), ole::S_OK);
    EXPECT_EQ(zoom, Variant(int16_t{12}));
    // Each pair is the number put and the zoom kept. 8 and 5 lie in the range and stay, 0 and -3
    // rise to 1, and 99 drops to 24, so the last update writes 24 as the second line of the text.
    for (auto [put, kept] :
         {std::pair<int16_t, int16_t>{8, 8}, {5, 5}, {0, 1}, {-3, 1}, {99, 24}}) {
        SCOPED_TRACE(put);
        Put("zoom", Variant(put));
        ASSERT_EQ(Script().Get("zoom", zoom), ole::S_OK);
        EXPECT_EQ(zoom, Variant(kept));
        // The view is asked directly as well, since the property alone could return a stored
        // number that the canvas never took.
        EXPECT_EQ(ctrl->GetContainer().GetView().GetZoom(), kept);
        Update();
        EXPECT_EQ(GetText("schema"),
                  "4004 1 1-br-" + std::to_string(kept) + "-br-BEGIN DATA-br-END DATA-br-");
    }
}

TEST_F(CPathvaneCtrlTest, PropertyExchangeRoundTrip) {
    Put("schema", Variant(kOneTask));
    Put("flowxml", Variant("<start-state name='start'/>"));
    Put("readonly", Variant(int16_t{1}));
    ole::PropertyBag bag;
    // Saving with ClearModified::Yes also resets the flag that the three puts set.
    ASSERT_EQ(ctrl->Save(bag, ole::ClearModified::Yes), ole::S_OK);
    EXPECT_FALSE(ctrl->IsModified());
    // The exact text fixes which names are stored. zoom is not among them because it travels
    // inside the schema text, and flowerror, canUndo and canRedo are not stored either.
    EXPECT_EQ(bag.ToText(), std::string("_ExtentX=int32:0\n"
                                        "_ExtentY=int32:0\n"
                                        "_Version=int32:131073\n"
                                        "flowxml=text:<start-state name='start'/>\n"
                                        "readonly=int16:1\n"
                                        "schema=text:") +
                                kOneTask + "\n");

    // The second control never gets a window, so what it returns comes from the bag alone and not
    // from a canvas.
    CPathvaneCtrl loaded;
    ASSERT_EQ(loaded.Load(bag), ole::S_OK);
    for (ole::DispId id :
         {CPathvaneCtrl::kSchemaId, CPathvaneCtrl::kFlowxmlId, CPathvaneCtrl::kReadonlyId}) {
        Variant original, copy;
        ASSERT_EQ(Script().Get(id, original), ole::S_OK);
        ASSERT_EQ(loaded.Query<ole::Dispatch>()->Get(id, copy), ole::S_OK);
        EXPECT_EQ(copy, original) << "dispatch id " << id;
    }
}

TEST_F(CPathvaneCtrlTest, MissingNamesAndResetLeaveThePropertiesAlone) {
    Put("schema", Variant("before"));
    Put("flowxml", Variant("xml before"));
    Put("readonly", Variant(int16_t{3}));
    ole::PropertyBag bag;
    // The bag has no schema at all, and its readonly holds text that is no number. Load still
    // succeeds, takes flowxml and keeps the control's own value for the other two.
    bag.Write("flowxml", Variant("xml from the host"));
    bag.Write("readonly", Variant("not a number"));
    ASSERT_EQ(ctrl->Load(bag), ole::S_OK);
    EXPECT_EQ(GetText("schema"), "before");
    EXPECT_EQ(GetText("flowxml"), "xml from the host");
    // InitNew does not return the properties to defaults: the value loaded from the bag and the
    // two older ones must survive it.
    ASSERT_EQ(ctrl->InitNew(), ole::S_OK);
    EXPECT_EQ(GetText("schema"), "before");
    EXPECT_EQ(GetText("flowxml"), "xml from the host");
    Variant readonly;
    ASSERT_EQ(Script().Get("readonly", readonly), ole::S_OK);
    EXPECT_EQ(readonly, Variant(int16_t{3}));
}

TEST_F(CPathvaneCtrlTest, UpdateSchemaOnAnEmptyCanvasStoresTheEmptyDiagram) {
    Open();
    // Put after the window is made, so that updateSchema has to replace it and cannot pass by
    // leaving flowxml untouched.
    Put("flowxml", Variant("stale"));
    Update();
    EXPECT_EQ(GetText("schema"), kEmptyDiagram);
    EXPECT_EQ(GetText("flowxml"), "");
    EXPECT_EQ(GetText("flowerror"), "");
}

// A diagram that the export refuses still gives its text; the export's
// message stays until the next updateSchema.
TEST_F(CPathvaneCtrlTest, UpdateSchemaKeepsTheTextOfADiagramThatCannotBeExported) {
    const std::string lonelyStart = "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN InitialState 101-br-101 "
                                    "10-br-5 10 9 14-br-InitialState-br-END DATA-br-";
    Put("schema", Variant(lonelyStart));
    Open();
    Update();
    EXPECT_EQ(GetText("schema"), lonelyStart);
    EXPECT_EQ(GetText("flowxml"), "");
    EXPECT_EQ(GetText("flowerror"), "Start node is not connected to any task");

    // The point lies on the start node. The selection is checked at once, because deleting with
    // nothing selected would not test the cleared message below.
    Click({40, 70});
    ASSERT_FALSE(Model().GetSelection().IsEmpty());
    // Queued before the delete command, which waits in its confirmation box until this step
    // presses Yes. The button is found by its id, so neither its caption nor its position matters.
    Then([this] {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
        ASSERT_NE(box, nullptr);
        for (const auto& button : box->Buttons())
            if (button.id == ui::IDYES)
                backend.Click(button.screenRect.Center());
    });
    Command(LayoutMgr::ID_DELETE_SELECTED);
    ASSERT_TRUE(Model().GetModelData().IsEmpty());
    // The canvas is empty now and can be exported, so this update also clears the message the
    // first one left.
    Update();
    EXPECT_EQ(GetText("schema"), kEmptyDiagram);
    EXPECT_EQ(GetText("flowerror"), "");
}

TEST_F(CPathvaneCtrlTest, CreationReadsTheSchemaOnceAndLaterPutsAreOnlyStored) {
    Put("schema", Variant(kOneTask));
    Open();
    ASSERT_EQ(Model().GetModelData().Size(), 1u);
    EXPECT_TRUE(messages.empty());

    // A put after creation changes only the stored text: the model still holds its one task, and
    // the next updateSchema overwrites the put text with that task.
    Put("schema", Variant(kEmptyDiagram));
    EXPECT_EQ(GetText("schema"), kEmptyDiagram);
    EXPECT_EQ(Model().GetModelData().Size(), 1u);
    Update();
    EXPECT_EQ(GetText("schema"), kOneTask);
}

TEST_F(CPathvaneCtrlTest, AnUnreadableSchemaIsShownAndTheControlStillOpens) {
    Put("schema", Variant("Hello"));
    // The box appears while the window is being created, so the answer has to be ready before
    // Open.
    AnswerMessage();
    Open();
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Pathvane: Not a valid Strelm Campaign Pathvane Definition"});
    EXPECT_TRUE(ctrl->IsCreated());
    EXPECT_TRUE(Model().GetModelData().IsEmpty());
    // The refused text stays in schema until an updateSchema writes the empty canvas over it.
    EXPECT_EQ(GetText("schema"), "Hello");
}

// readonly as the host left it before the window was made: every non-zero
// value makes a viewer, in which a click selects nothing.
TEST_F(CPathvaneCtrlTest, ReadonlyAtCreationMakesAViewer) {
    for (int16_t readonly : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{-1}}) {
        SCOPED_TRACE(readonly);
        // readonly takes effect when the window is made, so each value needs a fresh control.
        ctrl = std::make_unique<CPathvaneCtrl>();
        Put("schema", Variant(kOneTask));
        Put("readonly", Variant(readonly));
        Open();
        Click({90, 60});
        // The row with 0 proves that the click hits the task. Without it, the empty selections of
        // the other rows could just as well come from a click that missed.
        EXPECT_EQ(Model().GetSelection().IsEmpty(), readonly != 0);
    }
}

TEST_F(CPathvaneCtrlTest, ReadonlyPutLaterDoesNotChangeTheCanvas) {
    Put("schema", Variant(kOneTask));
    Open();
    Put("readonly", Variant(int16_t{1}));
    Click({90, 60});
    EXPECT_FALSE(Model().GetSelection().IsEmpty());

    // The opposite direction: a control created as a viewer stays one after readonly is put back
    // to 0.
    ctrl = std::make_unique<CPathvaneCtrl>();
    Put("schema", Variant(kOneTask));
    Put("readonly", Variant(int16_t{1}));
    Open();
    Put("readonly", Variant(int16_t{0}));
    Click({90, 60});
    EXPECT_TRUE(Model().GetSelection().IsEmpty());
}

TEST_F(CPathvaneCtrlTest, CreateTaskBeforeAnyMenuGivesATaskAtTheOrigin) {
    Open();
    Command(LayoutMgr::ID_CREATE_TASK);
    Update();
    const auto& task = dynamic_cast<const GenericState&>(*Model().GetModelData().Shapes().front());
    // The rectangle 0 0 13 15 has its corner at the origin and the same 13 by 15 size as the task
    // in kOneTask. Name and type are taken from the model, so this test does not fix their
    // defaults.
    EXPECT_EQ(GetText("schema"), "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN GenericState 101-br-101 "
                                 "10-br-0 0 13 15-br-" +
                                     task.GetName() + "-br-" + task.GetTaskType() +
                                     "-br-END DATA-br-");
}

TEST_F(CPathvaneCtrlTest, TheContainerAlwaysCoversTheControl) {
    Open();
    CPathvanePropPage& container = ctrl->GetContainer();
    EXPECT_EQ(container.GetWindowRect(), ctrl->GetWindowRect());
    // The rectangle from (40, 30) to (440, 330) gives an extent of 400 by 300, and both the
    // container and the view inside it have to follow.
    ASSERT_EQ(ctrl->SetObjectRect({40, 30, 440, 330}), ole::S_OK);
    EXPECT_EQ(ctrl->Extent(), gfx::Size(400, 300));
    EXPECT_EQ(container.GetWindowRect(), ctrl->GetWindowRect());
    EXPECT_EQ(View().GetWindowRect(), ctrl->GetWindowRect());
}

TEST_F(CPathvaneCtrlTest, AboutBoxWithAndWithoutAWindow) {
    // The run without a window comes first, because the same control serves both runs and stays
    // open after Open.
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow);
        if (withWindow)
            Open();
        std::string caption;
        std::vector<std::string> texts;
        // The dialog exists only while the call below is running, so its texts are copied out here
        // and compared afterwards. Return then closes it and lets the call come back.
        Then([&] {
            ui::Dialog* about = ui::Dialog::CurrentModal();
            ASSERT_NE(about, nullptr);
            caption = about->GetWindowText();
            for (ui::Window* child : about->Children())
                texts.push_back(child->GetWindowText());
            backend.Key(ui::Vk::Return);
        });
        ASSERT_EQ(Script().Call(ole::DISPID_ABOUTBOX), ole::S_OK);
        EXPECT_EQ(caption, "About Pathvane");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(),
                  "ActiveX control to define marketing process workflow for automation.  ");
        EXPECT_EQ(ui::Dialog::CurrentModal(), nullptr);
        // No step left over means that the dialog really opened and the queued step ran.
        EXPECT_EQ(steps.Left(), 0u);
    }
}

// The Properties verb shows a fresh container with its own empty canvas;
// whatever happens there leaves the control's canvas as it was.
TEST_F(CPathvaneCtrlTest, PropertiesVerbShowsAFreshPageThatChangesNothing) {
    Put("schema", Variant(kOneTask));
    Open();
    std::string tab;
    // 99 is a count the page cannot reach here, so a step that never ran shows up as a failure.
    size_t pageShapes = 99;
    Then([&] {
        auto* frame = dynamic_cast<ui::PropertyFrame*>(ui::Dialog::CurrentModal());
        ASSERT_NE(frame, nullptr);
        tab = frame->PageCaption();
        auto& page = dynamic_cast<CPathvanePropPage&>(frame->Page());
        ui::Window* canvas = page.GetDlgItem(CPathvanePropPage::kCanvasViewId);
        ASSERT_EQ(canvas, &page.GetView());
        ModelMgr& pageModel = page.GetView().GetModelMgr();
        // The command goes to the page's own canvas by its handle, so the new task must appear
        // there and not in the control's model.
        ui::SendMessage(canvas->GetHandle(), ui::Msg::Command,
                        ui::MakeCommandParam(LayoutMgr::ID_CREATE_TASK));
        pageShapes = pageModel.GetModelData().Size();
        backend.Key(ui::Vk::Return);
    });
    // Does not return until the queued step presses Return, which the frame reports as OK.
    EXPECT_EQ(ctrl->OnProperties(), ui::IDOK);
    EXPECT_EQ(tab, "General");
    EXPECT_EQ(pageShapes, 1u) << "the page's own canvas took the new task";
    EXPECT_EQ(Model().GetModelData().Size(), 1u);
    Update();
    EXPECT_EQ(GetText("schema"), kOneTask);
}

TEST_F(CPathvaneCtrlTest, TheCanvasOutlivesItsWindowsUntilTheControlGoes) {
    Put("schema", Variant(kOneTask));
    Open();
    // Destroy takes the windows away but not the container, view and model objects. That is why
    // updateSchema can still write the diagram afterwards.
    ctrl->Destroy();
    EXPECT_FALSE(ctrl->GetContainer().IsCreated());
    EXPECT_EQ(View().GetWindow(), nullptr);
    EXPECT_EQ(Model().GetModelData().Size(), 1u);
    Update();
    EXPECT_EQ(GetText("schema"), kOneTask);
    // Destroyed inside the test, so that an error raised while the control is torn down is still
    // seen by the check below.
    ctrl.reset();
    EXPECT_TRUE(backend.Errors().empty());
}

} // namespace
} // namespace pv::test
