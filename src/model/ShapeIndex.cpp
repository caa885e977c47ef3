/*
 * Finds the shapes that may lie at a point or in an area without asking each one, using one grid
 * of cells for model boxes, one for client boxes and a list for shapes that can be hit anywhere.
 * Every shape held has a slot in `entries`, and the grids and lists store slot numbers. A
 * placement goes through Locate, which records box and cells, and Fill, which enters them; a query
 * gathers slots in `found`, filters them in Consider and sorts them in Order. If memory runs out
 * while filling, `exhaustive` makes queries walk all entries instead.
 */
#include "model/ShapeIndex.h"

#include "model/Shape.h"

#include <algorithm>
#include <limits>
#include <new>

namespace pv {

namespace {

constexpr uint64_t kCoordinateMask = (uint64_t{1} << 29) - 1;

uint64_t CellKey(uint8_t level, int32_t x, int32_t y) {
    // The two 29-bit coordinates lie below the level at bit 58, and a negative one keeps its low
    // bits, so -1 becomes 2^29 - 1. Should two cells share a key, Consider's box test still drops
    // the wrong shapes.
    return (uint64_t{level} << 58) | ((static_cast<uint64_t>(x) & kCoordinateMask) << 29) |
           (static_cast<uint64_t>(y) & kCoordinateMask);
}

// The cell of a coordinate at a cell size of 2^shift: floor(v / 2^shift).
int32_t CellOf(int32_t v, int32_t shift) {
    // At shift 4, 31 gives 1 and -1 gives -1, where a division would give 0 and merge the cells on
    // both sides of the origin.
    return static_cast<int32_t>(int64_t{v} >> shift);
}

// The last coordinate of a half-open range that is not empty.
int32_t Last(int32_t end) {
    return static_cast<int32_t>(int64_t{end} - 1);
}

} // namespace

gfx::Rect HitProbe::PointBox(gfx::Point p) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Adding 1 would overflow here, so the box stays empty and Collect skips it.
    if (p.x == kMax || p.y == kMax)
        return {};
    return {p.x, p.y, p.x + 1, p.y + 1};
}

ShapeIndex::~ShapeIndex() {
    // A shape that outlives the index would otherwise call Remove on it from its destructor.
    for (Entry& entry : entries) {
        if (entry.shape)
            entry.shape->spatialIndex = nullptr;
    }
}

void ShapeIndex::Add(Shape& shape) {
    // Until the index is built, shapes are not taken in one by one.
    if (!built)
        return;
    if (freeSlots.empty()) {
        // Remove's return of a slot then never allocates. The room grows
        // as the entries do, twofold, not by one slot for each shape.
        if (freeSlots.capacity() <= entries.size())
            freeSlots.reserve(std::max(entries.size() + 1, 2 * freeSlots.capacity()));
        // A new slot passes through `freeSlots`, so new and reused slots take the same path below.
        // The push cannot throw after the reserve above.
        entries.emplace_back();
        freeSlots.push_back(static_cast<uint32_t>(entries.size() - 1));
    }
    const uint32_t slot = freeSlots.back();
    freeSlots.pop_back();
    Take(slot, shape);
    Place(slot);
}

void ShapeIndex::Take(uint32_t slot, Shape& shape) noexcept {
    Entry& entry = entries[slot];
    entry = Entry{};
    entry.shape = &shape;
    entry.layer = shape.GetLayer();
    // Stamps only rise, and Order puts the higher one first, so the shape added last leads its
    // layer.
    entry.stamp = nextStamp++;
    shape.spatialIndex = this;
    shape.indexSlot = slot;
}

// Room for every slot, and for as many free slots, as Add keeps.
void ShapeIndex::Reserve(std::size_t count) {
    try {
        entries.reserve(count);
        freeSlots.reserve(count);
    } catch (const std::bad_alloc&) {
        LetGoOfEverything();
        throw;
    }
}

void ShapeIndex::Hold(Shape& shape) noexcept {
    // Needs the room made by Reserve: a failed allocation in this noexcept method would end the
    // program. The cells are only recorded here; PlaceHeld enters them.
    entries.emplace_back();
    const auto slot = static_cast<uint32_t>(entries.size() - 1);
    Take(slot, shape);
    Locate(entries[slot]);
}

// Each grid's table is sized once for its boxes instead of growing box by
// box; without the room for that it grows as Add makes it.
void ShapeIndex::PlaceHeld() noexcept {
    std::size_t modelBoxes = 0, clientBoxes = 0;
    for (const Entry& entry : entries) {
        modelBoxes += entry.space == HitBounds::Space::Model;
        clientBoxes += entry.space == HitBounds::Space::Client;
    }
    try {
        model.cells.reserve(modelBoxes);
        client.cells.reserve(clientBoxes);
    } catch (const std::bad_alloc&) {
    }
    for (uint32_t slot = 0; slot < entries.size(); ++slot)
        Fill(slot);
}

void ShapeIndex::Remove(Shape& shape) noexcept {
    if (shape.spatialIndex != this)
        return;
    const uint32_t slot = shape.indexSlot;
    // Must come before the entry is wiped, since it reads the recorded cells from it.
    Unplace(slot);
    entries[slot] = Entry{};
    freeSlots.push_back(slot);
    shape.spatialIndex = nullptr;
    if (Size() != 0)
        return;
    // With no shape left, none can be missing from the grids, so queries may use them again.
    exhaustive = false;
    if (building == Building::OnFirstQuery) {
        LetGoOfEverything();
        // From here Add ignores shapes until the index is built again.
        built = false;
        return;
    }
    entries.clear();
    freeSlots.clear();
}

// Called with no shape held.
void ShapeIndex::LetGoOfEverything() noexcept {
    // Swapping with a temporary frees the memory, which clear() would keep.
    std::vector<Entry>().swap(entries);
    std::vector<uint32_t>().swap(freeSlots);
    std::vector<uint32_t>().swap(anywhere);
    for (Grid* grid : {&model, &client})
        decltype(grid->cells)().swap(grid->cells);
}

void ShapeIndex::Update(Shape& shape) noexcept {
    if (shape.spatialIndex != this)
        return;
    // Takes the shape out by its recorded cells, not its present bounds, which may have changed
    // already. The stamp stays, so the shape keeps its place in the order.
    Unplace(shape.indexSlot);
    Place(shape.indexSlot);
}

void ShapeIndex::Restamp(Shape& shape) noexcept {
    // Moves the shape to the front of its layer; the cells hold slots, not stamps, so they need no
    // change.
    if (shape.spatialIndex == this)
        entries[shape.indexSlot].stamp = nextStamp++;
}

HitBounds ShapeIndex::BoundsOf(const Shape& shape) const {
    if (shape.spatialIndex != this)
        return {HitBounds::Space::Nowhere, {}};
    // The bounds as last recorded, without asking the shape again.
    const Entry& entry = entries[shape.indexSlot];
    return {entry.space, entry.box};
}

ShapeIndex::Grid& ShapeIndex::GridOf(HitBounds::Space space) {
    // Any space but Model gives the client grid, so callers first rule out Anywhere and Nowhere.
    return space == HitBounds::Space::Model ? model : client;
}

const ShapeIndex::Grid* ShapeIndex::GridOf(HitBounds::Space space) const {
    if (space == HitBounds::Space::Model)
        return &model;
    return space == HitBounds::Space::Client ? &client : nullptr;
}

void ShapeIndex::Place(uint32_t slot) noexcept {
    Locate(entries[slot]);
    Fill(slot);
}

// Records the cells before filling them, so that Unplace also clears a
// placement that ran out of memory half-way.
void ShapeIndex::Locate(Entry& entry) noexcept {
    const HitBounds bounds = entry.shape->GetHitBounds();
    entry.space = bounds.space;
    entry.box = bounds.box;
    const bool boxed =
        bounds.space == HitBounds::Space::Model || bounds.space == HitBounds::Space::Client;
    // An empty box cannot be hit, and Last needs a range that is not empty.
    if (boxed && bounds.box.IsEmpty())
        entry.space = HitBounds::Space::Nowhere;
    if (entry.space != HitBounds::Space::Model && entry.space != HitBounds::Space::Client)
        return;
    const Grid& grid = GridOf(entry.space);
    // Widened to 64 bits because the difference of two 32-bit coordinates may not fit in 32.
    const int64_t size = std::max(int64_t{entry.box.right} - entry.box.left,
                                  int64_t{entry.box.bottom} - entry.box.top);
    uint8_t level = 0;
    // Takes the finest level whose cell is at least as large as the box, or the coarsest level;
    // each step makes cells four times as wide. With a baseShift of 4 and enough levels, a box 100
    // wide passes 16 and 64 and stops at 256, level 2. If it runs from 200 to 300, it covers cells
    // 0 and 1, so cellsX is 2.
    while (level + 1 < kLevels && (int64_t{1} << (grid.baseShift + 2 * level)) < size)
        ++level;
    const int32_t shift = grid.baseShift + 2 * level;
    entry.level = level;
    entry.cellX = CellOf(entry.box.left, shift);
    entry.cellY = CellOf(entry.box.top, shift);
    entry.cellsX = static_cast<uint8_t>(CellOf(Last(entry.box.right), shift) - entry.cellX + 1);
    entry.cellsY = static_cast<uint8_t>(CellOf(Last(entry.box.bottom), shift) - entry.cellY + 1);
}

void ShapeIndex::Fill(uint32_t slot) noexcept {
    const Entry& entry = entries[slot];
    try {
        if (entry.space == HitBounds::Space::Anywhere)
            anywhere.push_back(slot);
        if (entry.space != HitBounds::Space::Model && entry.space != HitBounds::Space::Client)
            return;
        Grid& grid = GridOf(entry.space);
        // Counted before the cells are filled, so that Unplace's decrement matches even when
        // filling stops half-way.
        ++grid.perLevel[entry.level];
        for (int32_t dx = 0; dx < entry.cellsX; ++dx) {
            for (int32_t dy = 0; dy < entry.cellsY; ++dy)
                grid.cells[CellKey(entry.level, entry.cellX + dx, entry.cellY + dy)].push_back(
                    slot);
        }
    } catch (const std::bad_alloc&) {
        // Some cells may now lack this slot, so queries stop relying on them.
        exhaustive = true;
    }
}

void ShapeIndex::Unplace(uint32_t slot) noexcept {
    Entry& entry = entries[slot];
    if (entry.space == HitBounds::Space::Anywhere) {
        if (auto at = std::find(anywhere.begin(), anywhere.end(), slot); at != anywhere.end())
            anywhere.erase(at);
    }
    if (entry.space != HitBounds::Space::Model && entry.space != HitBounds::Space::Client)
        return;
    Grid& grid = GridOf(entry.space);
    --grid.perLevel[entry.level];
    for (int32_t dx = 0; dx < entry.cellsX; ++dx) {
        for (int32_t dy = 0; dy < entry.cellsY; ++dy) {
            auto cell = grid.cells.find(CellKey(entry.level, entry.cellX + dx, entry.cellY + dy));
            // A cell or slot may be missing after a placement that ran out of memory, so neither
            // is taken for granted.
            if (cell == grid.cells.end())
                continue;
            std::vector<uint32_t>& slots = cell->second;
            if (auto at = std::find(slots.begin(), slots.end(), slot); at != slots.end()) {
                *at = slots.back();
                slots.pop_back();
            }
            if (slots.empty())
                grid.cells.erase(cell);
        }
    }
    // A second Unplace then does nothing, and `perLevel` is not lowered twice.
    entry.space = HitBounds::Space::Nowhere;
}

const std::vector<Shape*>& ShapeIndex::Candidates(const HitProbe& probe, int16_t layer,
                                                  std::span<const int16_t> order) const {
    // The result lives in a member that the next query overwrites, so callers must finish with it
    // first.
    found.clear();
    if (exhaustive) {
        CollectEverything(probe, layer);
    } else {
        Collect(model, probe.model, layer);
        Collect(client, HitProbe::PointBox(probe.client), layer);
        for (uint32_t slot : anywhere)
            Consider(slot, {}, layer);
    }
    Order(order, layer);
    return candidates;
}

const std::vector<Shape*>& ShapeIndex::ClientCandidates(const gfx::Rect& area,
                                                        int16_t layer) const {
    found.clear();
    if (exhaustive) {
        for (uint32_t slot = 0; slot < entries.size(); ++slot) {
            if (entries[slot].space == HitBounds::Space::Client ||
                entries[slot].space == HitBounds::Space::Anywhere)
                Consider(slot, area, layer);
        }
    } else {
        Collect(client, area, layer);
        for (uint32_t slot : anywhere)
            Consider(slot, {}, layer);
    }
    // For a nonzero layer all slots found have the same rank, and the stamp alone decides.
    const int16_t only[] = {layer};
    Order(only, layer);
    return candidates;
}

void ShapeIndex::Collect(const Grid& grid, const gfx::Rect& area, int16_t layer) const {
    if (area.IsEmpty())
        return;
    for (uint8_t level = 0; level < kLevels; ++level) {
        // Spares the walk over a level's cells when no box lies on it.
        if (grid.perLevel[level] == 0)
            continue;
        const int32_t shift = grid.baseShift + 2 * level;
        const int32_t lastX = CellOf(Last(area.right), shift);
        const int32_t lastY = CellOf(Last(area.bottom), shift);
        for (int32_t x = CellOf(area.left, shift); x <= lastX; ++x) {
            for (int32_t y = CellOf(area.top, shift); y <= lastY; ++y) {
                auto cell = grid.cells.find(CellKey(level, x, y));
                if (cell == grid.cells.end())
                    continue;
                for (uint32_t slot : cell->second)
                    Consider(slot, area, layer);
            }
        }
    }
}

void ShapeIndex::CollectEverything(const HitProbe& probe, int16_t layer) const {
    const gfx::Rect point = HitProbe::PointBox(probe.client);
    for (uint32_t slot = 0; slot < entries.size(); ++slot) {
        // Compares each box in its own coordinates: model boxes with the model area, client boxes
        // with the pixel.
        if (entries[slot].shape)
            Consider(slot, entries[slot].space == HitBounds::Space::Model ? probe.model : point,
                     layer);
    }
}

void ShapeIndex::Consider(uint32_t slot, const gfx::Rect& area, int16_t layer) const {
    const Entry& entry = entries[slot];
    // Layer 0 stands for every layer.
    if (layer != 0 && entry.layer != layer)
        return;
    if (entry.space == HitBounds::Space::Nowhere)
        return;
    if (entry.space != HitBounds::Space::Anywhere && !entry.box.Intersects(area))
        return;
    found.push_back(slot);
}

// A layer missing from `order` is never a candidate of a query of every
// layer, as a walk by the layers in that order would never reach it.
void ShapeIndex::Order(std::span<const int16_t> order, int16_t layer) const {
    auto rankOf = [&](int16_t which) {
        return static_cast<std::size_t>(std::find(order.begin(), order.end(), which) -
                                        order.begin());
    };
    // With the order 40, 10, stamps 3 and 5 on layer 40 and 7 on layer 10 come out as 5, 3, 7.
    std::sort(found.begin(), found.end(), [&](uint32_t a, uint32_t b) {
        const std::size_t rankA = rankOf(entries[a].layer), rankB = rankOf(entries[b].layer);
        if (rankA != rankB)
            return rankA < rankB;
        return entries[a].stamp > entries[b].stamp;
    });
    // A box in several cells is found several times; stamps differ between shapes, so the sort has
    // put its repeats side by side.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    candidates.clear();
    for (uint32_t slot : found) {
        if (layer != 0 || rankOf(entries[slot].layer) < order.size())
            candidates.push_back(entries[slot].shape);
    }
}

} // namespace pv
