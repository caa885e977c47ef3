#pragma once

// Whether the model's hit tests, which go through its spatial index, find
// what a walk of the whole shape list finds: the topmost shape whose own
// hit test accepts the point, layers from 50 down to 10, each from the last
// shape of the list to the first. Also whether the index holds every shape
// of the list with the bounds the shape gives now. Reports in text, for the
// soak and the property test.

#include "model/ModelMgr.h"
#include "model/Shape.h"
#include "model/ViewServices.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace pv::test {

namespace hitwalk {

// The list walk, by client point (HitTest) or by the model point under a
// client point (HitTestModel), of one layer or (0) of every layer.
enum class Test { Client, Model };

inline Shape* Walk(const ModelMgr& model, gfx::Point clientPoint, int16_t layer, Test test) {
    const gfx::Point modelPoint = model.GetView().ClientToModel(clientPoint);
    auto hits = [&](const Shape& shape) {
        return test == Test::Client ? shape.HitTest(clientPoint) : shape.HitTestModel(modelPoint);
    };
    const auto& shapes = model.GetModelData().Shapes();
    auto topmostOf = [&](int16_t of) -> Shape* {
        for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
            if ((*it)->GetLayer() == of && hits(**it))
                return it->get();
        }
        return nullptr;
    };
    if (layer != 0)
        return topmostOf(layer);
    for (int16_t of : ModelMgr::kHitTestOrder) {
        if (Shape* found = topmostOf(of))
            return found;
    }
    return nullptr;
}

inline std::string Named(const Shape* shape) {
    if (!shape)
        return "nothing";
    std::ostringstream out;
    out << shape->GetClassName() << ' ' << shape->GetId();
    return out.str();
}

// The first disagreement at one client point, or empty text.
inline std::string AtPoint(const ModelMgr& model, gfx::Point p) {
    struct Query {
        const char* name;
        int16_t layer;
        Test test;
    };
    static constexpr Query kQueries[] = {{"TopShapeAt", 0, Test::Client},
                                         {"HitTestLayer(10)", Shape::kNodeLayer, Test::Model},
                                         {"HitTestLayer(40)", Shape::kConnectorLayer, Test::Model},
                                         {"HitTestLayer(0)", 0, Test::Model}};
    for (const Query& query : kQueries) {
        const Shape* indexed =
            query.test == Test::Client ? model.TopShapeAt(p) : model.HitTestLayer(p, query.layer);
        const Shape* walked = Walk(model, p, query.layer, query.test);
        if (indexed != walked) {
            std::ostringstream out;
            out << query.name << " at " << p << " finds " << Named(indexed) << ", the walk "
                << Named(walked);
            return out.str();
        }
    }
    return {};
}

// Client points on and beside the edges of a shape's bounds, where an index
// that is off by one would show it.
// Client points beside the corners of a shape's bounds, and for a rectangle
// of the rectangle itself (its bounds grown by 2 units), on both sides of
// each edge: where an index that is off by one would show it.
inline std::vector<gfx::Point> EdgePoints(const ModelMgr& model, const Shape& shape) {
    const HitBounds bounds = shape.GetHitBounds();
    const ViewServices& view = model.GetView();
    std::vector<gfx::Rect> boxes;
    if (bounds.space == HitBounds::Space::Model)
        boxes = {view.ModelToClient(bounds.box), view.ModelToClient(bounds.box.Inflate(-2))};
    else if (bounds.space == HitBounds::Space::Client)
        boxes = {bounds.box};
    std::vector<gfx::Point> points;
    for (const gfx::Rect& box : boxes) {
        for (int32_t x : {box.left - 1, box.left, box.right - 1, box.right}) {
            for (int32_t y : {box.top - 1, box.top, box.bottom - 1, box.bottom})
                points.push_back({x, y});
        }
    }
    return points;
}

} // namespace hitwalk

// The first shape the index holds with other bounds than it gives now, or
// does not hold; empty text when the index is up to date.
inline std::string StaleHitBounds(const ModelMgr& model) {
    const ModelData& data = model.GetModelData();
    if (data.HitIndex().Size() != data.Size())
        return "the hit index holds " + std::to_string(data.HitIndex().Size()) +
               " shapes, the list " + std::to_string(data.Size());
    for (const auto& slot : data.Shapes()) {
        HitBounds now = slot->GetHitBounds();
        if ((now.space == HitBounds::Space::Model || now.space == HitBounds::Space::Client) &&
            now.box.IsEmpty())
            now = {HitBounds::Space::Nowhere, {}};
        const HitBounds held = data.HitIndex().BoundsOf(*slot);
        if (held.space != now.space ||
            (now.space != HitBounds::Space::Nowhere && held.box != now.box))
            return "the hit index holds stale bounds of " + hitwalk::Named(slot.get());
    }
    return {};
}

// The first point of a grid over `area` (every `step` pixels) or beside the
// edges of a shape where a hit test of the model disagrees with the walk.
inline std::string HitIndexDisagreement(const ModelMgr& model, const gfx::Rect& area,
                                        int32_t step) {
    if (std::string stale = StaleHitBounds(model); !stale.empty())
        return stale;
    for (int32_t y = area.top; y < area.bottom; y += step) {
        for (int32_t x = area.left; x < area.right; x += step) {
            if (std::string fault = hitwalk::AtPoint(model, {x, y}); !fault.empty())
                return fault;
        }
    }
    for (const auto& slot : model.GetModelData().Shapes()) {
        for (gfx::Point p : hitwalk::EdgePoints(model, *slot)) {
            if (std::string fault = hitwalk::AtPoint(model, p); !fault.empty())
                return fault;
        }
    }
    return {};
}

} // namespace pv::test
