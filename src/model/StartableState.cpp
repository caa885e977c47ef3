/*
 * Keeps a node's list of outgoing connectors and passes the node's changes on to them: they
 * re-route when its rectangle changes and are deleted when DeleteOutgoing runs. AddTransition only
 * lists the connector and leaves its source alone, while RemoveTransition and DeleteOutgoing
 * unlist it first and then clear its source.
 */
#include "model/StartableState.h"

#include "model/TransitionCalls.h"
#include "model/ViewServices.h"

#include <algorithm>

namespace pv {

void StartableState::AddTransition(Transition* transition) {
    outgoing.push_back(transition);
}

void StartableState::RemoveTransition(Transition* transition) {
    auto found = std::find(outgoing.begin(), outgoing.end(), transition);
    if (found == outgoing.end())
        return;
    outgoing.erase(found);
    ClearSource(*transition);
}

bool StartableState::HitTestConnection(gfx::Point drawingPoint, ConnectionPointKey& key) const {
    if (!ViewServices::ModelToDrawing(rect).Contains(drawingPoint))
        return false;
    key = GetConnectionPointKey();
    return true;
}

ConnectionPointKey StartableState::GetConnectionPointKey() const {
    return connectionPoints.empty() ? ConnectionPointKey{} : connectionPoints.begin()->first;
}

void StartableState::SortOutgoing(
    const std::function<bool(const Transition*, const Transition*)>& before) {
    std::stable_sort(outgoing.begin(), outgoing.end(), before);
}

void StartableState::FollowOutgoing(RectChange change) {
    // A copy: re-routing may run a message box, and with it other handlers.
    const std::vector<Transition*> connectors = outgoing;
    for (Transition* transition : connectors) {
        if (change != RectChange::Moved || !IsTransitionSelected(*transition))
            FollowSource(*transition, *this);
    }
}

void StartableState::DeleteOutgoing() {
    while (!outgoing.empty()) {
        Transition* transition = outgoing.front();
        // Takes out every occurrence before the connector is deleted, so the loop shrinks the list
        // each time and no deleted pointer stays in it: from a, b, a the first pass leaves b.
        std::erase(outgoing, transition);
        ClearSource(*transition);
        DeleteTransition(*transition);
    }
}

} // namespace pv
