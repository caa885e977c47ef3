/*
 * Stores messages in a ring that doubles once more than half full; head marks the oldest, and
 * count leads to the next free place.
 */
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <new>

namespace pv::ui {

namespace {

constexpr std::size_t kFirstRoom = 64;

} // namespace

void MessageQueue::Push(const Message& msg) {
    if (count == ring.size())
        Grow(std::max(kFirstRoom, ring.size() * 2));
    // With 64 places, head 60 and count 10, the message lands at index 6.
    ring[(head + count) % ring.size()] = msg;
    ++count;
    // Half full grows now, so that the next posts need no memory.
    if (count * 2 > ring.size()) {
        try {
            Grow(ring.size() * 2);
        } catch (const std::bad_alloc&) {
        }
    }
}

// The queue must not be empty, or count would wrap below zero.
void MessageQueue::Pop() {
    head = (head + 1) % ring.size();
    --count;
}

void MessageQueue::Clear() {
    head = 0;
    count = 0;
}

void MessageQueue::Grow(std::size_t room) {
    // Allocated before any member changes, so a failure leaves the queue as it was.
    std::vector<Message> bigger(room);
    for (std::size_t i = 0; i < count; ++i)
        bigger[i] = ring[(head + i) % ring.size()];
    ring.swap(bigger);
    head = 0;
}

} // namespace pv::ui
