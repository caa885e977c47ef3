#pragma once

// The editor's menu bar: a strip of popup titles across the top of the
// window. A press on a title opens its items as a popup menu below it; the
// chosen command reaches the bar's parent as a command message once the
// menu has closed, as a menu's commands do.

#include "platform/gfx/Geometry.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <vector>

namespace pv::apps {

class MenuBar : public ui::Window {
public:
    ~MenuBar() override { Destroy(); }

    // The popups, in order; shown from the next paint.
    void SetPopups(std::vector<ui::MenuPopupTemplate> popups);
    const std::vector<ui::MenuPopupTemplate>& Popups() const { return popups_; }

    // The height the bar needs at `pixelsPerInch`.
    static int32_t Height(int32_t pixelsPerInch);
    // A title's rectangle in client coordinates; empty out of range.
    gfx::Rect TitleRect(size_t index) const;

protected:
    void OnPaint() override;
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;

private:
    std::vector<ui::MenuPopupTemplate> popups_;
    std::vector<gfx::Rect> titles_;
    // The title whose menu is open, or -1.
    int32_t open_ = -1;
};

} // namespace pv::apps
