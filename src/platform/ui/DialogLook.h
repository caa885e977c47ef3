#pragma once

// The look shared by menus, message boxes, dialogs and their controls: a
// light flat style with white fields on light-grey faces, a blue mark for
// the default button and the focus, and the dialogs' font.

#include "platform/gfx/Color.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

namespace pv::ui::DialogLook {

inline constexpr gfx::Color Face = gfx::Rgb(240, 240, 240);
inline constexpr gfx::Color Field = gfx::Rgb(255, 255, 255);
inline constexpr gfx::Color Text = gfx::Rgb(0, 0, 0);
inline constexpr gfx::Color DisabledText = gfx::Rgb(140, 140, 140);
inline constexpr gfx::Color Border = gfx::Rgb(160, 160, 160);
inline constexpr gfx::Color Accent = gfx::Rgb(0, 120, 215);
inline constexpr gfx::Color ButtonFace = gfx::Rgb(250, 250, 250);
inline constexpr gfx::Color ButtonPressed = gfx::Rgb(204, 228, 247);
inline constexpr gfx::Color SelectionBack = gfx::Rgb(0, 120, 215);
inline constexpr gfx::Color SelectionText = gfx::Rgb(255, 255, 255);
inline constexpr gfx::Color HotBack = gfx::Rgb(204, 232, 255);
inline constexpr gfx::Color Separator = gfx::Rgb(215, 215, 215);

// "MS Sans Serif" 8 points at the screen's pixel density.
gfx::Font DefaultFont();

// A frame `width` pixels wide just inside `r`.
void DrawFrame(gfx::DeviceContext& dc, const gfx::Rect& r, gfx::Color color, int32_t width = 1);
// The dotted focus mark just inside `r`.
void DrawFocusMark(gfx::DeviceContext& dc, const gfx::Rect& r);

} // namespace pv::ui::DialogLook
