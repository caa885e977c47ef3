#pragma once

// Moving values between a dialog's members and its controls, in either
// direction, from the dialog's DoDataExchange:
//     void DoDataExchange(DataExchange& dx) override {
//         ExchangeText(dx, IDC_TASK_NAME, taskName);
//         ExchangeMaxChars(dx, IDC_TASK_NAME, 255);
//     }
// The first exchange that fails stops the rest: later ones change nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pv::ui {

class Dialog;
enum class ExchangeDirection;

class DataExchange {
public:
    DataExchange(Dialog& dialog_, ExchangeDirection direction_);

    Dialog& GetDialog() const { return dialog; }
    // Controls to members; else members to controls.
    bool IsSaving() const;
    // Stops the exchange; `controlId` is the control that gets the focus.
    void Fail(int32_t controlId);
    bool Failed() const { return failed; }
    int32_t FailedControl() const { return failedControl; }

private:
    Dialog& dialog;
    ExchangeDirection direction;
    bool failed = false;
    int32_t failedControl = 0;
};

// The window text of control `id` (an edit box's text). Fails when the
// dialog has no such control.
void ExchangeText(DataExchange& dx, int32_t id, std::string& value);
// Edit box `id`: loading limits typing to `maxChars` characters; saving
// fails, telling the person in a message box, when the text is longer.
void ExchangeMaxChars(DataExchange& dx, int32_t id, size_t maxChars);
// The selected item of drop-down list `id`, -1 for none. Fails when the
// dialog has no such list.
void ExchangeListIndex(DataExchange& dx, int32_t id, int32_t& index);

} // namespace pv::ui
