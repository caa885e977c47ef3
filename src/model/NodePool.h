#pragma once

// Where the model's list and index nodes come from: a pool of their own,
// side by side in a few blocks, so that walking the list reads memory in
// order. A standard library without memory resources (the one of the
// WebAssembly build) takes them from the ordinary heap instead; the
// containers read the same either way.
//
// The pool is a memory resource for many small blocks of a few sizes:
// blocks of one size are cut side by side from chunks of their own, and a
// freed block is kept for the next of its size. Larger or more strictly
// aligned requests go to the upstream resource. A chunk is asked of the
// upstream resource before anything changes here, so a request that the
// upstream refuses (std::bad_alloc) leaves the pool as it was and every
// later request is served as usual. The chunks go back to the upstream
// resource when the pool is destroyed.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace pv {

#if __has_include(<memory_resource>)

class NodePool final : public std::pmr::memory_resource {
public:
    // Blocks up to this size are pooled, in classes of kGranule bytes.
    static constexpr std::size_t kLargestPooled = 64;
    static constexpr std::size_t kGranule = 8;

    explicit NodePool(std::pmr::memory_resource* upstream_ = std::pmr::new_delete_resource())
        : upstream(upstream_) {}
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;
    ~NodePool() override;

private:
    // A free block: the link to the next free block of its class.
    struct FreeBlock {
        FreeBlock* next;
    };
    // The start of every chunk: the chunk before it and its size.
    struct alignas(std::max_align_t) Chunk {
        Chunk* previous;
        std::size_t bytes;
    };
    struct SizeClass {
        FreeBlock* free = nullptr;
        // The part of the newest chunk not yet cut into blocks.
        std::byte* next = nullptr;
        std::byte* end = nullptr;
        // The size of the next chunk of this class.
        std::size_t chunkBytes = kFirstChunk;
    };
    static constexpr std::size_t kClasses = kLargestPooled / kGranule;
    static constexpr std::size_t kFirstChunk = 1024;
    static constexpr std::size_t kLargestChunk = 64 * 1024;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    // The class a request belongs to, or kClasses when it goes upstream.
    static std::size_t ClassOf(std::size_t bytes, std::size_t alignment);
    // Gives the class a new chunk to cut blocks from; throws, changing
    // nothing, when the upstream resource cannot give one.
    void AddChunk(SizeClass& sizeClass, std::size_t blockBytes);

    std::pmr::memory_resource* upstream;
    SizeClass classes[kClasses];
    Chunk* newestChunk = nullptr;
};

// For containers that live as long as one operation: frees only when it
// goes.
using NodeArena = std::pmr::monotonic_buffer_resource;
template <typename T> using PooledList = std::pmr::list<T>;
template <typename T> using PooledVector = std::pmr::vector<T>;
template <typename Key, typename Value> using PooledMap = std::pmr::unordered_map<Key, Value>;
template <typename Key> using PooledSet = std::pmr::unordered_set<Key>;

#else

class NodePool {};
class NodeArena {};
template <typename T> class PooledList : public std::list<T> {
public:
    template <typename Resource> explicit PooledList(Resource*) {}
};
template <typename T> class PooledVector : public std::vector<T> {
public:
    template <typename Resource> explicit PooledVector(Resource*) {}
};
template <typename Key, typename Value> class PooledMap : public std::unordered_map<Key, Value> {
public:
    template <typename Resource> explicit PooledMap(Resource*) {}
};
template <typename Key> class PooledSet : public std::unordered_set<Key> {
public:
    template <typename Resource> explicit PooledSet(Resource*) {}
};

#endif

} // namespace pv
