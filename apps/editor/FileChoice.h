#pragma once

// How the editor asks for a file name: through the desktop's own file
// chooser where the backend has one, otherwise in the file name dialog (a
// suggested path typed over). A file to write that exists already is
// replaced only when the person says Yes to "Replace it?"; No asks again,
// starting where that file is.

#include "platform/ui/FileChooser.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pv::apps {

// The filters of the editor's choosers.
ui::FileFilter DiagramFilter();
ui::FileFilter ProcessDefinitionFilter();
ui::FileFilter AllFilesFilter();

// The file chosen; none when the person cancelled. `prompt` labels the
// file name dialog ("Open the diagram file:").
std::optional<std::filesystem::path> ChooseFile(ui::Window& owner, const ui::FileRequest& request,
                                                const std::string& prompt);

// A file to write: asks again after No to "Replace it?", and after
// `refuse` gives a reason not to write there (shown in a message box).
// `mayReplace` is a file that is replaced without asking (the diagram's
// own). None when the person cancelled.
using RefuseFile = std::function<std::string(const std::filesystem::path&)>;
std::optional<std::filesystem::path>
ChooseFileToWrite(ui::Window& owner, ui::FileRequest request, const std::string& prompt,
                  const std::optional<std::filesystem::path>& mayReplace,
                  const RefuseFile& refuse = {});

} // namespace pv::apps
