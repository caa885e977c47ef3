#pragma once

// Asks for the name of a file: a prompt, an edit box holding a suggested
// path (selected, so that typing replaces it), OK and Cancel. A relative
// name is taken from the current folder; OK with an empty box does
// nothing.

#include "platform/ui/Dialog.h"

#include <filesystem>
#include <string>

namespace pv::apps {

class FileNameDialog : public ui::Dialog {
public:
    static constexpr int32_t kNameId = 1001;

    // `caption`: the dialog's title ("Open"); `prompt`: the label above the box.
    FileNameDialog(const std::string& caption, const std::string& prompt,
                   const std::filesystem::path& suggested);

    // The name given, made absolute; meaningful after IDOK.
    std::filesystem::path Path() const;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnOK() override;
    std::string ModalName() const override { return "the file name dialog"; }

private:
    std::string name;
};

} // namespace pv::apps
