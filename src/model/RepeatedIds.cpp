#include "model/RepeatedIds.h"

#include "model/EndableState.h"
#include "model/ShapeRegistry.h"
#include "model/StartableState.h"
#include "model/Transition.h"

#include <algorithm>

namespace pv {

namespace {

// Whether the stored route's end point is the node's: its connection point
// for the key (Exact) or a point of its rectangle, edges included (Near).
enum class Touch { None, Near, Exact };

template <class Node> Touch Touches(const Node& node, ConnectionPointKey key, gfx::Point end) {
    if (node.GetConnectionPoint(key) == end)
        return Touch::Exact;
    const gfx::Rect& r = node.GetRect();
    const bool near = r.left <= end.x && end.x <= r.right && r.top <= end.y && end.y <= r.bottom;
    return near ? Touch::Near : Touch::None;
}

// The holder of the shared id that the end should take: of the holders of
// the kind the end needs, the first whose connection point the route's end
// point is, else the first whose rectangle holds it, else the first; none
// when no holder is of that kind.
template <class Node>
Shape* Chosen(const std::vector<Shape*>& holders, ConnectionPointKey key, gfx::Point end) {
    Shape* chosen = nullptr;
    Touch best = Touch::None;
    for (Shape* holder : holders) {
        auto* node = dynamic_cast<Node*>(holder);
        if (!node)
            continue;
        const Touch touch = Touches(*node, key, end);
        if (!chosen || touch > best) {
            chosen = holder;
            best = touch;
        }
    }
    return chosen;
}

} // namespace

// The ids are sorted once to find the repeats, so a diagram without any
// costs one pass and a sort of its ids.
void RepeatedIds::Renumber(std::span<Shape* const> shapes, ShapeRegistry& registry) {
    std::vector<int32_t> ids;
    ids.reserve(shapes.size());
    for (const Shape* shape : shapes)
        ids.push_back(shape->GetId());
    // A diagram's ids are mostly in rising order already.
    if (!std::is_sorted(ids.begin(), ids.end()))
        std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) == ids.end())
        return;
    std::map<int32_t, std::vector<Shape*>> found;
    for (auto it = std::adjacent_find(ids.begin(), ids.end()); it != ids.end();
         it = std::adjacent_find(std::upper_bound(it, ids.end(), *it), ids.end()))
        found[*it];
    std::vector<Shape*> repeats;
    for (Shape* shape : shapes) {
        auto entry = found.find(shape->GetId());
        if (entry == found.end())
            continue;
        if (!entry->second.empty())
            repeats.push_back(shape);
        entry->second.push_back(shape);
    }
    registry.RaiseLastId(ids.back());
    std::vector<int32_t> fresh;
    fresh.reserve(repeats.size());
    while (fresh.size() < repeats.size()) {
        const int32_t id = registry.NextId();
        if (!std::binary_search(ids.begin(), ids.end(), id))
            fresh.push_back(id);
    }
    holders = std::move(found);
    for (std::size_t i = 0; i < repeats.size(); ++i)
        repeats[i]->SetId(fresh[i]);
}

void RepeatedIds::ChooseEnds(std::span<Shape* const> shapes) const {
    if (holders.empty())
        return;
    for (Shape* shape : shapes) {
        auto* connector = dynamic_cast<Transition*>(shape);
        if (!connector)
            continue;
        // A connector read always has its route's records, up to the tail.
        const StoredRoute& route = connector->GetRouteDescription();
        if (route.Empty())
            continue;
        int32_t sourceId = connector->GetSourceId();
        int32_t targetId = connector->GetTargetId();
        // 0 names no node, however many shapes hold it.
        if (auto it = holders.find(sourceId); sourceId != 0 && it != holders.end()) {
            if (Shape* node = Chosen<StartableState>(it->second, connector->GetSourceKey(),
                                                     route.Head().start))
                sourceId = node->GetId();
        }
        if (auto it = holders.find(targetId); targetId != 0 && it != holders.end()) {
            if (Shape* node =
                    Chosen<EndableState>(it->second, connector->GetTargetKey(), route.Tail().end))
                targetId = node->GetId();
        }
        connector->NameEnds(sourceId, targetId);
    }
}

} // namespace pv
