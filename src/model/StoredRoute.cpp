/*
 * Packs a route's segments into one shared block and answers questions about them. Both
 * constructors fill a block that nothing else refers to yet, then keep it as const together with
 * its count. Empty input leaves a null block and a count of 0, which reads as an empty span.
 */
#include "model/StoredRoute.h"

#include "model/Route.h"

#include <algorithm>
#include <utility>

namespace pv {

namespace {

// The records and their count in one block where the standard library can
// make a shared array; the web build's (LLVM 14's libc++) cannot.
std::shared_ptr<RouteRecord[]> NewBlock(std::size_t n) {
#if defined(__cpp_lib_shared_ptr_arrays) && __cpp_lib_shared_ptr_arrays >= 201707L
    return std::make_shared<RouteRecord[]>(n);
#else
    return std::shared_ptr<RouteRecord[]>(new RouteRecord[n]());
#endif
}

} // namespace

StoredRoute::StoredRoute(std::span<const RouteRecord> from) {
    if (from.empty())
        return;
    std::shared_ptr<RouteRecord[]> block = NewBlock(from.size());
    std::copy(from.begin(), from.end(), block.get());
    records = std::move(block);
    count = static_cast<uint32_t>(from.size());
}

StoredRoute::StoredRoute(const Route& chain) {
    const std::size_t n = chain.Count();
    if (n == 0)
        return;
    std::shared_ptr<RouteRecord[]> block = NewBlock(n);
    RouteRecord* at = block.get();
    // The block has room for exactly n records, so the walk must meet as many links as Count
    // reported.
    for (const Link* link = chain.Head(); link; link = link->Next())
        *at++ = {link->Kind(), link->Start(), link->End()};
    records = std::move(block);
    count = static_cast<uint32_t>(n);
}

std::vector<RouteRecord> StoredRoute::Records() const {
    const std::span<const RouteRecord> segments = Segments();
    return {segments.begin(), segments.end()};
}

bool StoredRoute::HasZeroLengthSegment() const {
    // Below three records there is no middle, and the unsigned count - 2 could wrap. With five,
    // the span covers indices 1 to 3.
    if (count < 3)
        return false;
    const std::span<const RouteRecord> middle = Segments().subspan(1, count - 2);
    return std::any_of(middle.begin(), middle.end(),
                       [](const RouteRecord& r) { return r.start == r.end; });
}

void StoredRoute::Clear() noexcept {
    // Gives up this route's share only; copies keep the block alive.
    records.reset();
    count = 0;
}

void StoredRoute::Swap(StoredRoute& other) noexcept {
    std::swap(records, other.records);
    std::swap(count, other.count);
}

} // namespace pv
