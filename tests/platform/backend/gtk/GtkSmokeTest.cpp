// The smoke program end to end: a window of ours in its own process on the
// virtual screen, drawn, driven by real input, and closed by a key.

#include "GtkHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace pv::ui::gtk::test {
namespace {

// The colours SmokeWindow paints its band and background with. Pixels are compared for equality,
// so a change there needs the same change here.
constexpr gfx::Color kBand = gfx::Rgb(36, 98, 196);
constexpr gfx::Color kPaper = gfx::Rgb(246, 248, 252);

// Splits at newlines. A last line without one is still returned, and empty text gives no lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

using GtkSmokeTest = GtkHarness;

TEST_F(GtkSmokeTest, TheSmokeProgramDrawsTakesInputAndQuits) {
    ChildProcess smoke({PV_GTK_SMOKE, "window"}, ChildProcess::Stdout::Capture);
    ASSERT_TRUE(smoke.Started()) << smoke.Error();
    // Waiting for the newline makes sure the ready line is complete before it is parsed; the exit
    // test ends the wait early when the program stops without printing.
    ASSERT_TRUE(PumpUntil(
        [&] { return smoke.Output().find('\n') != std::string::npos || smoke.Exited(); }));
    gfx::Rect client;
    ASSERT_EQ(std::sscanf(smoke.Output().c_str(), "ready %d %d %d %d", &client.left, &client.top,
                          &client.right, &client.bottom),
              4)
        << smoke.Output();
    EXPECT_EQ(client, gfx::Rect(200, 150, 640, 450));

    // Right and bottom are exclusive, and each pixel of exactly this colour adds one.
    auto countIn = [](const gfx::Bitmap& s, const gfx::Rect& r, gfx::Color c) {
        int n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                n += s.GetPixel(x, y) == c;
        return n;
    };
    gfx::Rect band{client.left, client.top, client.right, client.top + 48};
    // The program prints its ready line from inside OnPaint, so the X screen may lag behind it and
    // has to be polled. The first point lies in the 48 pixel band, the second below it, and more
    // than 200 pure white pixels stand for the title text.
    ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
        return s.GetPixel(client.left + 4, client.top + 4) == kBand &&
               s.GetPixel(client.left + 4, client.top + 100) == kPaper &&
               countIn(s, band, gfx::kWhite) > 200;
    })) << "the band with its white title never showed";
    std::string shot = ::testing::TempDir() + "gtk-smoke.png";
    EXPECT_TRUE(backend->Screenshot(shot));
    std::printf("screenshot: %s\n", shot.c_str());

    // The window reports client coordinates, so this click must come back as 50 80 for both press
    // and release.
    ASSERT_TRUE(Xdo({"mousemove", Coord(client.left + 50), Coord(client.top + 80), "click", "1"}));
    ASSERT_TRUE(Xdo({"type", "--delay", "200", "hé"}));
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    ASSERT_TRUE(PumpUntil([&] { return smoke.Exited(); })) << smoke.Output();
    EXPECT_EQ(smoke.ExitCode(), 0);
    std::vector<std::string> seen;
    // rfind with position 0 is a test for a prefix. The ready and key lines are dropped, which
    // leaves the click, the characters and the quit to compare in order.
    for (const std::string& line : LinesOf(smoke.Output()))
        if (line.rfind("key ", 0) != 0 && line.rfind("ready ", 0) != 0)
            seen.push_back(line);
    // Escape's own character was queued before the quit, so it still arrives.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 50 80", "up 50 80", "char 104", "char 233",
                                              "quit", "char 27"}));
}

} // namespace
} // namespace pv::ui::gtk::test
