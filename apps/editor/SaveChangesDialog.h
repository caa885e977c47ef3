#pragma once

// Asked before New, Open and Quit drop a diagram with unsaved changes:
// "Save the changes to NAME?" with Save (the default), Don't Save and
// Cancel. Escape cancels.

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"

#include <string>

namespace pv::apps {

class SaveChangesDialog : public ui::Dialog {
public:
    enum Answer { kSave = ui::IDYES, kDiscard = ui::IDNO, kCancel = ui::IDCANCEL };

    // `name`: the diagram as the title shows it ("welcome.pvd", "Untitled").
    explicit SaveChangesDialog(const std::string& name);

protected:
    bool OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) override;
    std::string ModalName() const override { return "the save-changes question"; }
};

} // namespace pv::apps
