#pragma once

// The answer the benchmarks give to every question: a click on the Yes
// button of the open message box. Used as a screen's input source, it says
// no more input will come when no message box is open.

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/MessageBox.h"

namespace pv::bench {

inline bool AnswerYes(ui::headless::HeadlessBackend& backend) {
    ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
    if (!box)
        return false;
    for (const auto& button : box->Buttons()) {
        if (button.id == ui::IDYES)
            backend.Click(button.screenRect.Center());
    }
    return true;
}

} // namespace pv::bench
