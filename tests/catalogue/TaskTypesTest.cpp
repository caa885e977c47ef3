/*
 * Pins the contents of the catalogue of task and connector types, and the way it is searched. Two
 * tables restate every record, and a count beside each catches records the table doesn't know. The
 * other tests cover what callers build on: one shared instance whose records can be compared by
 * address, iteration in key order, and lookups that answer null for an unknown key and leave the
 * catalogue as it was. A new or changed type therefore needs its row here, and for a new one also
 * the totals in the test of unknown keys.
 */
#include "catalogue/TaskTypes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace pv {
namespace {

// Reduces records to their keys in the order given, so lists of pointers can be compared with
// literals and a failure prints readable text.
std::vector<std::string> Keys(const std::vector<const ConnectorType*>& types) {
    std::vector<std::string> keys;
    for (const ConnectorType* type : types)
        keys.push_back(type->key);
    return keys;
}

struct ConnectorRow {
    const char* key;
    const char* displayName;
    bool targetScoped;
};

// The lookups catch a missing or altered record but not an added one, so the count is compared as
// well.
TEST(TaskTypesTest, ConnectorTypesAsTabled) {
    const ConnectorRow rows[] = {
        {"TASK_COMPLETED", "Task Complete", false},
        {"TASK_FAILED", "Task Failure", false},
        {"CONTACT_COMPLETED", "Target Complete", true},
        {"CONTACT_FAILED", "Target Failure", true},
        {"WEB_SUBMITTED", "Website Form Submit", true},
        {"WEB_VISITED", "Website Page Visit", true},
        {"WEB_PUBLISHED", "Webpage Publish", false},
        {"EMAIL_OPENED", "Email Open", true},
        {"EMAIL_BOUNCED", "Email Bounce", true},
        {"TRACKER_CLICKED", "Tracker Link Click", true},
        {"MESSAGE_RECEIVED", "Message Receive", true},
        {"UNSOLICITED_MESSAGE_RECEIVED", "Unsolicited Message Receive", true},
        {"USER_MESSAGE_1", "USER_MESSAGE_1", true},
        {"USER_MESSAGE_2", "USER_MESSAGE_2", true},
        {"USER_MESSAGE_3", "USER_MESSAGE_3", true},
        {"USER_MESSAGE_4", "USER_MESSAGE_4", true},
        {"USER_MESSAGE_5", "USER_MESSAGE_5", true},
    };
    const TaskTypes& catalogue = TaskTypes::Instance();
    EXPECT_EQ(catalogue.ConnectorTypeCount(), std::size(rows));
    for (const ConnectorRow& row : rows) {
        SCOPED_TRACE(row.key);
        const ConnectorType* type = catalogue.FindConnectorType(row.key);
        // Stops the whole test at the first missing key, since the lines below read through the
        // pointer.
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->key, row.key);
        EXPECT_EQ(type->displayName, row.displayName);
        EXPECT_EQ(type->targetScoped, row.targetScoped);
    }
}

struct TaskRow {
    const char* key;
    const char* displayName;
    bool targetScoped;
    uint16_t imageId;
    // In the order the task type holds them, which is part of what is checked.
    std::vector<std::string> connectorKeys;
};

// The target-scoped task types (SEND_DOC_CONTACT, CONVERT_LEAD and ADD_TO_LIST) list no TASK_
// events, just ones that are target-scoped themselves. A new row of that kind should keep to this.
TEST(TaskTypesTest, TaskTypesAsTabled) {
    const TaskRow rows[] = {
        {"SEND_DOC",
         "Send document to target list",
         false,
         212,
         {"TASK_COMPLETED", "TASK_FAILED", "CONTACT_COMPLETED", "CONTACT_FAILED", "WEB_SUBMITTED",
          "EMAIL_OPENED", "EMAIL_BOUNCED", "TRACKER_CLICKED"}},
        {"SEND_DOC_CONTACT",
         "Send document to a target",
         true,
         219,
         {"CONTACT_COMPLETED", "CONTACT_FAILED", "WEB_SUBMITTED", "EMAIL_OPENED", "EMAIL_BOUNCED",
          "TRACKER_CLICKED"}},
        {"RECV",
         "Receive from a channel",
         false,
         214,
         {"MESSAGE_RECEIVED", "UNSOLICITED_MESSAGE_RECEIVED"}},
        {"CONVERT_LEAD", "Convert to a Lead", true, 215, {"CONTACT_COMPLETED", "CONTACT_FAILED"}},
        {"ADD_TO_LIST",
         "Add target to the list",
         true,
         216,
         {"CONTACT_COMPLETED", "CONTACT_FAILED"}},
        {"MANUAL",
         "Manual (custom) task",
         false,
         213,
         {"TASK_COMPLETED", "TASK_FAILED", "CONTACT_COMPLETED", "CONTACT_FAILED", "USER_MESSAGE_1",
          "USER_MESSAGE_2", "USER_MESSAGE_3", "USER_MESSAGE_4", "USER_MESSAGE_5"}},
        {"WEB_PUBLISH",
         "Publish document on web server",
         false,
         218,
         {"WEB_SUBMITTED", "WEB_VISITED", "WEB_PUBLISHED", "TRACKER_CLICKED"}},
    };
    const TaskTypes& catalogue = TaskTypes::Instance();
    EXPECT_EQ(catalogue.TaskTypeCount(), std::size(rows));
    for (const TaskRow& row : rows) {
        SCOPED_TRACE(row.key);
        const TaskType* type = catalogue.FindTaskType(row.key);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->key, row.key);
        EXPECT_EQ(type->displayName, row.displayName);
        EXPECT_EQ(type->targetScoped, row.targetScoped);
        EXPECT_EQ(type->imageId, row.imageId);
        // The order counts here, not just the set: the offered connector types come out in this
        // same order, and the default in the type rules' tests is the first that suits the target.
        EXPECT_EQ(Keys(type->connectorTypes), row.connectorKeys);
    }
}

// Code may compare types by pointer instead of by key. That works as long as a task type's list
// points at the very records that FindConnectorType returns, and not at copies with equal fields.
TEST(TaskTypesTest, RecordsAreSharedByAddress) {
    const TaskTypes& catalogue = TaskTypes::Instance();
    EXPECT_EQ(&catalogue, &TaskTypes::Instance());
    EXPECT_EQ(catalogue.FindTaskType("RECV"), catalogue.FindTaskType("RECV"));
    for (const TaskType& task : catalogue.TaskTypesInKeyOrder())
        for (const ConnectorType* type : task.connectorTypes)
            EXPECT_EQ(type, catalogue.FindConnectorType(type->key)) << task.key << " " << type->key;
}

TEST(TaskTypesTest, IteratesTaskTypesInByteOrderOfKeys) {
    // Keys and names are gathered in the same pass, so the second comparison shows that each name
    // stays with its key. Sorting by name would give another order: "Send document to a target"
    // would come before "Send document to target list".
    std::vector<std::string> keys;
    std::vector<std::string> names;
    for (const TaskType& type : TaskTypes::Instance().TaskTypesInKeyOrder()) {
        keys.push_back(type.key);
        names.push_back(type.displayName);
    }
    // SEND_DOC is a prefix of SEND_DOC_CONTACT and therefore comes first.
    EXPECT_EQ(keys, (std::vector<std::string>{"ADD_TO_LIST", "CONVERT_LEAD", "MANUAL", "RECV",
                                              "SEND_DOC", "SEND_DOC_CONTACT", "WEB_PUBLISH"}));
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Add target to the list", "Convert to a Lead", "Manual (custom) task",
                         "Receive from a channel", "Send document to target list",
                         "Send document to a target", "Publish document on web server"}));
}

// A key must match exactly. The samples try the empty key, a mere prefix, the wrong case, a space
// before or after, bytes that aren't ASCII, and a key of the other kind: TASK_COMPLETED is a
// connector type and SEND_DOC a task type, so each is unknown to the other lookup.
TEST(TaskTypesTest, LookupsOfUnknownKeysFindNothingAndAddNothing) {
    const TaskTypes& catalogue = TaskTypes::Instance();
    const char* unknown[] = {"",      "SEND", "send_doc",       "SEND_DOC ",
                             " RECV", "NONE", "TASK_COMPLETED", "\xff\xfe"};
    for (const char* key : unknown) {
        SCOPED_TRACE(key);
        EXPECT_EQ(catalogue.FindTaskType(key), nullptr);
    }
    const char* unknownConnectors[] = {"",         "NONE",           "task_completed",
                                       "SEND_DOC", "USER_MESSAGE_6", "USER_MESSAGE_"};
    for (const char* key : unknownConnectors) {
        SCOPED_TRACE(key);
        EXPECT_EQ(catalogue.FindConnectorType(key), nullptr);
    }
    // The totals are checked after the failed lookups, since a lookup that inserts what it can't
    // find, as operator[] of std::map does, would have raised them.
    EXPECT_EQ(catalogue.TaskTypeCount(), 7u);
    EXPECT_EQ(catalogue.ConnectorTypeCount(), 17u);
}

TEST(TaskTypesTest, WebVisitAndPublishOfferedOnlyByWebPublish) {
    for (const TaskType& task : TaskTypes::Instance().TaskTypesInKeyOrder()) {
        std::vector<std::string> keys = Keys(task.connectorTypes);
        // Either key is enough to count as offering. Comparing the result with the task's key
        // tests both directions: WEB_PUBLISH has to offer at least one of them, and any other task
        // type that offers one fails.
        bool offersWebOnly = std::find(keys.begin(), keys.end(), "WEB_VISITED") != keys.end() ||
                             std::find(keys.begin(), keys.end(), "WEB_PUBLISHED") != keys.end();
        EXPECT_EQ(offersWebOnly, task.key == "WEB_PUBLISH") << task.key;
    }
}

} // namespace
} // namespace pv
