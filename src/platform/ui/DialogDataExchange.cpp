/*
 * Copies values between a dialog's controls and variables, in the direction fixed when the
 * exchange object is built. The exchange functions return at once after an earlier failure, then
 * look up their control and record a failure if it is missing.
 */
#include "platform/ui/DialogDataExchange.h"

#include "platform/gfx/TextLayout.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"

namespace pv::ui {

DataExchange::DataExchange(Dialog& dialog_, ExchangeDirection direction_)
    : dialog(dialog_), direction(direction_) {}

bool DataExchange::IsSaving() const {
    return direction == ExchangeDirection::Save;
}

void DataExchange::Fail(int32_t controlId) {
    // Keeps the first failure, so a later one cannot replace the control that gets the focus.
    if (failed)
        return;
    failed = true;
    failedControl = controlId;
}

void ExchangeText(DataExchange& dx, int32_t id, std::string& value) {
    if (dx.Failed())
        return;
    Window* control = dx.GetDialog().GetDlgItem(id);
    if (!control) {
        dx.Fail(id);
        return;
    }
    // Loading an edit box through SetText also resets its caret, selection and scroll.
    if (dx.IsSaving())
        value = control->GetWindowText();
    else if (auto* edit = dynamic_cast<Edit*>(control))
        edit->SetText(value);
    else
        control->SetWindowText(value);
}

void ExchangeMaxChars(DataExchange& dx, int32_t id, size_t maxChars) {
    if (dx.Failed())
        return;
    auto* edit = dx.GetDialog().GetControl<Edit>(id);
    if (!edit) {
        dx.Fail(id);
        return;
    }
    if (!dx.IsSaving()) {
        edit->SetLimitText(maxChars);
        return;
    }
    // Counts decoded characters, not UTF-8 bytes: with maxChars 3, three two-byte letters pass
    // although they take six bytes.
    if (gfx::TextLayout::Decode(edit->GetWindowText()).size() <= maxChars)
        return;
    MessageBox(&dx.GetDialog(),
               "Please enter no more than " + std::to_string(maxChars) + " characters.",
               MessageBoxFlags::Ok);
    dx.Fail(id);
}

void ExchangeListIndex(DataExchange& dx, int32_t id, int32_t& index) {
    if (dx.Failed())
        return;
    auto* list = dx.GetDialog().GetControl<ComboBox>(id);
    if (!list) {
        dx.Fail(id);
        return;
    }
    if (dx.IsSaving())
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

} // namespace pv::ui
