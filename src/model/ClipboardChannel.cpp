/*
 * Moves one block of bytes to and from the clipboard and tells the user when that fails, so
 * callers need no message of their own. Put and Get each open the clipboard, and close it again on
 * every path after a successful open.
 */
#include "model/ClipboardChannel.h"

#include "model/ViewServices.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

namespace pv {

// The window is asked for anew at each use, so the channel can be made before the view has one;
// the owner must outlive the channel.
ClipboardChannel::ClipboardChannel(ViewServices& owner_)
    : format(ui::Clipboard::RegisterFormat(kFormatName)), owner(owner_) {}

bool ClipboardChannel::Put(std::span<const uint8_t> bytes) {
    if (!ui::Clipboard::Open(owner.GetWindow())) {
        ShowError();
        return false;
    }
    if (!ui::Clipboard::Empty()) {
        ShowError();
        ui::Clipboard::Close();
        return false;
    }
    const bool stored = ui::Clipboard::SetData(format, {bytes.begin(), bytes.end()});
    ui::Clipboard::Close();
    if (!stored)
        ShowError();
    return stored;
}

std::optional<std::vector<uint8_t>> ClipboardChannel::Get() {
    if (!ui::Clipboard::Open(owner.GetWindow())) {
        ShowError();
        return std::nullopt;
    }
    std::optional<std::vector<uint8_t>> block = ui::Clipboard::GetData(format);
    const bool answered = ui::Clipboard::LastGetAnswered();
    // Closed before either message below, so the clipboard is not held while a box waits for the
    // user.
    ui::Clipboard::Close();
    if (block)
        return block;
    // A clipboard that told us what it holds holds none of ours; one that
    // did not answer could not be used.
    if (answered)
        ui::MessageBox(owner.GetWindow(), ui::LoadResourceText(IDS_NO_SHAPES));
    else
        ShowError();
    return std::nullopt;
}

void ClipboardChannel::ShowError() const {
    ui::MessageBox(owner.GetWindow(), ui::LoadResourceText(IDS_CLIPBOARD_ERROR));
}

} // namespace pv
