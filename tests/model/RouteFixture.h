#pragma once

// Helpers shared by the route segment tests: an owner with a settable zoom and scroll origin,
// compact records, and a check that a chain is consistently linked.

#include "model/Route.h"
#include "model/StoredRoute.h"

#include <gtest/gtest.h>

#include <vector>

namespace pv::test {

class FakeRouteOwner : public RouteOwner {
public:
    gfx::Point ToClient(gfx::Point model) const override {
        return {(model.x - origin.x) * zoom, (model.y - origin.y) * zoom};
    }

    int32_t zoom = 6;
    gfx::Point origin;
};

inline RouteRecord Head(int x1, int y1, int x2, int y2) {
    return {LinkKind::HeadLink, {x1, y1}, {x2, y2}};
}
inline RouteRecord H(int x1, int y1, int x2, int y2) {
    return {LinkKind::HLink, {x1, y1}, {x2, y2}};
}
inline RouteRecord V(int x1, int y1, int x2, int y2) {
    return {LinkKind::VLink, {x1, y1}, {x2, y2}};
}
inline RouteRecord Tail(int x1, int y1, int x2, int y2) {
    return {LinkKind::TailLink, {x1, y1}, {x2, y2}};
}

using Records = std::vector<RouteRecord>;

// The segment at `index` from the head; fails the test when the route is shorter.
inline Link* LinkAt(const Route& route, std::size_t index) {
    Link* link = route.Head();
    for (std::size_t i = 0; link && i < index; ++i)
        link = link->Next();
    EXPECT_NE(link, nullptr) << "route has no segment " << index;
    return link;
}

// Every segment's prev is the segment before it, the head has no prev and the route's tail is
// the last segment; only the head and tail are stubs.
inline void ExpectLinked(const Route& route) {
    const Link* before = nullptr;
    for (const Link* link = route.Head(); link; link = link->Next()) {
        EXPECT_EQ(link->Prev(), before);
        bool first = link == route.Head();
        bool last = link->Next() == nullptr;
        EXPECT_EQ(link->Kind() == LinkKind::HeadLink, first);
        EXPECT_EQ(link->Kind() == LinkKind::TailLink, last);
        before = link;
    }
    EXPECT_EQ(route.Tail(), before);
}

// A connector's route: the head first, the tail last and no stub between them.
inline void ExpectLinked(const StoredRoute& route) {
    ASSERT_FALSE(route.Empty());
    const std::span<const RouteRecord> segments = route.Segments();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_EQ(segments[i].kind == LinkKind::HeadLink, i == 0) << "segment " << i;
        EXPECT_EQ(segments[i].kind == LinkKind::TailLink, i + 1 == segments.size())
            << "segment " << i;
    }
}

// The same route mirrored across the diagonal: x and y swapped, horizontal and vertical swapped.
inline RouteRecord Transposed(const RouteRecord& r) {
    LinkKind kind = r.kind == LinkKind::HLink   ? LinkKind::VLink
                    : r.kind == LinkKind::VLink ? LinkKind::HLink
                                                : r.kind;
    return {kind, {r.start.y, r.start.x}, {r.end.y, r.end.x}};
}
inline Records Transposed(const Records& records) {
    Records out;
    for (const RouteRecord& r : records)
        out.push_back(Transposed(r));
    return out;
}

} // namespace pv::test
