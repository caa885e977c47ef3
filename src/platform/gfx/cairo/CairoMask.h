#pragma once

// Figures that cairo rasterizes for the pixel backend: drawn without
// antialiasing into a mask over a coverage's area, whose pixels at least
// half covered are marked as pen.

#include "platform/gfx/Coverage.h"

#include <cairo.h>

#include <functional>

namespace pv::gfx {

enum class MaskFormat { Alpha8, Argb32 };

// `draw` gets a context translated so that user space is device pixels.
void MarkFromCairo(Coverage& coverage, MaskFormat format,
                   const std::function<void(cairo_t*)>& draw);

} // namespace pv::gfx
