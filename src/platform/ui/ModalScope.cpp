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

std::string_view ModalScope::Current() {
    const auto& stack = Desktop::Get().ModalStack();
    return stack.empty() ? std::string_view() : std::string_view(stack.back());
}

} // namespace pv::ui
