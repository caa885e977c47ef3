#pragma once

// A bitmap as the bytes of a PNG file. The build's drawing technology
// encodes it (gfx/cairo natively, gfx/web in the web build).

#include "platform/gfx/Bitmap.h"

#include <string>

namespace pv::gfx {

// Empty for a null bitmap or when encoding fails.
std::string EncodePng(const Bitmap& bitmap);

} // namespace pv::gfx
