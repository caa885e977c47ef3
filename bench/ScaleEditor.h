#pragma once

// The control of the product-level benchmarks: a host window of 1280 x 1024
// on a headless screen of 1400 x 1100 holding the control, created with a
// schema as a host creates it, with a person who answers Yes to every
// question.

#include "AnswerYes.h"
#include "DiagramTasks.h"

#include "control/CPathvaneCtrl.h"
#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageLoop.h"

#include <string>
#include <vector>

namespace pv::bench {

inline constexpr gfx::Size kScreen{1400, 1100};
inline constexpr gfx::Rect kControlRect{0, 0, 1280, 1024};

// A host window on the headless screen with the control in it, created with
// `schema` as a host creates it; the person answers Yes to every question.
class Editor {
public:
    Editor(ui::headless::HeadlessBackend& backend_, const std::string& schema,
           const gfx::Rect& rect = kControlRect)
        : backend(backend_) {
        backend.SetInputSource([this] { return bench::AnswerYes(backend); });
        host.Create(nullptr, rect, ui::Style::Visible);
        ctrl.Query<ole::Dispatch>()->Put(CPathvaneCtrl::kSchemaId, ole::Variant(schema));
        ctrl.CreateControlWindow(host, host.GetClientRect());
        ui::DispatchPending();
    }
    ~Editor() { backend.SetInputSource({}); }

    CPathvanePropPage& Container() { return ctrl.GetContainer(); }
    LayoutMgr& View() { return Container().GetView(); }
    ModelMgr& Model() { return View().GetModelMgr(); }
    void Command(uint32_t id) {
        ui::SendMessage(View().GetHandle(), ui::Msg::Command, ui::MakeCommandParam(id));
    }
    void Select(Shape& shape) {
        Model().GetSelection().Add(&shape);
        shape.Notify(NotifySelect, {});
    }
    void SelectAll() {
        for (const auto& shape : Model().GetModelData().Shapes())
            Select(*shape);
    }
    std::vector<GenericState*> Tasks() { return TasksOf(Model()); }
    gfx::Point Screen(gfx::Point client) { return View().ClientToScreen(client); }

    ui::headless::HeadlessBackend& backend;

private:
    ui::Window host;
    CPathvaneCtrl ctrl;
};

} // namespace pv::bench
