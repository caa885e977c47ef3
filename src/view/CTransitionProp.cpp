/*
 * Fills a drop-down list with the connector types allowed between two tasks and turns the user's
 * selection back into a catalogue pointer, which travels as each row's item data.
 */
#include "view/CTransitionProp.h"

#include "catalogue/TaskTypes.h"
#include "catalogue/TypeRules.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogDataExchange.h"
#include "resources/ResourceIds.h"

namespace pv {

CTransitionProp::CTransitionProp() : ui::Dialog(IDD_TRANSITION_PROPERTIES) {}

void CTransitionProp::DoDataExchange(ui::DataExchange& dx) {
    ui::ExchangeListIndex(dx, IDC_CONNECTOR_TYPE, selectedIndex);
}

bool CTransitionProp::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    auto* list = GetControl<ui::ComboBox>(IDC_CONNECTOR_TYPE);
    if (!list)
        return true;
    const TaskTypes& catalogue = TaskTypes::Instance();
    for (const ConnectorType* type : OfferedConnectorTypes(
             catalogue.FindTaskType(sourceTaskType), catalogue.FindTaskType(targetTaskType))) {
        const int32_t index = list->AddString(type->displayName);
        // The row carries the type's address, so the choice never depends on display names; the
        // catalogue's objects must outlive the dialog.
        list->SetItemData(index, reinterpret_cast<uintptr_t>(type));
        // Compares addresses, so only a pointer to the catalogue's own object is preselected.
        if (type == connectorType)
            list->SetCurSel(index);
    }
    return true;
}

bool CTransitionProp::OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) {
    if (id_ != static_cast<uint32_t>(IDC_CONNECTOR_TYPE) || notifyCode != ui::ComboBox::kSelChange)
        return ui::Dialog::OnCommand(id_, notifyCode, control);
    // Refreshes selectedIndex from the list first; with no selection, connectorType keeps its
    // earlier value.
    UpdateData(ui::ExchangeDirection::Save);
    if (selectedIndex != ui::ComboBox::kNone) {
        auto* list = GetControl<ui::ComboBox>(IDC_CONNECTOR_TYPE);
        connectorType = reinterpret_cast<const ConnectorType*>(list->GetItemData(selectedIndex));
    }
    return true;
}

} // namespace pv
