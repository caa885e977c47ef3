#pragma once

// The mend for a diagram text in which shapes share an id. The registry can
// name only one shape per id, so without it a connector would be drawn to
// one node, export as going to another and read back differently after a
// save. Before a list of shapes is attached, the later shape of every id
// already held gets a fresh id; then each connector that names a shared id
// of a node takes, of the nodes of the kind that end needs, the one its
// stored route touches there (its first point for the source end, its last
// for the target end): the node whose connection point that is, else the
// node whose rectangle holds it, else the first. What is shown, exported
// and written then names the same nodes.

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace pv {

class Shape;
class ShapeRegistry;

class RepeatedIds {
public:
    // Gives the later holders of an id that an earlier shape of the list
    // holds fresh ids from the registry, above every id of the list (or,
    // once the counter is exhausted, none that the list or the registry
    // holds). Allocates before it changes an id.
    void Renumber(std::span<Shape* const> shapes, ShapeRegistry& registry);
    // Points the ends of the list's connectors that name a shared id at the
    // holder their route touches. The nodes must be attached, so that their
    // connection points are laid out.
    void ChooseEnds(std::span<Shape* const> shapes) const;

    bool Empty() const { return holders.empty(); }

private:
    // Every shared id with its holders in list order; the first kept it.
    std::map<int32_t, std::vector<Shape*>> holders;
};

} // namespace pv
