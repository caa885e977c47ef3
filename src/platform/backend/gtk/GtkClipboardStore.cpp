#include "platform/backend/gtk/GtkClipboardStore.h"

#include <algorithm>

namespace pv::ui::gtk {

GtkClipboardStore::GtkClipboardStore()
    : clipboard_(
          gtk_clipboard_get_for_display(gdk_display_get_default(), GDK_SELECTION_CLIPBOARD)) {}

GtkClipboardStore::~GtkClipboardStore() {
    if (!owner_)
        return;
    gtk_clipboard_store(clipboard_);
    // The offer names this store, which is going; GTK clears only an offer
    // that is still ours.
    gtk_clipboard_clear(clipboard_);
}

void GtkClipboardStore::Clear() {
    blocks_.clear();
    Offer();
}

bool GtkClipboardStore::Put(uint32_t format, const std::string& name, std::vector<uint8_t> bytes) {
    if (name.empty())
        return false;
    auto it = std::find_if(blocks_.begin(), blocks_.end(),
                           [&](const Block& b) { return b.format == format; });
    if (it != blocks_.end())
        it->bytes = std::move(bytes);
    else
        blocks_.push_back(Block{format, name, std::move(bytes)});
    return Offer();
}

std::optional<std::vector<uint8_t>> GtkClipboardStore::Get(uint32_t format,
                                                           const std::string& name) const {
    if (owner_) {
        auto it = std::find_if(blocks_.begin(), blocks_.end(),
                               [&](const Block& b) { return b.format == format; });
        if (it == blocks_.end())
            return std::nullopt;
        return it->bytes;
    }
    if (name.empty())
        return std::nullopt;
    GtkSelectionData* data =
        gtk_clipboard_wait_for_contents(clipboard_, gdk_atom_intern(name.c_str(), FALSE));
    if (!data)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    gint length = gtk_selection_data_get_length(data);
    if (length >= 0) {
        const guchar* begin = gtk_selection_data_get_data(data);
        bytes.emplace(begin, begin + length);
    }
    gtk_selection_data_free(data);
    return bytes;
}

bool GtkClipboardStore::Offer() {
    std::vector<GtkTargetEntry> targets;
    for (size_t i = 0; i < blocks_.size(); ++i)
        targets.push_back(
            GtkTargetEntry{const_cast<gchar*>(blocks_[i].name.c_str()), 0, static_cast<guint>(i)});
    offering_ = true;
    // GTK wants a list even when it offers nothing.
    static GtkTargetEntry none{};
    bool taken =
        gtk_clipboard_set_with_data(clipboard_, targets.empty() ? &none : targets.data(),
                                    static_cast<guint>(targets.size()), Provide, Release, this);
    offering_ = false;
    owner_ = taken;
    if (!taken) {
        blocks_.clear();
        return false;
    }
    gtk_clipboard_set_can_store(clipboard_, nullptr, 0);
    return true;
}

void GtkClipboardStore::Provide(GtkClipboard*, GtkSelectionData* data, guint index, gpointer self) {
    auto* store = static_cast<GtkClipboardStore*>(self);
    if (index >= store->blocks_.size())
        return;
    const Block& block = store->blocks_[index];
    gtk_selection_data_set(data, gdk_atom_intern(block.name.c_str(), FALSE), 8, block.bytes.data(),
                           static_cast<gint>(block.bytes.size()));
}

void GtkClipboardStore::Release(GtkClipboard*, gpointer self) {
    auto* store = static_cast<GtkClipboardStore*>(self);
    if (store->offering_)
        return;
    store->owner_ = false;
    store->blocks_.clear();
}

} // namespace pv::ui::gtk
