#pragma once

// What `pathvane render` is asked for: the picture file, PNG or SVG by its
// name, and the zoom to draw at, given (--zoom), found (--fit) or the
// diagram's own. A PNG has at most gfx::Bitmap::kMaxSide pixels on a side;
// an SVG has no limit.

#include "CommandLine.h"

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pv {
class LayoutMgr;
}

namespace pv::apps {

class DiagramPicture;

class PictureRequest {
public:
    static constexpr int16_t kMaxZoom = 100;

    // From the command's -o, --zoom and --fit; none, with the problem
    // printed, when they cannot be used.
    static std::optional<PictureRequest> FromCommand(const CommandLine& command_);

    // Draws the view's diagram and writes the picture; returns the exit
    // code, with the reason printed when it is not kDone.
    int Render(LayoutMgr& view) const;

private:
    enum class Kind { Png, Svg };

    explicit PictureRequest(const CommandLine& command_) : command(command_) {}

    // The largest zoom from 1 to kMaxZoom whose picture fits in `box`; none
    // when not even zoom 1 fits. Leaves the view at some zoom.
    std::optional<int16_t> LargestZoomWithin(LayoutMgr& view, gfx::Size box) const;
    // The box a picture must fit in: `box`, and for a PNG the largest
    // bitmap too.
    gfx::Size Limit(gfx::Size box) const;
    int Write(const DiagramPicture& picture) const;
    int Fail(const std::string& problem) const;

    const CommandLine& command;
    std::string output;
    Kind kind = Kind::Png;
    std::optional<int16_t> zoom;
    std::optional<gfx::Size> fit;
};

} // namespace pv::apps
