#pragma once

// Fixed sizes of the parts of windows that we draw ourselves, in pixels.

#include <cstdint>

namespace pv::ui::Metrics {

inline constexpr int32_t ScrollBarSize = 17; // width of a vertical bar, height of a horizontal one
inline constexpr int32_t MinThumbSize = 8;
inline constexpr int32_t SizingBorder = 4;
inline constexpr int32_t ModalFrame = 3;
inline constexpr int32_t Border = 1;
inline constexpr int32_t CaptionHeight = 20;

} // namespace pv::ui::Metrics
