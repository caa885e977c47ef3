/*
 * Decides which connector types fit between two tasks by filtering the source's own list by the
 * scope of the target. The default comes from that same filtered list, so the two cannot disagree.
 */
#include "catalogue/TypeRules.h"

#include <algorithm>

namespace pv {

bool IsTargetScoped(const TaskType* type) {
    return type && type->targetScoped;
}

std::vector<const ConnectorType*> OfferedConnectorTypes(const TaskType* source,
                                                        const TaskType* target) {
    std::vector<const ConnectorType*> offered;
    if (!source)
        return offered;
    // A null target leaves the list whole. From MANUAL to ADD_TO_LIST, TASK_COMPLETED and
    // TASK_FAILED drop out and seven of nine types remain.
    bool onlyScoped = IsTargetScoped(target);
    for (const ConnectorType* type : source->connectorTypes)
        if (!onlyScoped || type->targetScoped)
            offered.push_back(type);
    return offered;
}

const ConnectorType* DefaultConnectorType(const TaskType* source, const TaskType* target) {
    std::vector<const ConnectorType*> offered = OfferedConnectorTypes(source, target);
    return offered.empty() ? nullptr : offered.front();
}

bool IsTypeTargetScoped(const TaskType* source, const ConnectorType* type) {
    if (!source || !type)
        return false;
    const auto& allowed = source->connectorTypes;
    return std::find(allowed.begin(), allowed.end(), type) != allowed.end() && type->targetScoped;
}

bool TypeChangeResetsIncoming(const TaskType* oldType, const TaskType* newType) {
    // MANUAL to CONVERT_LEAD gives true; SEND_DOC_CONTACT to CONVERT_LEAD gives false, as the task
    // was target-scoped already.
    return !IsTargetScoped(oldType) && IsTargetScoped(newType);
}

} // namespace pv
