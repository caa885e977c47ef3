/*
 * Keeps a node's list of incoming connectors in step with the connectors' own targets, and makes
 * those connectors follow the node or go with it. The list holds plain pointers, so a connector
 * must leave it before it is deleted.
 */
#include "model/EndableState.h"

#include "model/TransitionCalls.h"
#include "model/ViewServices.h"

#include <algorithm>

namespace pv {

void EndableState::AddTransition(Transition* transition) {
    incoming.push_back(transition);
}

void EndableState::RemoveTransition(Transition* transition) {
    auto found = std::find(incoming.begin(), incoming.end(), transition);
    if (found == incoming.end())
        return;
    incoming.erase(found);
    ClearTarget(*transition);
}

bool EndableState::HitTestConnection(gfx::Point drawingPoint, ConnectionPointKey& key) const {
    if (!ViewServices::ModelToDrawing(rect).Contains(drawingPoint))
        return false;
    // The key is written only on a hit; on a miss the caller's value stays.
    key = GetConnectionPointKey();
    return true;
}

ConnectionPointKey EndableState::GetConnectionPointKey() const {
    return connectionPoints.empty() ? ConnectionPointKey{} : connectionPoints.back().first;
}

void EndableState::FollowIncoming(RectChange change) {
    // A copy: re-routing may run a message box, and with it other handlers.
    const std::vector<Transition*> connectors = incoming;
    for (Transition* transition : connectors) {
        if (change != RectChange::Moved || !IsTransitionSelected(*transition))
            FollowTarget(*transition, *this);
    }
}

void EndableState::DeleteIncoming() {
    while (!incoming.empty()) {
        Transition* transition = incoming.front();
        // Takes out each occurrence, as the list may hold duplicates and one left behind would
        // point to a deleted connector. It also shortens the list, which lets the loop end.
        std::erase(incoming, transition);
        ClearTarget(*transition);
        DeleteTransition(*transition);
    }
}

} // namespace pv
