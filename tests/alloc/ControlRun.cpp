#include "ControlRun.h"

#include "FailingAllocator.h"

#include "soak/ModelInvariants.h"

#include "control/CPathvaneApp.h"
#include "model/DiagramStream.h"
#include "model/State.h"
#include "persist/DiagramDocument.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "view/LayoutMgr.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

namespace pv::test::alloc {

namespace {

constexpr gfx::Rect kControlRect{0, 0, 800, 600};

std::string TextOf(ole::Dispatch& script, const char* name) {
    ole::Variant v;
    script.Get(name, v);
    return v.Type() == ole::VarType::Text ? v.Text() : std::string();
}

// A name the task counter gave: "Task" and digits.
bool IsCounted(std::string_view line) {
    constexpr std::string_view kPrefix = "Task";
    return line.size() > kPrefix.size() && line.starts_with(kPrefix) &&
           line.find_first_not_of("0123456789", kPrefix.size()) == std::string_view::npos;
}

// The text with the names the task counter gave, which depend on the tasks
// made before in the process, written as kCountedName.
std::string WithoutCountedNames(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t from = 0; from < text.size();) {
        std::size_t lineFeed = text.find('\n', from);
        const std::size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed + 1;
        const std::string_view line = text.substr(from, end - from);
        const std::string_view name = line.substr(0, line.find('\n'));
        if (IsCounted(name)) {
            out += ControlRun::kCountedName;
            out += line.substr(name.size());
        } else {
            out += line;
        }
        from = end;
    }
    return out;
}

std::string Written(ModelMgr& model, int16_t zoom) {
    std::ostringstream out;
    DiagramStream stream(out);
    WriteDocument(stream, model, zoom);
    return WithoutCountedNames(out.str());
}

} // namespace

ControlRun::ControlRun() {
    backend.SetInputSource([this] { return Answer(); });
    host.Create(nullptr, kControlRect, ui::Style::Visible);
}

ControlRun::~ControlRun() = default;

RunResult ControlRun::Run(const std::string& schema, const std::vector<Gesture>& gestures,
                          Detail detail_) {
    detail = detail_;
    failureSeen = false;
    RunResult result;
    messages.clear();
    backend.ClearErrors();
    answers = 0;
    waitedTooLong = false;
    {
        Unarmed recording;
        result.steps.reserve(gestures.size() + 2);
    }
    try {
        RunSteps(schema, gestures, result);
    } catch (const std::exception& e) {
        Unarmed reporting;
        result.escaped =
            std::string(e.what()) + " came out of step " + std::to_string(result.steps.size() + 1);
    }
    {
        // A model written as the reference's was reads back as that did.
        Unarmed checking;
        if (result.escaped.empty() && !result.steps.empty() &&
            !result.steps.back().schema.empty() && result.steps.back().model != lastModel)
            result.readBack = ReadBack(result.steps.back().schema);
        if (detail == Detail::EveryStep && !result.steps.empty())
            lastModel = result.steps.back().model;
    }
    control.reset();
    ui::DispatchPending();
    // Nothing of the run stays behind in the harness, so that the blocks
    // left after it are the control's.
    result.messages = std::move(messages);
    messages.clear();
    result.backendErrors = backend.Errors();
    backend.ClearErrors();
    result.waitedTooLong = waitedTooLong;
    return result;
}

void ControlRun::RunSteps(const std::string& schema, const std::vector<Gesture>& gestures,
                          RunResult& result) {
    std::unique_ptr<ole::Unknown> made;
    if (CPathvaneApp::Get().CtrlFactory().CreateInstance(made) != ole::S_OK) {
        result.notCreated = true;
        return;
    }
    control.reset(dynamic_cast<CPathvaneCtrl*>(made.release()));
    ole::Dispatch& script = *control->Query<ole::Dispatch>();
    // The host's own copy of the text is not the control's to survive.
    const ole::Variant text = [&] {
        Unarmed hosts;
        return ole::Variant(schema);
    }();
    result.schemaRefused = script.Put("schema", text) != ole::S_OK;
    const bool created = control->CreateControlWindow(host, kControlRect) == ole::S_OK;
    ui::DispatchPending();
    if (!created) {
        result.notCreated = true;
        return;
    }
    result.steps.push_back(Look("read", StepKind::Read));
    for (const Gesture& gesture : gestures) {
        menuItem.clear();
        answers = 0;
        {
            // The person's hands, not the control, make the input.
            Unarmed person;
            gesture.input(*this);
        }
        ui::DispatchPending();
        result.steps.push_back(Look(gesture.name, StepKind::Gesture));
    }
    result.updateRefused = script.Call("updateSchema") != ole::S_OK;
    ui::DispatchPending();
    StepResult write = Look("updateSchema", StepKind::Write);
    {
        // What the host reads back is the host's.
        Unarmed host_;
        write.schema = TextOf(script, "schema");
        write.flowxml = TextOf(script, "flowxml");
        write.flowerror = TextOf(script, "flowerror");
    }
    result.steps.push_back(std::move(write));
}

// Writing the model down and checking it is most of what a run of a large
// diagram costs, so a run that compares against the reference does it only
// for the step in which the allocation failed and for the last step.
StepResult ControlRun::Look(const std::string& name, StepKind kind) {
    Unarmed checking;
    LayoutMgr& view = control->GetContainer().GetView();
    StepResult step;
    step.name = name;
    step.kind = kind;
    step.failedByNow = HasFailed();
    const bool failedHere = step.failedByNow && !failureSeen;
    failureSeen = step.failedByNow;
    if (detail == Detail::EveryStep || failedHere || kind == StepKind::Write) {
        step.model = Written(view.GetModelMgr(), view.GetZoom());
        step.broken = BrokenInvariant(view.GetModelMgr());
    }
    return step;
}

// Read into a fresh control and written again, as the soak does.
std::string ControlRun::ReadBack(const std::string& schema) {
    CPathvaneCtrl fresh;
    ole::Dispatch& script = *fresh.Query<ole::Dispatch>();
    script.Put("schema", ole::Variant(schema));
    fresh.CreateControlWindow(host, kControlRect);
    script.Call("updateSchema");
    const std::string again = TextOf(script, "schema");
    if (again == schema)
        return {};
    return "written as\n  " + schema + "\nread back as\n  " + again;
}

gfx::Point ControlRun::Screen(gfx::Point viewClient) {
    return control->GetContainer().GetView().ClientToScreen(viewClient);
}

gfx::Point ControlRun::Client(gfx::Point model) {
    return control->GetContainer().GetView().ModelToClient(model);
}

const State* ControlRun::Node(const std::string& name) {
    for (const auto& slot :
         control->GetContainer().GetView().GetModelMgr().GetModelData().Shapes()) {
        if (slot.Layer() != Shape::kNodeLayer)
            continue;
        const auto* node = dynamic_cast<const State*>(slot.get());
        const bool counted = name == kCountedName && node && IsCounted(node->GetName());
        if (node && (counted || node->GetName() == name))
            return node;
    }
    return nullptr;
}

// Posted, so that the control handles it once the gesture's input runs,
// with the allocations armed.
void ControlRun::Command(uint32_t id) {
    ui::PostMessage(control->GetContainer().GetView().GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(id));
}

void ControlRun::Pause() {
    backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
}

// What a person does when a loop waits: chooses the gesture's item in a
// menu (Escape when it has none), says Yes to a question, OK to a message,
// cancels a dialog. Input that never comes otherwise ends the loop.
bool ControlRun::Answer() {
    Unarmed person;
    if (++answers > kAnswersPerStep) {
        waitedTooLong = true;
        return false;
    }
    if (ui::MenuWindow* menu = ui::MenuWindow::Open()) {
        const int32_t index = menuItem.empty() ? -1 : menu->FindItem(menuItem);
        menuItem.clear();
        if (index < 0)
            backend.Key(ui::Vk::Escape);
        else
            backend.Click(menu->ItemScreenRect(index).Center());
        return true;
    }
    if (ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open()) {
        messages.push_back(box->Text());
        for (const auto& button : box->Buttons()) {
            if (button.id == ui::IDYES) {
                backend.Click(button.screenRect.Center());
                return true;
            }
        }
        backend.Key(ui::Vk::Return);
        return true;
    }
    if (ui::Dialog::CurrentModal()) {
        backend.Key(ui::Vk::Escape);
        return true;
    }
    return false;
}

} // namespace pv::test::alloc
