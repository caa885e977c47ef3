/*
 * Replaces the program's global operator new and delete, counting allocations and failing one
 * chosen in advance. The operator new forms go through Allocate, which first asks FailsNow and
 * only then takes memory from malloc or posix_memalign; the operator delete forms end in Free. All
 * of them share one global state, which FailAllocation arms and an Unarmed object suspends. Call
 * FailAllocation before the code under test, then read HasFailed and AllocationsSinceArmed.
 */
#include "FailingAllocator.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace pv::test::alloc {

namespace {

// Zero-initialised before any allocation can happen, so the operators may
// run before main.
struct State {
    int64_t failAt = 0;
    int64_t counted = 0;
    int64_t live = 0;
    // A depth rather than a flag, so that Unarmed scopes can nest: counting resumes only when the
    // outermost one ends.
    int32_t unarmed = 0;
    bool failed = false;
};

State state;

// Whether this allocation is the one to fail; counts it when armed.
bool FailsNow() {
    if (state.failAt == 0 || state.unarmed > 0)
        return false;
    // The count runs on past failAt, which is why the failure comes once. With failAt 3, the third
    // call makes counted 3 and fails; the fourth makes it 4 and succeeds.
    if (++state.counted != state.failAt)
        return false;
    state.failed = true;
    ArmedAllocationFails();
    return true;
}

void* Allocate(std::size_t size, std::size_t alignment) {
    if (FailsNow())
        return nullptr;
    void* block = nullptr;
    // A size of 0 is raised to 1, since malloc(0) may return null and null here has to mean
    // failure.
    if (alignment <= alignof(std::max_align_t))
        block = std::malloc(size ? size : 1);
    else if (::posix_memalign(&block, alignment, size ? size : 1) != 0)
        block = nullptr;
    // Counted even while unarmed or with failAt 0, because Free lowers live for every block
    // whatever the arming.
    if (block)
        ++state.live;
    return block;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* block = Allocate(size, alignment);
    if (!block)
        throw std::bad_alloc();
    return block;
}

// One function serves plain and aligned blocks, as free takes memory from both malloc and
// posix_memalign.
void Free(void* block) noexcept {
    if (!block)
        return;
    --state.live;
    std::free(block);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

} // namespace

void ArmedAllocationFails() {
    // Kept as a call of its own, for a breakpoint.
    asm volatile("");
}

// Leaves live and unarmed alone, so arming inside an Unarmed scope takes effect when that scope
// ends.
void FailAllocation(int64_t n) {
    state.failAt = n;
    state.counted = 0;
    state.failed = false;
}

bool HasFailed() {
    return state.failed;
}

// Stays 0 after FailAllocation(0); to count a run without failing it, arm with an n larger than
// the run reaches.
int64_t AllocationsSinceArmed() {
    return state.counted;
}

int64_t LiveBlocks() {
    return state.live;
}

Unarmed::Unarmed() {
    ++state.unarmed;
}

Unarmed::~Unarmed() {
    --state.unarmed;
}

} // namespace pv::test::alloc

using pv::test::alloc::Allocate;
using pv::test::alloc::AllocateOrThrow;
using pv::test::alloc::Free;
using pv::test::alloc::kPlain;

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, kPlain);
}

void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, kPlain);
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}

// The nothrow forms call Allocate directly, so an armed failure reaches the caller as null, not as
// an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, kPlain);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, kPlain);
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
    Free(block);
}

void operator delete[](void* block) noexcept {
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    Free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
    Free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept {
    Free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Free(block);
}

// The language calls the nothrow deletes when a constructor throws inside a nothrow new
// expression.
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(block);
}

void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Free(block);
}
