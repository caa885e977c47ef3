#include "platform/backend/gtk/GtkClipboardStore.h"

#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <memory>
#include <set>

namespace pv::ui::gtk {

GtkClipboardStore::GtkClipboardStore()
    : clipboard(gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD)) {
}

GtkClipboardStore::~GtkClipboardStore() {
    if (!owner)
        return;
    gtk_clipboard_store(clipboard);
    // The offer names this store, which is going; GTK clears only an offer
    // that is still ours.
    gtk_clipboard_clear(clipboard);
}

void GtkClipboardStore::Clear() {
    blocks.clear();
    Offer();
}

bool GtkClipboardStore::Put(uint32_t format, const std::string& name, std::vector<uint8_t> bytes) {
    if (name.empty())
        return false;
    auto it = std::find_if(blocks.begin(), blocks.end(),
                           [&](const Block& b) { return b.format == format; });
    if (it != blocks.end())
        it->bytes = std::move(bytes);
    else
        blocks.push_back(Block{format, name, std::move(bytes)});
    return Offer();
}

// An answer asked for and perhaps not yet come. It lives until GTK calls
// back, which may be long after the wait for it gave up; the set keeps the
// ones still out reachable.
struct GtkClipboardStore::Request {
    bool answered = false;
    bool abandoned = false;
    std::optional<std::vector<uint8_t>> bytes;
};

namespace {

std::set<std::unique_ptr<GtkClipboardStore::Request>>& Outstanding() {
    static std::set<std::unique_ptr<GtkClipboardStore::Request>> requests;
    return requests;
}

gboolean OnAnswerLimit(gpointer expired) {
    *static_cast<bool*>(expired) = true;
    return G_SOURCE_REMOVE;
}

} // namespace

void GtkClipboardStore::Received(GtkClipboard*, GtkSelectionData* data, gpointer request) {
    auto* r = static_cast<Request*>(request);
    if (r->abandoned) {
        auto& outstanding = Outstanding();
        auto it = std::find_if(outstanding.begin(), outstanding.end(),
                               [r](const std::unique_ptr<Request>& p) { return p.get() == r; });
        if (it != outstanding.end())
            outstanding.erase(it);
        return;
    }
    r->answered = true;
    if (!data)
        return;
    gint length = gtk_selection_data_get_length(data);
    if (length >= 0) {
        const guchar* begin = gtk_selection_data_get_data(data);
        r->bytes.emplace(begin, begin + length);
    }
}

std::optional<std::vector<uint8_t>> GtkClipboardStore::Get(uint32_t format,
                                                           const std::string& name) const {
    lastAnswered = true;
    if (owner) {
        auto it = std::find_if(blocks.begin(), blocks.end(),
                               [&](const Block& b) { return b.format == format; });
        if (it == blocks.end())
            return std::nullopt;
        return it->bytes;
    }
    if (name.empty())
        return std::nullopt;
    // Asked without waiting in GTK's own loop, which for a holder that
    // never answers would wait half a minute; GTK's loop runs meanwhile, so
    // our windows are drawn (their input waits in our queue).
    auto request = std::make_unique<Request>();
    Request* r = request.get();
    gtk_clipboard_request_contents(clipboard, gdk_atom_intern(name.c_str(), FALSE), Received, r);
    bool expired = false;
    guint timer = r->answered ? 0 : g_timeout_add(kAnswerLimitMs, OnAnswerLimit, &expired);
    while (!r->answered && !expired)
        g_main_context_iteration(nullptr, TRUE);
    if (!r->answered) {
        lastAnswered = false;
        r->abandoned = true;
        Outstanding().insert(std::move(request));
        return std::nullopt;
    }
    if (!expired && timer)
        g_source_remove(timer);
    return std::move(r->bytes);
}

bool GtkClipboardStore::LastGetAnswered() const {
    return lastAnswered;
}

bool GtkClipboardStore::IsText(const Block& block) {
    return block.name == Clipboard::kTextFormatName;
}

bool GtkClipboardStore::Offer() {
    GtkTargetList* list = gtk_target_list_new(nullptr, 0);
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto info = static_cast<guint>(i);
        // Programs ask for text under several names and encodings; GTK
        // answers each from the UTF-8 text.
        if (IsText(blocks[i]))
            gtk_target_list_add_text_targets(list, info);
        else
            gtk_target_list_add(list, gdk_atom_intern(blocks[i].name.c_str(), FALSE), 0, info);
    }
    gint count = 0;
    GtkTargetEntry* targets = gtk_target_table_new_from_list(list, &count);
    gtk_target_list_unref(list);
    offering = true;
    // GTK wants a list even when it offers nothing.
    static GtkTargetEntry none{};
    bool taken = gtk_clipboard_set_with_data(clipboard, count ? targets : &none,
                                             static_cast<guint>(count), Provide, Release, this);
    gtk_target_table_free(targets, count);
    offering = false;
    owner = taken;
    if (!taken) {
        blocks.clear();
        return false;
    }
    gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    return true;
}

void GtkClipboardStore::Provide(GtkClipboard*, GtkSelectionData* data, guint index, gpointer self) {
    auto* store = static_cast<GtkClipboardStore*>(self);
    if (index >= store->blocks.size())
        return;
    const Block& block = store->blocks[index];
    if (IsText(block)) {
        gtk_selection_data_set_text(data, reinterpret_cast<const gchar*>(block.bytes.data()),
                                    static_cast<gint>(block.bytes.size()));
        return;
    }
    gtk_selection_data_set(data, gdk_atom_intern(block.name.c_str(), FALSE), 8, block.bytes.data(),
                           static_cast<gint>(block.bytes.size()));
}

void GtkClipboardStore::Release(GtkClipboard*, gpointer self) {
    auto* store = static_cast<GtkClipboardStore*>(self);
    if (store->offering)
        return;
    store->owner = false;
    store->blocks.clear();
}

} // namespace pv::ui::gtk
