#pragma once

// Dialog units to pixels. A template measures its dialog in units of the
// template font: a horizontal unit is a quarter of the font's average
// character width (the average of the 52 Latin letters, as the platform's
// dialog manager takes it), a vertical unit an eighth of its height, so
// that a dialog keeps its proportions to its text whatever the font.

#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/DialogTemplate.h"

#include <cstdint>

namespace pv::ui {

class DialogUnits {
public:
    // Base units (average character width, character height) in pixels;
    // values below 1 are taken as 1.
    DialogUnits(int32_t baseX_, int32_t baseY_);
    // The base units of `font` measured on the screen.
    static DialogUnits Of(const gfx::Font& font);
    // The font a template asks for, at the screen's pixel density.
    static gfx::Font FontOf(const DialogTemplate& tmpl);

    int32_t BaseX() const { return baseX; }
    int32_t BaseY() const { return baseY; }

    // x * baseX / 4 and y * baseY / 8, rounded to nearest.
    int32_t ToPixelsX(int32_t x) const;
    int32_t ToPixelsY(int32_t y) const;
    // The rectangle in pixels: position and size are each converted, as
    // the platform's dialog manager does.
    gfx::Rect ToPixels(const DialogRect& r) const;

private:
    int32_t baseX;
    int32_t baseY;
};

} // namespace pv::ui
