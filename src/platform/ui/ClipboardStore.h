#pragma once

// Where the clipboard's blocks live. The process keeps them in memory by
// default, shared by every window of the process; a desktop backend puts
// its own store in place to carry the blocks on the system clipboard (a
// registered format travels there under its name).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pv::ui {

class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;

    // Drops every block.
    virtual void Clear() = 0;
    // Replaces the block of `format`, registered as `name`. False when the
    // store refuses it.
    virtual bool Put(uint32_t format, const std::string& name, std::vector<uint8_t> bytes) = 0;
    // None when the store holds no block of that format, or when it could
    // not find out (LastGetAnswered).
    virtual std::optional<std::vector<uint8_t>> Get(uint32_t format,
                                                    const std::string& name) const = 0;
    // False when the last Get found nothing because whoever holds the
    // system clipboard did not answer in time; a store in memory always
    // knows.
    virtual bool LastGetAnswered() const { return true; }
};

} // namespace pv::ui
