/*
 * Turns the question for a file into a normalised path, or into nothing when the person cancels.
 * ChooseFile asks once, through the native chooser if there is one and through FileNameDialog
 * otherwise. ChooseFileToWrite loops over it with its own copy of the request, which it updates
 * each round, until a path gets past the refusal and the replace question.
 */
#include "FileChoice.h"

#include "FileNameDialog.h"

#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalScope.h"

#include <system_error>

namespace pv::apps {

namespace fs = std::filesystem;

ui::FileFilter DiagramFilter() {
    return {"Pathvane diagrams (*.pvd, *.txt)", {"*.pvd", "*.txt"}};
}

ui::FileFilter ProcessDefinitionFilter() {
    return {"Process definitions (*.xml)", {"*.xml"}};
}

ui::FileFilter AllFilesFilter() {
    return {"All files", {"*"}};
}

std::optional<fs::path> ChooseFile(ui::Window& owner, const ui::FileRequest& request,
                                   const std::string& prompt) {
    if (ui::FileChooser* native = ui::FileChooser::Native()) {
        // A close asked for meanwhile waits until the chooser is answered.
        ui::ModalScope scope("the file chooser");
        std::optional<fs::path> chosen = native->Choose(&owner, request);
        if (!chosen)
            return std::nullopt;
        // The clean-up works on the text alone: "/a/b/../c.pvd" becomes "/a/c.pvd", and links are
        // not resolved. If no absolute form can be made, the path is returned as chosen.
        std::error_code ec;
        fs::path absolute = fs::absolute(*chosen, ec);
        return ec ? *chosen : absolute.lexically_normal();
    }
    FileNameDialog dialog(request.title, prompt, request.folder / request.name);
    if (dialog.DoModal(&owner) != ui::IDOK)
        return std::nullopt;
    return dialog.Path();
}

std::optional<fs::path> ChooseFileToWrite(ui::Window& owner, ui::FileRequest request,
                                          const std::string& prompt,
                                          const std::optional<fs::path>& mayReplace,
                                          const RefuseFile& refuse) {
    // The window may be destroyed while the chooser runs its modal loop, so the handle is taken
    // beforehand and asked afterwards.
    const ui::WindowHandle self = owner.GetHandle();
    for (;;) {
        std::optional<fs::path> path = ChooseFile(owner, request, prompt);
        if (!path || !self.IsAlive())
            return std::nullopt;
        // Asked again, the chooser starts where the refused file is.
        request.folder = path->parent_path();
        request.name = path->filename().string();
        if (std::string why = refuse ? refuse(*path) : std::string(); !why.empty()) {
            ui::MessageBox(&owner, why);
            continue;
        }
        std::error_code ec;
        // An unset mayReplace equals no path. The comparison is of spelling, not of the file
        // itself.
        if (path == mayReplace || !fs::exists(*path, ec))
            return path;
        // No is the default button, and any answer but Yes goes round again.
        if (ui::MessageBox(&owner, path->string() + " exists already. Replace it?",
                           ui::MessageBoxFlags::YesNo | ui::MessageBoxFlags::DefaultButton2) ==
            ui::IDYES)
            return path;
    }
}

} // namespace pv::apps
