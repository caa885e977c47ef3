#include "export/ProcessExport.h"

#include "catalogue/ConnectorType.h"
#include "export/XmlText.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ModelMgr.h"
#include "model/NodePool.h"
#include "model/Transition.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace pv {

namespace {

// The name of a node's forks: its name and "_fork". Escaping goes character
// by character and "_fork" needs none, so the name is escaped on its own
// rather than first copied with "_fork" added.
void AppendForkName(std::string& out, const State& node) {
    AppendAttributeText(out, node.GetName());
    out += "_fork";
}

// Calls `each` with every transition name of the table and the entries
// under it.
template <class Each> void ForEachName(const TargetTable& table, Each each) {
    for (auto from = table.begin(); from != table.end();) {
        const auto to = std::find_if(from, table.end(), [&from](const TargetEntry& entry) {
            return entry.name != from->name;
        });
        // From a pointer and a count: the web build's library has no span
        // from an iterator pair.
        each(from->name, std::span<const TargetEntry>(&*from, static_cast<std::size_t>(to - from)));
        from = to;
    }
}

// One transition element per name: to the one target, or to the fork when
// there are several.
void AppendTransitions(std::string& out, const TargetTable& table, const State& node) {
    ForEachName(table, [&](std::string_view name, std::span<const TargetEntry> entries) {
        out += "<transition  name='";
        AppendAttributeText(out, name);
        out += "'  to='";
        if (entries.size() == 1)
            AppendAttributeText(out, entries.front().target);
        else
            AppendForkName(out, node);
        out += "'/>";
    });
}

// One fork element, all of the same name, per transition name with several
// targets.
void AppendForks(std::string& out, const TargetTable& table, const State& node) {
    ForEachName(table, [&](std::string_view, std::span<const TargetEntry> entries) {
        if (entries.size() < 2)
            return;
        out += " <fork name='";
        AppendForkName(out, node);
        out += "'>";
        for (const TargetEntry& entry : entries) {
            out += "<transition name='name_";
            AppendAttributeText(out, entry.target);
            out += "' to='";
            AppendAttributeText(out, entry.target);
            out += "'/>";
        }
        out += " </fork>";
    });
}

} // namespace

std::string_view TransitionName(const Transition& transition) {
    const ConnectorType* type = transition.GetConnectorType();
    return type ? std::string_view(type->key) : "start";
}

// A node's connectors mostly come in order already (most have one), and
// then need no sort.
bool CollectTargets(const std::vector<Transition*>& connectors, TargetTable& table,
                    const State& node, std::string& message) {
    table.clear();
    for (const Transition* connector : connectors) {
        const EndableState* target = connector->GetTarget();
        if (!target) {
            message = "Transition(s) from '" + node.GetName() + "' is not connected to any task";
            return false;
        }
        table.push_back({TransitionName(*connector), target->GetName()});
    }
    const auto byName = [](const TargetEntry& a, const TargetEntry& b) { return a.name < b.name; };
    if (!std::is_sorted(table.begin(), table.end(), byName))
        std::stable_sort(table.begin(), table.end(), byName);
    return true;
}

namespace {

// The elements of one node are appended to the text being built, so that
// the export of a large model copies no text twice; on failure `out` is
// left part-written and the caller drops it. `table` is room for the node's
// targets, handed from node to node so that it is made once.
bool AppendStartState(std::string& out, const InitialState& node, TargetTable& table,
                      std::string& message) {
    message.clear();
    if (node.GetOutgoing().empty()) {
        message = "Start node is not connected to any task";
        return false;
    }
    if (!CollectTargets(node.GetOutgoing(), table, node, message))
        return false;
    out += "<start-state name='Start'>";
    AppendTransitions(out, table, node);
    out += "</start-state>";
    AppendForks(out, table, node);
    return true;
}

bool AppendState(std::string& out, const GenericState& node, TargetTable& table,
                 std::string& message) {
    message.clear();
    if (!CollectTargets(node.GetOutgoing(), table, node, message))
        return false;
    out += "<state name='";
    AppendAttributeText(out, node.GetName());
    out += "' type='";
    AppendAttributeText(out, node.GetTaskType());
    out += "'>";
    AppendTransitions(out, table, node);
    out += "</state>";
    AppendForks(out, table, node);
    return true;
}

} // namespace

std::string StartStateXml(const InitialState& node, std::string& message) {
    std::string x;
    TargetTable table;
    return AppendStartState(x, node, table, message) ? x : std::string();
}

std::string StateXml(const GenericState& node, std::string& message) {
    std::string x;
    TargetTable table;
    return AppendState(x, node, table, message) ? x : std::string();
}

namespace {

// The check after the connectors': every task has a name of its own, since
// the engine tells the states apart by name. The first task in list order
// without a name, or whose name an earlier task has, fails. The export notes
// each task as it writes it, and the fault counts only once every
// connector has passed. The names seen are held in an arena of their own,
// which goes at once with the check.
class TaskNameCheck {
public:
    explicit TaskNameCheck(std::size_t shapes) { seen.reserve(shapes); }

    void Note(const GenericState& task) {
        if (!fault.empty())
            return;
        const std::string& name = task.GetName();
        if (name.empty())
            fault = "A task has no name";
        else if (!seen.insert(name).second)
            fault = "Two tasks are named '" + name + "'";
    }

    // False, with `message` saying why, when a task failed.
    bool Passed(std::string& message) const {
        if (fault.empty())
            return true;
        message = fault;
        return false;
    }

private:
    NodeArena arena;
    PooledSet<std::string_view> seen{&arena};
    std::string fault;
};

} // namespace

// Only the first start node is exported (and checked); a model without one
// exports its task nodes alone. End nodes and connectors have no element of
// their own. The class kept in each slot picks the nodes without reaching
// into the other shapes.
std::string Export(const ModelMgr& model, std::string& message) {
    const ModelData::ShapeList& shapes = model.GetModelData().Shapes();
    std::string result;
    result.reserve(64 * shapes.size());
    TargetTable table;
    for (const ShapeSlot& slot : shapes) {
        if (slot.Class() != SlotClass::InitialState)
            continue;
        const auto* start = dynamic_cast<const InitialState*>(slot.get());
        if (!start)
            continue;
        if (!AppendStartState(result, *start, table, message))
            return {};
        break;
    }
    TaskNameCheck names(shapes.size());
    for (const ShapeSlot& slot : shapes) {
        if (slot.Class() != SlotClass::GenericState)
            continue;
        const GenericState* task = slot->AsTask();
        if (!task)
            continue;
        if (!AppendState(result, *task, table, message))
            return {};
        names.Note(*task);
    }
    if (!names.Passed(message))
        return {};
    return result;
}

} // namespace pv
