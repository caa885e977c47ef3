#pragma once

// The desktop's own file chooser (GtkFileChooserNative: GTK's dialog, or
// the desktop portal's where one runs), modal over the native window of
// the owner. It runs GTK's loop until answered; our input meanwhile waits
// in the backend's queue. Replacing a file is not confirmed here: the
// caller asks in its own words.

#include "platform/ui/FileChooser.h"

#include <gtk/gtk.h>

#include <functional>

namespace pv::ui::gtk {

class DesktopFileChooser : public FileChooser {
public:
    // `parentOf` gives the native window of a window of ours (null for
    // none).
    explicit DesktopFileChooser(std::function<GtkWindow*(const Window*)> parentOf_);

    std::optional<std::filesystem::path> Choose(const Window* owner,
                                                const FileRequest& request) override;

    // A pattern that matches names in either case: "*.pvd" becomes
    // "*.[pP][vV][dD]".
    static std::string AnyCase(const std::string& pattern);

private:
    std::function<GtkWindow*(const Window*)> parentOf;
};

} // namespace pv::ui::gtk
