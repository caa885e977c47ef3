/*
 * Checks the rules that decide which connector types may join two tasks, which one is preset, and
 * when changing a task's type resets its incoming connectors. Most tests are tables of keys, which
 * small helpers turn into the catalogue's own records before the rule is called. A null task type
 * stands for an end that isn't a task, and the rules must accept it on either side. What runs
 * through them all is scope: a target-scoped task takes just target-scoped events, while other
 * ends take whatever the source allows.
 */
#include "catalogue/TypeRules.h"

#include "catalogue/TaskTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pv {
namespace {

// Null passes through as an end without a task type. A mistyped key also comes back as null, but
// it fails the test first, so it can't pass unnoticed for such an end.
const TaskType* Task(const char* key) {
    if (!key)
        return nullptr;
    const TaskType* type = TaskTypes::Instance().FindTaskType(key);
    EXPECT_NE(type, nullptr) << key;
    return type;
}

const ConnectorType* Connector(const char* key) {
    const ConnectorType* type = TaskTypes::Instance().FindConnectorType(key);
    EXPECT_NE(type, nullptr) << key;
    return type;
}

// Keeps the order of the list, so the comparisons below check the order of the offer too.
std::vector<std::string> Names(const std::vector<const ConnectorType*>& types) {
    std::vector<std::string> names;
    for (const ConnectorType* type : types)
        names.push_back(type->displayName);
    return names;
}

// nullptr as a task key stands for an end that is not a task node.
struct OfferRow {
    const char* source;
    const char* target;
    std::vector<std::string> names;
};

// The source's own list is filtered by the target's scope. From WEB_PUBLISH to ADD_TO_LIST,
// "Webpage Publish" drops out because it is task-wide and the target is target-scoped; to MANUAL
// all four stay. Without a source type the offer is empty, whatever the target.
TEST(TypeRulesTest, OfferedConnectorTypes) {
    const OfferRow rows[] = {
        {"RECV", "SEND_DOC", {"Message Receive", "Unsolicited Message Receive"}},
        {"RECV", "CONVERT_LEAD", {"Message Receive", "Unsolicited Message Receive"}},
        {"WEB_PUBLISH",
         "ADD_TO_LIST",
         {"Website Form Submit", "Website Page Visit", "Tracker Link Click"}},
        {"WEB_PUBLISH",
         "MANUAL",
         {"Website Form Submit", "Website Page Visit", "Webpage Publish", "Tracker Link Click"}},
        {"MANUAL",
         "SEND_DOC_CONTACT",
         {"Target Complete", "Target Failure", "USER_MESSAGE_1", "USER_MESSAGE_2", "USER_MESSAGE_3",
          "USER_MESSAGE_4", "USER_MESSAGE_5"}},
        {"SEND_DOC",
         "RECV",
         {"Task Complete", "Task Failure", "Target Complete", "Target Failure",
          "Website Form Submit", "Email Open", "Email Bounce", "Tracker Link Click"}},
        {"SEND_DOC",
         nullptr,
         {"Task Complete", "Task Failure", "Target Complete", "Target Failure",
          "Website Form Submit", "Email Open", "Email Bounce", "Tracker Link Click"}},
        {"CONVERT_LEAD", "CONVERT_LEAD", {"Target Complete", "Target Failure"}},
        {nullptr, "SEND_DOC", {}},
        {nullptr, nullptr, {}},
    };
    for (const OfferRow& row : rows) {
        // A std::string can't be built from a null pointer, so a dash stands in for a missing key
        // in the trace.
        SCOPED_TRACE(std::string(row.source ? row.source : "-") + " -> " +
                     (row.target ? row.target : "-"));
        EXPECT_EQ(Names(OfferedConnectorTypes(Task(row.source), Task(row.target))), row.names);
    }
}

struct DefaultRow {
    const char* source;
    const char* target;
    const char* expected; // nullptr: no type
};

// In each row with a type, the default is the first one that would be offered. SEND_DOC begins
// with TASK_COMPLETED, which suits MANUAL; CONVERT_LEAD is target-scoped, so the choice passes
// over both task-wide events to CONTACT_COMPLETED.
TEST(TypeRulesTest, DefaultConnectorType) {
    const DefaultRow rows[] = {
        {"SEND_DOC", "CONVERT_LEAD", "CONTACT_COMPLETED"},
        {"SEND_DOC", "MANUAL", "TASK_COMPLETED"},
        {"SEND_DOC", "SEND_DOC_CONTACT", "CONTACT_COMPLETED"},
        {"SEND_DOC", nullptr, "TASK_COMPLETED"},
        {"WEB_PUBLISH", "ADD_TO_LIST", "WEB_SUBMITTED"},
        {"WEB_PUBLISH", "RECV", "WEB_SUBMITTED"},
        {"MANUAL", "ADD_TO_LIST", "CONTACT_COMPLETED"},
        {"MANUAL", "WEB_PUBLISH", "TASK_COMPLETED"},
        {"RECV", "CONVERT_LEAD", "MESSAGE_RECEIVED"},
        {"SEND_DOC_CONTACT", "SEND_DOC", "CONTACT_COMPLETED"},
        // A connector leaving the start node has no type.
        {nullptr, "SEND_DOC", nullptr},
        {nullptr, "CONVERT_LEAD", nullptr},
    };
    for (const DefaultRow& row : rows) {
        SCOPED_TRACE(std::string(row.source ? row.source : "-") + " -> " +
                     (row.target ? row.target : "-"));
        const ConnectorType* type = DefaultConnectorType(Task(row.source), Task(row.target));
        // A missing default is tested apart because Connector reports a failure for any key it
        // can't find.
        if (!row.expected)
            EXPECT_EQ(type, nullptr);
        else
            EXPECT_EQ(type, Connector(row.expected));
    }
}

TEST(TypeRulesTest, DefaultIsNoneWhenNoTypeQualifies) {
    // A task type that allows only task-wide events offers nothing to a target-scoped task.
    ConnectorType taskWide("TASK_COMPLETED", "Task Complete", false);
    // The task type holds the address of taskWide, so taskWide must be declared first and outlive
    // it.
    TaskType onlyTaskWide("CUSTOM", "Custom", false, 0, {&taskWide});
    EXPECT_EQ(DefaultConnectorType(&onlyTaskWide, Task("CONVERT_LEAD")), nullptr);
    // The result is the local record itself, not the catalogue's record with the same key: the
    // default is taken from the list of the task type passed in.
    EXPECT_EQ(DefaultConnectorType(&onlyTaskWide, Task("MANUAL")), &taskWide);
    TaskType empty("EMPTY", "Empty", false, 0, {});
    EXPECT_EQ(DefaultConnectorType(&empty, Task("MANUAL")), nullptr);
}

struct ScopedRow {
    const char* source;
    const ConnectorType* type;
    bool expected;
};

TEST(TypeRulesTest, IsTypeTargetScoped) {
    // A record with a catalogue key that is not the catalogue's record does not count.
    ConnectorType lookalike("EMAIL_OPENED", "Email Open", true);
    // True needs both a type in the source's own list and a target-scoped one. RECV fails on the
    // first count, as it doesn't list EMAIL_OPENED; WEB_PUBLISHED fails on the second, being
    // listed but task-wide. The lookalike has the right key and scope and still fails, because
    // records are matched by address.
    const ScopedRow rows[] = {
        {"SEND_DOC", Connector("EMAIL_OPENED"), true},
        {"SEND_DOC", Connector("CONTACT_COMPLETED"), true},
        {"SEND_DOC", Connector("TASK_COMPLETED"), false},
        {"RECV", Connector("EMAIL_OPENED"), false},
        {"WEB_PUBLISH", Connector("WEB_PUBLISHED"), false},
        {"SEND_DOC", &lookalike, false},
        {"SEND_DOC", nullptr, false},
        {nullptr, Connector("EMAIL_OPENED"), false},
    };
    for (const ScopedRow& row : rows) {
        SCOPED_TRACE(std::string(row.source ? row.source : "-") + " " +
                     (row.type ? row.type->key : "-"));
        EXPECT_EQ(IsTypeTargetScoped(Task(row.source), row.type), row.expected);
    }
}

struct ChangeRow {
    const char* from;
    const char* to;
    bool resetsIncoming;
};

// The reset happens when a task becomes target-scoped and wasn't before, since its incoming
// connectors may then have task-wide types. A null old type counts as not target-scoped, so null
// to ADD_TO_LIST resets. CONVERT_LEAD to ADD_TO_LIST keeps the scope, and CONVERT_LEAD to SEND_DOC
// loosens it, so neither does.
TEST(TypeRulesTest, TypeChangeResetsIncoming) {
    const ChangeRow rows[] = {
        {"SEND_DOC", "CONVERT_LEAD", true},  {"MANUAL", "SEND_DOC_CONTACT", true},
        {nullptr, "ADD_TO_LIST", true},      {"CONVERT_LEAD", "ADD_TO_LIST", false},
        {"CONVERT_LEAD", "SEND_DOC", false}, {"SEND_DOC", "MANUAL", false},
        {"SEND_DOC", nullptr, false},        {nullptr, nullptr, false},
    };
    for (const ChangeRow& row : rows) {
        SCOPED_TRACE(std::string(row.from ? row.from : "-") + " -> " + (row.to ? row.to : "-"));
        EXPECT_EQ(TypeChangeResetsIncoming(Task(row.from), Task(row.to)), row.resetsIncoming);
    }
}

// The rules above lean on this answer for null: an end without a type puts no limit on the offer
// and counts as task-wide in a type change.
TEST(TypeRulesTest, IsTargetScopedTreatsMissingTypeAsTaskWide) {
    EXPECT_FALSE(IsTargetScoped(nullptr));
    EXPECT_FALSE(IsTargetScoped(Task("SEND_DOC")));
    EXPECT_TRUE(IsTargetScoped(Task("SEND_DOC_CONTACT")));
}

} // namespace
} // namespace pv
