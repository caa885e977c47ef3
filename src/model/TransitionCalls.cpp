#include "model/TransitionCalls.h"

#include "model/Shape.h"

// The connector is not built yet. Until it is, nothing can make one, so no
// node ever holds a connector and the calls that take one are never
// reached; the factory answers none for "Transition". The connector's own
// source replaces this file.

namespace pv {

bool IsTransitionSelected(const Transition&) {
    return false;
}

void FollowSource(Transition&, StartableState&) {}

void FollowTarget(Transition&, EndableState&) {}

void ClearSource(Transition&) {}

void ClearTarget(Transition&) {}

void ResetConnectorType(Transition&) {}

bool IsConnectorTypeTargetScoped(const Transition&) {
    return false;
}

void DeleteTransition(Transition&) {}

std::unique_ptr<Shape> CreateTransitionForReading() {
    return nullptr;
}

} // namespace pv
