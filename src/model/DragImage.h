#pragma once

// The move feedback of a connector: a recorded picture of its route, shown
// in not-XOR at a client offset while a selection is dragged. Playing the
// picture twice at the same offset leaves the screen as it was, so moving
// it plays it at the old offset (erasing) and then at the new one.

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Metafile.h"

#include <memory>

namespace pv {

namespace gfx {
class DeviceContext;
}

class DragImage {
public:
    // Where the picture is shown while idle.
    static constexpr gfx::Point kNoOffset{-1, -1};

    // Takes the picture to show; the one held before is dropped, so call it
    // only while nothing is shown.
    void SetPicture(gfx::Metafile picture_);
    // Shows the picture at the offset (client pixels): nothing when it is
    // shown there already; moved there when shown elsewhere.
    void ShowAt(gfx::Point offset_, gfx::DeviceContext& dc);
    // Erases the picture, drops it and goes idle. Nothing when not shown.
    void End(gfx::DeviceContext& dc);

    bool IsShown() const { return shown; }
    gfx::Point GetOffset() const { return offset; }
    bool HasPicture() const { return picture != nullptr; }

private:
    void PlayAt(gfx::Point at, gfx::DeviceContext& dc) const;

    std::unique_ptr<gfx::Metafile> picture;
    gfx::Point offset = kNoOffset;
    bool shown = false;
};

} // namespace pv
