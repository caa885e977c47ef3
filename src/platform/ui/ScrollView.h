#pragma once

// The framework's scroll view: a window whose content is larger than its
// client area and is scrolled with the standard bars. Sizes and positions
// are device pixels (the text mapping). The bars follow the window's size:
// a bar is shown only while the content does not fit, and positions stay
// within the bars' limits.
//
// A subclass draws in OnDraw, and may handle scroll messages itself and
// call this class's OnHScroll/OnVScroll before or after its own work.

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Window.h"

namespace pv::ui {

class ScrollView : public Window {
public:
    enum class MapMode { Text };

    // Total size of the content, page and line steps. A zero page step
    // becomes a tenth of the total size, a zero line step a tenth of the
    // page step. The bars are brought in line at once.
    void SetScrollSizes(MapMode mode, gfx::Size total_, gfx::Size page_ = {}, gfx::Size line_ = {});
    MapMode GetMapMode() const { return mapMode; }
    gfx::Size GetTotalSize() const { return total; }
    gfx::Size GetPageSize() const { return page; }
    gfx::Size GetLineSize() const { return line; }

    // The bars' positions: the content pixel at the client area's origin.
    gfx::Point GetScrollPosition() const;
    // Scrolls so that `p` is at the origin, within the bars' limits.
    void ScrollToPosition(gfx::Point p);
    // Scrolls by `delta` within the limits of the bars that are shown.
    // False when nothing would move; with doScroll false nothing moves
    // either way.
    virtual bool OnScrollBy(gfx::Size delta, bool doScroll = true);
    // Called once the view shows its content; repaints it.
    virtual void OnInitialUpdate();

protected:
    virtual void OnDraw(gfx::DeviceContext& dc) = 0;
    // Moves the origin so that content coordinates draw scrolled.
    virtual void OnPrepareDC(gfx::DeviceContext& dc);

    WindowClass GetWindowClass() const override;
    void OnPaint() override;
    void OnSize(int32_t width, int32_t height) override;
    // Line, page and thumb-track codes scroll; the others do nothing.
    void OnHScroll(uint32_t code, int32_t pos) override;
    void OnVScroll(uint32_t code, int32_t pos) override;

private:
    bool OnScroll(Bar bar, uint32_t code, int32_t pos);
    void UpdateBars();

    MapMode mapMode = MapMode::Text;
    bool sizesSet = false;
    bool inUpdate = false;
    gfx::Size total;
    gfx::Size page;
    gfx::Size line;
};

} // namespace pv::ui
