#pragma once

// What must hold of a model whenever no handler is half-way through a
// change (after every input, and whenever a nested loop waits): every
// connector is in exactly the lists of the nodes it is attached to, every
// route is one joined chain from head to tail, the shape list, the registry
// and the selection agree, and no id is held twice. Used by the soak and
// by the fuzz targets, so it reports in text and needs no test framework.

#include "model/EndableState.h"
#include "model/Link.h"
#include "model/ModelMgr.h"
#include "model/StartableState.h"
#include "model/Transition.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace pv::test {

// Whether ids must be as the model hands them out (unique, above 0) or may
// be as a diagram text gave them: 0 or below. Either way no id is held
// twice: the reader gives a repeated one's later holder a fresh id.
enum class Ids { Unique, AsRead };

namespace invariants {

inline std::string Named(const Shape& shape) {
    std::ostringstream out;
    out << shape.GetClassName() << ' ' << shape.GetId();
    return out.str();
}

inline size_t CountOf(const std::vector<Transition*>& list, const Transition* t) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), t));
}

// Kind and points of every segment, for a fault's text.
inline std::string Segments(const Transition& t) {
    std::ostringstream out;
    for (const RouteRecord& r :
         t.GetRoute().Segments().first(std::min<size_t>(64, t.GetRoute().Count())))
        out << ' ' << static_cast<int32_t>(r.kind) << ':' << r.start << r.end;
    return out.str();
}

// The route of an attached connector: head first, tail last, each segment
// starting where the one before ends, middle segments horizontal or
// vertical as their kind says and never of zero length.
inline std::string RouteFault(const Transition& t) {
    const StoredRoute& route = t.GetRoute();
    if (route.Empty())
        return "has no route";
    const std::span<const RouteRecord> segments = route.Segments();
    if (segments.front().kind != LinkKind::HeadLink)
        return "route does not start with its head";
    for (size_t i = 1; i < segments.size(); ++i) {
        const RouteRecord& link = segments[i - 1];
        const RouteRecord& next = segments[i];
        if (next.start != link.end)
            return "segments not joined";
        if (i + 1 < segments.size()) {
            if (next.kind != LinkKind::HLink && next.kind != LinkKind::VLink)
                return "a stub inside the route";
            if (next.start == next.end)
                return "zero-length middle segment";
            const bool horizontal = next.start.y == next.end.y;
            const bool vertical = next.start.x == next.end.x;
            if ((next.kind == LinkKind::HLink && !horizontal) ||
                (next.kind == LinkKind::VLink && !vertical))
                return "middle segment not of its orientation";
        }
    }
    if (segments.back().kind != LinkKind::TailLink)
        return "route does not end with its tail";
    return {};
}

} // namespace invariants

// The first invariant the model breaks, or empty text when it keeps them
// all.
inline std::string BrokenInvariant(const ModelMgr& constModel, Ids ids = Ids::Unique) {
    using namespace invariants;
    // Only the accessors of the paste list and the menu-owner window are
    // not const; nothing is changed.
    ModelMgr& model = const_cast<ModelMgr&>(constModel);
    const ModelData& data = model.GetModelData();
    if (!data.IsComplete())
        return "model left incomplete";
    if (!model.GetPasteList().empty())
        return "paste list not empty";

    std::set<const Shape*> held;
    std::set<const StartableState*> sources;
    std::set<const EndableState*> targets;
    std::set<int32_t> seenIds;
    for (const auto& owned : data.Shapes()) {
        const Shape& shape = *owned;
        if (!held.insert(&shape).second)
            return Named(shape) + " listed twice";
        if (!data.Contains(shape))
            return Named(shape) + " missing from the list's index";
        if (shape.GetRegistry() != &model)
            return Named(shape) + " not attached";
        if (std::ranges::find(ModelMgr::kDrawOrder, shape.GetLayer()) == ModelMgr::kDrawOrder.end())
            return Named(shape) + " on a layer the model does not have";
        if (const auto* node = dynamic_cast<const StartableState*>(&shape))
            sources.insert(node);
        if (const auto* node = dynamic_cast<const EndableState*>(&shape))
            targets.insert(node);
        if (!seenIds.insert(shape.GetId()).second)
            return Named(shape) + ": id held twice";
        if (ids == Ids::Unique && shape.GetId() <= 0)
            return Named(shape) + ": not a valid id";
        if (model.Lookup(shape.GetId()) != &shape)
            return Named(shape) + " not registered under its id";
        if (shape.GetId() > model.GetLastId())
            return Named(shape) + ": id above the id counter";
    }
    // Every id in use names one of the shapes that carry it, and no other
    // id is registered.
    if (model.RegisteredCount() != seenIds.size())
        return "registry holds ids the model does not";
    for (const int32_t id : seenIds) {
        const Shape* found = model.Lookup(id);
        if (!found || !held.contains(found) || found->GetId() != id)
            return "registry entry for an id names no shape of the model with it";
    }

    for (Collectable* member : model.GetSelection().Snapshot()) {
        const auto* shape = dynamic_cast<const Shape*>(member);
        if (!shape || !held.contains(shape))
            return "selection holds something the model does not";
    }
    if (const Shape* target = model.GetHiddenWindow().GetTarget(); target && !held.contains(target))
        return "menu target is not a shape of the model";

    for (const auto& owned : data.Shapes()) {
        const Shape& shape = *owned;
        if (const auto* node = dynamic_cast<const StartableState*>(&shape)) {
            for (const Transition* t : node->GetOutgoing()) {
                if (!held.contains(t))
                    return Named(shape) + " lists a connector the model does not hold";
                if (t->GetSource() != node)
                    return Named(shape) + " lists " + Named(*t) + ", which leaves another node";
                if (CountOf(node->GetOutgoing(), t) != 1)
                    return Named(shape) + " lists " + Named(*t) + " twice";
            }
        }
        if (const auto* node = dynamic_cast<const EndableState*>(&shape)) {
            for (const Transition* t : node->GetIncoming()) {
                if (!held.contains(t))
                    return Named(shape) + " lists a connector the model does not hold";
                if (t->GetTarget() != node)
                    return Named(shape) + " lists " + Named(*t) + ", which enters another node";
                if (CountOf(node->GetIncoming(), t) != 1)
                    return Named(shape) + " lists " + Named(*t) + " twice";
            }
        }
        const auto* t = dynamic_cast<const Transition*>(&shape);
        if (!t)
            continue;
        if (const StartableState* source = t->GetSource()) {
            if (!sources.contains(source))
                return Named(*t) + " leaves a node the model does not hold";
            if (CountOf(source->GetOutgoing(), t) != 1)
                return Named(*t) + " not in its source's outgoing list";
        }
        if (const EndableState* target = t->GetTarget()) {
            if (!targets.contains(target))
                return Named(*t) + " enters a node the model does not hold";
            if (CountOf(target->GetIncoming(), t) != 1)
                return Named(*t) + " not in its target's incoming list";
        }
        if (t->GetView()) {
            if (std::string fault = RouteFault(*t); !fault.empty())
                return Named(*t) + ": " + fault + " in the route" + Segments(*t);
        }
    }
    return {};
}

} // namespace pv::test
