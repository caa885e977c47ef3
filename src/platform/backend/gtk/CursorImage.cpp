/*
 * Copies a bitmap into a cursor picture and, if every pixel is opaque, clears the white pixels
 * that do not touch ink.
 */
#include "platform/backend/gtk/CursorImage.h"

#include <algorithm>

namespace pv::ui::gtk {

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kTransparent = 0;

bool IsOpaque(uint32_t px) {
    return (px >> 24) == 0xFF;
}

} // namespace

CursorImage CursorImage::FromPicture(const gfx::Bitmap& picture, gfx::Point hotSpot_) {
    CursorImage image;
    const uint32_t* data = picture.Data();
    if (!data)
        return image;
    image.width = picture.Width();
    image.height = picture.Height();
    image.hotSpot = {std::clamp(hotSpot_.x, 0, image.width - 1),
                     std::clamp(hotSpot_.y, 0, image.height - 1)};
    image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height);
    if (!std::all_of(image.pixels.begin(), image.pixels.end(), IsOpaque))
        return image;

    // Ink is anything but exact white, and is recorded before pixels change. Tested on the pixels
    // themselves, a paper pixel just made transparent would pass for ink and give its neighbours a
    // rim.
    std::vector<bool> ink(image.pixels.size());
    for (size_t i = 0; i < ink.size(); ++i)
        ink[i] = image.pixels[i] != kOpaqueWhite;
    // Positions outside the picture count as paper, so edge pixels need no special case.
    auto inkAt = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height &&
               ink[static_cast<size_t>(y) * image.width + x];
    };
    for (int32_t y = 0; y < image.height; ++y) {
        for (int32_t x = 0; x < image.width; ++x) {
            size_t i = static_cast<size_t>(y) * image.width + x;
            if (ink[i])
                continue;
            // Diagonal neighbours count too; the centre is already known to be paper.
            bool rim = false;
            for (int32_t dy = -1; dy <= 1 && !rim; ++dy)
                for (int32_t dx = -1; dx <= 1 && !rim; ++dx)
                    rim = inkAt(x + dx, y + dy);
            image.pixels[i] = rim ? kOpaqueWhite : kTransparent;
        }
    }
    return image;
}

} // namespace pv::ui::gtk
