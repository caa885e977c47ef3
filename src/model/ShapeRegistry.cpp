#include "model/ShapeRegistry.h"

#include <limits>

namespace pv {

int32_t ShapeRegistry::Register(Shape* shape, int32_t id) {
    registry.Set(id, shape);
    lastId = std::max(lastId, id);
    return id;
}

void ShapeRegistry::Unregister(int32_t id, const Shape& shape) {
    registry.Erase(id, shape);
}

void ShapeRegistry::NoteChange(const Shape&, EditKind) {}
void ShapeRegistry::ExtentChanged(const Shape&) {}

void ShapeRegistry::NameChanged(const State&) {}

Shape* ShapeRegistry::Lookup(int32_t id) const {
    return registry.Find(id);
}

int32_t ShapeRegistry::NextId() {
    if (lastId < std::numeric_limits<int32_t>::max())
        return ++lastId;
    // Ids handed out but not yet registered (a paste numbers all its shapes
    // before attaching them) must not be given twice, so the search resumes
    // after the last free id given.
    int32_t candidate = nextFreeId;
    while (registry.Find(candidate))
        ++candidate;
    nextFreeId = candidate + 1;
    return candidate;
}

} // namespace pv
