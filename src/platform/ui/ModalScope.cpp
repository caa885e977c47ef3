/*
 * Keeps the names of running modal elements on a stack in the Desktop, beside a list of actions
 * put off until that stack is empty and no dispatch runs.
 */
#include "platform/ui/ModalScope.h"

#include "platform/ui/Desktop.h"

namespace pv::ui {

ModalScope::ModalScope(std::string name) {
    Desktop::Get().ModalStack().push_back(std::move(name));
}

ModalScope::~ModalScope() {
    // A backend that detached meanwhile has emptied the stack already.
    auto& stack = Desktop::Get().ModalStack();
    if (!stack.empty())
        stack.pop_back();
}

void ModalScope::WhenNoneOpen(std::function<void()> action) {
    Desktop& desktop = Desktop::Get();
    // Checking the list as well keeps a new action from overtaking those already waiting.
    if (desktop.ModalStack().empty() && desktop.Deferred().empty()) {
        action();
        return;
    }
    desktop.Deferred().push_back(std::move(action));
}

void ModalScope::RunPutOff() {
    Desktop& desktop = Desktop::Get();
    while (desktop.DispatchDepth() == 0 && desktop.ModalStack().empty() &&
           !desktop.Deferred().empty()) {
        // Taken off the list before it runs, because the action may itself put off another or
        // re-enter this function.
        std::function<void()> action = std::move(desktop.Deferred().front());
        desktop.Deferred().erase(desktop.Deferred().begin());
        action();
    }
}

std::string_view ModalScope::Current() {
    // The view points into the stack's string, so it must not outlive that element.
    const auto& stack = Desktop::Get().ModalStack();
    return stack.empty() ? std::string_view() : std::string_view(stack.back());
}

} // namespace pv::ui
