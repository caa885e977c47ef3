#pragma once

// The editor's menu bar: a strip of popup titles across the top of the
// window. A press on a title opens its items as a popup menu below it;
// while one is open, the pointer moving onto another title opens that one
// instead, and Left and Right open the neighbours. The keyboard opens a
// menu too (F10 the first, Alt and a title's mnemonic letter that one),
// with its first item highlighted. The chosen command reaches the bar's
// parent as a command message once the menu has closed, as a menu's
// commands do.

#include "platform/gfx/Geometry.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <vector>

namespace pv::apps {

class MenuBar : public ui::Window {
public:
    ~MenuBar() override { Destroy(); }

    // The popups, in order; shown from the next paint.
    void SetPopups(std::vector<ui::MenuPopupTemplate> popups_);
    const std::vector<ui::MenuPopupTemplate>& Popups() const { return popups; }

    // The height the bar needs at `pixelsPerInch`.
    static int32_t Height(int32_t pixelsPerInch);
    // A title's rectangle in client coordinates; empty out of range.
    gfx::Rect TitleRect(size_t index) const;
    // The title whose mnemonic is `letter` (either case); -1 when none.
    int32_t FindMnemonic(char32_t letter) const;

    // Opens popup `index` and runs the menus until one closes for good;
    // nothing out of range.
    void OpenMenu(size_t index, ui::MenuWindow::Highlight highlight);

protected:
    void OnPaint() override;
    void OnLButtonDown(uint32_t flags, gfx::Point point) override;

private:
    // The title under a screen point; -1 when none.
    int32_t TitleAt(gfx::Point screen) const;

    std::vector<ui::MenuPopupTemplate> popups;
    std::vector<gfx::Rect> titles;
    // The title whose menu is open, or -1.
    int32_t open = -1;
};

} // namespace pv::apps
