#pragma once

// The control as a host places it: an 800 x 600 window of the headless
// screen holding the control, the host's scripting interface on it, and a
// person's hands that answer what a nested loop (a message box, a dialog)
// waits for.

#include "control/CPathvaneCtrl.h"
#include "model/ModelMgr.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/QueuedSteps.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pv::test {

// The one-line text of a diagram without shapes.
inline constexpr const char* kEmptyDiagram = "4004 1 1-br-6-br-BEGIN DATA-br-END DATA-br-";

class ControlHarness : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible));
    }

    // Creates the control's window over the whole host window.
    void Open() {
        ASSERT_EQ(ctrl->CreateControlWindow(host, {0, 0, 800, 600}), ole::S_OK);
        ui::DispatchPending();
    }

    // Runs when a nested loop next waits with no input queued.
    void Then(std::function<void()> step) { steps.Then(std::move(step)); }
    // Answers the next message box with Enter, noting its title and text.
    void AnswerMessage() {
        Then([this] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            ASSERT_NE(box, nullptr) << "a message box should be waiting";
            messages.push_back(box->GetWindowText() + ": " + box->Text());
            backend.Key(ui::Vk::Return);
        });
    }

    ole::Dispatch& Script() { return *ctrl->Query<ole::Dispatch>(); }
    std::string GetText(std::string_view name) {
        ole::Variant v;
        EXPECT_EQ(Script().Get(name, v), ole::S_OK);
        return v.Type() == ole::VarType::Text ? v.Text() : "<not text>";
    }
    void Put(std::string_view name, ole::Variant value) {
        ASSERT_EQ(Script().Put(name, value), ole::S_OK);
    }
    void Update() { ASSERT_EQ(Script().Call("updateSchema"), ole::S_OK); }

    LayoutMgr& View() { return ctrl->GetContainer().GetView(); }
    ModelMgr& Model() { return View().GetModelMgr(); }
    // A command message as a host sends it to the canvas view's window.
    void Command(uint32_t id) {
        ui::SendMessage(View().GetHandle(), ui::Msg::Command, ui::MakeCommandParam(id));
        ui::DispatchPending();
    }
    void Click(gfx::Point viewClient) {
        backend.Click(View().ClientToScreen(viewClient));
        ui::DispatchPending();
    }

    ui::headless::HeadlessBackend backend{{1024, 768}};
    pv::test::QueuedSteps steps{backend};
    std::vector<std::string> messages;
    ui::Window host;
    std::unique_ptr<CPathvaneCtrl> ctrl = std::make_unique<CPathvaneCtrl>();
};

} // namespace pv::test
