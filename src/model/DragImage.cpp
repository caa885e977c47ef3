/*
 * Draws and erases a recorded picture by the same not-XOR playback, so `shown` and `offset` must
 * match what is on the screen: erasing at any other offset would leave a second picture behind.
 */
#include "model/DragImage.h"

#include "platform/gfx/DeviceContext.h"

namespace pv {

void DragImage::SetPicture(gfx::Metafile picture_) {
    picture = std::make_unique<gfx::Metafile>(std::move(picture_));
}

void DragImage::ShowAt(gfx::Point offset_, gfx::DeviceContext& dc) {
    if (shown && offset_ == offset)
        return;
    if (shown)
        PlayAt(offset, dc);
    PlayAt(offset_, dc);
    shown = true;
    offset = offset_;
}

void DragImage::End(gfx::DeviceContext& dc) {
    if (!shown)
        return;
    PlayAt(offset, dc);
    // Dropped only after the erasing playback, which needs it.
    picture.reset();
    shown = false;
    offset = kNoOffset;
}

void DragImage::PlayAt(gfx::Point at, gfx::DeviceContext& dc) const {
    if (!picture)
        return;
    const gfx::Point oldOrigin = dc.OffsetViewportOrg(at);
    const gfx::RasterOp oldOp = dc.SetRasterOp(gfx::RasterOp::NotXorPen);
    picture->Play(dc);
    dc.SetRasterOp(oldOp);
    dc.SetViewportOrg(oldOrigin);
}

} // namespace pv
