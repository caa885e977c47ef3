// Popup menus, message boxes and dialogs answered the way a person does,
// through the headless backend: the whole cost of one answer (the window
// made and laid out, painted, the input routed, the window gone).

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace pv;
using namespace pv::ui;

// A screen with an owner window; `answer` runs each time a loop waits for
// input, after everything has been painted.
struct Screen {
    explicit Screen(std::function<void(headless::HeadlessBackend&)> answer) {
        backend.SetInputSource([this, answer] {
            answer(backend);
            return true;
        });
        owner.Create(nullptr, {0, 0, 800, 600}, Style::Visible);
        DispatchPending();
    }
    headless::HeadlessBackend backend{{1024, 768}};
    Window owner;
};

void MenuChosenByItsLetter(benchmark::State& state) {
    Screen screen([](auto& b) { b.Text("r"); });
    Menu menu;
    menu.LoadMenu(IDR_CANVAS_MENU);
    for (auto _ : state) {
        menu.GetSubMenu(0)->TrackPopupMenu({200, 200}, screen.owner);
        DispatchPending();
    }
}
BENCHMARK(MenuChosenByItsLetter);

void ConfirmationAnsweredWithEnter(benchmark::State& state) {
    Screen screen([](auto& b) { b.Key(Vk::Return); });
    const auto flags =
        MessageBoxFlags::YesNo | MessageBoxFlags::IconStop | MessageBoxFlags::DefaultButton2;
    for (auto _ : state)
        benchmark::DoNotOptimize(MessageBox(&screen.owner, LoadResourceText(32931), flags));
}
BENCHMARK(ConfirmationAnsweredWithEnter);

class TaskDialog : public Dialog {
public:
    TaskDialog() : Dialog(IDD_STATE_PROPERTIES) {}

protected:
    bool OnInitDialog() override {
        auto* list = GetControl<ComboBox>(IDC_TASK_TYPE);
        for (const char* text_ :
             {"Add target to the list", "Convert to a Lead", "Manual (custom) task",
              "Receive from a channel", "Send document to target list", "Send document to a target",
              "Publish document on web server"})
            list->AddString(text_);
        list->SetCurSel(0);
        return Dialog::OnInitDialog();
    }
};

void TaskDialogOpenedAndCancelled(benchmark::State& state) {
    Screen screen([](auto& b) { b.Key(Vk::Escape); });
    for (auto _ : state) {
        TaskDialog dialog;
        benchmark::DoNotOptimize(dialog.DoModal(&screen.owner));
    }
}
BENCHMARK(TaskDialogOpenedAndCancelled);

// A full task name typed one character at a time, each keystroke repainted.
void TaskNameTyped(benchmark::State& state) {
    const std::string name(255, 'n');
    size_t typed = 0;
    Screen screen([&](auto& b) {
        if (typed < name.size()) {
            b.Text("n");
            ++typed;
        } else {
            b.Key(Vk::Return);
        }
    });
    for (auto _ : state) {
        typed = 0;
        TaskDialog dialog;
        benchmark::DoNotOptimize(dialog.DoModal(&screen.owner));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(name.size()));
}
BENCHMARK(TaskNameTyped)->Unit(benchmark::kMillisecond);

} // namespace
