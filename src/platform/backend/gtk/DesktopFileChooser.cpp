/*
 * Runs a modal native dialog for opening or saving one file and returns its path, or nothing when
 * the user does not accept.
 */
#include "platform/backend/gtk/DesktopFileChooser.h"

#include <cctype>

namespace pv::ui::gtk {

DesktopFileChooser::DesktopFileChooser(std::function<GtkWindow*(const Window*)> parentOf_)
    : parentOf(std::move(parentOf_)) {}

std::string DesktopFileChooser::AnyCase(const std::string& pattern) {
    std::string out;
    for (char c : pattern) {
        // std::isalpha is undefined for negative values other than EOF, which a plain char can
        // hold for non-ASCII bytes.
        auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u))
            out += std::string("[") + static_cast<char>(std::tolower(u)) +
                   static_cast<char>(std::toupper(u)) + "]";
        else
            out += c;
    }
    return out;
}

std::optional<std::filesystem::path> DesktopFileChooser::Choose(const Window* owner,
                                                                const FileRequest& request) {
    const bool save = request.action == FileRequest::Action::Save;
    GtkFileChooserNative* native = gtk_file_chooser_native_new(
        request.title.c_str(), parentOf(owner),
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
        save ? "_Save" : "_Open", "_Cancel");
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    if (!request.folder.empty())
        gtk_file_chooser_set_current_folder(chooser, request.folder.c_str());
    // GTK takes a suggested name only in save mode, where the file need not exist yet.
    if (save && !request.name.empty())
        gtk_file_chooser_set_current_name(chooser, request.name.c_str());
    for (const FileFilter& f : request.filters) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, f.name.c_str());
        for (const std::string& pattern : f.patterns)
            gtk_file_filter_add_pattern(filter, AnyCase(pattern).c_str());
        // The chooser takes over the new filter's floating reference, so the filter is not
        // released here.
        gtk_file_chooser_add_filter(chooser, filter);
    }
    std::optional<std::filesystem::path> chosen;
    if (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native)) == GTK_RESPONSE_ACCEPT) {
        // Null when the choice has no local path; the result then stays empty, as after a cancel.
        // The string belongs to the caller, so it is copied into the path before being freed.
        if (gchar* file = gtk_file_chooser_get_filename(chooser)) {
            chosen = std::filesystem::path(file);
            g_free(file);
        }
    }
    // The native dialog's reference is ours, and is dropped only after the file name has been read
    // from it.
    g_object_unref(native);
    return chosen;
}

} // namespace pv::ui::gtk
