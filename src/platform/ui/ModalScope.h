#pragma once

// Announces a modal element (a tracker, a popup menu, a dialog, a message
// box) for as long as its nested loop runs, so that a loop that waits for
// input that never comes can say what was waiting.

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
};

} // namespace pv::ui
