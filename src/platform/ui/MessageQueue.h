#pragma once

// The thread's queue of posted messages, first in, first out. It keeps room
// for more than it holds, growing ahead of need while memory allows, so
// that a post made when memory has run out still finds room: input that
// arrives then is queued, not lost.

#include "platform/ui/Message.h"

#include <cstddef>
#include <vector>

namespace pv::ui {

class MessageQueue {
public:
    MessageQueue() = default;

    // Appends. Throws std::bad_alloc, changing nothing, only when the queue
    // is full and cannot grow.
    void Push(const Message& msg);
    bool Empty() const { return count == 0; }
    // The oldest message; the queue must not be empty.
    const Message& Front() const { return ring[head]; }
    void Pop();
    void Clear();

private:
    // Moves the messages, oldest first, into a ring of `room` places.
    void Grow(std::size_t room);

    std::vector<Message> ring;
    std::size_t head = 0;
    std::size_t count = 0;
};

} // namespace pv::ui
