#pragma once

// A plain shape on any layer, for testing the model manager's orders
// without the node and connector rules: a model rectangle, hit tests on it,
// and a journal line for every Draw.

#include "model/Shape.h"
#include "model/ViewServices.h"

#include <string>
#include <vector>

namespace pv::test {

class ProbeShape : public Shape {
public:
    ProbeShape(int32_t id_, ViewServices* view_, int16_t layer_, const gfx::Rect& rect_,
               std::vector<std::string>* journal_ = nullptr)
        : Shape(id_, view_, layer_), rect(rect_), journal(journal_) {}

    void Draw(gfx::DeviceContext&) override {
        if (journal)
            journal->push_back(std::to_string(id));
    }
    gfx::Point GetExtent() const override { return rect.BottomRight(); }
    bool HitTest(gfx::Point clientPoint) const override {
        return view->ModelToClient(rect).Contains(clientPoint);
    }
    bool HitTestModel(gfx::Point modelPoint) const override { return rect.Contains(modelPoint); }
    bool IsWithin(const gfx::Rect& r) const override {
        return r.Contains(rect.TopLeft()) && r.Contains(rect.BottomRight());
    }
    void Invalidate() override { view->InvalidateArea(view->ModelToClient(rect)); }
    std::string_view GetClassName() const override { return "ProbeShape"; }
    gfx::Rect GetBoundingRect() const override { return rect; }
    void Notify(NotifyCode, gfx::Point) override {}
    void OnCommand(uint32_t command) override { commands.push_back(command); }

    gfx::Rect rect;
    std::vector<std::string>* journal;
    // Every command received, in order.
    std::vector<uint32_t> commands;
};

} // namespace pv::test
