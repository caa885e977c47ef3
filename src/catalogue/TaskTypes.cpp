/*
 * Fills the process-wide catalogue of connector and task types and answers lookups by key. The
 * constructor does the filling, and its order matters: connector types first, then the task types
 * that point to them, then the list of task types in key order. Lookups hand out the addresses of
 * the stored records, so callers can compare types by pointer.
 */
#include "catalogue/TaskTypes.h"

#include <cassert>
#include <tuple>
#include <utility>
#include <vector>

namespace pv {

const TaskTypes& TaskTypes::Instance() {
    // A function-local static is initialised once, even when several threads make the first call
    // together, so no lock is needed here.
    static const TaskTypes instance;
    return instance;
}

TaskTypes::TaskTypes() {
    // These calls fill a map sorted by key, so their order among themselves does not matter; they
    // only have to come before the task types below, which look the records up.
    AddConnectorType("TASK_COMPLETED", "Task Complete", false);
    AddConnectorType("TASK_FAILED", "Task Failure", false);
    AddConnectorType("CONTACT_COMPLETED", "Target Complete", true);
    AddConnectorType("CONTACT_FAILED", "Target Failure", true);
    AddConnectorType("WEB_SUBMITTED", "Website Form Submit", true);
    AddConnectorType("WEB_VISITED", "Website Page Visit", true);
    AddConnectorType("WEB_PUBLISHED", "Webpage Publish", false);
    AddConnectorType("EMAIL_OPENED", "Email Open", true);
    AddConnectorType("EMAIL_BOUNCED", "Email Bounce", true);
    AddConnectorType("TRACKER_CLICKED", "Tracker Link Click", true);
    AddConnectorType("MESSAGE_RECEIVED", "Message Receive", true);
    AddConnectorType("UNSOLICITED_MESSAGE_RECEIVED", "Unsolicited Message Receive", true);
    // The user messages show their key as their name.
    for (const char* key :
         {"USER_MESSAGE_1", "USER_MESSAGE_2", "USER_MESSAGE_3", "USER_MESSAGE_4", "USER_MESSAGE_5"})
        AddConnectorType(key, key, true);

    // The order of the keys in braces is kept in the record and decides the default of a new
    // connector: SEND_DOC leading to MANUAL gets TASK_COMPLETED, while SEND_DOC leading to the
    // target-scoped CONVERT_LEAD gets CONTACT_COMPLETED, its first target-scoped key.
    AddTaskType("SEND_DOC", "Send document to target list", false, 212,
                {"TASK_COMPLETED", "TASK_FAILED", "CONTACT_COMPLETED", "CONTACT_FAILED",
                 "WEB_SUBMITTED", "EMAIL_OPENED", "EMAIL_BOUNCED", "TRACKER_CLICKED"});
    AddTaskType("SEND_DOC_CONTACT", "Send document to a target", true, 219,
                {"CONTACT_COMPLETED", "CONTACT_FAILED", "WEB_SUBMITTED", "EMAIL_OPENED",
                 "EMAIL_BOUNCED", "TRACKER_CLICKED"});
    AddTaskType("RECV", "Receive from a channel", false, 214,
                {"MESSAGE_RECEIVED", "UNSOLICITED_MESSAGE_RECEIVED"});
    AddTaskType("CONVERT_LEAD", "Convert to a Lead", true, 215,
                {"CONTACT_COMPLETED", "CONTACT_FAILED"});
    AddTaskType("ADD_TO_LIST", "Add target to the list", true, 216,
                {"CONTACT_COMPLETED", "CONTACT_FAILED"});
    AddTaskType("MANUAL", "Manual (custom) task", false, 213,
                {"TASK_COMPLETED", "TASK_FAILED", "CONTACT_COMPLETED", "CONTACT_FAILED",
                 "USER_MESSAGE_1", "USER_MESSAGE_2", "USER_MESSAGE_3", "USER_MESSAGE_4",
                 "USER_MESSAGE_5"});
    AddTaskType("WEB_PUBLISH", "Publish document on web server", false, 218,
                {"WEB_SUBMITTED", "WEB_VISITED", "WEB_PUBLISHED", "TRACKER_CLICKED"});

    // Must follow the last AddTaskType, or later types would be missing from the list. The map is
    // walked in byte order of the keys, so ADD_TO_LIST comes first and WEB_PUBLISH last, whatever
    // the order of the calls above.
    for (const auto& entry : taskTypes)
        taskTypesInKeyOrder.emplace_back(entry.second);
}

TaskTypes::~TaskTypes() = default;

const TaskType* TaskTypes::FindTaskType(std::string_view key) const {
    auto it = taskTypes.find(key);
    return it == taskTypes.end() ? nullptr : &it->second;
}

const ConnectorType* TaskTypes::FindConnectorType(std::string_view key) const {
    auto it = connectorTypes.find(key);
    return it == connectorTypes.end() ? nullptr : it->second.get();
}

void TaskTypes::AddConnectorType(std::string key, std::string displayName, bool targetScoped) {
    // The key is copied here and moved only in the next statement, because both the record and the
    // map entry need it.
    auto record = std::make_unique<const ConnectorType>(key, std::move(displayName), targetScoped);
    connectorTypes.emplace(std::move(key), std::move(record));
}

void TaskTypes::AddTaskType(std::string key, std::string displayName, bool targetScoped,
                            uint16_t imageId,
                            std::initializer_list<std::string_view> connectorKeys) {
    std::vector<const ConnectorType*> allowed;
    for (std::string_view connectorKey : connectorKeys) {
        const ConnectorType* type = FindConnectorType(connectorKey);
        assert(type && "task type lists a connector type the catalogue lacks");
        allowed.push_back(type);
    }
    // TaskType can be neither copied nor moved, so the pair is built in place inside the map. The
    // key goes to both tuples as an lvalue and is copied twice; moving it into one could leave the
    // other empty.
    taskTypes.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                      std::forward_as_tuple(key, std::move(displayName), targetScoped, imageId,
                                            std::move(allowed)));
}

} // namespace pv
