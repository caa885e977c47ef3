// The example diagrams under examples/ are built here through the model,
// as a person would draw them on the canvas, so their connectors carry the
// routes the routing rules give. Each is then read, exported and drawn by
// the pathvane program. After a deliberate change to the routing, write
// the files anew with
//     PV_UPDATE_EXAMPLES=1 apps_tests --gtest_filter='ExamplesTest.*'

#include "Pathvane.h"
#include "export/WellFormed.h"
#include "support/TestView.h"

#include "catalogue/ConnectorType.h"
#include "catalogue/TaskTypes.h"
#include "model/DiagramStream.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace pv {
namespace {

using test::IsWellFormed;
using test::Pathvane;
using test::Ran;
using test::TestView;

// Places nodes at model points and draws connectors between them.
class Drawing {
public:
    explicit Drawing(TestView& view_) : view(view_) {}

    InitialState& Start(gfx::Point at) { return Model().CreateStart(Client(at)); }
    FinalState& End(gfx::Point at) { return Model().CreateEnd(Client(at)); }
    GenericState& Task(const char* name, const char* type, gfx::Point at) {
        GenericState& task = Model().CreateTask(Client(at));
        task.SetName(name);
        task.SetTaskType(type);
        return task;
    }
    // Draws a connector between the nodes' connection points, then chooses
    // its type in the connector properties dialog; without a type it keeps
    // the default one.
    void Connect(StartableState& from, EndableState& to, const char* type = nullptr) {
        Transition* connector = Model().Connect(from, &to, from.GetConnectionPointKey(),
                                                to.GetConnectionPointKey(), {});
        ASSERT_NE(connector, nullptr);
        if (!type)
            return;
        const ConnectorType* chosen = TaskTypes::Instance().FindConnectorType(type);
        view.connectorDialog = [chosen](const std::string&, const std::string&,
                                        const ConnectorType*& connectorType) {
            connectorType = chosen;
            return chosen != nullptr;
        };
        connector->EditProperties();
        view.connectorDialog = nullptr;
        ASSERT_NE(connector->GetConnectorType(), nullptr) << type;
        EXPECT_EQ(connector->GetConnectorType()->key, type);
    }

    std::string Text() {
        std::ostringstream out;
        DiagramStream stream(out);
        WriteDocument(stream, Model(), view.zoom);
        return out.str();
    }

private:
    ModelMgr& Model() { return view.Model(); }
    gfx::Point Client(gfx::Point model) const { return view.ModelToClient(model); }

    TestView& view;
};

// A welcome campaign: when the welcome mail is opened the campaign forks to
// an offer page and the prospect list; a bounced mail is checked by hand
// and the address then added to the list; a submitted offer converts the
// target to a lead, which ends the campaign.
void WelcomeCampaign(Drawing& d) {
    InitialState& start = d.Start({5, 37});
    GenericState& welcome = d.Task("Welcome", "SEND_DOC", {20, 36});
    GenericState& offer = d.Task("Offer page", "WEB_PUBLISH", {55, 8});
    GenericState& check = d.Task("Check mail", "MANUAL", {55, 66});
    GenericState& prospects = d.Task("Prospects", "ADD_TO_LIST", {95, 36});
    GenericState& lead = d.Task("Convert", "CONVERT_LEAD", {95, 8});
    FinalState& end = d.End({135, 9});
    d.Connect(start, welcome);
    d.Connect(welcome, offer, "EMAIL_OPENED");
    d.Connect(welcome, prospects, "EMAIL_OPENED");
    d.Connect(welcome, check, "EMAIL_BOUNCED");
    d.Connect(check, prospects, "TASK_COMPLETED");
    d.Connect(offer, lead, "WEB_SUBMITTED");
    d.Connect(lead, end, "CONTACT_COMPLETED");
}

// A support inbox: messages are answered; unsolicited ones are triaged by
// hand and escalated when needed.
void SupportInbox(Drawing& d) {
    InitialState& start = d.Start({5, 25});
    GenericState& inbox = d.Task("Inbox", "RECV", {20, 24});
    GenericState& reply = d.Task("Reply", "SEND_DOC_CONTACT", {60, 6});
    GenericState& triage = d.Task("Triage", "MANUAL", {60, 44});
    GenericState& escalate = d.Task("Escalate", "MANUAL", {100, 44});
    FinalState& end = d.End({100, 7});
    d.Connect(start, inbox);
    d.Connect(inbox, reply, "MESSAGE_RECEIVED");
    d.Connect(inbox, triage, "UNSOLICITED_MESSAGE_RECEIVED");
    d.Connect(triage, escalate, "USER_MESSAGE_2");
    d.Connect(reply, end, "CONTACT_COMPLETED");
}

// A webinar invitation: the page's visitors get a reminder and those who
// submit the form are registered; an opened reminder leads to a call, which
// ends the campaign.
void WebinarInvitation(Drawing& d) {
    InitialState& start = d.Start({5, 31});
    GenericState& page = d.Task("Webinar page", "WEB_PUBLISH", {20, 30});
    GenericState& reminder = d.Task("Reminder", "SEND_DOC_CONTACT", {60, 30});
    GenericState& registered = d.Task("Register", "ADD_TO_LIST", {60, 66});
    GenericState& call = d.Task("Call", "MANUAL", {100, 30});
    FinalState& end = d.End({140, 31});
    d.Connect(start, page);
    d.Connect(page, reminder, "WEB_VISITED");
    d.Connect(page, registered, "WEB_SUBMITTED");
    d.Connect(reminder, call, "EMAIL_OPENED");
    d.Connect(call, end, "TASK_COMPLETED");
}

struct Example {
    const char* file;
    void (*draw)(Drawing&);
};

constexpr Example kExamples[] = {
    {"welcome-campaign.pvd", WelcomeCampaign},
    {"support-inbox.pvd", SupportInbox},
    {"webinar-invitation.pvd", WebinarInvitation},
};

std::string ExamplePath(const char* file) {
    return std::string(PV_SOURCE_DIR) + "/examples/" + file;
}

TEST(ExamplesTest, EachExampleIsTheDiagramTheModelBuilds) {
    const bool update = std::getenv("PV_UPDATE_EXAMPLES") != nullptr;
    for (const Example& example : kExamples) {
        ui::headless::HeadlessBackend backend;
        TestView view{{640, 480}};
        Drawing drawing(view);
        example.draw(drawing);
        const std::string text = drawing.Text();
        if (update)
            test::WriteWholeFile(ExamplePath(example.file), text);
        EXPECT_EQ(test::ReadWholeFile(ExamplePath(example.file)), text)
            << example.file << " differs from what the model builds; see the top of this file";
    }
}

TEST(ExamplesTest, EachExampleIsReadExportedAndDrawn) {
    for (const Example& example : kExamples) {
        const std::string path = ExamplePath(example.file);
        const Ran check = Pathvane({"check", path});
        EXPECT_EQ(check.code, 0) << example.file << ": " << check.err;
        EXPECT_EQ(check.out, "ok\n") << example.file;
        const Ran exported = Pathvane({"export", path});
        EXPECT_EQ(exported.code, 0) << example.file << ": " << exported.err;
        EXPECT_TRUE(exported.out.starts_with("<start-state name='Start'>")) << exported.out;
        EXPECT_TRUE(IsWellFormed(exported.out)) << example.file;
        for (const char* picture : {"picture.png", "picture.svg"}) {
            const std::string out = test::ScratchPath(picture);
            const Ran rendered = Pathvane({"render", path, "-o", out});
            EXPECT_EQ(rendered.code, 0) << example.file << ": " << rendered.err;
            EXPECT_GT(test::ReadWholeFile(out).size(), 1000u) << example.file << " " << picture;
        }
    }
}

TEST(ExamplesTest, TheWelcomeCampaignForksWhenTheWelcomeMailIsOpened) {
    const Ran exported = Pathvane({"export", ExamplePath("welcome-campaign.pvd")});
    EXPECT_NE(exported.out.find("<state name='Welcome' type='SEND_DOC'>"
                                "<transition  name='EMAIL_BOUNCED'  to='Check mail'/>"
                                "<transition  name='EMAIL_OPENED'  to='Welcome_fork'/></state>"
                                " <fork name='Welcome_fork'>"
                                "<transition name='name_Offer page' to='Offer page'/>"
                                "<transition name='name_Prospects' to='Prospects'/> </fork>"),
              std::string::npos)
        << exported.out;
}

} // namespace
} // namespace pv
