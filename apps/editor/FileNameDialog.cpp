/*
 * Builds a one-field dialog in code and keeps the member name in step with its edit box. The
 * constructor seeds name with the suggested path, DoDataExchange moves it between member and box,
 * and OnOK saves the box before closing. Path therefore gives what was typed only after OnOK has
 * run.
 */
#include "FileNameDialog.h"

#include "platform/ui/DialogDataExchange.h"
#include "platform/ui/DialogResult.h"

#include <system_error>

namespace pv::apps {

namespace {

ui::DialogTemplate Template(const std::string& caption, const std::string& prompt) {
    using ui::ControlKind;
    using ui::ControlStyle;
    ui::DialogTemplate t;
    t.caption = caption;
    t.rect = {0, 0, 280, 66};
    t.controls = {
        {ControlKind::Static, ui::IDC_STATIC, prompt, {8, 8, 264, 10}},
        {ControlKind::Edit,
         FileNameDialog::kNameId,
         "",
         {8, 20, 264, 13},
         ControlStyle::TabStop | ControlStyle::Border | ControlStyle::AutoHScroll},
        {ControlKind::Button,
         ui::IDOK,
         "OK",
         {168, 44, 50, 15},
         ControlStyle::TabStop | ControlStyle::DefaultButton},
        {ControlKind::Button, ui::IDCANCEL, "Cancel", {222, 44, 50, 15}, ControlStyle::TabStop},
    };
    return t;
}

} // namespace

FileNameDialog::FileNameDialog(const std::string& caption, const std::string& prompt,
                               const std::filesystem::path& suggested)
    : ui::Dialog(Template(caption, prompt)), name(suggested.string()) {}

std::filesystem::path FileNameDialog::Path() const {
    // With the error_code form a failure does not throw; the name is then returned just as typed.
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(name, error);
    return error ? std::filesystem::path(name) : absolute.lexically_normal();
}

void FileNameDialog::DoDataExchange(ui::DataExchange& dx) {
    ui::ExchangeText(dx, kNameId, name);
}

void FileNameDialog::OnOK() {
    // The save has to come first, because it fills the name that the empty test reads. Returning
    // without EndDialog keeps the dialog open.
    if (!UpdateData(ui::ExchangeDirection::Save) || name.empty())
        return;
    EndDialog(ui::IDOK);
}

} // namespace pv::apps
