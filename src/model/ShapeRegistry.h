#pragma once

// Finds shapes by id and hands out new ids. Ids continue a counter that
// starts at 100 and is raised to every id registered, so new shapes are
// numbered above every shape read; the counter never goes down, so an id is
// never handed out twice.

#include "model/IdTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace pv {

class Shape;
class State;
enum class EditKind : uint8_t;

class ShapeRegistry {
public:
    static constexpr int32_t kInitialLastId = 100;

    ShapeRegistry() = default;
    ShapeRegistry(const ShapeRegistry&) = delete;
    ShapeRegistry& operator=(const ShapeRegistry&) = delete;
    virtual ~ShapeRegistry() = default;

    // Enters the shape under the id, replacing any shape registered under
    // it; raises the counter to the id when it is larger. Returns the id.
    virtual int32_t Register(Shape* shape, int32_t id);
    // Removes the entry for the id if it still names `shape` (a later shape
    // registered under the same id keeps its entry). Called by every shape
    // that goes, which also leaves the selection here.
    virtual void Unregister(int32_t id, const Shape& shape);
    // Destroys a registered shape: its owner takes it out of its lists and
    // deletes it, and its connectors with it. False when this registry's
    // owner does not hold the shape (it is then left alone).
    virtual bool DeleteShape(Shape& shape) = 0;
    // The shape is about to change its record in the diagram text, for an
    // edit history to note; nothing here.
    virtual void NoteChange(const Shape& shape, EditKind kind);
    // The shape's GetModelExtent may have changed: it was attached, moved,
    // resized or re-routed. Nothing by default.
    virtual void ExtentChanged(const Shape& shape);
    // A node registered here took another name. Nothing by default.
    virtual void NameChanged(const State& node);

    // The shape registered under the id, or none.
    Shape* Lookup(int32_t id) const;
    // The next id: one above the highest handed out or registered. Once the
    // counter has reached the largest 32-bit id (a diagram can carry it),
    // free ids above 100 are given instead, in ascending order, each once.
    int32_t NextId();
    int32_t GetLastId() const { return lastId; }
    // Raises the counter to the id when it is larger, as registering a shape
    // with it would.
    void RaiseLastId(int32_t id) { lastId = std::max(lastId, id); }
    std::size_t RegisteredCount() const { return registry.Size(); }
    // Room for `count` shapes more, so that registering them allocates
    // nothing; when memory runs out the registry is as it was.
    void ReserveRegistrations(std::size_t count) { registry.Reserve(registry.Size() + count); }

protected:
    int32_t lastId = kInitialLastId;

private:
    IdTable registry;
    // Where the search for a free id resumes once the counter is exhausted.
    int32_t nextFreeId = kInitialLastId + 1;
};

} // namespace pv
