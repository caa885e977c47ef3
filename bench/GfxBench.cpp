// The raster device context on a full-HD surface: the figures a diagram
// paint and its XOR feedback are made of.

#include "platform/gfx/RasterDC.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

using namespace pv::gfx;

// Each benchmark draws on an in-memory bitmap, with the context's state and the positions prepared
// before the timed loop, so that setup stays out of the figures. The positions come from a
// generator with a fixed seed, so repeated runs of one build draw the same picture. The item
// totals are written out by hand and have to change along with the loops.
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;

std::vector<Point> RandomPoints(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int32_t> x(0, kWidth - 1), y(0, kHeight - 1);
    std::vector<Point> out(n);
    // Both ranges include their ends, so x runs from 0 to 1919. The braces fix the order: x is
    // drawn before y.
    for (Point& p : out)
        p = {x(rng), y(rng)};
    return out;
}

void OnePixelLines(benchmark::State& state) {
    Bitmap screen(kWidth, kHeight);
    RasterDC dc(screen);
    dc.Select(Pen(PenStyle::Solid, 0, kGrey));
    std::vector<Point> ends = RandomPoints(20000, 1);
    for (auto _ : state) {
        // Points are taken in pairs, 20,000 of them making 10,000 separate lines; an odd count
        // would read past the end of the vector.
        for (size_t i = 0; i < ends.size(); i += 2) {
            dc.MoveTo(ends[i]);
            dc.LineTo(ends[i + 1]);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(OnePixelLines)->Unit(benchmark::kMillisecond);

void SingleLineTexts(benchmark::State& state) {
    Bitmap screen(kWidth, kHeight);
    RasterDC dc(screen);
    dc.SetBkMode(BkMode::Transparent);
    dc.SetTextColor(0x800000);
    dc.Select(Font("Arial", -9, Font::kBold));
    std::vector<Point> at = RandomPoints(1000, 2);
    for (auto _ : state) {
        for (size_t i = 0; i < at.size(); ++i) {
            // The point is the top-left corner, so a box may reach past the surface: x 1900 gives
            // a right edge of 1978.
            Rect r(at[i].x, at[i].y, at[i].x + 78, at[i].y + 47);
            dc.DrawText(i % 2 ? "Task12" : "Send document", r,
                        TextFormat::SingleLine | TextFormat::Center | TextFormat::VCenter);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(SingleLineTexts)->Unit(benchmark::kMillisecond);

void BitmapCopies(benchmark::State& state) {
    Bitmap screen(kWidth, kHeight);
    RasterDC dc(screen);
    Bitmap image(42, 42, Rgb(0, 128, 255));
    RasterDC mem(image);
    mem.Select(Brush::Grey());
    mem.Rectangle({4, 4, 38, 38});
    std::vector<Point> at = RandomPoints(1000, 3);
    for (auto _ : state) {
        for (Point p : at)
            dc.BitBlt(p, {42, 42}, mem, {0, 0});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BitmapCopies)->Unit(benchmark::kMillisecond);

void NotXorRectangles(benchmark::State& state) {
    Bitmap screen(kWidth, kHeight);
    RasterDC dc(screen);
    // The pixel written depends on the one already there, so the surface is read as well as
    // written.
    dc.SetRasterOp(RasterOp::NotXorPen);
    dc.Select(Pen(PenStyle::DashDotDot, 0, kGrey));
    std::vector<Point> at = RandomPoints(1000, 4);
    for (auto _ : state) {
        for (Point p : at)
            dc.Rectangle({p.x, p.y, p.x + 100, p.y + 60});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(NotXorRectangles)->Unit(benchmark::kMillisecond);

// A child window's context clipped to a small update rectangle, asked to
// draw the same lines, texts, copies and rectangles entirely elsewhere.
void OutsideTheClipBox(benchmark::State& state) {
    Bitmap screen(kWidth, kHeight);
    RasterDC dc(screen, {0, 0}, Rect(0, 0, 100, 100));
    Bitmap image(42, 42);
    RasterDC mem(image);
    std::vector<Point> at = RandomPoints(10000, 5);
    // Brings each x into 200 to 1719, right of the clip box, which ends at 100: 1919 becomes 200 +
    // 399 = 599. The y values can stay as they are.
    for (Point& p : at)
        p.x = 200 + p.x % (kWidth - 400);
    for (auto _ : state) {
        for (size_t i = 0; i + 1 < at.size(); i += 2) {
            dc.MoveTo(at[i]);
            dc.LineTo(at[i + 1]);
        }
        for (size_t i = 0; i < 1000; ++i) {
            Point p = at[i];
            Rect r(p.x, p.y, p.x + 78, p.y + 47);
            dc.DrawText("Task12", r, TextFormat::SingleLine | TextFormat::Center);
            dc.BitBlt(p, {42, 42}, mem, {0, 0});
            dc.Rectangle({p.x, p.y, p.x + 100, p.y + 60});
        }
        benchmark::ClobberMemory();
    }
    // 5,000 lines from the 10,000 points, plus 1,000 each of texts, copies and rectangles.
    state.SetItemsProcessed(state.iterations() * 8000);
}
BENCHMARK(OutsideTheClipBox)->Unit(benchmark::kMicrosecond);

} // namespace
