#pragma once

// A node that connectors may leave. It lists its outgoing connectors in the
// order they were added; it does not own them, but deleting the node
// deletes them.

#include "model/State.h"

#include <functional>
#include <vector>

namespace pv {

class Transition;

class StartableState : public virtual State {
public:
    // Appends the connector to `outgoing` (no duplicate check).
    virtual void AddTransition(Transition* transition);
    StartableState* AsSource() override { return this; }
    // Removes its first occurrence and clears the connector's source; a
    // connector not in the list is left as it was.
    virtual void RemoveTransition(Transition* transition);
    // point in drawing units: when it lies in the node, key becomes the
    // node's connection point for this role and the result is true;
    // otherwise key is untouched.
    virtual bool HitTestConnection(gfx::Point drawingPoint, ConnectionPointKey& key) const;
    // The point at which connectors leaving the node attach: the first key
    // of the connection-point map; (0, 0) before the points are laid out.
    virtual ConnectionPointKey GetConnectionPointKey() const;

    const std::vector<Transition*>& GetOutgoing() const { return outgoing; }
    // Puts the outgoing connectors in the order `before` gives, keeping the
    // order of those it does not tell apart.
    void SortOutgoing(const std::function<bool(const Transition*, const Transition*)>& before);

    // Keeps and puts back the state an edit changes.
    friend class ShapeJournal;

protected:
    StartableState() = default;

    // Outgoing connectors re-route from the node; on a move, selected ones
    // are skipped because they move with the selection themselves, unless
    // the node was held short of the selection's offset.
    void FollowOutgoing(RectChange change);
    // Deletes every outgoing connector, first to last. The most derived node
    // calls it from its destructor, while the whole node is still alive.
    void DeleteOutgoing();

    std::vector<Transition*> outgoing;
};

} // namespace pv
