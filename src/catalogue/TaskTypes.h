#pragma once

#include "catalogue/ConnectorType.h"
#include "catalogue/TaskType.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

// The built-in catalogue of task types and connector types: one instance per process, built on
// first use and read-only afterwards. Keys are compared byte by byte, so a key that is a prefix
// of another sorts first.
class TaskTypes {
public:
    // The catalogue, built on the first call.
    static const TaskTypes& Instance();

    virtual ~TaskTypes();
    TaskTypes(const TaskTypes&) = delete;
    TaskTypes& operator=(const TaskTypes&) = delete;

    // The task type with this key; nullptr when the catalogue has none (the catalogue is left
    // unchanged).
    const TaskType* FindTaskType(std::string_view key) const;
    // The connector type with this key; nullptr when the catalogue has none.
    const ConnectorType* FindConnectorType(std::string_view key) const;

    // The task types in key order, as the task properties dialog lists them.
    const std::vector<std::reference_wrapper<const TaskType>>& TaskTypesInKeyOrder() const {
        return taskTypesInKeyOrder;
    }

    std::size_t TaskTypeCount() const { return taskTypes.size(); }
    std::size_t ConnectorTypeCount() const { return connectorTypes.size(); }

private:
    TaskTypes();

    void AddConnectorType(std::string key, std::string displayName, bool targetScoped);
    void AddTaskType(std::string key, std::string displayName, bool targetScoped, uint16_t imageId,
                     std::initializer_list<std::string_view> connectorKeys);

    // Connector types are held by pointer so that their addresses never change.
    std::map<std::string, std::unique_ptr<const ConnectorType>, std::less<>> connectorTypes;
    // std::map never moves its elements, so task types can be held by value.
    std::map<std::string, TaskType, std::less<>> taskTypes;
    // The same records in key order, filled once the catalogue is complete.
    std::vector<std::reference_wrapper<const TaskType>> taskTypesInKeyOrder;
};

} // namespace pv
