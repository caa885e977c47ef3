#include "export/ProcessExport.h"

#include "catalogue/ConnectorType.h"
#include "export/XmlText.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ModelMgr.h"
#include "model/Transition.h"

#include <string_view>
#include <unordered_set>

namespace pv {

namespace {

std::string ForkName(const State& node) {
    return node.GetName() + "_fork";
}

// One transition element per name: to the one target, or to the fork when
// there are several.
void AppendTransitions(std::string& out, const TargetTable& table, const std::string& fork) {
    for (const auto& [name, targets] : table) {
        out += "<transition  name='";
        AppendAttributeText(out, name);
        out += "'  to='";
        AppendAttributeText(out, targets.size() == 1 ? targets.front() : fork);
        out += "'/>";
    }
}

// One fork element, all of the same name, per transition name with several
// targets.
void AppendForks(std::string& out, const TargetTable& table, const std::string& fork) {
    for (const auto& [name, targets] : table) {
        if (targets.size() < 2)
            continue;
        out += " <fork name='";
        AppendAttributeText(out, fork);
        out += "'>";
        for (const std::string& target : targets) {
            out += "<transition name='name_";
            AppendAttributeText(out, target);
            out += "' to='";
            AppendAttributeText(out, target);
            out += "'/>";
        }
        out += " </fork>";
    }
}

} // namespace

std::string TransitionName(const Transition& transition) {
    const ConnectorType* type = transition.GetConnectorType();
    return type ? type->key : "start";
}

bool CollectTargets(const std::vector<Transition*>& connectors, TargetTable& table,
                    const State& node, std::string& message) {
    for (const Transition* connector : connectors) {
        const EndableState* target = connector->GetTarget();
        if (!target) {
            message = "Transition(s) from '" + node.GetName() + "' is not connected to any task";
            return false;
        }
        table[TransitionName(*connector)].push_back(target->GetName());
    }
    return true;
}

namespace {

// The elements of one node are appended to the text being built, so that
// the export of a large model copies no text twice; on failure `out` is
// left part-written and the caller drops it.
bool AppendStartState(std::string& out, const InitialState& node, std::string& message) {
    message.clear();
    if (node.GetOutgoing().empty()) {
        message = "Start node is not connected to any task";
        return false;
    }
    TargetTable table;
    if (!CollectTargets(node.GetOutgoing(), table, node, message))
        return false;
    const std::string fork = ForkName(node);
    out += "<start-state name='Start'>";
    AppendTransitions(out, table, fork);
    out += "</start-state>";
    AppendForks(out, table, fork);
    return true;
}

bool AppendState(std::string& out, const GenericState& node, std::string& message) {
    message.clear();
    TargetTable table;
    if (!CollectTargets(node.GetOutgoing(), table, node, message))
        return false;
    const std::string fork = ForkName(node);
    out += "<state name='";
    AppendAttributeText(out, node.GetName());
    out += "' type='";
    AppendAttributeText(out, node.GetTaskType());
    out += "'>";
    AppendTransitions(out, table, fork);
    out += "</state>";
    AppendForks(out, table, fork);
    return true;
}

} // namespace

std::string StartStateXml(const InitialState& node, std::string& message) {
    std::string x;
    return AppendStartState(x, node, message) ? x : std::string();
}

std::string StateXml(const GenericState& node, std::string& message) {
    std::string x;
    return AppendState(x, node, message) ? x : std::string();
}

namespace {

// The check after the connectors': every task has a name of its own, since
// the engine tells the states apart by name. The first task in list order
// without a name, or whose name an earlier task has, fails.
bool CheckTaskNames(const ModelData::ShapeList& shapes, std::string& message) {
    std::unordered_set<std::string_view> seen;
    seen.reserve(shapes.size());
    for (const ShapeSlot& slot : shapes) {
        if (slot.Class() != SlotClass::GenericState)
            continue;
        const auto* task = dynamic_cast<const GenericState*>(slot.get());
        if (!task)
            continue;
        const std::string& name = task->GetName();
        if (name.empty()) {
            message = "A task has no name";
            return false;
        }
        if (!seen.insert(name).second) {
            message = "Two tasks are named '" + name + "'";
            return false;
        }
    }
    return true;
}

} // namespace

// Only the first start node is exported (and checked); a model without one
// exports its task nodes alone. End nodes and connectors have no element of
// their own. The class kept in each slot picks the nodes without reaching
// into the other shapes, before the (costlier) cast.
std::string Export(const ModelMgr& model, std::string& message) {
    const ModelData::ShapeList& shapes = model.GetModelData().Shapes();
    std::string result;
    result.reserve(64 * shapes.size());
    for (const ShapeSlot& slot : shapes) {
        if (slot.Class() != SlotClass::InitialState)
            continue;
        const auto* start = dynamic_cast<const InitialState*>(slot.get());
        if (!start)
            continue;
        if (!AppendStartState(result, *start, message))
            return {};
        break;
    }
    for (const ShapeSlot& slot : shapes) {
        if (slot.Class() != SlotClass::GenericState)
            continue;
        const auto* task = dynamic_cast<const GenericState*>(slot.get());
        if (task && !AppendState(result, *task, message))
            return {};
    }
    if (!CheckTaskNames(shapes, message))
        return {};
    return result;
}

} // namespace pv
