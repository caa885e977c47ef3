#pragma once

// Monochrome glyphs from antialiased ones. A glyph drawn with antialiasing
// (the browser's text) covers each pixel by 0 to 255. Its ink is the pixels
// covered at least half, and more: a stroke thinner than a pixel, or one
// that falls between two, may cover no pixel half, and would be lost. Such
// a stroke shows as a short run (three pixels at most) of partly covered
// pixels across it, in a row for an upright stroke and in a column for a
// level one; the most covered pixel of such a run that holds no ink yet
// becomes ink, so that the stroke stays whole, one pixel wide. A longer
// run lies along a stroke, not across it; so a part of a glyph no longer
// than that (three pixels) may gain a pixel at its soft edge.

#include <cstdint>
#include <span>
#include <vector>

namespace pv::gfx {

// One byte per pixel of the width x height coverage, row by row: 1 for ink.
std::vector<uint8_t> GlyphInk(std::span<const uint8_t> coverage, int32_t width, int32_t height);

// How far the coverage is from whole pixels: 0 when every pixel is covered
// fully or not at all, most for pixels covered half. Of a glyph drawn at
// offsets under a pixel, the least soft has its strokes on the grid.
uint64_t CoverageSoftness(std::span<const uint8_t> coverage);

} // namespace pv::gfx
