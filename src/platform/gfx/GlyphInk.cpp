#include "platform/gfx/GlyphInk.h"

#include <cstddef>

namespace pv::gfx {

namespace {

// Covered at least half: ink by itself.
constexpr uint8_t kInk = 128;
// Less is the edge of a stroke's antialiasing, no part of one.
constexpr uint8_t kPartly = 24;
// A run whose best pixel is covered less is a smudge, not a stroke.
constexpr uint8_t kStroke = 64;
// The widest run that crosses a stroke thinner than a pixel.
constexpr size_t kAcross = 3;

// Walks one line of pixels (a row or a column: `count` pixels `step` apart
// from `first`) and inks the best pixel of each short run of partly
// covered pixels that holds no ink.
void KeepThinStrokes(std::span<const uint8_t> coverage, std::vector<uint8_t>& ink, size_t first,
                     size_t step, size_t count) {
    size_t i = 0;
    while (i < count) {
        if (coverage[first + i * step] < kPartly) {
            ++i;
            continue;
        }
        const size_t start = i;
        size_t best = first + i * step;
        bool inked = false;
        for (; i < count && coverage[first + i * step] >= kPartly; ++i) {
            const size_t at = first + i * step;
            inked = inked || ink[at] != 0;
            if (coverage[at] > coverage[best])
                best = at;
        }
        if (!inked && i - start <= kAcross && coverage[best] >= kStroke)
            ink[best] = 1;
    }
}

} // namespace

// Rows first, for the upright strokes; then columns, for the level ones,
// where the rows left no ink.
std::vector<uint8_t> GlyphInk(std::span<const uint8_t> coverage, int32_t width, int32_t height) {
    const auto w = static_cast<size_t>(width > 0 ? width : 0);
    const auto h = static_cast<size_t>(height > 0 ? height : 0);
    std::vector<uint8_t> ink(w * h, 0);
    if (coverage.size() < ink.size())
        return ink;
    for (size_t i = 0; i < ink.size(); ++i)
        ink[i] = coverage[i] >= kInk ? 1 : 0;
    for (size_t y = 0; y < h; ++y)
        KeepThinStrokes(coverage, ink, y * w, 1, w);
    for (size_t x = 0; x < w; ++x)
        KeepThinStrokes(coverage, ink, x, w, h);
    return ink;
}

uint64_t CoverageSoftness(std::span<const uint8_t> coverage) {
    uint64_t softness = 0;
    for (uint8_t c : coverage)
        softness += static_cast<uint64_t>(c) * (255u - c);
    return softness;
}

} // namespace pv::gfx
