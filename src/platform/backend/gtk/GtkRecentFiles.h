#pragma once

// Recently used files through GtkRecentManager: the list the desktop keeps
// for every program (recently-used.xbel), of which this program's own
// entries are shown. Files added in this process come first, newest first,
// since the list keeps times to the second; then the rest, newest first.

#include "platform/ui/RecentFiles.h"

#include <string>
#include <vector>

namespace pv::ui::gtk {

class GtkRecentFiles : public RecentFiles {
public:
    // `application` names this program in the list; `command` opens a
    // file with it ("pathvane edit %f").
    GtkRecentFiles(std::string application_, std::string command_);

    void Add(const std::filesystem::path& file, const std::string& mimeType) override;
    std::vector<std::filesystem::path> List(size_t count) const override;

private:
    std::string application;
    std::string command;
    // Added in this process, newest last.
    std::vector<std::filesystem::path> added;
};

} // namespace pv::ui::gtk
