#pragma once

// The backend without a display, for tests and scripts: an in-memory screen
// on which the top-level windows are composed, a virtual pointer and
// keyboard, and fixed metrics (96 pixels per inch, double clicks within
// 500 ms and 4 x 4 pixels). Time is a virtual clock that every injected
// event advances by 10 ms (Pause by more); the wall clock is never read.
//
// Input is queued by the test API and delivered one event at a time when a
// loop asks for input, so each event meets the state the previous one left
// (a capture taken by a tracker, a menu that opened). When the queue is
// empty a waiting loop asks the input source, if one is installed (the
// script host runs its next lines there). When none will come the loop
// ends at once: GetMessage answers false, and if a modal element was
// waiting the backend records an error naming it, e.g.
//     input ended while a tracker was waiting
// so a test or a script never hangs.

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Message.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {
class Window;
}

namespace pv::ui::headless {

class HeadlessBackend : public Backend {
public:
    static constexpr int32_t kPixelsPerInch = 96;
    static constexpr uint32_t kDoubleClickTime = 500;
    static constexpr gfx::Size kDoubleClickSize{4, 4};
    static constexpr uint32_t kEventTime = 10;
    static constexpr gfx::Color kScreenColor = gfx::Rgb(58, 110, 165);

    // Attaches itself to the Desktop; the destructor detaches, which
    // destroys the windows left.
    explicit HeadlessBackend(gfx::Size screen_ = {1024, 768});
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // --- Input, queued ----------------------------------------------------
    // The pointer moves to a screen point (kept on the screen).
    void MoveTo(gfx::Point screen_);
    void LeftDown();
    void LeftUp();
    void RightDown();
    void RightUp();
    // MoveTo, LeftDown, LeftUp.
    void Click(gfx::Point screen_);
    // A press and release of a virtual key.
    void Key(uint32_t vk);
    void KeyDown(uint32_t vk);
    void KeyUp(uint32_t vk);
    // Types each character of UTF-8 text; a malformed byte types U+FFFD.
    void Text(std::string_view utf8);
    // Turns the wheel by `delta` (kWheelDelta a notch, positive away from
    // the person or, sideways, to the right) where the pointer is.
    void Wheel(int32_t delta, WheelAxis axis = WheelAxis::Vertical);
    // Lets `ms` of virtual time pass.
    void Pause(uint32_t ms);
    // Files dragged from another program and dropped at a screen point, on
    // the topmost visible top-level window there.
    void DropFiles(gfx::Point screen_, std::vector<std::string> files);
    size_t PendingInput() const { return pending.size(); }

    // Asked for more input when the queue is empty and a loop waits. It
    // queues input (or does other work) and returns true, or returns false
    // when nothing more will come.
    using InputSource = std::function<bool()>;
    void SetInputSource(InputSource source_) { source = std::move(source_); }
    bool HasInputSource() const { return static_cast<bool>(source); }

    // --- What is shown ----------------------------------------------------
    // The screen with every visible top-level window on it, bottom first.
    gfx::Bitmap CaptureScreen() const;
    // One window's pixels, frame included, as its top-level surface holds
    // them. Null for a window that does not exist.
    gfx::Bitmap CaptureWindow(const Window& window) const;
    // As PNG files; false when the file cannot be written.
    bool Screenshot(const std::string& path) const;
    bool Screenshot(const std::string& path, const Window& window) const;
    const Cursor& ShownCursor() const { return cursor; }

    // Modal elements that waited for input that never came, in order.
    const std::vector<std::string>& Errors() const { return errors; }
    void ClearErrors() { errors.clear(); }

    // --- Backend ----------------------------------------------------------
    gfx::Size ScreenSize() const override { return screen; }
    int32_t PixelsPerInch() const override { return kPixelsPerInch; }
    uint32_t DoubleClickTime() const override { return kDoubleClickTime; }
    gfx::Size DoubleClickSize() const override { return kDoubleClickSize; }
    uint32_t Now() const override { return clock; }
    gfx::Point PointerPosition() const override { return pointer; }
    void ShowCursor(const Cursor& cursor_) override { cursor = cursor_; }
    void CaptureChanged(Window*) override {}
    void TopLevelChanged(Window&) override {}
    void TopLevelDestroyed(Window&) override {}
    void Present(Window&, const gfx::Rect&) override {}
    bool PollInput() override;
    bool WaitForInput(std::string_view waiter) override;

protected:
    // For a screen that follows a display (the web backend's viewport).
    void SetScreenSize(gfx::Size screen_) {
        screen = {std::max(screen_.cx, 1), std::max(screen_.cy, 1)};
    }

private:
    struct Event {
        enum class Kind {
            Move,
            LeftDown,
            LeftUp,
            RightDown,
            RightUp,
            KeyDown,
            KeyUp,
            Char,
            Wheel,
            HWheel,
            Pause,
            Drop
        };
        Kind kind;
        gfx::Point point;
        uint32_t value = 0;
        std::vector<std::string> files;
    };
    void DeliverDrop(const Event& e);
    void Queue(Event::Kind kind, uint32_t value = 0, gfx::Point point = {});
    void Deliver(const Event& e);

    gfx::Size screen;
    gfx::Point pointer;
    uint32_t clock = 0;
    Cursor cursor;
    std::deque<Event> pending;
    InputSource source;
    std::vector<std::string> errors;
};

} // namespace pv::ui::headless
