/*
 * Builds the shared pens and cursors once, on the first call of Instance, and hands out the same
 * constant set from then on.
 */
#include "model/DrawingResources.h"

#include "model/Pictures.h"

namespace pv {

const DrawingResources& DrawingResources::Instance() {
    // A function-local static is initialised once even when threads race for the first call; the
    // cursors are loaded at that moment.
    static const DrawingResources resources;
    return resources;
}

DrawingResources::DrawingResources()
    : greyPen(gfx::PenStyle::Solid, 0, gfx::Rgb(128, 128, 128)),
      redPen(gfx::PenStyle::Solid, 1, gfx::Rgb(255, 0, 0)),
      redDashPen(gfx::PenStyle::DashDotDot, 0, gfx::Rgb(255, 0, 0)),
      greyDashPen(gfx::PenStyle::DashDotDot, 0, gfx::Rgb(128, 128, 128)),
      arrowCursor(ui::Cursor::Arrow()), westEastCursor(ui::Cursor::SizeWE()),
      northSouthCursor(ui::Cursor::SizeNS()),
      shapeCursor(Pictures::LoadCursor(Pictures::kShapeCursor)),
      endHandleCursor(Pictures::LoadCursor(Pictures::kEndHandleCursor)),
      selectedShapeCursor(Pictures::LoadCursor(Pictures::kSelectedShapeCursor)) {}

} // namespace pv
