#pragma once

// The generated diagrams of the product-level benchmarks (ScaleBench.cpp): a
// start node above a grid of task nodes, 50 to a row at 20 model units'
// spacing, the task types taking turns through the catalogue, and a
// connector from the start node to the first task and from each task to the
// next. The diagram is drawn through the model manager as a person would
// draw it, so every route is the one the routing rules give (a connector
// that ends a row runs back to the start of the next) and every connector
// type is the default for its two tasks, which mixes the types too.
//
// The generator needs a window system: a backend must exist.

#include "catalogue/TaskTypes.h"
#include "model/DiagramStream.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ModelMgr.h"
#include "persist/DiagramDocument.h"
#include "view/LayoutMgr.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pv::bench {

inline constexpr int kScaleColumns = 50;
inline constexpr int kScaleSpacing = 20;

// The top-left corner of task `index` in model units; the start node sits
// above the first row.
inline gfx::Point ScaleTaskOrigin(int index) {
    return {5 + kScaleSpacing * (index % kScaleColumns),
            5 + kScaleSpacing * (1 + index / kScaleColumns)};
}

// The multi-line diagram text of a start node and `tasks` task nodes, with
// `zoom` in its header.
inline std::string MakeScaleDiagram(int tasks, int16_t zoom = 6) {
    LayoutMgr canvas;
    canvas.Create(nullptr, {0, 0, 600, 500},
                  ui::Style::Visible | ui::Style::HScroll | ui::Style::VScroll);
    ModelMgr& model = canvas.GetModelMgr();
    const auto& types = TaskTypes::Instance().TaskTypesInKeyOrder();
    // At zoom 6 and scroll 0 a model point is shown at six times itself.
    InitialState& start = model.CreateStart(canvas.ModelToClient(gfx::Point{5, 5}));
    std::vector<GenericState*> nodes;
    nodes.reserve(static_cast<size_t>(tasks));
    for (int i = 0; i < tasks; ++i) {
        GenericState& task = model.CreateTask(canvas.ModelToClient(ScaleTaskOrigin(i)));
        task.SetName("Task " + std::to_string(i + 1));
        task.SetTaskType(types[static_cast<size_t>(i) % types.size()].get().key);
        nodes.push_back(&task);
    }
    StartableState* from = &start;
    for (GenericState* to : nodes) {
        const EndableState& target = *to;
        model.Connect(*from, to, from->GetConnectionPointKey(), target.GetConnectionPointKey(), {});
        from = to;
    }
    std::ostringstream out;
    DiagramStream stream(out);
    WriteDocument(stream, model, zoom);
    return std::move(out).str();
}

// The one-line property text of the diagram, as a host hands it to the
// control; made once per size and zoom.
inline const std::string& ScaleSchema(int tasks, int16_t zoom = 6) {
    static std::map<std::pair<int, int16_t>, std::string> made;
    auto [at, added] = made.try_emplace({tasks, zoom});
    if (added)
        at->second = ToOneLine(MakeScaleDiagram(tasks, zoom));
    return at->second;
}

} // namespace pv::bench
