#pragma once

// What the editor's desktop tests share: `pathvane edit` in its own process
// on our Xvfb, driven by real input through xdotool, found on the screen
// by its title, and checked by what it saved and what the screen shows.

#include "EditorHarness.h"
#include "platform/backend/gtk/GtkHarness.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogLook.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace pv::apps::test {

using gfx::Point;
using ui::gtk::test::ChildProcess;

// The border of an open popup menu.
constexpr gfx::Color kMenuBorder = gfx::Rgb(180, 180, 180);

class EditorSmokeHarness : public ui::gtk::test::GtkHarness {
protected:
    void SetUp() override {
        GtkHarness::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(::testing::TempDir()) /
                 ("pv_smoke_" + std::to_string(getpid()) + "_" + test->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        GtkHarness::TearDown();
        fs::remove_all(folder);
    }

    // `pathvane edit FILE`, with a list of recent files of its own and
    // GTK's settings kept in memory (the virtual screen has no session to
    // keep them in).
    std::unique_ptr<ChildProcess> Edit(const fs::path& file,
                                       const std::vector<std::string>& environment = {}) {
        std::vector<std::string> command{"env", "XDG_DATA_HOME=" + (folder / "data").string(),
                                         "GSETTINGS_BACKEND=memory"};
        command.insert(command.end(), environment.begin(), environment.end());
        command.insert(command.end(), {PV_PATHVANE, "edit", file.string()});
        return std::make_unique<ChildProcess>(command);
    }

    // The editor window titled `title`, once it is on the screen, as its
    // rectangle there.
    std::optional<gfx::Rect> WindowTitled(const std::string& title) {
        std::string id;
        if (!PumpUntil([&] {
                id = XdoOutput({"search", "--name", "^" + title + "$"});
                return !id.empty();
            }))
            return std::nullopt;
        std::map<std::string, int32_t> shell;
        std::istringstream lines(
            XdoOutput({"getwindowgeometry", "--shell", id.substr(0, id.find('\n'))}));
        for (std::string line; std::getline(lines, line);)
            if (size_t eq = line.find('='); eq != std::string::npos)
                shell[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
        return gfx::Rect(shell["X"], shell["Y"], shell["X"] + shell["WIDTH"],
                         shell["Y"] + shell["HEIGHT"]);
    }

    bool TitleIs(const std::string& title, std::chrono::milliseconds limit = kLimit) {
        return PumpUntil(
            [&] {
                return !XdoOutput({"search", "--onlyvisible", "--name", "^" + title + "$"}).empty();
            },
            limit);
    }

    // Right-clicks empty canvas at `at` and chooses "Create Task" once the
    // menu shows there.
    void CreateTaskAt(Point at) {
        ASSERT_TRUE(Xdo({"mousemove", Coord(at.x), Coord(at.y), "click", "3"}));
        ASSERT_TRUE(ScreenUntil([&](const gfx::Bitmap& s) {
            return s.GetPixel(at.x, at.y) == kMenuBorder;
        })) << "the canvas menu did not open";
        ASSERT_TRUE(Xdo({"mousemove", Coord(at.x + 30), Coord(at.y + 10), "click", "1"}));
    }

    // Where `text` shows in `area` of the screen, drawn in the dialogs'
    // font in `ink` on `back`, as our window system draws it (pixel for
    // pixel, so a match is the text itself); none when it does not show.
    static std::optional<Point> FindText(const gfx::Bitmap& screen, const gfx::Rect& area,
                                         const std::string& text, gfx::Color ink, gfx::Color back) {
        gfx::RasterDC measure(ui::GetPixelsPerInch());
        measure.SelectFont(ui::DialogLook::DefaultFont());
        const gfx::Size size = measure.GetTextExtent(text);
        gfx::Bitmap pattern(size.cx, size.cy, back);
        {
            gfx::RasterDC dc(pattern);
            dc.SelectFont(ui::DialogLook::DefaultFont());
            dc.SetBkMode(gfx::BkMode::Transparent);
            dc.SetTextColor(ink);
            gfx::Rect r{0, 0, size.cx, size.cy};
            dc.DrawText(text, r, gfx::TextFormat::SingleLine);
        }
        for (int32_t y = area.top; y + size.cy <= area.bottom; ++y)
            for (int32_t x = area.left; x + size.cx <= area.right; ++x)
                if (Shows(screen, pattern, {x, y}))
                    return Point{x, y};
        return std::nullopt;
    }

    static int NonWhite(const gfx::Bitmap& s, const gfx::Rect& r) {
        int n = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                n += s.GetPixel(x, y) != gfx::kWhite;
        return n;
    }

    fs::path folder;
};

} // namespace pv::apps::test
