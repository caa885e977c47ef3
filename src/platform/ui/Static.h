#pragma once

// A static text control: a label that takes no input. The text is
// left-aligned; with CenterVertically it is one line centred in the height,
// otherwise it wraps at words from the top. The control has no background
// of its own: the parent's shows through.

#include "platform/ui/DialogControl.h"

namespace pv::ui {

class Static : public DialogControl {
public:
    using DialogControl::DialogControl;

    // Changes the text and repaints.
    void SetText(std::string_view text_);

protected:
    WindowClass GetWindowClass() const override;
    void OnPaint() override;
};

} // namespace pv::ui
