/*
 * Serves small requests from the free list of their size class first, then from the uncut rest of
 * the class's chunk, and only then from a new chunk. ClassOf decides the route for both allocation
 * and release, so a block must be released with the size and alignment it was requested with.
 */
#include "model/NodePool.h"

#if __has_include(<memory_resource>)

#include <algorithm>
#include <new>

namespace pv {

NodePool::~NodePool() {
    while (Chunk* chunk = newestChunk) {
        // The link is read before the chunk that holds it is given back.
        newestChunk = chunk->previous;
        upstream->deallocate(chunk, chunk->bytes, alignof(Chunk));
    }
}

std::size_t NodePool::ClassOf(std::size_t bytes, std::size_t alignment) {
    if (bytes == 0 || bytes > kLargestPooled || alignment > alignof(Chunk))
        return kClasses;
    // A request of 20 bytes rounds to 24 and gets index 2, from which do_allocate gets back (2 +
    // 1) * 8 = 24.
    const std::size_t rounded = (bytes + kGranule - 1) / kGranule * kGranule;
    // Blocks are cut at multiples of their size from an aligned start.
    if (rounded % alignment != 0)
        return kClasses;
    return rounded / kGranule - 1;
}

void NodePool::AddChunk(SizeClass& sizeClass, std::size_t blockBytes) {
    const std::size_t bytes = std::max(sizeClass.chunkBytes, sizeof(Chunk) + blockBytes);
    auto* chunk = static_cast<Chunk*>(upstream->allocate(bytes, alignof(Chunk)));
    chunk->previous = newestChunk;
    chunk->bytes = bytes;
    newestChunk = chunk;
    sizeClass.next = reinterpret_cast<std::byte*>(chunk) + sizeof(Chunk);
    sizeClass.end = reinterpret_cast<std::byte*>(chunk) + bytes;
    sizeClass.chunkBytes = std::min(sizeClass.chunkBytes * 2, kLargestChunk);
}

void* NodePool::do_allocate(std::size_t bytes, std::size_t alignment) {
    const std::size_t index = ClassOf(bytes, alignment);
    if (index == kClasses)
        return upstream->allocate(bytes, alignment);
    SizeClass& sizeClass = classes[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    const std::size_t blockBytes = (index + 1) * kGranule;
    // A rest too small for one block is abandoned when the new chunk replaces it.
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockBytes)
        AddChunk(sizeClass, blockBytes);
    void* block = sizeClass.next;
    sizeClass.next += blockBytes;
    return block;
}

void NodePool::do_deallocate(void* block, std::size_t bytes, std::size_t alignment) {
    const std::size_t index = ClassOf(bytes, alignment);
    if (index == kClasses) {
        upstream->deallocate(block, bytes, alignment);
        return;
    }
    // The link lives in the freed block itself, so the list needs no memory.
    classes[index].free = new (block) FreeBlock{classes[index].free};
}

} // namespace pv

#endif
