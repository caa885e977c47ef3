#pragma once

// The allocator of the allocation-failure tests: this test program replaces
// the global operator new and delete (every form), so that every C++
// allocation of the program, the standard library's included, can be
// counted and any one of them made to fail with std::bad_alloc, as memory
// that runs out would. Memory itself comes from malloc, so the sanitizers
// still see every block.
//
// The program has one thread; nothing here is locked.

#include <cstdint>

namespace pv::test::alloc {

// From now on the n-th allocation (1: the very next) fails, once; every
// other allocation succeeds. 0 makes none fail.
void FailAllocation(int64_t n);
// Called where the armed allocation fails: a debugger's breakpoint here
// shows who asked for it.
[[gnu::noinline]] void ArmedAllocationFails();
// The armed allocation has failed since FailAllocation.
bool HasFailed();
// Allocations made since FailAllocation (the failed one included).
int64_t AllocationsSinceArmed();
// Blocks allocated and not yet freed, over the program's whole life.
int64_t LiveBlocks();

// While one exists no allocation is counted or failed: the checks between
// the steps of a run (writing the model to compare it, say) must not use
// up the armed allocation.
class Unarmed {
public:
    Unarmed();
    ~Unarmed();
    Unarmed(const Unarmed&) = delete;
    Unarmed& operator=(const Unarmed&) = delete;
};

} // namespace pv::test::alloc
