#pragma once

// The model manager's way to the clipboard: one block of bytes in the
// private format "SMART_STATE_FORMAT", opened for the canvas view's window
// only for the time of one Put or Get. The control offers and accepts no
// other format (a host may offer more beside the block, as the desktop
// editor does).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pv {

class ViewServices;

class ClipboardChannel {
public:
    static constexpr const char* kFormatName = "SMART_STATE_FORMAT";

    // Registers the private format; the view's window, once it exists,
    // opens the clipboard.
    explicit ClipboardChannel(ViewServices& owner_);

    // Replaces the clipboard's content by the block. When the clipboard
    // cannot be opened or emptied, or refuses the block, the clipboard error
    // message is shown and the result is false.
    bool Put(std::span<const uint8_t> bytes);
    // A copy of the block of the private format. None, after the clipboard
    // error message, when the clipboard cannot be opened or its holder does
    // not answer; none, after "The clipboard holds no Pathvane shapes.",
    // when it holds no such block (another program's text, say).
    std::optional<std::vector<uint8_t>> Get();

    uint32_t GetFormat() const { return format; }

private:
    void ShowError() const;

    uint32_t format;
    ViewServices& owner;
};

} // namespace pv
