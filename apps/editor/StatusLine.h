#pragma once

// The editor's status line: one line of text along the bottom of the
// window telling what the last action did. A text of several lines (the
// reader's version message) is shown on one, its lines joined by " — ".

#include "platform/ui/Window.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pv::apps {

class StatusLine : public ui::Window {
public:
    ~StatusLine() override { Destroy(); }

    void SetText(std::string_view text_);
    // The text as the line shows it: its lines, empty ones left out, joined
    // by " — ".
    static std::string OneLine(std::string_view text_);
    const std::string& Text() const { return text; }

    // The height the line needs at `pixelsPerInch`.
    static int32_t Height(int32_t pixelsPerInch);

protected:
    void OnPaint() override;

private:
    std::string text;
};

} // namespace pv::apps
