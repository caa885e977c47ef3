#pragma once

// The task nodes of a loaded diagram, as the benchmarks pick their targets.

#include "model/GenericState.h"
#include "model/ModelMgr.h"

#include <vector>

namespace pv::bench {

// In the order of the diagram, which is the order of their connectors from
// the start node.
inline std::vector<GenericState*> TasksOf(ModelMgr& model) {
    std::vector<GenericState*> tasks;
    for (const auto& shape : model.GetModelData().Shapes()) {
        if (auto* task = dynamic_cast<GenericState*>(shape.get()))
            tasks.push_back(task);
    }
    return tasks;
}

} // namespace pv::bench
