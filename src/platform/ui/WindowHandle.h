#pragma once

// A weak name for a window, as messages, capture and focus address it. A
// handle stays valid only while its window exists: once the window is
// destroyed (or its object deleted) Get() answers null, and a window created
// again later gets a new handle. Code that waits in a nested loop watches the
// windows it uses (Window::Watch, Lifetime.h) rather than keeping names.

#include <cstdint>

namespace pv::ui {

class Window;

class WindowHandle {
public:
    constexpr WindowHandle() = default;
    explicit constexpr WindowHandle(uint32_t value_) : value(value_) {}

    // The window, or null when it no longer exists (or for the null handle).
    Window* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    bool IsNull() const { return value == 0; }
    constexpr uint32_t Value() const { return value; }

    constexpr bool operator==(const WindowHandle&) const = default;

private:
    uint32_t value = 0;
};

} // namespace pv::ui
