#pragma once

// The clipboard: blocks of bytes under formats registered by name. As on
// the platform, a window opens it, empties it to take it over, sets blocks,
// reads blocks and closes it; while one window holds it open no other can
// open it.

#include "platform/ui/WindowHandle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {

class ClipboardStore;
class Window;

// The operations a test can make fail. A failing GetData finds nothing, as
// when the holder of the system clipboard never answers.
enum class ClipboardOperation { Open, Empty, SetData, GetData };

class Clipboard {
public:
    // Formats registered under these names hold what other programs read:
    // UTF-8 text (a desktop store offers it under every name for text that
    // programs ask for) and the bytes of a PNG picture.
    static constexpr const char* kTextFormatName = "text/plain";
    static constexpr const char* kPngFormatName = "image/png";

    // The number of the format named `name`: the same name gives the same
    // number for the life of the process, different names different
    // numbers. 0 for an empty name.
    static uint32_t RegisterFormat(std::string_view name);
    // The name a format was registered with, "" for an unknown number.
    static std::string FormatName(uint32_t format);

    // Opens the clipboard for `owner` (null: for no window). False while
    // another window holds it open; opening again for the holder succeeds.
    // A holder whose window was destroyed no longer holds it.
    static bool Open(const Window* owner);
    // False when the clipboard is not open.
    static bool Close();
    static bool IsOpen();
    // Drops every block. False when the clipboard is not open.
    static bool Empty();
    // Replaces the block of `format`. False when the clipboard is not open,
    // the format was never registered, or the store refuses the block.
    static bool SetData(uint32_t format, std::vector<uint8_t> bytes);
    // The block of `format`: none when the clipboard is not open or holds
    // no such block, or when its holder did not answer.
    static std::optional<std::vector<uint8_t>> GetData(uint32_t format);
    // False when the last GetData found nothing because the holder of the
    // system clipboard did not answer in time; true otherwise.
    static bool LastGetAnswered();

    // Puts `store` in place of the process's memory store (null: back to
    // it). The store must outlive its use.
    static void SetStore(ClipboardStore* store);

    // While Failing::Yes, `op` fails as if the system had refused it.
    enum class Failing { No, Yes };
    static void SetFailure(ClipboardOperation op, Failing failing);

private:
    static ClipboardStore& Store();
};

} // namespace pv::ui
