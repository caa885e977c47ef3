// Speed of the local routing rules on a connector of seven segments, the typical upper end of a
// real route.

#include "model/Route.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using pv::LinkKind;
using pv::RouteRecord;
using pv::gfx::Point;

class ZoomSix : public pv::RouteOwner {
public:
    Point ToClient(Point model) const override { return {model.x * 6, model.y * 6}; }
};

const std::vector<RouteRecord> kSevenSegments = {
    {LinkKind::HeadLink, {0, 0}, {1, 0}},     {LinkKind::VLink, {1, 0}, {1, 10}},
    {LinkKind::HLink, {1, 10}, {10, 10}},     {LinkKind::VLink, {10, 10}, {10, 20}},
    {LinkKind::HLink, {10, 20}, {20, 20}},    {LinkKind::VLink, {20, 20}, {20, 30}},
    {LinkKind::TailLink, {20, 30}, {21, 30}},
};

void BM_BuildSevenSegmentRoute(benchmark::State& state) {
    ZoomSix owner;
    pv::Route route(owner);
    for (auto _ : state) {
        route.Build(kSevenSegments);
        benchmark::DoNotOptimize(route.Head());
    }
}
BENCHMARK(BM_BuildSevenSegmentRoute);

// The segment work of a node moving back and forth under both ends of a connector: the head
// and the tail follow, and the segments next to them slide.
void BM_FollowBothEndsSevenSegments(benchmark::State& state) {
    ZoomSix owner;
    pv::Route route(owner);
    route.Build(kSevenSegments);
    bool away = false;
    for (auto _ : state) {
        away = !away;
        int d = away ? 3 : 0;
        route.Head()->MoveEnds({d, d}, {d + 1, d});
        route.Tail()->MoveEnds({20 + d, 30 + d}, {21 + d, 30 + d});
    }
    if (route.Count() != kSevenSegments.size())
        state.SkipWithError("the route changed its length");
}
BENCHMARK(BM_FollowBothEndsSevenSegments);

// A middle segment dragged back and forth: neighbours stretch, nothing is inserted or removed.
void BM_MoveMiddleSegment(benchmark::State& state) {
    ZoomSix owner;
    pv::Route route(owner);
    route.Build(kSevenSegments);
    pv::Link* middle = route.Head()->Next()->Next()->Next();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        middle->MoveTo({away ? 14 : 10, 0});
    }
    if (route.Count() != kSevenSegments.size())
        state.SkipWithError("the route changed its length");
}
BENCHMARK(BM_MoveMiddleSegment);

} // namespace
