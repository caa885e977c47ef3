#pragma once

// A spatial index of the shapes of one model, so that a hit test tries the
// few shapes whose bounds hold the point instead of every shape.
//
// Each shape is kept with the box outside which none of its hit tests can
// succeed (Shape::GetHitBounds), in one of two spaces: model units for
// rectangles, client pixels for regions. A box sits in a hierarchy of grids
// whose cells grow fourfold from level to level: in the lowest level whose
// cells are at least as large as the box, where it covers at most two cells
// each way. A point is then looked up in one cell per level in use.
//
// Within a layer, shapes keep the order of the model's list by a stamp:
// every shape added becomes the last of its layer, as an appended or raised
// shape does in the list. Candidates come in hit-testing order (the layers'
// order, then the latest stamp first), so the first candidate that is hit
// is the shape a walk of the whole list would find.
//
// The index is exact only while every change of a shape's bounds reaches
// Update (through Shape::BoundsChanged). When memory runs out while a box
// is placed, the index keeps every entry but treats each as a candidate of
// every probe, which is slower and still exact, until it is emptied.
//
// A model that may never be asked (a tool that reads a diagram and writes
// it out) builds its index at the first question instead: until then the
// index holds nothing and every change costs nothing, and its owner hands
// it every shape at once (BuildFrom). Emptied, it waits for the next
// question again.

#include "model/HitBounds.h"

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace pv {

class Shape;

class ShapeIndex {
public:
    // When shapes are taken in: as they are added, or all at once when the
    // owner is first asked (BuildFrom), adds before that doing nothing.
    enum class Building { AsAdded, OnFirstQuery };

    explicit ShapeIndex(Building building_ = Building::AsAdded)
        : building(building_), built(building_ == Building::AsAdded) {}
    ShapeIndex(const ShapeIndex&) = delete;
    ShapeIndex& operator=(const ShapeIndex&) = delete;
    ~ShapeIndex();

    // Takes the shape in as the last of its layer. Throws std::bad_alloc
    // only before anything changed; a slot freed by Remove is reused without
    // allocating. The shape must not be held already.
    void Add(Shape& shape);
    // Whether the index holds the shapes; false until BuildFrom for an index
    // built on the first query.
    bool IsBuilt() const { return built; }
    // Takes in every shape of `shapes` (a sized range of slots that
    // dereference to a Shape) in their order, as many Adds would, for an
    // index not built.
    // Throws std::bad_alloc only before anything changed: it then stays
    // unbuilt, holding nothing.
    template <typename Slots> void BuildFrom(const Slots& shapes);
    // Lets go of the shape; nothing for a shape not held.
    void Remove(Shape& shape) noexcept;
    // Takes the shape's current hit bounds.
    void Update(Shape& shape) noexcept;
    // Makes the shape the last of its layer again, as Add does; nothing for
    // a shape not held. Called for every shape in the list's order, it
    // brings the index back to that order.
    void Restamp(Shape& shape) noexcept;

    // The shapes of `layer` (0: of every layer in `order`) whose bounds meet
    // the probe, in hit-testing order: by the position of their layer in
    // `order`, then the last of a layer first. Valid until the next call.
    const std::vector<Shape*>& Candidates(const HitProbe& probe, int16_t layer,
                                          std::span<const int16_t> order) const;
    // The shapes of `layer` whose bounds in client pixels (the regions'
    // space) meet `area`, last of the layer first, as Candidates gives
    // them. Valid until the next call.
    const std::vector<Shape*>& ClientCandidates(const gfx::Rect& area, int16_t layer) const;

    std::size_t Size() const { return entries.size() - freeSlots.size(); }
    // The bounds held for the shape; Nowhere for a shape not held.
    HitBounds BoundsOf(const Shape& shape) const;

private:
    static constexpr uint8_t kLevels = 14;
    // The smallest cells: 16 model units, about a task; 64 client pixels,
    // about a short connector at the default zoom.
    static constexpr int32_t kModelCellShift = 4;
    static constexpr int32_t kClientCellShift = 6;

    struct Entry {
        Shape* shape = nullptr;
        gfx::Rect box;
        uint64_t stamp = 0;
        int32_t cellX = 0;
        int32_t cellY = 0;
        int16_t layer = 0;
        HitBounds::Space space = HitBounds::Space::Nowhere;
        uint8_t level = 0;
        uint8_t cellsX = 0;
        uint8_t cellsY = 0;
    };
    // One grid hierarchy: the slots in each cell, and how many boxes each
    // level holds, so that a lookup skips the empty levels.
    struct Grid {
        explicit Grid(int32_t shift) : baseShift(shift) {}
        int32_t baseShift;
        std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
        uint32_t perLevel[kLevels] = {};
    };

    Grid& GridOf(HitBounds::Space space);
    const Grid* GridOf(HitBounds::Space space) const;
    void Reserve(std::size_t count);
    // Takes the shape in the next slot, whose room Reserve made, and works
    // out where its box goes, without placing it.
    void Hold(Shape& shape) noexcept;
    void PlaceHeld() noexcept;
    void Take(uint32_t slot, Shape& shape) noexcept;
    void Locate(Entry& entry) noexcept;
    void Fill(uint32_t slot) noexcept;
    void Place(uint32_t slot) noexcept;
    void LetGoOfEverything() noexcept;
    void Unplace(uint32_t slot) noexcept;
    void Collect(const Grid& grid, const gfx::Rect& area, int16_t layer) const;
    void CollectEverything(const HitProbe& probe, int16_t layer) const;
    void Consider(uint32_t slot, const gfx::Rect& area, int16_t layer) const;
    void Order(std::span<const int16_t> order, int16_t layer) const;

    std::vector<Entry> entries;
    std::vector<uint32_t> freeSlots;
    // The shapes that give no box, always candidates.
    std::vector<uint32_t> anywhere;
    Grid model{kModelCellShift};
    Grid client{kClientCellShift};
    uint64_t nextStamp = 1;
    Building building;
    bool built;
    // Set when a box could not be placed for want of memory.
    bool exhaustive = false;

    mutable std::vector<uint32_t> found;
    mutable std::vector<Shape*> candidates;
};

template <typename Slots> void ShapeIndex::BuildFrom(const Slots& shapes) {
    Reserve(shapes.size());
    for (const auto& slot : shapes)
        Hold(*slot);
    PlaceHeld();
    built = true;
}

} // namespace pv
