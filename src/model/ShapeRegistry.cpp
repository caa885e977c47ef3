#include "model/ShapeRegistry.h"

#include <limits>

namespace pv {

// Ids mostly come in rising order (a diagram is read as it was numbered),
// and an id above every id so far goes at the end of the map without a
// search.
int32_t ShapeRegistry::Register(Shape* shape, int32_t id) {
    if (id > lastId)
        registry.emplace_hint(registry.end(), id, shape);
    else
        registry[id] = shape;
    if (id > lastId)
        lastId = id;
    return id;
}

void ShapeRegistry::Unregister(int32_t id, const Shape& shape) {
    auto found = registry.find(id);
    if (found != registry.end() && found->second == &shape)
        registry.erase(found);
}

void ShapeRegistry::NoteChange(const Shape&, EditKind) {}
void ShapeRegistry::ExtentChanged(const Shape&) {}

void ShapeRegistry::NameChanged(const State&) {}

Shape* ShapeRegistry::Lookup(int32_t id) const {
    auto found = registry.find(id);
    return found == registry.end() ? nullptr : found->second;
}

int32_t ShapeRegistry::NextId() {
    if (lastId < std::numeric_limits<int32_t>::max())
        return ++lastId;
    // Ids handed out but not yet registered (a paste numbers all its shapes
    // before attaching them) must not be given twice, so the search resumes
    // after the last free id given.
    int32_t candidate = nextFreeId;
    for (auto it = registry.lower_bound(candidate); it != registry.end() && it->first == candidate;
         ++it)
        ++candidate;
    nextFreeId = candidate + 1;
    return candidate;
}

} // namespace pv
