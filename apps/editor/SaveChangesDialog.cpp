/*
 * Builds a three-button question whose answer is the id of the button pressed, returned as the
 * dialog's result. Save and Don't Save are ended by this class, while everything else goes to
 * ui::Dialog.
 */
#include "SaveChangesDialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/DialogResult.h"

namespace pv::apps {

namespace {

ui::DialogTemplate Template(const std::string& name) {
    using ui::ControlKind;
    using ui::ControlStyle;
    ui::DialogTemplate t;
    t.caption = "Pathvane";
    t.rect = {0, 0, 236, 64};
    t.controls = {
        {ControlKind::Static,
         ui::IDC_STATIC,
         "Save the changes to " + name + "?",
         {10, 10, 216, 20}},
        {ControlKind::Button,
         SaveChangesDialog::kSave,
         "Save",
         {66, 40, 50, 15},
         ControlStyle::TabStop | ControlStyle::DefaultButton},
        {ControlKind::Button,
         SaveChangesDialog::kDiscard,
         "Don't Save",
         {120, 40, 56, 15},
         ControlStyle::TabStop},
        {ControlKind::Button,
         SaveChangesDialog::kCancel,
         "Cancel",
         {180, 40, 50, 15},
         ControlStyle::TabStop},
    };
    return t;
}

} // namespace

SaveChangesDialog::SaveChangesDialog(const std::string& name) : ui::Dialog(Template(name)) {}

bool SaveChangesDialog::OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control) {
    // The base class gets only what is not handled here. Cancel is among it, since kCancel is the
    // standard IDCANCEL. The ids double as results, so a caller can compare the result with Answer
    // directly.
    if (notifyCode == ui::Button::kClicked && (id_ == kSave || id_ == kDiscard)) {
        EndDialog(static_cast<int>(id_));
        return true;
    }
    return ui::Dialog::OnCommand(id_, notifyCode, control);
}

} // namespace pv::apps
