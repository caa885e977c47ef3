#include "RandomDiagram.h"

#include "catalogue/TaskTypes.h"
#include "model/DiagramStream.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ModelMgr.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/Style.h"
#include "view/LayoutMgr.h"

#include <sstream>
#include <vector>

namespace pv::test {

namespace {

const std::vector<std::string> kNames = {
    "Welcome",
    "Offer page",
    "  spaced  ",
    "",
    "Zürich ✓ 東京",
    "a-br-b",
    "ends in -br",
    "END DATA",
    "BEGIN GenericState 5",
    std::string(255, 'w'),
};

std::vector<std::string> TaskTypeKeys() {
    std::vector<std::string> keys;
    for (const TaskType& type : TaskTypes::Instance().TaskTypesInKeyOrder())
        keys.push_back(type.key);
    keys.push_back("NOT_IN_THE_CATALOGUE");
    return keys;
}

ConnectionPointKey AnyKey(SoakRandom& random, const Connectable& node, ConnectionPointKey usual) {
    const Connectable::PointMap& points = node.GetConnectionPoints();
    if (points.empty() || random.Chance(70))
        return usual;
    auto it = points.begin();
    std::advance(it, random.Below(int32_t(points.size())));
    return it->first;
}

// Within the part of the canvas a 600 x 500 view shows at zoom 6.
gfx::Point AnyPlace(SoakRandom& random) {
    return {random.Between(0, 540), random.Between(0, 420)};
}

struct End {
    int32_t id = 0;
    ConnectionPointKey key{1, SideTop};
};

// A connector record with a stored route that zigzags (and may cross
// itself): head, three to nine joined horizontal and vertical segments,
// tail. The editing rules meet its crossings at the first change.
std::string ZigzagRecord(SoakRandom& random, int32_t id, End source, End target) {
    std::ostringstream out;
    // Within the part of the canvas the control shows.
    gfx::Point p{random.Between(10, 100), random.Between(10, 70)};
    out << "BEGIN Transition " << id << "\n"
        << id << " 40\n"
        << p.x << ' ' << p.y - 4 << ' ' << p.x << ' ' << p.y + 4 << "\n"
        << source.id << ' ' << target.id << "\n"
        << source.key.side << ' ' << source.key.index << ' ' << target.key.side << ' '
        << target.key.index << "\n";
    auto segment = [&](int kind, gfx::Point to) {
        out << kind << ' ' << p.x << ' ' << p.y << ' ' << to.x << ' ' << to.y << " \n";
        p = to;
    };
    segment(2, p + gfx::Point{1, 0});
    bool horizontal = random.Chance(50);
    for (int32_t n = random.Between(3, 9); n > 0; --n, horizontal = !horizontal) {
        int32_t length = random.Between(1, 20) * (random.Chance(50) ? 1 : -1);
        segment(horizontal ? 1 : 0,
                horizontal ? p + gfx::Point{length, 0} : p + gfx::Point{0, length});
    }
    segment(3, horizontal ? p + gfx::Point{0, 1} : p + gfx::Point{1, 0});
    out << (random.Chance(50) ? "TASK_COMPLETED" : "NONE") << "\n";
    return out.str();
}

// Damage that the reader mends: a node, or now and then a connector, given
// the id of another node (earlier or later in the text), so that the
// connectors that name the id are ambiguous. A record is found by its
// opening and id lines, which no name line and task type line can make.
std::string RepeatIds(std::string text, const ModelMgr& model, SoakRandom& random) {
    std::vector<const Shape*> nodes;
    std::vector<const Shape*> all;
    for (const auto& shape : model.GetModelData().Shapes()) {
        all.push_back(shape.get());
        if (shape->GetLayer() == Shape::kNodeLayer)
            nodes.push_back(shape.get());
    }
    if (nodes.size() < 2)
        return text;
    auto header = [](const Shape& shape, int32_t id) {
        return "BEGIN " + std::string(shape.GetClassName()) + " " + std::to_string(id) + "\n" +
               std::to_string(id) + " " + std::to_string(shape.GetLayer()) + "\n";
    };
    for (int32_t n = random.Between(1, 3); n > 0; --n) {
        const Shape& named = *random.Pick(nodes);
        const Shape& renamed = *(random.Chance(80) ? random.Pick(nodes) : random.Pick(all));
        const std::string was = header(renamed, renamed.GetId());
        if (&named == &renamed || text.find(was) == std::string::npos)
            continue;
        text.replace(text.find(was), was.size(), header(renamed, named.GetId()));
    }
    return text;
}

} // namespace

std::string RandomDiagram(SoakRandom& random) {
    LayoutMgr view;
    view.Create(nullptr, {0, 0, 600, 500}, ui::Style::Visible);
    ModelMgr& model = view.GetModelMgr();
    static const std::vector<std::string> keys = TaskTypeKeys();

    std::vector<StartableState*> sources;
    std::vector<EndableState*> targets;
    if (random.Chance(70))
        sources.push_back(&model.CreateStart(AnyPlace(random)));
    for (int32_t n = random.Between(0, 12); n > 0; --n) {
        GenericState& task = model.CreateTask(AnyPlace(random));
        // Names are set here so that the text does not depend on the
        // process-wide task counter.
        task.SetName(random.Pick(kNames));
        task.SetTaskType(random.Pick(keys));
        sources.push_back(&task);
        targets.push_back(&task);
    }
    if (random.Chance(20))
        targets.push_back(&model.CreateEnd(AnyPlace(random)));

    for (int32_t n = sources.empty() ? 0 : random.Between(0, 10); n > 0; --n) {
        StartableState& source = *sources[random.Below(int32_t(sources.size()))];
        EndableState* target = targets.empty() || random.Chance(15)
                                   ? nullptr
                                   : targets[random.Below(int32_t(targets.size()))];
        const ConnectionPointKey sourceKey =
            AnyKey(random, dynamic_cast<Connectable&>(source), source.GetConnectionPointKey());
        const ConnectionPointKey targetKey =
            target ? AnyKey(random, dynamic_cast<Connectable&>(*target),
                            target->GetConnectionPointKey())
                   : ConnectionPointKey{1, SideTop};
        model.Connect(source, target, sourceKey, targetKey, AnyPlace(random));
    }

    std::ostringstream out;
    DiagramStream stream(out);
    static const std::vector<int16_t> zooms = {6, 6, 6, 6, 4, 9, 12};
    WriteDocument(stream, model, random.Pick(zooms));
    std::string text = out.str();

    std::string zigzags;
    for (int32_t n = random.Chance(40) ? random.Between(1, 3) : 0; n > 0; --n) {
        End from;
        End to;
        if (!sources.empty() && random.Chance(60)) {
            StartableState& node = *sources[random.Below(int32_t(sources.size()))];
            from = {dynamic_cast<Shape&>(node).GetId(), node.GetConnectionPointKey()};
        }
        if (!targets.empty() && random.Chance(60)) {
            EndableState& node = *targets[random.Below(int32_t(targets.size()))];
            to = {dynamic_cast<Shape&>(node).GetId(), node.GetConnectionPointKey()};
        }
        zigzags += ZigzagRecord(random, model.NextId(), from, to);
    }
    text.insert(text.size() - std::string_view("END DATA\n").size(), zigzags);
    if (random.Chance(30))
        text = RepeatIds(std::move(text), model, random);
    return text;
}

} // namespace pv::test
