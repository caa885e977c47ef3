#pragma once

// A recorded picture: the drawing calls made on a RecordingDC, played back
// on any device context. The calls are kept as data with a readable line
// each, so tests can compare a picture's dump with a golden text.

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pv::gfx {

class DeviceContext;

class Metafile {
public:
    struct Record {
        std::string text; // e.g. "LineTo 10 20"
        // Repeats the call on dc. A Restore never pops below floorLevel,
        // the save level at which playing began.
        std::function<void(DeviceContext& dc, int32_t floorLevel)> play;
    };

    // The empty picture: playing it draws nothing.
    Metafile() = default;
    explicit Metafile(std::vector<Record> records_) : records(std::move(records_)) {}

    // Replays the calls in order on dc, in dc's current state (mapping,
    // raster op, viewport origin), and restores dc's state afterwards. So
    // shifting the viewport origin first plays the picture at an offset, and
    // playing it twice at the same offset under NotXorPen leaves the target
    // as it was.
    void Play(DeviceContext& dc) const;

    bool IsEmpty() const { return records.empty(); }
    const std::vector<Record>& Records() const { return records; }
    // One call per line, each line ending in "\n".
    std::string Dump() const;

private:
    std::vector<Record> records;
};

} // namespace pv::gfx
