/*
 * Replays recorded calls in order, bracketed by a Save and a Restore to that level, or joins their
 * texts into a dump.
 */
#include "platform/gfx/Metafile.h"

#include "platform/gfx/DeviceContext.h"

namespace pv::gfx {

void Metafile::Play(DeviceContext& dc) const {
    int32_t level = dc.Save();
    for (const Record& r : records)
        r.play(dc, level);
    dc.Restore(level);
}

std::string Metafile::Dump() const {
    std::string out;
    for (const Record& r : records) {
        out += r.text;
        out += '\n';
    }
    return out;
}

} // namespace pv::gfx
