#pragma once

// The system colours that our window system draws with. Appearance is
// ours; the window colour is white, as the product expects of views.

#include "platform/gfx/Color.h"

namespace pv::ui::SysColor {

inline constexpr gfx::Color Window = gfx::Rgb(255, 255, 255);
inline constexpr gfx::Color WindowText = gfx::Rgb(0, 0, 0);
inline constexpr gfx::Color WindowFrame = gfx::Rgb(100, 100, 100);
inline constexpr gfx::Color ButtonFace = gfx::Rgb(240, 240, 240);
inline constexpr gfx::Color ButtonShadow = gfx::Rgb(160, 160, 160);
inline constexpr gfx::Color ButtonText = gfx::Rgb(0, 0, 0);
inline constexpr gfx::Color GrayText = gfx::Rgb(109, 109, 109);
inline constexpr gfx::Color Highlight = gfx::Rgb(0, 120, 215);
inline constexpr gfx::Color ActiveCaption = gfx::Rgb(0, 84, 153);
inline constexpr gfx::Color CaptionText = gfx::Rgb(255, 255, 255);
inline constexpr gfx::Color ScrollBar = gfx::Rgb(225, 225, 225);
inline constexpr gfx::Color ScrollThumb = gfx::Rgb(192, 192, 192);

} // namespace pv::ui::SysColor
