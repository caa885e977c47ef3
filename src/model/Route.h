#pragma once

#include "model/Link.h"
#include "model/RouteOwner.h"
#include "model/RouteRecord.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pv {

// A chain of segments, from the head to the tail, on which the segment rules work. The route owns
// the head and, through it, every segment (Link.h); the segments refer to the owner for their
// handles. A connector keeps its route as a StoredRoute and makes a chain for each edit.
class Route {
public:
    // Longest route and farthest coordinate a stored description may have. Real routes have a
    // handful of segments on a canvas of 500 model units; the bounds keep sums of route points
    // within 32 bits and the connector's loop search, which is quadratic in the length, short.
    static constexpr std::size_t kMaxSegments = 1024;
    static constexpr int32_t kCoordinateLimit = 1'000'000;

    explicit Route(const RouteOwner& owner_);
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    // Whether `records` describe a route the segment rules can work on: one head record first
    // and one tail record last, both of non-zero length; between them only horizontal and
    // vertical records of non-zero length, each starting where the one before it ends; the
    // tail starting on the line of the last middle record (or anywhere after the head, which
    // bridges to it); at most kMaxSegments records with coordinates within kCoordinateLimit.
    static bool IsWellFormed(std::span<const RouteRecord> records);
    // Whether Build makes a well-formed description's chain with the points exactly as they
    // are stored: the tail starts where the segment before it ends, so it stretches nothing and
    // bridges nothing.
    static bool BuildsAsStored(std::span<const RouteRecord> records);

    // Replaces the chain by one built from `records`: each segment is created and given its
    // points with SetEnds, in order, so the tail's SetEnds re-routes the chain onto the tail.
    // Returns false and leaves the route empty when the records are not well formed. The new
    // chain is built aside: when memory runs out the route is as it was.
    bool Build(std::span<const RouteRecord> records);
    // Replaces the chain by one of the records' kinds and points as they are, without the
    // segments' rules; as Build, built aside. The records are a chain's, as StoredRoute keeps it.
    void Assign(std::span<const RouteRecord> records);
    // Destroys every segment.
    void Clear();

    bool Empty() const { return !head; }
    // The first segment, or nullptr when the route is empty; the chain continues through Next.
    HeadLink* Head() const { return head.get(); }
    // The last segment, or nullptr when the route is empty. The tail lives as long as the chain.
    TailLink* Tail() const { return tail; }
    std::size_t Count() const;
    // The segment at a position counted from the head (0), or nullptr past the tail; and the
    // position of a segment of this route.
    Link* At(std::size_t position) const;
    std::size_t PositionOf(const Link& link) const;
    // Kind and points of every segment, head first, as the diagram text stores them.
    std::vector<RouteRecord> Records() const;

    // Destroys the segments strictly between `first` and `last`, so that `last` follows
    // `first`. Both belong to this route and `last` comes after `first`; their points do not
    // change.
    void RemoveBetween(Link& first, Link& last);
    // Takes out every middle segment whose ends coincide; its neighbours meet there already.
    void RemoveZeroLengthSegments();

private:
    const RouteOwner& owner;
    std::unique_ptr<HeadLink> head;
    TailLink* tail = nullptr;
};

} // namespace pv
