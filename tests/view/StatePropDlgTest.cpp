/*
 * Drives the task properties dialog as a person would and checks the task's name and type, its
 * connectors' types and the warning given before connectors are reset. Each test loads a diagram
 * from records, queues its input with calls such as Set, Pick, Press and Answer, and only then
 * calls EditTask. The dialog is modal and uses up that input in order while the double click is
 * still being handled, so anything queued after EditTask would come too late. The results are read
 * afterwards from dialogs, boxes and the model.
 */
#include "view/StatePropDlg.h"

#include "DiagramRecords.h"
#include "PersonHarness.h"
#include "catalogue/ConnectorType.h"
#include "model/Transition.h"
#include "platform/ui/DialogResult.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

// Sorted by the types' keys, not by these captions: SEND_DOC comes before SEND_DOC_CONTACT,
// although "to a target" would sort before "to target list".
const std::vector<std::string> kTaskTypesInKeyOrder = {
    "Add target to the list",         "Convert to a Lead",
    "Manual (custom) task",           "Receive from a channel",
    "Send document to target list",   "Send document to a target",
    "Publish document on web server",
};

// The box text is compared whole, as heading, warning line and question joined, so the line breaks
// in these pieces count too.
constexpr const char* kHeading = "Changing the task type will have following effect:\n\n";
constexpr const char* kOutgoingLine = "-All outgoing transition(s) will be reset for this task\n";
constexpr const char* kIncomingLine = "-Incoming transition(s) will be reset for this task\n";
constexpr const char* kQuestion = "Do you want to continue?";

class StatePropDlgTest : public PersonHarness {
protected:
    // The cast is to a reference, so an id that belongs to another kind of shape throws
    // std::bad_cast instead of giving a null pointer.
    GenericState& Node(int32_t id) { return dynamic_cast<GenericState&>(*Model().Lookup(id)); }
    Transition& Link(int32_t id) { return dynamic_cast<Transition&>(*Model().Lookup(id)); }
    static std::string KeyOf(const Transition& t) {
        // A connector may have no type; "NONE" lets that case be compared as a string like the
        // others.
        return t.GetConnectorType() ? t.GetConnectorType()->key : "NONE";
    }
    // A double click inside task 201 (or the one at `left`), below the
    // connectors at its top.
    void EditTask(int32_t left = 10) { DoubleClick({left * 6 + 30, 120}); }
};

TEST_F(StatePropDlgTest, OpensWithTheNameAndTheCatalogueInKeyOrder) {
    Load(Task(201, "RECV"));
    // Takes the snapshot that is checked below as dialogs[0]; it must come before the button that
    // closes the dialog.
    Look();
    Press(ui::IDCANCEL);
    EditTask();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].caption, "Task Properties");
    EXPECT_EQ(dialogs[0].name, "Task 201");
    EXPECT_EQ(dialogs[0].nameLimit, 255u);
    EXPECT_EQ(dialogs[0].items, kTaskTypesInKeyOrder);
    EXPECT_EQ(dialogs[0].selected, "Receive from a channel");
    ExpectAllAnswered();
}

TEST_F(StatePropDlgTest, ATypeNotInTheCatalogueOpensWithNoSelectionAndIsKept) {
    Load(Task(201, "RETIRED_TYPE"));
    Look();
    Set(IDC_TASK_NAME, "Renamed");
    Press(ui::IDOK);
    EditTask();

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].selected, "");
    EXPECT_EQ(Node(201).GetName(), "Renamed");
    // With nothing selected in the list, OK has no new type to store, so the unknown key stays
    // while the name changes.
    EXPECT_EQ(Node(201).GetTaskType(), "RETIRED_TYPE");
    ExpectAllAnswered();
}

TEST_F(StatePropDlgTest, SaveWithoutConnectorsChangesTheTypeWithoutAsking) {
    Load(Task(201, "SEND_DOC"));
    Set(IDC_TASK_NAME, "Follow up");
    Pick("Manual (custom) task");
    Press(ui::IDOK);
    EditTask();

    EXPECT_EQ(Node(201).GetName(), "Follow up");
    EXPECT_EQ(Node(201).GetTaskType(), "MANUAL");
    // The type did change, but the task has no connector to reset, so there is nothing to warn
    // about.
    EXPECT_TRUE(boxes.empty());
    ExpectAllAnswered();
}

TEST_F(StatePropDlgTest, CancelAndEscapeChangeNothing) {
    Load(Task(201, "SEND_DOC") + Task(202, "SEND_DOC", 40) +
         Connector(203, 201, 202, "EMAIL_OPENED"));
    // The input for both dialogs is queued at once: the first takes the steps up to Cancel, the
    // second takes the new name and Escape.
    Set(IDC_TASK_NAME, "Not kept");
    Pick("Convert to a Lead");
    Press(ui::IDCANCEL);
    Set(IDC_TASK_NAME, "Not kept either");
    Then([this] { backend.Key(ui::Vk::Escape); });
    EditTask();
    EditTask();

    EXPECT_EQ(Node(201).GetName(), "Task 201");
    EXPECT_EQ(Node(201).GetTaskType(), "SEND_DOC");
    EXPECT_EQ(KeyOf(Link(203)), "EMAIL_OPENED");
    // Task 201 has an outgoing connector, so saving the picked type would have asked. Cancelling
    // skips the question as well as the change.
    EXPECT_TRUE(boxes.empty());
    ExpectAllAnswered();
}

// A type change of task 201 (task 202 sits to its right), with the warning
// it gives and the connector types it leaves.
struct TypeChange {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string records;
    // The caption chosen in the list, whereas typeAfter holds a key.
    const char* pick;
    std::string warning; // "" when nothing is asked
    // Used only when a warning is expected; the cases that ask nothing leave it 0.
    int32_t answer;
    std::string typeAfter;
    std::vector<std::pair<int32_t, std::string>> connectorsAfter;
};

class StatePropDlgTypeChangeTest : public StatePropDlgTest,
                                   public ::testing::WithParamInterface<TypeChange> {};

TEST_P(StatePropDlgTypeChangeTest, WarnsAndResetsTheConnectors) {
    const TypeChange& c = GetParam();
    Load(c.records);
    Set(IDC_TASK_NAME, "Renamed");
    Pick(c.pick);
    Press(ui::IDOK);
    // An answer is queued only when a box should appear, as there would be nothing to take it
    // otherwise.
    if (!c.warning.empty())
        Answer(c.answer);
    EditTask();

    if (c.warning.empty()) {
        EXPECT_TRUE(boxes.empty());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kHeading + c.warning + kQuestion);
        EXPECT_TRUE(boxes[0].stopIcon);
    }
    // The name is applied whatever the answer.
    EXPECT_EQ(Node(201).GetName(), "Renamed");
    // Yes stores the picked type and resets connectors; No keeps the old type and every connector
    // as it was.
    EXPECT_EQ(Node(201).GetTaskType(), c.typeAfter);
    for (const auto& [id, key] : c.connectorsAfter)
        EXPECT_EQ(KeyOf(Link(id)), key) << "connector " << id;
    ExpectAllAnswered();
}

// Connector takes its own id, then the source, then the target: 203 leaves task 201 and ends at
// task 202.
const std::string kOutgoing =
    Task(201, "SEND_DOC") + Task(202, "SEND_DOC", 40) + Connector(203, 201, 202, "EMAIL_OPENED");
// Task 202 sends two connectors into task 201.
const std::string kIncoming = Task(201, "SEND_DOC") + Task(202, "SEND_DOC", 40) +
                              Connector(203, 202, 201, "TASK_COMPLETED") +
                              Connector(204, 202, 201, "EMAIL_OPENED");
// Task 201 already has a target-scoped type here, so its incoming "TASK_COMPLETED" is no reason to
// warn when another such type is picked.
const std::string kIntoLead = Task(201, "CONVERT_LEAD") + Task(202, "SEND_DOC", 40) +
                              Connector(203, 202, 201, "TASK_COMPLETED");
// One connector each way. The incoming one, "WEB_SUBMITTED", already counts as target-scoped, so
// only the outgoing line is expected.
const std::string kBoth = Task(201, "SEND_DOC") + Task(202, "SEND_DOC_CONTACT", 40) +
                          Connector(203, 201, 202, "EMAIL_OPENED") +
                          Connector(204, 202, 201, "WEB_SUBMITTED");

// Outgoing connectors take the first type that the new task type offers: "TASK_COMPLETED" for
// MANUAL, "CONTACT_COMPLETED" for SEND_DOC_CONTACT. Incoming ones depend on their source: in
// IncomingYes task 202 is a SEND_DOC, whose first target-scoped type is "CONTACT_COMPLETED", so
// 203 changes to that and 204 keeps "EMAIL_OPENED".
INSTANTIATE_TEST_SUITE_P(Cases, StatePropDlgTypeChangeTest,
                         ::testing::Values(
                             // The outgoing connector gets the new type's first offered type.
                             TypeChange{"OutgoingYes",
                                        kOutgoing,
                                        "Manual (custom) task",
                                        kOutgoingLine,
                                        ui::IDYES,
                                        "MANUAL",
                                        {{203, "TASK_COMPLETED"}}},
                             TypeChange{"OutgoingNo",
                                        kOutgoing,
                                        "Manual (custom) task",
                                        kOutgoingLine,
                                        ui::IDNO,
                                        "SEND_DOC",
                                        {{203, "EMAIL_OPENED"}}},
                             // Toward a target-scoped type: an incoming "Task Complete" becomes
                             // its source's first target-scoped type; "Email Open" stays.
                             TypeChange{"IncomingYes",
                                        kIncoming,
                                        "Convert to a Lead",
                                        kIncomingLine,
                                        ui::IDYES,
                                        "CONVERT_LEAD",
                                        {{203, "CONTACT_COMPLETED"}, {204, "EMAIL_OPENED"}}},
                             TypeChange{"IncomingNo",
                                        kIncoming,
                                        "Convert to a Lead",
                                        kIncomingLine,
                                        ui::IDNO,
                                        "SEND_DOC",
                                        {{203, "TASK_COMPLETED"}, {204, "EMAIL_OPENED"}}},
                             // From one target-scoped type to another nothing incoming is reset.
                             TypeChange{"AlreadyTargetScoped",
                                        kIntoLead,
                                        "Add target to the list",
                                        "",
                                        0,
                                        "ADD_TO_LIST",
                                        {{203, "TASK_COMPLETED"}}},
                             // Only incoming connectors that do not count as target-scoped warn.
                             TypeChange{"IncomingAlreadyScoped",
                                        kBoth,
                                        "Send document to a target",
                                        kOutgoingLine,
                                        ui::IDYES,
                                        "SEND_DOC_CONTACT",
                                        {{203, "CONTACT_COMPLETED"}, {204, "WEB_SUBMITTED"}}},
                             // The same type again only renames.
                             TypeChange{"SameType",
                                        kOutgoing,
                                        "Send document to target list",
                                        "",
                                        0,
                                        "SEND_DOC",
                                        {{203, "EMAIL_OPENED"}}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(StatePropDlgTest, ANameWithTheLineBreakMarkIsRefusedAndTheDialogStaysOpen) {
    Load(Task(201, "SEND_DOC"));
    Set(IDC_TASK_NAME, "First-br-Second");
    Press(ui::IDOK);
    // Closes the message box, not the dialog. The steps after it go to the same dialog, which has
    // stayed open.
    Answer(ui::IDOK);
    Look();
    Set(IDC_TASK_NAME, "First - Second");
    Press(ui::IDOK);
    EditTask();

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, StatePropDlg::kLineBreakNameText);
    ASSERT_EQ(dialogs.size(), 1u);
    // The snapshot was taken after the refusal, so the refused text is still in the field to be
    // corrected.
    EXPECT_EQ(dialogs[0].name, "First-br-Second");
    EXPECT_EQ(Node(201).GetName(), "First - Second");
    ExpectAllAnswered();
}

TEST_F(StatePropDlgTest, TypingStopsAt255Characters) {
    Load(Task(201, "SEND_DOC"));
    // 257 characters with a different letter at each place near the limit: 254 and "b" make 255,
    // so "c" and "d" are dropped. The result shows that the end is cut and that the limit is not
    // one off.
    Set(IDC_TASK_NAME, std::string(254, 'a') + "bcd");
    Press(ui::IDOK);
    EditTask();

    EXPECT_EQ(Node(201).GetName(), std::string(254, 'a') + "b");
    ExpectAllAnswered();
}

} // namespace
} // namespace pv::test
