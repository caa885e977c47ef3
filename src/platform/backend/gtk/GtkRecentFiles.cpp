/*
 * Records files in the desktop's recent list under this program's name and reads them back for
 * display. Add writes through GTK's default manager and also notes the path in `added`; List
 * merges `added` with what Entries reads from the manager, so a file can be in both and is shown
 * once.
 */
#include "platform/backend/gtk/GtkRecentFiles.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <ctime>
#include <system_error>
#include <utility>

namespace pv::ui::gtk {

namespace {

struct Entry {
    std::filesystem::path file;
    time_t used = 0;
};

// This program's entries of the desktop's list, in no order.
std::vector<Entry> Entries(const std::string& application) {
    std::vector<Entry> entries;
    GList* items = gtk_recent_manager_get_items(gtk_recent_manager_get_default());
    for (GList* item = items; item; item = item->next) {
        auto* info = static_cast<GtkRecentInfo*>(item->data);
        const gchar* exec = nullptr;
        guint count = 0;
        time_t used = 0;
        // The time read is when this program last registered the file, even if another program has
        // used it since. A URI that isn't a local file converts to null and is skipped.
        if (gtk_recent_info_has_application(info, application.c_str()) &&
            gtk_recent_info_get_application_info(info, application.c_str(), &exec, &count, &used))
            if (gchar* file =
                    g_filename_from_uri(gtk_recent_info_get_uri(info), nullptr, nullptr)) {
                entries.push_back({file, used});
                g_free(file);
            }
        // The list and the reference held on each item belong to the caller, so both are released.
        gtk_recent_info_unref(info);
    }
    g_list_free(items);
    return entries;
}

} // namespace

GtkRecentFiles::GtkRecentFiles(std::string application_, std::string command_)
    : application(std::move(application_)), command(std::move(command_)) {}

void GtkRecentFiles::Add(const std::filesystem::path& file, const std::string& mimeType) {
    // Conversion fails for a relative path; then neither the desktop's list nor `added` changes.
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri)
        return;
    GtkRecentData data{};
    data.mime_type = const_cast<gchar*>(mimeType.c_str());
    data.app_name = const_cast<gchar*>(application.c_str());
    data.app_exec = const_cast<gchar*>(command.c_str());
    gtk_recent_manager_add_full(gtk_recent_manager_get_default(), uri, &data);
    g_free(uri);
    // Adding a file again moves it to the end: {a, b} plus a becomes {b, a}, which List shows as
    // a, b.
    added.erase(std::remove(added.begin(), added.end(), file), added.end());
    added.push_back(file);
}

std::vector<std::filesystem::path> GtkRecentFiles::List(size_t count) const {
    std::vector<Entry> entries = Entries(application);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.used > b.used; });
    std::vector<std::filesystem::path> order(added.rbegin(), added.rend());
    for (const Entry& e : entries)
        if (std::find(order.begin(), order.end(), e.file) == order.end())
            order.push_back(e.file);
    std::vector<std::filesystem::path> out;
    for (const std::filesystem::path& file : order) {
        std::error_code ec;
        if (out.size() == count)
            break;
        // Missing files take no place in the count: asked for 2 of a (deleted), b, c, this gives
        // b, c. The error code keeps an unreadable path from throwing.
        if (std::filesystem::is_regular_file(file, ec))
            out.push_back(file);
    }
    return out;
}

} // namespace pv::ui::gtk
