// A file manager's part in a drag and drop, for the desktop tests: a plain
// GTK window from which the files named on the command line are dragged
// as a list of URIs (text/uri-list), the way file managers offer them.
//
//   pv_drag_source X Y FILE...
//     shows a 160 x 100 window at X Y, prints "ready" once it is on the
//     screen; a press in it and a move starts the drag; when the drag ends
//     it prints "dropped" (or "refused" when no one took the files) and
//     exits.
// Exit codes: 0 done, 1 bad arguments, 2 no display.

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> uris;
bool failed = false;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
    std::vector<gchar*> list;
    for (std::string& uri : uris)
        list.push_back(uri.data());
    list.push_back(nullptr);
    gtk_selection_data_set_uris(data, list.data());
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer) {
    failed = true;
    Say("refused");
    gtk_main_quit();
    return TRUE;
}

// Also follows a failed drag.
void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer) {
    if (failed)
        return;
    Say("dropped");
    gtk_main_quit();
}

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer) {
    Say("ready");
    return FALSE;
}

} // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "pv_drag_source: cannot open the display\n");
        return 2;
    }
    if (argc < 4)
        return 1;
    for (int i = 3; i < argc; ++i) {
        gchar* uri = g_filename_to_uri(argv[i], nullptr, nullptr);
        if (!uri)
            return 1;
        uris.emplace_back(uri);
        g_free(uri);
    }
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Files to drag");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 100);
    gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
    GtkTargetEntry target{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(window, GDK_BUTTON1_MASK, &target, 1, GDK_ACTION_COPY);
    g_signal_connect(window, "drag-data-get", G_CALLBACK(OnDataGet), nullptr);
    g_signal_connect(window, "drag-failed", G_CALLBACK(OnDragFailed), nullptr);
    g_signal_connect(window, "drag-end", G_CALLBACK(OnDragEnd), nullptr);
    g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
    gtk_widget_add_events(window, GDK_STRUCTURE_MASK);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
