#include "export/ProcessExport.h"

#include "catalogue/ConnectorType.h"
#include "export/XmlText.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ModelMgr.h"
#include "model/Transition.h"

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

std::string StartStateXml(const InitialState& node, std::string& message) {
    message.clear();
    if (node.GetOutgoing().empty()) {
        message = "Start node is not connected to any task";
        return {};
    }
    TargetTable table;
    if (!CollectTargets(node.GetOutgoing(), table, node, message))
        return {};
    const std::string fork = ForkName(node);
    std::string x = "<start-state name='Start'>";
    AppendTransitions(x, table, fork);
    x += "</start-state>";
    AppendForks(x, table, fork);
    return x;
}

std::string StateXml(const GenericState& node, std::string& message) {
    message.clear();
    TargetTable table;
    if (!CollectTargets(node.GetOutgoing(), table, node, message))
        return {};
    const std::string fork = ForkName(node);
    std::string x = "<state name='";
    AppendAttributeText(x, node.GetName());
    x += "' type='";
    AppendAttributeText(x, node.GetTaskType());
    x += "'>";
    AppendTransitions(x, table, fork);
    x += "</state>";
    AppendForks(x, table, fork);
    return x;
}

// Only the first start node is exported (and checked); a model without one
// exports its task nodes alone. End nodes and connectors have no element of
// their own. The class name picks the nodes before the (costlier) cast.
std::string ModelMgr::Export(std::string& message) {
    const ModelData::ShapeList& shapes = modelData.Shapes();
    std::string result;
    for (const auto& shape : shapes) {
        const auto* start = shape->GetClassName() == "InitialState"
                                ? dynamic_cast<const InitialState*>(shape.get())
                                : nullptr;
        if (!start)
            continue;
        const std::string x = StartStateXml(*start, message);
        if (x.empty())
            return {};
        result += x;
        break;
    }
    for (const auto& shape : shapes) {
        const auto* task = shape->GetClassName() == "GenericState"
                               ? dynamic_cast<const GenericState*>(shape.get())
                               : nullptr;
        if (!task)
            continue;
        const std::string x = StateXml(*task, message);
        if (x.empty())
            return {};
        result += x;
    }
    return result;
}

} // namespace pv
