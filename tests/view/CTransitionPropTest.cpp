/*
 * Runs the connector properties dialog the way a person meets it, through the connector's context
 * menu. Each test loads records, queues its answers for the menu and the dialog, and only then
 * right-clicks, because the click enters nested loops that wait for those answers. The results are
 * read afterwards from the noted menus and dialogs or from the connector's type. ExpectAllAnswered
 * closes each test, so an answer that nothing asked for is noticed.
 */
#include "view/CTransitionProp.h"

#include "DiagramRecords.h"
#include "PersonHarness.h"
#include "catalogue/ConnectorType.h"
#include "model/Transition.h"
#include "platform/ui/DialogResult.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

// Offered for a SEND_DOC source when the target does not narrow the list. These are display names
// in the order of the dialog; records and KeyOf use keys such as EMAIL_BOUNCED for "Email Bounce".
const std::vector<std::string> kSendDocTypes = {
    "Task Complete",       "Task Failure", "Target Complete", "Target Failure",
    "Website Form Submit", "Email Open",   "Email Bounce",    "Tracker Link Click",
};

class CTransitionPropTest : public PersonHarness {
protected:
    // The reference cast throws std::bad_cast if the id belongs to another kind of shape, so a
    // wrong record cannot pass as a connector.
    Transition& Link(int32_t id) { return dynamic_cast<Transition&>(*Model().Lookup(id)); }
    // A connector without a type gives "NONE", the word its record uses, so loaded and resulting
    // types compare directly.
    std::string KeyOf(int32_t id) {
        const ConnectorType* type = Link(id).GetConnectorType();
        return type ? type->key : "NONE";
    }
    // A right click on the connector's middle handle; the connector menu
    // opens there.
    void RightClickConnector(int32_t id) { RightClick(Link(id).GetMiddleHandleRect().Center()); }
};

// What the dialog offers for connector 203 from task 201.
struct Offer {
    // Becomes part of the gtest test name, so it may hold only letters, digits and underscores and
    // must be unique among the rows.
    const char* name;
    std::string records;
    // Compared as a whole vector, so order counts and an extra or missing item fails.
    std::vector<std::string> items;
    // Empty when the dialog is expected to open with nothing selected.
    std::string selected;
};

class CTransitionPropOfferTest : public CTransitionPropTest,
                                 public ::testing::WithParamInterface<Offer> {};

TEST_P(CTransitionPropOfferTest, ListsTheTypesTheTasksAllow) {
    const Offer& c = GetParam();
    Load(c.records);
    // Queued in the order they are needed: the menu choice, a look at the open dialog, then the
    // button that closes it.
    Choose("Properties");
    Look();
    Press(ui::IDCANCEL);
    RightClickConnector(203);

    // Fatal, because the next line indexes menus; the same holds for dialogs below.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (std::vector<std::string>{"Properties", "-", "Delete"}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "Connector Properties");
    EXPECT_EQ(dialogs[0].items, c.items);
    EXPECT_EQ(dialogs[0].selected, c.selected);
    ExpectAllAnswered();
}

// Source and target types together decide the list. For SEND_DOC to SEND_DOC_CONTACT the eight
// types of kSendDocTypes lose "Task Complete" and "Task Failure"; the current TASK_COMPLETED is
// then not among the six left, so the selection is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, CTransitionPropOfferTest,
    ::testing::Values(
        // A target-scoped target narrows the list to target-scoped types.
        Offer{"ManualToOneTarget",
              Task(201, "MANUAL") + Task(202, "SEND_DOC_CONTACT", 40) +
                  Connector(203, 201, 202, "USER_MESSAGE_2"),
              {"Target Complete", "Target Failure", "USER_MESSAGE_1", "USER_MESSAGE_2",
               "USER_MESSAGE_3", "USER_MESSAGE_4", "USER_MESSAGE_5"},
              "USER_MESSAGE_2"},
        Offer{"SendDocToReceive",
              Task(201, "SEND_DOC") + Task(202, "RECV", 40) +
                  Connector(203, 201, 202, "EMAIL_BOUNCED"),
              kSendDocTypes, "Email Bounce"},
        // An end node or no target at all narrows nothing.
        Offer{"SendDocToEndNode",
              Task(201, "SEND_DOC") + End(202, 40) +
                  Connector(203, 201, 202, "TASK_FAILED", "2 2 4 1"),
              kSendDocTypes, "Task Failure"},
        Offer{"SendDocToNothing", Task(201, "SEND_DOC") + Connector(203, 201, 0, "TRACKER_CLICKED"),
              kSendDocTypes, "Tracker Link Click"},
        // A current type that is not offered, or none, selects nothing.
        Offer{"TypeNotOffered",
              Task(201, "SEND_DOC") + Task(202, "SEND_DOC_CONTACT", 40) +
                  Connector(203, 201, 202, "TASK_COMPLETED"),
              {"Target Complete", "Target Failure", "Website Form Submit", "Email Open",
               "Email Bounce", "Tracker Link Click"},
              ""},
        Offer{
            "NoType",
            Task(201, "WEB_PUBLISH") + Task(202, "RECV", 40) + Connector(203, 201, 202, "NONE"),
            {"Website Form Submit", "Website Page Visit", "Webpage Publish", "Tracker Link Click"},
            ""},
        // A source type the catalogue lacks offers nothing.
        Offer{"SourceTypeUnknown",
              Task(201, "RETIRED") + Task(202, "RECV", 40) + Connector(203, 201, 202, "NONE"),
              {},
              ""}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CTransitionPropTest, SaveTakesTheChosenTypeAndCancelDropsIt) {
    const struct {
        const char* name;
        // Display names picked in turn before the button; typeAfter holds the key expected on the
        // connector.
        std::vector<const char*> picks;
        int32_t button;
        std::string typeAfter;
    } cases[] = {
        {"pick and Save", {"Email Open"}, ui::IDOK, "EMAIL_OPENED"},
        {"the last pick counts", {"Email Open", "Target Failure"}, ui::IDOK, "CONTACT_FAILED"},
        {"pick and Cancel", {"Email Open"}, ui::IDCANCEL, "TASK_COMPLETED"},
        {"Save without a pick", {}, ui::IDOK, "TASK_COMPLETED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads the ids 201 to 203 again, so the shapes of the previous case have to go
        // first. This also puts the type back to TASK_COMPLETED.
        Model().GetModelData().DeleteAll();
        Load(Task(201, "SEND_DOC") + Task(202, "RECV", 40) +
             Connector(203, 201, 202, "TASK_COMPLETED"));
        Choose("Properties");
        for (const char* item : c.picks)
            Pick(item);
        Press(c.button);
        RightClickConnector(203);
        EXPECT_EQ(KeyOf(203), c.typeAfter);
        ExpectAllAnswered();
    }
}

// Differs from "Save without a pick" above: here TASK_COMPLETED is not in the list, so the dialog
// has no selection when Save is pressed, and the connector must still not lose its type.
TEST_F(CTransitionPropTest, SaveWithATypeNotOfferedKeepsIt) {
    Load(Task(201, "SEND_DOC") + Task(202, "SEND_DOC_CONTACT", 40) +
         Connector(203, 201, 202, "TASK_COMPLETED"));
    Choose("Properties");
    Press(ui::IDOK);
    RightClickConnector(203);
    EXPECT_EQ(KeyOf(203), "TASK_COMPLETED");
    ExpectAllAnswered();
}

TEST_F(CTransitionPropTest, AConnectorLeavingTheStartNodeHasNoProperties) {
    Load(Start(201, 10) + Task(202, "SEND_DOC", 40) + Connector(203, 201, 202, "NONE", "2 1 4 2"));
    // No button press is queued, since choosing Properties is expected to open no dialog; the menu
    // choice is the one answer to be used up.
    Choose("Properties");
    RightClickConnector(203);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(KeyOf(203), "NONE");
    ExpectAllAnswered();
}

} // namespace
} // namespace pv::test
