#pragma once

// A person's next moves, queued as steps for a headless screen: whenever a
// loop waits with no input queued, the next step runs (it looks at what is
// open and queues the input that answers it). With no step left, the
// screen is told that no more input will come.

#include "platform/backend/headless/HeadlessBackend.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace pv::test {

class QueuedSteps {
public:
    explicit QueuedSteps(ui::headless::HeadlessBackend& backend_) : backend(backend_) {
        backend.SetInputSource([this] { return RunNext(); });
    }
    // Windows that outlive the queue and wait for input get none.
    ~QueuedSteps() { backend.SetInputSource({}); }
    QueuedSteps(const QueuedSteps&) = delete;
    QueuedSteps& operator=(const QueuedSteps&) = delete;

    void Then(std::function<void()> step) { steps.push_back(std::move(step)); }
    std::size_t Left() const { return steps.size(); }
    void Clear() { steps.clear(); }
    // Runs the next step now; false when none is left.
    bool RunNext() {
        if (steps.empty())
            return false;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }

private:
    ui::headless::HeadlessBackend& backend;
    std::deque<std::function<void()>> steps;
};

} // namespace pv::test
