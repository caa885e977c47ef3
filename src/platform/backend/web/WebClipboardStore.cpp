/*
 * Passes clipboard blocks between the module's memory and the page, keyed by format name alone;
 * the numeric format is ignored.
 */
#include "platform/backend/web/WebClipboardStore.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(void, pv_clipboard_clear, (), { Module.pvClipboard.clear(); });
// The slice is a copy, so the caller's bytes may go as soon as this returns.
EM_JS(void, pv_clipboard_put, (const char* name, const uint8_t* bytes, int length), {
    Module.pvClipboard.put(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
});
// The block of `name`, in memory from malloc that the caller frees, its
// length in *length; null (length -1) when there is none.
EM_JS(uint8_t*, pv_clipboard_read, (const char* name, int* length), {
    return Asyncify.handleSleep(function(wake) {
        Module.pvClipboard.get(UTF8ToString(name)).then(function(bytes) {
            if (!bytes) {
                HEAP32[length >> 2] = -1;
                wake(0);
                return;
            }
            // Asks for at least one byte, so that an empty block still has a non-null address and
            // is not taken for a missing one.
            const at = _malloc(Math.max(bytes.length, 1));
            HEAPU8.set(bytes, at);
            // HEAP32 is indexed in 4-byte units, hence the shift of the address.
            HEAP32[length >> 2] = bytes.length;
            wake(at);
        });
    });
});
// clang-format on

namespace pv::ui::web {

void WebClipboardStore::Clear() {
    pv_clipboard_clear();
}

bool WebClipboardStore::Put(uint32_t, const std::string& name, std::vector<uint8_t> bytes) {
    pv_clipboard_put(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

std::optional<std::vector<uint8_t>> WebClipboardStore::Get(uint32_t,
                                                           const std::string& name) const {
    int length = -1;
    uint8_t* bytes = pv_clipboard_read(name.c_str(), &length);
    if (!bytes || length < 0)
        return std::nullopt;
    // An empty block gives an empty vector, not nullopt. The bytes are copied before the malloc
    // memory is freed.
    std::vector<uint8_t> block(bytes, bytes + length);
    std::free(bytes);
    return block;
}

} // namespace pv::ui::web
