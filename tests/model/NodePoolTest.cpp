/*
 * Checks a memory resource that cuts small blocks from larger chunks and passes other requests on.
 * A counting upstream stands below the pool, so the tests can see when memory is taken and given
 * back and can make it run out. The upstream has to outlive the pool, which returns its chunks
 * there when it is destroyed.
 */
#include "model/NodePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory_resource>
#include <new>
#include <set>
#include <vector>

namespace pv {
namespace {

// An upstream resource that refuses the requests it is told to refuse and
// keeps count of what is outstanding.
class CountingUpstream : public std::pmr::memory_resource {
public:
    // Requests from now on fail until Allow.
    void Refuse() { refusing = true; }
    void Allow() { refusing = false; }
    int64_t Outstanding() const { return outstanding; }
    int64_t Requests() const { return requests; }

private:
    // A refused request is counted in requests but not in outstanding, since nothing was handed
    // out that could come back.
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        ++requests;
        if (refusing)
            throw std::bad_alloc();
        ++outstanding;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
        --outstanding;
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    // Equal only to itself: the count belongs to one object, so a block has to go back to the
    // object it came from.
    bool do_is_equal(const memory_resource& other) const noexcept override {
        return this == &other;
    }

    bool refusing = false;
    int64_t outstanding = 0;
    int64_t requests = 0;
};

// Three blocks of 32 bytes come from one upstream request and lie exactly 32 bytes apart, with no
// header between them.
TEST(NodePoolTest, BlocksOfOneSizeAreCutSideBySide) {
    CountingUpstream upstream;
    NodePool pool(&upstream);
    auto* first = static_cast<std::byte*>(pool.allocate(32, 8));
    auto* second = static_cast<std::byte*>(pool.allocate(32, 8));
    auto* third = static_cast<std::byte*>(pool.allocate(32, 8));
    EXPECT_EQ(second - first, 32);
    EXPECT_EQ(third - second, 32);
    EXPECT_EQ(upstream.Outstanding(), 1);
}

// The freed block a is used again before new memory is cut. b is still in use, so the request
// after that must not return it.
TEST(NodePoolTest, AFreedBlockIsTheNextOfItsSize) {
    NodePool pool;
    void* a = pool.allocate(24, 8);
    void* b = pool.allocate(24, 8);
    pool.deallocate(a, 24, 8);
    EXPECT_EQ(pool.allocate(24, 8), a);
    EXPECT_NE(pool.allocate(24, 8), b);
}

// 65 bytes is too large for the pool, and 64 bytes aligned to 64 is too strictly aligned. Such a
// block goes back upstream as soon as it is freed, while the pool still lives, so the count
// returns to 0.
TEST(NodePoolTest, LargeAndOveralignedRequestsGoUpstream) {
    struct Case {
        std::size_t bytes;
        std::size_t alignment;
    };
    for (const Case& c : {Case{65, 8}, Case{4096, 8}, Case{64, 64}}) {
        CountingUpstream upstream;
        NodePool pool(&upstream);
        void* block = pool.allocate(c.bytes, c.alignment);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u) << c.bytes;
        EXPECT_EQ(upstream.Outstanding(), 1) << c.bytes;
        pool.deallocate(block, c.bytes, c.alignment);
        EXPECT_EQ(upstream.Outstanding(), 0) << c.bytes;
    }
}

TEST(NodePoolTest, EveryBlockIsAlignedAndApartFromTheOthers) {
    NodePool pool;
    std::set<std::uintptr_t> seen;
    for (std::size_t bytes : {8u, 16u, 24u, 32u, 48u, 64u}) {
        // Sizes that are multiples of 16 are asked for with alignment 16, while 8 and 24 get 8.
        const std::size_t alignment = bytes % 16 == 0 ? 16 : 8;
        for (int i = 0; i < 500; ++i) {
            const auto at = reinterpret_cast<std::uintptr_t>(pool.allocate(bytes, alignment));
            EXPECT_EQ(at % alignment, 0u) << bytes;
            // Block starts and sizes are multiples of 8, so marking each eighth byte is enough to
            // find an overlap. Nothing is freed, and the set spans all sizes, so blocks of
            // different sizes are compared too.
            for (std::uintptr_t byte = at; byte < at + bytes; byte += 8)
                EXPECT_TRUE(seen.insert(byte).second) << "overlap at size " << bytes;
        }
    }
}

// The upstream refusing a chunk leaves the pool sound: the request fails,
// the next ones are served, blocks handed out before stay valid, and every
// chunk goes back when the pool goes.
TEST(NodePoolTest, AChunkRefusedUpstreamLeavesThePoolSound) {
    CountingUpstream upstream;
    {
        NodePool pool(&upstream);
        // Declared after the pool, so the list gives its nodes back before the pool is destroyed.
        std::pmr::list<int64_t> values(&pool);
        for (int64_t i = 0; i < 100; ++i)
            values.push_back(i);
        upstream.Refuse();
        int64_t refused = 0;
        // The pool may still have room in a chunk it already holds, so the first pushes can
        // succeed and the exact number of failures is left open. A failed push_back leaves the
        // list as it was.
        for (int64_t i = 100; i < 2000; ++i) {
            try {
                values.push_back(i);
            } catch (const std::bad_alloc&) {
                ++refused;
            }
        }
        EXPECT_GT(refused, 0);
        upstream.Allow();
        for (int64_t i = 0; i < 5000; ++i)
            values.push_back(-i);
        int64_t expected = 0;
        // The first 100 values were stored before the refusal and must have survived it unchanged.
        for (auto it = values.begin(); expected < 100; ++it, ++expected)
            ASSERT_EQ(*it, expected);
        EXPECT_EQ(values.back(), -4999);
    }
    EXPECT_EQ(upstream.Outstanding(), 0);
}

} // namespace
} // namespace pv
