#pragma once

// The modal frame around a property page: one tab captioned with the
// page's name above the page (a dialog with a child template, which the
// frame creates inside itself), and OK, Cancel and Apply. Apply and OK move
// the page's data out of its controls and then call the apply handler; OK
// then closes with IDOK. Cancel (or Escape) closes with IDCANCEL and
// applies nothing.

#include "platform/ui/Dialog.h"

#include <functional>
#include <string>

namespace pv::ui {

class PropertyFrame : public Dialog {
public:
    static constexpr int32_t kApplyId = 0x3021;

    // `page` must outlive the frame's run; its window lives while the frame
    // runs. A page that cannot be created makes DoModal answer -1.
    PropertyFrame(std::string caption, Dialog& page_, std::string pageCaption_);

    void SetApplyHandler(std::function<void()> apply_) { apply = std::move(apply_); }

    Dialog& Page() const { return page; }
    const std::string& PageCaption() const { return pageCaption; }
    // The tab on the screen; empty while the frame has no window.
    gfx::Rect TabScreenRect() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(uint32_t id_, uint32_t notifyCode, Window* control) override;
    void OnPaint() override;

private:
    // False when the page's data did not pass its checks.
    bool Apply();

    Dialog& page;
    std::string pageCaption;
    std::function<void()> apply;
    gfx::Rect tab;
    gfx::Rect pageFrame;
};

} // namespace pv::ui
