#pragma once

// The process definition of a diagram for the workflow engine: a sequence
// of XML elements without a declaration, a root element, line breaks or
// indentation. The start node becomes a start-state element and every task
// node a state element; the connectors leaving a node become its transition
// elements, grouped by transition name, and a name with several targets
// leads to a fork element after the node's closing tag. Export puts them
// together.

#include <string>
#include <string_view>
#include <vector>

namespace pv {

class GenericState;
class InitialState;
class ModelMgr;
class State;
class Transition;

// One connector of a node: its transition name and the name of its target.
struct TargetEntry {
    std::string_view name;
    std::string_view target;
    bool operator==(const TargetEntry&) const = default;
};

// For one node: an entry per connector, grouped by transition name. The
// names are ordered byte by byte, so the catalogue's upper-case keys come
// before "start"; within a name the targets keep the order of the node's
// outgoing list and may repeat. The entries refer to the names the model
// holds, and are good while the model stays as it is.
using TargetTable = std::vector<TargetEntry>;

// The transition name of a connector: its connector type's key, or "start"
// for a connector without a type.
std::string_view TransitionName(const Transition& transition);

// Empties the table, then enters every connector, in list order, and
// groups the entries by transition name. Fails at the first connector
// without a target, with `message` "Transition(s) from '<node name>' is not
// connected to any task"; the table then holds the entries before it, in
// list order.
bool CollectTargets(const std::vector<Transition*>& connectors, TargetTable& table,
                    const State& node, std::string& message);

// The start-state element (always named Start) with the node's transitions
// and forks. Empty when the node has no outgoing connector ("Start node is
// not connected to any task") or when one of them has no target. `message`
// is emptied first.
std::string StartStateXml(const InitialState& node, std::string& message);

// The state element of a task node with its name, task type key,
// transitions and forks; a node without outgoing connectors gives its
// opening tag directly followed by the closing one. Empty when a connector
// has no target. `message` is emptied first.
std::string StateXml(const GenericState& node, std::string& message);

// The process definition of the whole diagram: the first start node's
// element, then every task node's in list order. Empty, with `message`
// saying why, at the first check that fails; after the connectors' checks,
// a task without a name ("A task has no name") or with the name of an
// earlier one ("Two tasks are named 'NAME'") fails, as the engine could
// not tell its states apart. A model without a start node exports its task
// nodes alone; end nodes and connectors add nothing.
std::string Export(const ModelMgr& model, std::string& message);

} // namespace pv
