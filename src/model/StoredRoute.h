#pragma once

#include "model/RouteRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pv {

class Route;

// A connector's route between edits: the kind and points of every segment, head first, in one
// block of their exact count. Copies share the block, which never changes: an edit makes a chain
// of segments from it (Route.h), lets the segment rules work on the chain and keeps the result
// as a new block. A diagram holds many routes and edits few, so they are kept in the fraction of
// the memory that separately allocated segments would take, and read in the order they lie.
class StoredRoute {
public:
    StoredRoute() = default;
    // The records as they are, or the chain's segments. Each allocates once and throws
    // std::bad_alloc before anything is made.
    explicit StoredRoute(std::span<const RouteRecord> records);
    explicit StoredRoute(const Route& chain);

    bool Empty() const { return count == 0; }
    std::size_t Count() const { return count; }
    std::span<const RouteRecord> Segments() const { return {records.get(), count}; }
    // The first and the last segment of a route that is not empty.
    const RouteRecord& Head() const { return records[0]; }
    const RouteRecord& Tail() const { return records[count - 1]; }
    std::vector<RouteRecord> Records() const;
    // Whether a middle segment's ends coincide.
    bool HasZeroLengthSegment() const;

    void Clear() noexcept;
    void Swap(StoredRoute& other) noexcept;

private:
    std::shared_ptr<const RouteRecord[]> records;
    uint32_t count = 0;
};

} // namespace pv
