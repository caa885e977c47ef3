#pragma once

// What the desktop tests share: our own Xvfb, a GTK backend on it, and a
// person's hands in xdotool, which sends real X input. A test waits on what
// it expects (a log line, a pixel on the screen, a program's exit) while
// our loop runs, with a generous limit so that a fault fails instead of
// hanging.

#include "ChildProcess.h"
#include "XvfbServer.h"
#include "platform/backend/gtk/GtkBackend.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace pv::ui::gtk::test {

class GtkHarness : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds kLimit{10000};

    void SetUp() override {
        XvfbServer& server = XvfbServer::Shared();
        if (!server.IsRunning()) {
            GTEST_SKIP() << "no desktop tests: Xvfb could not start: " << server.Error();
        }
        std::string error;
        backend = GtkBackend::Open(error);
        ASSERT_NE(backend, nullptr) << error;
        backend->SetIdleLimit(static_cast<uint32_t>(kLimit.count()));
        backend->SetIdleHook([this] { RunStep(); });
    }

    void TearDown() override {
        if (backend) {
            EXPECT_EQ(backend->Errors(), std::vector<std::string>());
        }
        backend.reset();
    }

    // Runs our loop, without waiting in it, until `done` or the limit.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kLimit) {
        auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            DispatchPending();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Runs xdotool with `args` while our loop keeps running; its events
    // may still be on their way when it returns.
    ::testing::AssertionResult Xdo(const std::vector<std::string>& args) {
        auto xdo = Start(args, ChildProcess::Stdout::Discard);
        if (!xdo->Started())
            return ::testing::AssertionFailure() << xdo->Error();
        if (!PumpUntil([&] { return xdo->Exited(); }))
            return ::testing::AssertionFailure() << "xdotool did not finish";
        if (xdo->ExitCode() != 0)
            return ::testing::AssertionFailure() << "xdotool failed: exit " << xdo->ExitCode();
        return ::testing::AssertionSuccess();
    }

    // Starts xdotool and lets it run on its own, for input that a nested
    // loop (a menu, a dialog) is to receive.
    void XdoLater(std::vector<std::string> args) {
        auto xdo = Start(std::move(args), ChildProcess::Stdout::Discard);
        ASSERT_TRUE(xdo->Started()) << xdo->Error();
        later.push_back(std::move(xdo));
    }

    // xdotool's output, for queries such as "search".
    std::string XdoOutput(const std::vector<std::string>& args) {
        auto xdo = Start(args, ChildProcess::Stdout::Capture);
        PumpUntil([&] { return xdo->Exited(); });
        return xdo->Output();
    }

    // A step runs while a loop waits, once `ready` holds: it looks at what
    // is open and starts the input that answers it.
    void When(std::function<bool()> ready, std::function<void()> step) {
        steps.push_back({std::move(ready), std::move(step)});
    }
    size_t StepsLeft() const { return steps.size(); }

    // The screen, once `done` holds for it.
    bool ScreenUntil(const std::function<bool(const gfx::Bitmap&)>& done) {
        return PumpUntil([&] { return done(backend->CaptureScreen()); });
    }
    // True when the screen shows exactly `picture` with its top-left at `at`.
    static bool Shows(const gfx::Bitmap& screen, const gfx::Bitmap& picture, gfx::Point at) {
        for (int32_t y = 0; y < picture.Height(); ++y)
            for (int32_t x = 0; x < picture.Width(); ++x)
                if (screen.GetPixel(at.x + x, at.y + y) != picture.GetPixel(x, y))
                    return false;
        return !picture.IsNull();
    }

    static std::string Coord(int32_t v) { return std::to_string(v); }

    std::unique_ptr<GtkBackend> backend;

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> run;
    };

    std::unique_ptr<ChildProcess> Start(std::vector<std::string> args, ChildProcess::Stdout out) {
        args.insert(args.begin(), "xdotool");
        return std::make_unique<ChildProcess>(args, out);
    }

    void RunStep() {
        if (steps.empty() || !steps.front().ready())
            return;
        Step step = std::move(steps.front());
        steps.pop_front();
        step.run();
    }

    std::deque<Step> steps;
    std::vector<std::unique_ptr<ChildProcess>> later;
};

} // namespace pv::ui::gtk::test
