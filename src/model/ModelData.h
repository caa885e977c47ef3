#pragma once

// The ordered, owning list of every shape of a diagram, with the reader and
// writer of its DATA block. The order is the creation (or reading) order,
// changed only by raising a shape; it is the drawing order within a layer,
// the reverse hit-testing order within a layer and the writing order. Every
// change of the list is told to the edit recorder, when there is one.

#include "model/NodePool.h"
#include "model/Shape.h"
#include "model/ShapeIndex.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace pv {

class DiagramStream;
class EditRecorder;
class Factory;

// The classes that walks going by class (the export) pick shapes by; the
// other classes are Other. Kept in a byte, a slot stays as small as it was.
enum class SlotClass : uint8_t { InitialState, GenericState, Other };

// One shape of the list, owned, with its layer and class kept beside it.
// Walks that go by layer (drawing, hit testing) or by class (the export)
// pass over the other shapes without reaching into them, which in a diagram
// of thousands of shapes is most of what such a walk costs. A shape's layer
// is set before it joins the list (by its constructor or its Read) and never
// changes; nor does its class.
class ShapeSlot {
public:
    explicit ShapeSlot(std::unique_ptr<Shape> shape_)
        : shape(std::move(shape_)), layer(shape->GetLayer()),
          slotClass(ClassOf(shape->GetClassName())) {}

    Shape* get() const { return shape.get(); }
    Shape* operator->() const { return shape.get(); }
    Shape& operator*() const { return *shape; }
    int16_t Layer() const { return layer; }
    SlotClass Class() const { return slotClass; }
    // Hands the shape over; the slot is then empty.
    std::unique_ptr<Shape> Take() { return std::move(shape); }

private:
    static SlotClass ClassOf(std::string_view name) {
        if (name == "InitialState")
            return SlotClass::InitialState;
        return name == "GenericState" ? SlotClass::GenericState : SlotClass::Other;
    }

    std::unique_ptr<Shape> shape;
    int16_t layer;
    SlotClass slotClass;
};

class ModelData {
public:
    using ShapeList = PooledList<ShapeSlot>;

    explicit ModelData(const Factory& factory_) : factory(factory_) {}
    ModelData(const ModelData&) = delete;
    ModelData& operator=(const ModelData&) = delete;
    virtual ~ModelData();

    // The first two whitespace-separated words of a line, as the DATA block
    // reader takes them; empty when the line has fewer.
    static std::pair<std::string_view, std::string_view> FirstTwoWords(std::string_view line);

    // Writes "BEGIN DATA", every shape's record in order and "END DATA".
    void Write(DiagramStream& stream) const;
    // Reads records after the "BEGIN DATA" line up to "END DATA", appending
    // the shapes made by the factory; they are not attached. Throws
    // ReadError on bad input (std::bad_alloc when memory runs out), and then
    // discards what it had read, so that no half-read shape stays in the
    // model.
    void Read(DiagramStream& stream);

    // Puts the shape at the end of the list. When memory runs out the list
    // is as it was and the shape is destroyed with the exception.
    Shape& Append(std::unique_ptr<Shape> shape);
    // Puts the shape right before `next` (at the end for none, or for a
    // shape the list does not hold), as an edit history puts back a shape
    // it gives back; not told to the recorder. The hit index takes the
    // list's order again at its next use.
    Shape& InsertBefore(std::unique_ptr<Shape> shape, const Shape* next);
    // Takes the shape out of the list and hands it over; none when the list
    // does not hold it.
    std::unique_ptr<Shape> Release(const Shape& shape);
    // Takes the shape out and destroys it (and, through its destructor, its
    // connectors). False when the list does not hold it.
    bool Delete(const Shape& shape);
    // Empties the list, deleting the shapes one by one from the front; each
    // takes its connectors with it.
    void DeleteAll();
    // Moves the shape after every other shape of its layer: right after the
    // last of them, or to the end of the list when that one is first or
    // last in the list (or there is none). Nothing for a shape not held.
    // Allocates nothing.
    void Raise(const Shape& shape);

    bool Contains(const Shape& shape) const { return index.contains(&shape); }
    // The shape after `shape` in the list; none after the last one and for
    // a shape the list does not hold.
    const Shape* Next(const Shape& shape) const;
    // Told of every change of the list from now on; none: no one.
    void SetRecorder(EditRecorder* recorder_) { recorder = recorder_; }
    bool IsEmpty() const { return shapes.empty(); }
    std::size_t Size() const { return shapes.size(); }
    bool IsComplete() const { return complete; }
    const ShapeList& Shapes() const { return shapes; }
    // Every shape of the list, by where it can be hit. Built at the first
    // call; throws std::bad_alloc when it cannot be, the model unchanged.
    const ShapeIndex& HitIndex() const;
    bool HitIndexIsBuilt() const { return hitIndex.IsBuilt(); }

private:
    std::unique_ptr<Shape> Unlink(const Shape& shape);
    // Destroys the shapes after the first `kept` of the list; they must not
    // be attached.
    void DiscardAfter(std::size_t kept);

    const Factory& factory;
    EditRecorder* recorder = nullptr;
    // The list's and the index's nodes come from a pool of their own, side
    // by side in a few blocks, instead of scattered between the shapes'
    // own allocations: walking the list then reads memory in order.
    NodePool nodes;
    ShapeList shapes{&nodes};
    PooledMap<const Shape*, ShapeList::iterator> index{&nodes};
    // Mutable for the order that a shape put back in the middle of the list
    // leaves to be taken again, and for the build at the first question:
    // a model that is only read and written never needs it.
    mutable ShapeIndex hitIndex{ShapeIndex::Building::OnFirstQuery};
    mutable bool hitOrderStale = false;
    // False while a DATA block is being read. A failed read discards the
    // shapes it made, so the list never holds unattached shapes afterwards.
    bool complete = true;
};

} // namespace pv
