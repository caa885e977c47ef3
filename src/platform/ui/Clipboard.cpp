/*
 * Keeps one process-wide clipboard state: the registered formats, who holds the clipboard open,
 * the switches that force failures, and the store in use. Callers open the clipboard, then empty,
 * set or read it, and close it; the operations on blocks check that it is held open before they
 * reach the store. Blocks go to the built-in memory store unless SetStore has put another in its
 * place.
 */
#include "platform/ui/Clipboard.h"

#include "platform/ui/ClipboardStore.h"
#include "platform/ui/Window.h"

#include <map>

namespace pv::ui {

namespace {

// Blocks are keyed by number alone, and the format name is ignored. Put replaces an earlier block
// and accepts everything; Get returns a copy.
class MemoryStore : public ClipboardStore {
public:
    void Clear() override { blocks.clear(); }
    bool Put(uint32_t format, const std::string&, std::vector<uint8_t> bytes) override {
        blocks[format] = std::move(bytes);
        return true;
    }
    std::optional<std::vector<uint8_t>> Get(uint32_t format, const std::string&) const override {
        auto it = blocks.find(format);
        if (it == blocks.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::map<uint32_t, std::vector<uint8_t>> blocks;
};

// Registered formats are numbered from here up, as on the platform.
constexpr uint32_t kFirstRegisteredFormat = 0xC000;

struct State {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, uint32_t, std::less<>> formats;
    MemoryStore memory;
    ClipboardStore* store = nullptr;
    bool open = false;
    // The window holding it open; the null handle for no window.
    WindowHandle holder;
    bool failOpen = false;
    bool failEmpty = false;
    bool failSet = false;
    bool failGet = false;
    bool lastGetAnswered = true;
};

State& Get() {
    // Created on first use and shared by all the clipboard functions.
    static State state;
    return state;
}

// A holder window that has gone no longer holds the clipboard.
bool HeldOpen(const State& s) {
    // Opened for no window, it stays held until Close. Opened for a window, it stops being held
    // when that window goes, even though open is still true.
    return s.open && (s.holder.IsNull() || s.holder.IsAlive());
}

} // namespace

uint32_t Clipboard::RegisterFormat(std::string_view name) {
    if (name.empty())
        return 0;
    State& s = Get();
    if (auto it = s.formats.find(name); it != s.formats.end())
        return it->second;
    // Entries are never removed, so the count gives an unused number: the first name gets 0xC000,
    // the second 0xC001.
    uint32_t format = kFirstRegisteredFormat + static_cast<uint32_t>(s.formats.size());
    s.formats.emplace(std::string(name), format);
    return format;
}

std::string Clipboard::FormatName(uint32_t format) {
    for (const auto& [name, number] : Get().formats)
        if (number == format)
            return name;
    return {};
}

bool Clipboard::Open(const Window* owner) {
    State& s = Get();
    if (s.failOpen)
        return false;
    WindowHandle who = owner ? owner->GetHandle() : WindowHandle();
    // The same holder may open it again, and a holder that has gone does not block a new one,
    // which replaces it below.
    if (HeldOpen(s) && s.holder != who)
        return false;
    s.open = true;
    s.holder = who;
    return true;
}

bool Clipboard::Close() {
    State& s = Get();
    // Tests the flag and not HeldOpen, so closing also works, and clears the stale holder, after
    // the holding window was destroyed.
    if (!s.open)
        return false;
    s.open = false;
    s.holder = WindowHandle();
    return true;
}

bool Clipboard::IsOpen() {
    return HeldOpen(Get());
}

bool Clipboard::Empty() {
    State& s = Get();
    if (!HeldOpen(s) || s.failEmpty)
        return false;
    Store().Clear();
    return true;
}

bool Clipboard::SetData(uint32_t format, std::vector<uint8_t> bytes) {
    State& s = Get();
    if (!HeldOpen(s) || s.failSet)
        return false;
    std::string name = FormatName(format);
    // Registration refuses empty names, so an empty one here means an unknown format number.
    if (name.empty())
        return false;
    return Store().Put(format, name, std::move(bytes));
}

std::optional<std::vector<uint8_t>> Clipboard::GetData(uint32_t format) {
    State& s = Get();
    // Set first, so that a closed clipboard or an unknown format counts as answered; only a forced
    // failure or the store's own report turns it false.
    s.lastGetAnswered = true;
    if (!HeldOpen(s))
        return std::nullopt;
    if (s.failGet) {
        s.lastGetAnswered = false;
        return std::nullopt;
    }
    std::string name = FormatName(format);
    if (name.empty())
        return std::nullopt;
    std::optional<std::vector<uint8_t>> block = Store().Get(format, name);
    // A block that was found proves an answer; the store is asked only when there is none.
    s.lastGetAnswered = block || Store().LastGetAnswered();
    return block;
}

bool Clipboard::LastGetAnswered() {
    return Get().lastGetAnswered;
}

void Clipboard::SetStore(ClipboardStore* store) {
    // No blocks are copied. The memory store keeps its own, and they can be read again once the
    // store is set back to null.
    Get().store = store;
}

void Clipboard::SetFailure(ClipboardOperation op, Failing failing) {
    const bool fail = failing == Failing::Yes;
    State& s = Get();
    switch (op) {
    case ClipboardOperation::Open:
        s.failOpen = fail;
        break;
    case ClipboardOperation::Empty:
        s.failEmpty = fail;
        break;
    case ClipboardOperation::SetData:
        s.failSet = fail;
        break;
    case ClipboardOperation::GetData:
        s.failGet = fail;
        break;
    }
}

ClipboardStore& Clipboard::Store() {
    // Chosen anew at each call, so a change of store takes effect with the next operation.
    State& s = Get();
    return s.store ? *s.store : s.memory;
}

} // namespace pv::ui
