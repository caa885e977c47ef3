#pragma once

// A node that connectors may enter. It lists its incoming connectors in the
// order they were added; it does not own them, but deleting the node
// deletes them.

#include "model/State.h"

#include <vector>

namespace pv {

class Transition;

class EndableState : public virtual State {
public:
    // Appends the connector to `incoming` (no duplicate check).
    virtual void AddTransition(Transition* transition);
    EndableState* AsTarget() override { return this; }
    // Removes its first occurrence and clears the connector's target; a
    // connector not in the list is left as it was.
    virtual void RemoveTransition(Transition* transition);
    // As StartableState's, for the point where connectors enter the node.
    virtual bool HitTestConnection(gfx::Point drawingPoint, ConnectionPointKey& key) const;
    // The point at which connectors entering the node attach: the last key
    // of the connection-point map (a task node's left point, after its
    // right one); (0, 0) before the points are laid out.
    virtual ConnectionPointKey GetConnectionPointKey() const;

    const std::vector<Transition*>& GetIncoming() const { return incoming; }

    // Keeps and puts back the state an edit changes.
    friend class ShapeJournal;

protected:
    EndableState() = default;

    // Incoming connectors re-route to the node; on a move, selected ones are
    // skipped because they move with the selection themselves, unless the
    // node was held short of the selection's offset.
    void FollowIncoming(RectChange change);
    // Deletes every incoming connector, first to last. The most derived node
    // calls it from its destructor, while the whole node is still alive.
    void DeleteIncoming();

    std::vector<Transition*> incoming;
};

} // namespace pv
