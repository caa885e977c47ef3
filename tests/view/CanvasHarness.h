#pragma once

// A canvas view in a window of the headless screen, as the editor
// container makes it (600 x 500, the canvas style, id 4566), and a
// person's hands: input injected at client points of the view, and steps
// that answer what a nested loop (a menu, a message box) waits for.

#include "model/GenericState.h"
#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/QueuedSteps.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Style.h"
#include "view/LayoutMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pv::test {

// The view, noting the property dialogs that shapes ask it for.
class CountingView : public LayoutMgr {
public:
    int taskDialogs = 0;

    bool RunTaskProperties(std::string& name, std::string& taskType) override {
        ++taskDialogs;
        return LayoutMgr::RunTaskProperties(name, taskType);
    }
};

class CanvasHarness : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(nullptr, {0, 0, 700, 600}, ui::Style::Visible));
        ASSERT_TRUE(
            view.Create(&host, {0, 0, 600, 500}, ui::StyleFromBits(0x50340000), 4566, "QLFlow"));
        ui::DispatchPending();
    }

    // Runs when a nested loop next waits with no input queued.
    void Then(std::function<void()> step) { steps.Then(std::move(step)); }

    gfx::Point Screen(gfx::Point client) const { return view.ClientToScreen(client); }
    void MoveTo(gfx::Point client) {
        backend.MoveTo(Screen(client));
        ui::DispatchPending();
    }
    void Click(gfx::Point client) {
        backend.Click(Screen(client));
        ui::DispatchPending();
    }
    void DoubleClick(gfx::Point client) {
        backend.Click(Screen(client));
        backend.Click(Screen(client));
        ui::DispatchPending();
    }
    void RightClick(gfx::Point client) {
        backend.MoveTo(Screen(client));
        backend.RightDown();
        backend.RightUp();
        ui::DispatchPending();
    }
    // A command message as a host sends it to the view's window.
    void Command(uint32_t id) {
        ui::SendMessage(view.GetHandle(), ui::Msg::Command, ui::MakeCommandParam(id));
        ui::DispatchPending();
    }

    ModelMgr& Model() { return view.GetModelMgr(); }
    // A task node made through the command a host sends, placed at the
    // menu point; (0, 0) before any background menu.
    GenericState& CreateTask() {
        const size_t before = Model().GetModelData().Size();
        Command(LayoutMgr::ID_CREATE_TASK);
        EXPECT_EQ(Model().GetModelData().Size(), before + 1);
        return dynamic_cast<GenericState&>(*Model().GetModelData().Shapes().back());
    }

    ui::headless::HeadlessBackend backend{{1024, 768}};
    pv::test::QueuedSteps steps{backend};
    ui::Window host;
    CountingView view;
};

} // namespace pv::test
