/*
 * Checks the message loop: the order of sent, posted, input and paint messages, loops nested in
 * handlers, windows that die while messages or loops refer to them, and the update region. Two
 * test windows write what they receive into one shared log, and most tests compare that log line
 * by line. Input is queued on the headless backend beforehand or fed by an input source; when both
 * are used up, a loop ends instead of blocking.
 */
#include "platform/ui/MessageLoop.h"

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace pv::ui {
namespace {

using gfx::Point;
using gfx::Rect;
using test::Lines;
using test::Log;
using test::TestWindow;

// Drops the lines that contain `word` anywhere, for messages that would only clutter a comparison.
Log Without(const Log& log, const std::string& word) {
    Log out;
    for (const auto& line : log)
        if (line.find(word) == std::string::npos)
            out.push_back(line);
    return out;
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.Create(nullptr, {0, 0, 400, 300}, Style::Visible));
        ASSERT_TRUE(other.Create(nullptr, {500, 0, 700, 200}, Style::Visible));
        // Creating the windows causes messages and paints of its own. They are handled and wiped
        // here, so that a test's log holds only what the test caused.
        DispatchPending();
        log.clear();
    }

    // Runs a loop of its own until the left button comes up, as trackers do.
    void RunUntilButtonUp(const char* what) {
        log.push_back(std::string(what) + " loop begins");
        // The name ends up in the error that is reported if input runs out while this loop is
        // waiting.
        ModalScope scope("a tracker");
        Message msg;
        while (GetMessage(msg)) {
            // The release ends the loop without being dispatched, so no window gets to see it.
            if (msg.message == Msg::LButtonUp)
                break;
            DispatchMessage(msg);
        }
        log.push_back(std::string(what) + " loop ends");
    }

    // Members are destroyed in reverse order, so the backend and the log have to come before the
    // windows that use them.
    headless::HeadlessBackend backend{{800, 600}};
    Log log;
    TestWindow top{"top", log};
    TestWindow other{"other", log};
};

TEST_F(MessageLoopTest, SendRunsAtOncePostedMessagesWaitTheirTurnInOrder) {
    // The window's own line reads the same for all three messages, so this handler logs the value
    // to show which one arrived.
    top.onUser = [&](const Message& m) { log.push_back("value " + std::to_string(m.wParam)); };
    EXPECT_TRUE(PostMessage(top.GetHandle(), Msg::User, 1));
    EXPECT_TRUE(PostMessage(top.GetHandle(), Msg::User, 2));
    SendMessage(top.GetHandle(), Msg::User, 3);
    // The sent message was handled inside the call, ahead of the two posted before it.
    EXPECT_EQ(log, (Log{"top User 0", "value 3"}));
    DispatchPending();
    EXPECT_EQ(log,
              (Log{"top User 0", "value 3", "top User 0", "value 1", "top User 0", "value 2"}));
}

TEST_F(MessageLoopTest, MessagesForADestroyedWindowAreDropped) {
    auto gone = std::make_unique<TestWindow>("gone", log);
    ASSERT_TRUE(gone->Create(nullptr, {0, 0, 10, 10}, Style::None));
    WindowHandle h = gone->GetHandle();
    gone->onUser = [&](const Message&) { ADD_FAILURE() << "dispatched to a dead window"; };
    EXPECT_TRUE(PostMessage(h, Msg::User));
    // The message is still queued when its window dies, so the loop has to drop it instead of
    // calling into freed memory.
    gone.reset();
    // A handle outlives its window and may still be used: posting reports false and sending
    // returns 0.
    EXPECT_FALSE(PostMessage(h, Msg::User));
    EXPECT_EQ(SendMessage(h, Msg::User), 0);
    DispatchPending();
    EXPECT_TRUE(Lines(log, "gone User").empty());
}

TEST_F(MessageLoopTest, PeekWithoutRemoveLeavesTheMessageQueued) {
    PostMessage(top.GetHandle(), Msg::User, 9);
    Message first, second;
    ASSERT_TRUE(PeekMessage(first, Remove::No));
    // Must fetch the same message as the peek before it, and the third peek shows that this one
    // did remove it.
    ASSERT_TRUE(PeekMessage(second, Remove::Yes));
    EXPECT_EQ(first.wParam, 9u);
    EXPECT_EQ(second.wParam, 9u);
    EXPECT_FALSE(PeekMessage(second, Remove::Yes));
}

TEST_F(MessageLoopTest, QuitEndsTheLoopAfterThePostedMessagesWithItsCode) {
    // The first message asks to quit, yet the second, already posted, is still delivered; only
    // then does the loop end.
    top.onUser = [&](const Message& m) {
        if (m.wParam == 1)
            PostQuitMessage(42);
    };
    PostMessage(top.GetHandle(), Msg::User, 1);
    PostMessage(top.GetHandle(), Msg::User, 2);
    backend.Click({10, 10});
    EXPECT_EQ(RunMessageLoop(), 42);
    EXPECT_EQ(Lines(log, "top User").size(), 2u);
    EXPECT_TRUE(Lines(log, "top LButtonDown").empty()) << "input after the quit stays queued";
    // A click is a move, a press and a release, and none of the three was taken from the queue.
    EXPECT_EQ(backend.PendingInput(), 3u);
}

TEST_F(MessageLoopTest, ANestedLoopInAHandlerReturnsAndTheOuterHandlerGoesOn) {
    // Each press starts a loop inside its own handler, which resumes only when that loop has
    // swallowed the release.
    top.onLButtonDown = [&](uint32_t, Point) {
        RunUntilButtonUp("inner");
        log.push_back("outer handler goes on");
    };
    backend.MoveTo({20, 20});
    backend.LeftDown();
    backend.MoveTo({30, 25});
    backend.LeftUp();
    backend.Click({40, 40});

    EXPECT_EQ(RunMessageLoop(), 0);

    // The drag between press and release goes to the window from the inner loop. The second click
    // has no move in between, so its inner loop begins and ends at once. Neither release shows up
    // in the log.
    EXPECT_EQ(Without(log, "SetCursor"),
              (Log{"top MouseMove 0 (20, 20)", "top LButtonDown 1 (20, 20)", "inner loop begins",
                   "top MouseMove 1 (30, 25)", "inner loop ends", "outer handler goes on",
                   "top MouseMove 0 (40, 40)", "top LButtonDown 1 (40, 40)", "inner loop begins",
                   "inner loop ends", "outer handler goes on"}));
    EXPECT_TRUE(backend.Errors().empty());
}

TEST_F(MessageLoopTest, OtherWindowsGetTheirMessagesAndPaintsDuringANestedLoop) {
    top.onLButtonDown = [&](uint32_t, Point) {
        other.Invalidate(Erase::No);
        PostMessage(other.GetHandle(), Msg::User);
        other.onUser = [&](const Message&) {};
        RunUntilButtonUp("inner");
    };
    backend.MoveTo({20, 20});
    backend.LeftDown();
    // The release comes later, when the inner loop has gone idle.
    bool released = false;
    // The source returns true when it has added input and false when there is no more. It is asked
    // only with an empty queue, which leaves the inner loop time to deliver the message and the
    // paint first.
    backend.SetInputSource([&] {
        if (released)
            return false;
        released = true;
        backend.LeftUp();
        return true;
    });
    RunMessageLoop();

    auto at = [&](const std::string& line) {
        // A line that was never logged yields the log's size and so counts as later than all that
        // were.
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    EXPECT_LT(at("inner loop begins"), at("other User 0"));
    // The area is in the window's own coordinates: a window from 500 to 700 across paints 0 to
    // 200. The paint was requested first but comes after the posted message.
    EXPECT_LT(at("other User 0"), at("other Paint (0, 0, 200, 200)"));
    EXPECT_LT(at("other Paint (0, 0, 200, 200)"), at("inner loop ends"));
}

TEST_F(MessageLoopTest, ALoopWaitingForInputThatNeverComesEndsAndNamesTheWaiter) {
    top.onLButtonDown = [&](uint32_t, Point) { RunUntilButtonUp("inner"); };
    backend.Click({20, 20});
    backend.MoveTo({20, 20});
    // The release is taken by the inner loop; nothing is left for a second one.
    top.onLButtonUp = [&](uint32_t, Point) { ADD_FAILURE() << "the tracker took the release"; };
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_TRUE(backend.Errors().empty());

    // A press without a release: the inner loop finds nothing more to read, leaves, and reports
    // the name given to its scope. The outer loop then ends as well, with 0 and no report of its
    // own.
    backend.LeftDown();
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(backend.Errors(),
              (std::vector<std::string>{"input ended while a tracker was waiting"}));
    EXPECT_EQ(Lines(log, "top").back(), "top LButtonDown 1 (20, 20)");
    EXPECT_EQ(log.back(), "inner loop ends");
}

TEST_F(MessageLoopTest, TheInputSourceIsAskedOnlyWhenTheQueueIsEmpty) {
    int asked = 0;
    backend.SetInputSource([&] {
        ++asked;
        // The third request is the one refused: the queued click at 5, 10 * 1 and 10 * 2 make
        // three presses, and the loop ends on the refusal.
        if (asked > 2)
            return false;
        EXPECT_EQ(backend.PendingInput(), 0u);
        backend.Click({10 * asked, 10});
        return true;
    });
    backend.Click({5, 5});
    RunMessageLoop();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Lines(log, "top LButtonDown"),
              (Log{"top LButtonDown 1 (5, 5)", "top LButtonDown 1 (10, 10)",
                   "top LButtonDown 1 (20, 10)"}));
}

TEST_F(MessageLoopTest, AWindowDeletedDuringANestedLoopEndsTheLoopThatWatchesIt) {
    // A popup runs its loop from the handler of another window, as menus do.
    auto popup = std::make_unique<TestWindow>("popup", log);
    ASSERT_TRUE(popup->Create(&top, {0, 400, 100, 500}, Style::Popup | Style::Visible));
    WindowHandle popupHandle = popup->GetHandle();
    bool loopEnded = false;
    top.onLButtonDown = [&](uint32_t, Point) {
        PostMessage(other.GetHandle(), Msg::User);
        ModalScope scope("a popup menu");
        Message msg;
        // The handle is tested before the next message is fetched. The other way round, the loop
        // would go on to read input for a popup that is already gone.
        while (popupHandle.IsAlive() && GetMessage(msg))
            DispatchMessage(msg);
        loopEnded = true;
    };
    // Destroys the popup from a message that the popup's own loop dispatches, through a window
    // that has nothing to do with it.
    other.onUser = [&](const Message&) { popup.reset(); };
    backend.Click({10, 10});
    RunMessageLoop();
    EXPECT_TRUE(loopEnded);
    EXPECT_FALSE(popupHandle.IsAlive());
    EXPECT_EQ(Lines(log, "popup Destroy"), (Log{"popup Destroy"}));
    EXPECT_TRUE(backend.Errors().empty()) << "the loop ended before waiting";
}

TEST_F(MessageLoopTest, AWindowDestroyedInItsOwnNestedLoopLeavesTheHandlerSafe) {
    bool loopEnded = false;
    top.onLButtonDown = [&](uint32_t, Point) {
        // A copy of the handle, because it must still answer IsAlive after the window it names is
        // destroyed.
        WindowHandle self = top.GetHandle();
        PostMessage(other.GetHandle(), Msg::User);
        Message msg;
        while (self.IsAlive() && GetMessage(msg))
            DispatchMessage(msg);
        loopEnded = true;
    };
    // Only the window goes, while its press handler is still on the stack; the fixture keeps the
    // C++ object, so the handler can finish.
    other.onUser = [&](const Message&) { top.Destroy(); };
    backend.Click({10, 10});
    RunMessageLoop();
    EXPECT_TRUE(loopEnded);
    EXPECT_FALSE(top.IsCreated());
}

TEST_F(MessageLoopTest, PaintComesOnlyWhenTheQueueIsIdle) {
    top.onUser = [&](const Message&) {};
    // Invalidated before the messages are posted, yet painted after both of them.
    top.Invalidate(Rect(10, 10, 20, 20), Erase::No);
    PostMessage(top.GetHandle(), Msg::User);
    PostMessage(top.GetHandle(), Msg::User);
    DispatchPending();
    EXPECT_EQ(log, (Log{"top User 0", "top User 0", "top Paint (10, 10, 20, 20)"}));
}

TEST_F(MessageLoopTest, OnlyInvalidWindowsAndAreasArePaintedAndUpdateRegionsAccumulate) {
    top.Invalidate(Rect(10, 10, 20, 20), Erase::No);
    top.Invalidate(Rect(30, 5, 40, 15), Erase::No);
    // The box spans both rectangles, 10 to 40 across and 5 to 20 down, and the single paint below
    // is given exactly that. The region itself keeps the gap between them.
    EXPECT_EQ(top.GetUpdateRegion().BoundingBox(), Rect(10, 5, 40, 20));
    EXPECT_TRUE(top.GetUpdateRegion().Contains({15, 15}));
    EXPECT_FALSE(top.GetUpdateRegion().Contains({25, 15})) << "two rectangles, not their box";
    DispatchPending();
    EXPECT_EQ(log, (Log{"top Paint (10, 5, 40, 20)"}));
    EXPECT_TRUE(top.GetUpdateRegion().IsEmpty());
    log.clear();
    DispatchPending();
    EXPECT_TRUE(log.empty()) << "nothing invalid, nothing painted";
}

// Whether the paint erases first, for a sequence of invalidations.
struct EraseCase {
    const char* name;
    std::vector<Erase> invalidations;
    bool erases;
};

// Combines the loop fixture with a table of cases, so each sequence runs as a separate test with
// fresh windows.
class EraseFlagTest : public MessageLoopTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseFlagTest, PaintErasesFirstWhenAnyInvalidationAskedForIt) {
    // The area is the same each time, so the cases differ only in the erase flags.
    for (Erase e : GetParam().invalidations)
        top.Invalidate(Rect(0, 0, 50, 50), e);
    DispatchPending();
    Log expected{"top Paint (0, 0, 50, 50)"};
    // One erase request is enough, and a later No does not take it back. The erase comes once,
    // ahead of the paint.
    if (GetParam().erases)
        expected.insert(expected.begin(), "top Erase");
    EXPECT_EQ(log, expected);
}

// The last argument turns the case name into part of the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Flags, EraseFlagTest,
                         ::testing::Values(EraseCase{"No", {Erase::No}, false},
                                           EraseCase{"Yes", {Erase::Yes}, true},
                                           EraseCase{"NoThenYes", {Erase::No, Erase::Yes}, true},
                                           EraseCase{"YesThenNo", {Erase::Yes, Erase::No}, true},
                                           EraseCase{"NoTwice", {Erase::No, Erase::No}, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A window that never opens painting.
class IgnoringWindow : public Window {
public:
    int paints = 0;

protected:
    // Counts the call and leaves the update region alone, which would otherwise keep the window
    // due for painting.
    void OnPaint() override { ++paints; }
};

TEST_F(MessageLoopTest, APaintTheWindowDoesNotOpenIsValidatedInsteadOfRepeated) {
    IgnoringWindow w;
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 50, 50}, Style::Visible));
    DispatchPending();
    // Exactly one call, and an empty region after it: the area was validated although OnPaint did
    // nothing about it.
    EXPECT_EQ(w.paints, 1);
    EXPECT_TRUE(w.GetUpdateRegion().IsEmpty());
}

TEST_F(MessageLoopTest, UpdateWindowPaintsAtOnceAndSetRedrawOffIgnoresInvalidation) {
    top.Invalidate(Rect(0, 0, 5, 5), Erase::No);
    // Paints inside the call, which is why the log is checked without dispatching anything.
    top.UpdateWindow();
    EXPECT_EQ(log, (Log{"top Paint (0, 0, 5, 5)"}));
    log.clear();

    top.SetRedraw(false);
    // An invalidation made while redraw is off is lost, not kept for later; whoever turns it on
    // again has to invalidate as well to get a repaint.
    top.Invalidate(Erase::Yes);
    EXPECT_TRUE(top.GetUpdateRegion().IsEmpty());
    top.SetRedraw(true);
    DispatchPending();
    EXPECT_TRUE(log.empty()) << "turning redraw on repaints nothing by itself";
}

} // namespace
} // namespace pv::ui
