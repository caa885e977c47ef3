#pragma once

// The one process-wide set of pens and cursors that shapes, trackers and
// the view draw with, made on first use and kept for the life of the
// process.

#include "platform/gfx/Pen.h"
#include "platform/ui/Cursor.h"

namespace pv {

class DrawingResources {
public:
    static const DrawingResources& Instance();

    DrawingResources(const DrawingResources&) = delete;
    DrawingResources& operator=(const DrawingResources&) = delete;

    // Connectors whose both ends are attached.
    const gfx::Pen greyPen;
    // The connection-point square while a connector end is dragged.
    const gfx::Pen redPen;
    // Connectors with an end unattached.
    const gfx::Pen redDashPen;
    // Tracker lines and drag feedback, drawn in not-XOR.
    const gfx::Pen greyDashPen;

    // The canvas's default cursor.
    const ui::Cursor arrowCursor;
    // Over a vertical connector segment.
    const ui::Cursor westEastCursor;
    // Over a horizontal connector segment.
    const ui::Cursor northSouthCursor;
    // Over an unselected node, or a connector.
    const ui::Cursor shapeCursor;
    // Over the target-end handle of a selected connector.
    const ui::Cursor endHandleCursor;
    // Over a selected node.
    const ui::Cursor selectedShapeCursor;

private:
    DrawingResources();
};

} // namespace pv
