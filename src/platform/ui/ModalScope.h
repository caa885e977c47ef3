#pragma once

// Announces a modal element (a tracker, a popup menu, a dialog, a message
// box) for as long as its nested loop runs, so that a loop that waits for
// input that never comes can say what was waiting, and so that what would
// destroy an object the element's callers still use waits until they have
// returned.

#include <functional>
#include <string>
#include <string_view>

namespace pv::ui {

class ModalScope {
public:
    // `name` as it reads in an error: "a tracker", "a popup menu".
    explicit ModalScope(std::string name);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // The innermost element running, or "" when none.
    static std::string_view Current();

    // The rule for closing while a modal element runs: `action` runs now when
    // none runs; otherwise once every one has ended and the handlers that
    // started them have returned to the outermost loop, so that nothing the
    // action destroys is still on the stack. Put-off actions run in order;
    // they are dropped when the backend detaches. An action keeps handles to
    // what it acts on and checks them, as code after any wait does.
    static void WhenNoneOpen(std::function<void()> action);
    // Runs what was put off, when the outermost loop is between messages and
    // no element runs; the message loop calls it.
    static void RunPutOff();
};

} // namespace pv::ui
