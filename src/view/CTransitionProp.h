#pragma once

// The "Connector Properties" dialog (IDD_TRANSITION_PROPERTIES): the connector type,
// chosen among the types that the source task's type offers, in catalogue
// order, narrowed to the target-scoped ones when the target task's type is
// target-scoped. A target that is not a task (an end node, or none) is
// given as an empty type and narrows nothing. The caller sets the three
// inputs, runs the dialog modally and, after Save, takes `connectorType`.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>

namespace pv {

struct ConnectorType;

class CTransitionProp : public ui::Dialog {
public:
    CTransitionProp();

    std::string sourceTaskType;
    std::string targetTaskType;
    // In: the connector's type, preselected when the list offers it. Out:
    // the type last chosen, or the one it came in with when the user chose
    // none.
    const ConnectorType* connectorType = nullptr;
    // The list's selection as last exchanged; -1 for none.
    int32_t selectedIndex = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    // A new selection in the list is recorded at once; Cancel discards it
    // because the caller ignores the dialog then.
    bool OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) override;
};

} // namespace pv
