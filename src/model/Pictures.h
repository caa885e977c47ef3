#pragma once

// The module's pictures that the diagram shows: the start-node image, one
// image per task type and the three cursors of the canvas. They are drawn
// here with our own drawing layer and registered under their numbers with
// the module's resources, once per process, on the first request.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/ui/Cursor.h"

#include <cstdint>
#include <span>

namespace pv {

class Pictures {
public:
    // Bitmap numbers. The start and end images are 24 x 24 pixels, the task
    // images 42 x 42.
    static constexpr uint16_t kStartImage = 202;
    static constexpr uint16_t kEndImage = 203;
    static constexpr uint16_t kSendDocImage = 212;
    static constexpr uint16_t kManualImage = 213;
    static constexpr uint16_t kReceiveImage = 214;
    static constexpr uint16_t kConvertLeadImage = 215;
    static constexpr uint16_t kAddToListImage = 216;
    static constexpr uint16_t kWebPublishImage = 218;
    static constexpr uint16_t kSendDocContactImage = 219;

    // Every number above, in increasing order.
    static std::span<const uint16_t> Numbers();
    // Draws and registers every picture and cursor, the first time only.
    static void Register();
    // The module bitmap with that number (a handle to the registered
    // pixels); a null bitmap when none is registered under it.
    static gfx::Bitmap Load(uint16_t number);
    // A memory context holding the bitmap with that number, made compatible
    // with the first context it is asked for with and kept for the life of
    // the process, for nodes that copy their picture onto the canvas.
    static gfx::DeviceContext& ImageDC(uint16_t number, const gfx::DeviceContext& target);

    // Cursor numbers: a small arrow (hot spot at its tip) over shapes, a
    // small diagonal cross (hot spot at its centre) over a connector's end
    // handle, and the arrow with a four-way move mark over selected shapes.
    static constexpr uint16_t kShapeCursor = 154;
    static constexpr uint16_t kEndHandleCursor = 155;
    static constexpr uint16_t kSelectedShapeCursor = 156;

    // The module cursor with that number, named "shape", "end-handle" and
    // "selected-shape"; the null cursor when none is registered under it.
    static ui::Cursor LoadCursor(uint16_t number);
};

} // namespace pv
