#pragma once

// What the connector tests share: a canvas open on the headless screen with
// the model manager behind it, task nodes placed by model point, connectors
// drawn between them as the pointer gesture draws them, and connectors read
// from record text and attached as the diagram reader attaches them.

#include "ModelHarness.h"
#include "RouteFixture.h"

#include "model/DiagramStream.h"
#include "model/GenericState.h"
#include "model/Transition.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace pv::test {

// Zoom 6 without scrolling: model point (x, y) is client (6x, 6y).
inline gfx::Point At(int32_t x, int32_t y) {
    return {6 * x, 6 * y};
}

// The lines of a connector record after its opening line, as Read takes
// them.
inline std::string ConnectorLines(int32_t sourceId, int32_t targetId, ConnectionPointKey sourceKey,
                                  ConnectionPointKey targetKey, const Records& route,
                                  const std::string& typeKey = "NONE", int32_t id = 900) {
    std::ostringstream text;
    text << id << " 40\n0 0 0 0\n"
         << sourceId << ' ' << targetId << '\n'
         << sourceKey.side << ' ' << sourceKey.index << ' ' << targetKey.side << ' '
         << targetKey.index << '\n';
    for (const RouteRecord& r : route)
        text << static_cast<int32_t>(r.kind) << ' ' << r.start.x << ' ' << r.start.y << ' '
             << r.end.x << ' ' << r.end.y << " \n";
    text << typeKey << '\n';
    return text.str();
}

// The connector's record as Write gives it.
inline std::string Written(const Shape& shape) {
    std::ostringstream out;
    DiagramStream stream(out);
    shape.Write(stream);
    return out.str();
}

class ConnectorTest : public ::testing::Test {
protected:
    static constexpr ConnectionPointKey kRight{2, SideRight};
    static constexpr ConnectionPointKey kLeft{2, SideLeft};

    GenericState& Task(int32_t x, int32_t y) { return model.CreateTask(At(x, y)); }

    // A connector from the task's right point to the other task's left
    // point, as the connecting gesture makes it.
    Transition& Connect(StartableState& source, EndableState& target) {
        Transition* connector = model.Connect(source, &target, source.GetConnectionPointKey(),
                                              target.GetConnectionPointKey(), {});
        EXPECT_NE(connector, nullptr);
        return *connector;
    }

    // A connector read from its record lines and attached after the nodes.
    Transition& AddRead(const std::string& lines) {
        auto read = std::make_unique<Transition>();
        std::istringstream in(lines);
        DiagramStream stream(in);
        read->Read(stream);
        Transition& connector = *read;
        model.GetModelData().Append(std::move(read));
        Shape* attach[] = {&connector};
        model.AttachList(attach);
        return connector;
    }

    void Select(Shape& shape) {
        model.GetSelection().Add(&shape);
        shape.Notify(NotifySelect, {});
    }

    ModelHarness harness;
    TestView& view = harness.view;
    ModelMgr& model = harness.model;
};

} // namespace pv::test
