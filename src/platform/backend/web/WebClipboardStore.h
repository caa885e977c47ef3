#pragma once

// The clipboard of the web build. A registered format travels on the
// system clipboard as a web custom format ("web application/x-pathvane-"
// and the format's name in lower case), through the async clipboard, so
// that blocks cross tabs and windows; the elements of one page also share
// the last block in the page, which serves when the async clipboard cannot
// be used (no permission, the page not focused). When the system clipboard
// answers and holds something else (another program's text), the store
// has no block: the product then shows its clipboard message.
//
// Reading the async clipboard suspends the module (Asyncify) until the
// browser answers.

#include "platform/ui/ClipboardStore.h"

namespace pv::ui::web {

class WebClipboardStore : public ClipboardStore {
public:
    void Clear() override;
    bool Put(uint32_t format, const std::string& name, std::vector<uint8_t> bytes) override;
    std::optional<std::vector<uint8_t>> Get(uint32_t format,
                                            const std::string& name) const override;
};

} // namespace pv::ui::web
