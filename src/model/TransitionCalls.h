#pragma once

// The calls that nodes and the factory make into the connector (Transition).
// Nodes keep their connectors as Transition pointers and reach them only
// through these functions, so the node classes need not see the connector's
// definition; the connector defines them next to its own operations.

#include <memory>

namespace pv {

class EndableState;
class Shape;
class StartableState;
class Transition;

// The connector is in its view's selection.
bool IsTransitionSelected(const Transition& transition);
// Re-routes the connector's end at the node, which moved or changed.
void FollowSource(Transition& transition, StartableState& node);
void FollowTarget(Transition& transition, EndableState& node);
// The node no longer holds the connector: the connector forgets it.
void ClearSource(Transition& transition);
void ClearTarget(Transition& transition);
// Gives the connector the default type for its source and target.
void ResetConnectorType(Transition& transition);
// The connector's type is one its source task offers and is target-scoped.
bool IsConnectorTypeTargetScoped(const Transition& transition);
// Destroys the connector through its model manager, which takes it out of
// the model first.
void DeleteTransition(Transition& transition);
// An empty connector for the diagram reader to fill, or none.
std::unique_ptr<Shape> CreateTransitionForReading();

} // namespace pv
