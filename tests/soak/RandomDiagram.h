#pragma once

// Random diagrams for the soak, built the way the model builds them (nodes
// placed at client points, connectors joined at connection points and
// routed by the model), then written as diagram text: so every route is
// one the editing rules made. The same seed gives the same text.

#include "SoakRandom.h"

#include <string>

namespace pv::test {

// A diagram of up to a dozen tasks, perhaps a start and an end node, and
// connectors between them (some with a loose end, some with a stored route
// that zigzags across itself), with names and task
// types from a list that holds awkward ones (spaces, non-ASCII letters,
// break marks, the longest name the dialog allows, unknown types); now and
// then damaged the way the reader mends, with ids that two shapes share.
// Needs a backend attached to the desktop. Multi-line form.
std::string RandomDiagram(SoakRandom& random);

} // namespace pv::test
