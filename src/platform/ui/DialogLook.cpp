/*
 * Builds the frame and the focus mark from solid filled rectangles and supplies the default font.
 * Both drawing functions save the context's background colour and restore it, because filling can
 * change it.
 */
#include "platform/ui/DialogLook.h"

#include "platform/ui/Desktop.h"

namespace pv::ui::DialogLook {

gfx::Font DefaultFont() {
    // The size is given in tenths of a point, so 80 means 8 points.
    return gfx::Font::FromPoints("MS Sans Serif", 80, GetPixelsPerInch());
}

void DrawFrame(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::Color color, int32_t width) {
    if (r.IsEmpty() || width < 1)
        return;
    gfx::Color bk = dc.GetBkColor();
    dc.FillSolidRect({r.left, r.top, r.right, r.top + width}, color);
    dc.FillSolidRect({r.left, r.bottom - width, r.right, r.bottom}, color);
    dc.FillSolidRect({r.left, r.top, r.left + width, r.bottom}, color);
    dc.FillSolidRect({r.right - width, r.top, r.right, r.bottom}, color);
    dc.SetBkColor(bk);
}

void DrawFocusMark(gfx::DeviceContext& dc, const gfx::Rect& r) {
    if (r.IsEmpty())
        return;
    gfx::Color bk = dc.GetBkColor();
    // Every other pixel around the edge, starting at each corner.
    for (int32_t x = r.left; x < r.right; x += 2) {
        // Right and bottom edges are exclusive: for a rectangle from 0 to 10 the last row is 9 to
        // 10.
        dc.FillSolidRect({x, r.top, x + 1, r.top + 1}, Text);
        dc.FillSolidRect({x, r.bottom - 1, x + 1, r.bottom}, Text);
    }
    for (int32_t y = r.top; y < r.bottom; y += 2) {
        dc.FillSolidRect({r.left, y, r.left + 1, y + 1}, Text);
        dc.FillSolidRect({r.right - 1, y, r.right, y + 1}, Text);
    }
    dc.SetBkColor(bk);
}

} // namespace pv::ui::DialogLook
