/*
 * Edits one task's name and type: opening fills the type list and preselects the current type, and
 * Save moves the typed name into taskName, tests it, then takes the key of the selected entry
 * before closing.
 */
#include "view/StatePropDlg.h"

#include "catalogue/TaskTypes.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogDataExchange.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "resources/ResourceIds.h"

namespace pv {

StatePropDlg::StatePropDlg() : ui::Dialog(IDD_STATE_PROPERTIES) {}

void StatePropDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::ExchangeText(dx, IDC_TASK_NAME, taskName);
    ui::ExchangeMaxChars(dx, IDC_TASK_NAME, kMaxNameLength);
}

bool StatePropDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    auto* list = GetControl<ui::ComboBox>(IDC_TASK_TYPE);
    if (!list)
        return true;
    int32_t selected = ui::ComboBox::kNone;
    for (const TaskType& type : TaskTypes::Instance().TaskTypesInKeyOrder()) {
        const int32_t index = list->AddString(type.displayName);
        // Each entry carries the address of the catalogue's own TaskType, which OnOK casts back,
        // so the catalogue's entries must stay where they are while the dialog is open.
        list->SetItemData(index, reinterpret_cast<uintptr_t>(&type));
        if (selected == ui::ComboBox::kNone && type.key == taskTypeKey)
            selected = index;
    }
    list->SetCurSel(selected);
    return true;
}

void StatePropDlg::OnOK() {
    if (!UpdateData(ui::ExchangeDirection::Save))
        return;
    // Tested after UpdateData, which has by now filled taskName with what was typed; taskTypeKey
    // is still untouched on this return.
    if (taskName.find(kLineBreakMark) != std::string::npos) {
        ui::MessageBox(this, kLineBreakNameText, ui::MessageBoxFlags::IconStop);
        if (auto* edit = GetControl<ui::Edit>(IDC_TASK_NAME))
            GotoDlgCtrl(*edit);
        return;
    }
    if (auto* list = GetControl<ui::ComboBox>(IDC_TASK_TYPE)) {
        const int32_t selected = list->GetCurSel();
        if (selected != ui::ComboBox::kNone)
            taskTypeKey = reinterpret_cast<const TaskType*>(list->GetItemData(selected))->key;
    }
    EndDialog(ui::IDOK);
}

} // namespace pv
