#pragma once

// What an edit of several shapes may change, kept before the edit, so that
// an edit that memory runs out for halfway can be taken back, leaving the
// model as it was: a node's rectangle, connection points and lists of
// connectors; a connector's route (a copy of its chain), hit region and
// ends. Keeping allocates; putting back allocates nothing (it exchanges
// what was kept with what the edit left) and so always finishes.
//
// An edit may run a nested loop (a message box), in which shapes can be
// deleted: those are passed over when putting back, and are left out of
// the lists and ends that are put back.

#include "model/Connectable.h"
#include "model/ConnectionPointKey.h"
#include "model/HitArea.h"
#include "model/StoredRoute.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Lifetime.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace pv {

class CollectableList;
class EndableState;
class RectShape;
class Shape;
class StartableState;
class Transition;

class ShapeJournal {
public:
    ShapeJournal() = default;
    ShapeJournal(const ShapeJournal&) = delete;
    ShapeJournal& operator=(const ShapeJournal&) = delete;

    // Keeps what a move of the selection changes: every selected shape,
    // every connector of a selected node, and every node such a connector
    // or a selected connector is attached to.
    void KeepMoveOf(const CollectableList& selection);
    // Keeps the connector and the nodes it is attached to.
    void KeepConnector(Transition& connector);
    // Keeps the node: its rectangle, points and lists.
    void KeepNode(RectShape& node);

    // Puts back everything kept, as it was when it was kept.
    void Restore() noexcept;

private:
    // A connector in a node's list or at a connector's end, and whether it
    // still exists.
    template <class T> struct Watched {
        T* shape = nullptr;
        ui::Watched alive;
        bool Gone() const { return shape && alive.IsGone(); }
    };
    struct NodeState {
        Watched<RectShape> node;
        gfx::Rect rect;
        Connectable::PointMap points;
        std::vector<Watched<Transition>> outgoing;
        std::vector<Watched<Transition>> incoming;
        // The lists as they are put back, made when kept.
        std::vector<Transition*> outgoingList;
        std::vector<Transition*> incomingList;
    };
    struct ConnectorState {
        Watched<Transition> connector;
        StoredRoute route;
        std::optional<HitArea> region;
        bool regionHasLabel = false;
        gfx::Point scrollProbe;
        Watched<StartableState> source;
        Watched<EndableState> target;
        ConnectionPointKey sourceKey;
        ConnectionPointKey targetKey;
    };

    static std::vector<Watched<Transition>> WatchAll(const std::vector<Transition*>& list);
    // The list without the connectors gone, into the room made when kept.
    static void PutBackList(std::vector<Transition*>& into, std::vector<Transition*>& made,
                            const std::vector<Watched<Transition>>& kept) noexcept;
    void RestoreNode(NodeState& kept) noexcept;
    void RestoreConnector(ConnectorState& kept) noexcept;

    std::unordered_set<const Shape*> seen;
    std::vector<NodeState> nodes;
    std::vector<std::unique_ptr<ConnectorState>> connectors;
};

} // namespace pv
