#pragma once

// The canvas view with a person's pointer gestures on it: drags with the
// left button held, Shift presses, and steps that look at the screen while
// a tracker's loop waits in the middle of a gesture. Nodes are placed by
// model point; at zoom 6 without scrolling model (x, y) is client (6x, 6y).

#include "CanvasHarness.h"

#include "model/InitialState.h"
#include "model/Transition.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/ModalScope.h"

#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace pv::test {

inline gfx::Point At(int32_t x, int32_t y) {
    return {6 * x, 6 * y};
}

class PointerTest : public CanvasHarness {
protected:
    GenericState& TaskAt(int32_t x, int32_t y) { return Model().CreateTask(At(x, y)); }
    InitialState& StartAt(int32_t x, int32_t y) { return Model().CreateStart(At(x, y)); }
    // The middle of the node, in client pixels: away from its connection
    // points, where connectors end.
    gfx::Point Inside(const RectShape& node) const {
        const gfx::Rect r = view.ModelToClient(node.GetRect());
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // A press at `from` (after a pause, so that it makes no double click),
    // moves through `path`, and a release where the pointer is then. With
    // `midway`, the release waits until midway has looked at the gesture
    // from inside a tracker's loop; when no loop waited, midway does not
    // run and the release comes afterwards.
    void Drag(gfx::Point from, std::initializer_list<gfx::Point> path,
              std::function<void()> midway = {}) {
        Press(from);
        for (gfx::Point p : path)
            backend.MoveTo(Screen(p));
        if (!midway) {
            backend.LeftUp();
            ui::DispatchPending();
            return;
        }
        bool ran = false;
        Then([this, midway, &ran] {
            ran = true;
            midway();
            backend.LeftUp();
        });
        ui::DispatchPending();
        if (ran)
            return;
        steps.Clear();
        backend.LeftUp();
        ui::DispatchPending();
    }
    void Press(gfx::Point at, uint32_t key = 0) {
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.MoveTo(Screen(at));
        if (key)
            backend.KeyDown(key);
        backend.LeftDown();
        if (key)
            backend.KeyUp(key);
    }
    void ShiftClick(gfx::Point at) {
        Press(at, ui::Vk::Shift);
        backend.LeftUp();
        ui::DispatchPending();
    }
    void PlainClick(gfx::Point at) { Drag(at, {}); }
    // A right click on a shape adds it to the selection; its menu, if the
    // shape has one, is closed again with Escape.
    void AddToSelection(gfx::Point at) {
        bool ran = false;
        Then([this, &ran] {
            ran = true;
            backend.Key(ui::Vk::Escape);
        });
        RightClick(at);
        if (!ran)
            steps.Clear();
    }

    std::vector<const Shape*> Selected() {
        std::vector<const Shape*> shapes;
        for (const auto& shape : Model().GetModelData().Shapes()) {
            if (shape->IsSelected())
                shapes.push_back(shape.get());
        }
        return shapes;
    }
    size_t ShapeCount() { return Model().GetModelData().Size(); }
    // The shape at that place of the model's list.
    Shape* NthShape(size_t n) {
        const auto& shapes = Model().GetModelData().Shapes();
        return n < shapes.size() ? std::next(shapes.begin(), n)->get() : nullptr;
    }
    // The connectors of the model, in list order.
    std::vector<Transition*> Connectors() {
        std::vector<Transition*> found;
        for (const auto& shape : Model().GetModelData().Shapes()) {
            if (auto* connector = dynamic_cast<Transition*>(shape.get()))
                found.push_back(connector);
        }
        return found;
    }
    // A client point on the connector's line, away from its handles and
    // from every node.
    gfx::Point OnLine(const Transition& connector) {
        for (const RouteRecord& segment : connector.GetRoute().Segments()) {
            const gfx::Point from = connector.ToClient(segment.start);
            const gfx::Point to = connector.ToClient(segment.end);
            const gfx::Point step{(to.x > from.x) - (to.x < from.x),
                                  (to.y > from.y) - (to.y < from.y)};
            for (gfx::Point p = from; p != to; p = p + step) {
                if (!Model().HitTestLayer(p, Shape::kNodeLayer) && !OnAnyHandle(connector, p))
                    return p;
            }
        }
        ADD_FAILURE() << "no free point on the connector";
        return {};
    }
    static bool OnAnyHandle(const Transition& connector, gfx::Point p) {
        for (const RouteRecord& segment : connector.GetRoute().Segments()) {
            if (connector.HandleRect(segment).Inflate(2).Contains(p))
                return true;
        }
        return false;
    }

    // The name of the modal element running now: "a tracker" in the middle
    // of a gesture.
    static std::string Running() { return std::string(ui::ModalScope::Current()); }

    std::vector<gfx::Color> Shown() const { return backend.CaptureWindow(view).Pixels(); }
    // The pixel shown at a client point.
    gfx::Color ShownAt(gfx::Point client) const {
        const gfx::Point p = client + view.GetClientRectInWindow().TopLeft();
        return backend.CaptureWindow(view).GetPixel(p.x, p.y);
    }
    // The canvas as a full repaint draws it now.
    std::vector<gfx::Color> Repainted() {
        view.Invalidate(ui::Erase::Yes);
        ui::DispatchPending();
        return Shown();
    }
};

} // namespace pv::test
