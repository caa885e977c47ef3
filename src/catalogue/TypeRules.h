#pragma once

// The rules that relate task types and connector types. The connector, the task node and the
// two property dialogs all apply them through these functions.
//
// A task type is passed as a pointer: nullptr stands for an end that is not a task node, or a
// task whose type is not in the catalogue. Such a type counts as not target-scoped and allows
// no connector types.

#include "catalogue/ConnectorType.h"
#include "catalogue/TaskType.h"

#include <vector>

namespace pv {

// Whether the task type is target-scoped; false for nullptr.
bool IsTargetScoped(const TaskType* type);

// The connector types offered for a connector from a task of type `source` to a task of type
// `target`: the source's connector types in catalogue order, narrowed to the target-scoped ones
// when the target is target-scoped. Empty when the source has none.
std::vector<const ConnectorType*> OfferedConnectorTypes(const TaskType* source,
                                                        const TaskType* target);

// The type a connector gets when it is drawn or its source task changes type: the first offered
// connector type, or nullptr when none is offered (always for a source that is not a task).
const ConnectorType* DefaultConnectorType(const TaskType* source, const TaskType* target);

// Whether a connector of type `type` leaving a task of type `source` counts as target-scoped:
// the type must be one of the source's own records (compared by identity) and be target-scoped.
bool IsTypeTargetScoped(const TaskType* source, const ConnectorType* type);

// Whether changing a task's type from `oldType` to `newType` resets the incoming connectors
// whose type does not count as target-scoped (the outgoing ones are always reset).
bool TypeChangeResetsIncoming(const TaskType* oldType, const TaskType* newType);

} // namespace pv
