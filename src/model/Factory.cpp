#include "model/Factory.h"

#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/TransitionCalls.h"

namespace pv {

std::unique_ptr<Shape> Factory::Create(std::string_view className) const {
    if (className == "GenericState")
        return std::make_unique<GenericState>();
    if (className == "InitialState")
        return std::make_unique<InitialState>();
    // End nodes are written like every node, so they are read back too: a
    // diagram holding one would otherwise be lost at the next load.
    if (className == "FinalState")
        return std::make_unique<FinalState>();
    if (className == "Transition")
        return CreateTransitionForReading();
    return nullptr;
}

} // namespace pv
