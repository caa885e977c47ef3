#include "model/ClipboardChannel.h"

#include "model/ViewServices.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

namespace pv {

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
    ui::Clipboard::Close();
    if (!block)
        ShowError();
    return block;
}

void ClipboardChannel::ShowError() const {
    ui::MessageBox(owner.GetWindow(), ui::LoadResourceText(IDS_CLIPBOARD_ERROR));
}

} // namespace pv
