#pragma once

// The clipboard's blocks on the system clipboard. Emptying the clipboard
// takes ownership of the system clipboard with nothing on it; each block
// set then offers one more target, named as its format was registered.
// While we own it, other applications are served from our blocks (a text
// block under every text target, see Clipboard::kTextFormatName); when
// another takes it over our blocks are dropped, and reading asks the owner
// for the target by name and waits for the answer in GTK's loop, which only
// queues our input, for at most kAnswerLimitMs: an owner that never
// answers makes the read find nothing, unanswered.

#include "platform/ui/ClipboardStore.h"

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pv::ui::gtk {

class GtkClipboardStore : public ClipboardStore {
public:
    static constexpr guint kAnswerLimitMs = 2000;

    GtkClipboardStore();
    // Hands what we own to a clipboard manager, when one runs, so that it
    // outlives the process.
    ~GtkClipboardStore() override;
    GtkClipboardStore(const GtkClipboardStore&) = delete;
    GtkClipboardStore& operator=(const GtkClipboardStore&) = delete;

    void Clear() override;
    bool Put(uint32_t format, const std::string& name, std::vector<uint8_t> bytes) override;
    std::optional<std::vector<uint8_t>> Get(uint32_t format,
                                            const std::string& name) const override;
    bool LastGetAnswered() const override;

    struct Request;

private:
    struct Block {
        uint32_t format;
        std::string name;
        std::vector<uint8_t> bytes;
    };

    static bool IsText(const Block& block);
    // Takes ownership of the system clipboard offering the blocks held.
    bool Offer();
    static void Received(GtkClipboard*, GtkSelectionData* data, gpointer request);
    static void Provide(GtkClipboard*, GtkSelectionData* data, guint index, gpointer self);
    static void Release(GtkClipboard*, gpointer self);

    GtkClipboard* clipboard;
    std::vector<Block> blocks;
    bool owner = false;
    // Set while we replace our own offer, whose release must not drop the
    // blocks.
    bool offering = false;
    mutable bool lastAnswered = true;
};

} // namespace pv::ui::gtk
