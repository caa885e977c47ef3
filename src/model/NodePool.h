#pragma once

// Where the model's list and index nodes come from: a pool of their own,
// side by side in a few blocks, so that walking the list reads memory in
// order. A standard library without memory resources (the one of the
// WebAssembly build) takes them from the ordinary heap instead; the
// containers read the same either way.

#include <list>
#include <unordered_map>
#include <vector>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace pv {

#if __has_include(<memory_resource>)

using NodePool = std::pmr::unsynchronized_pool_resource;
// For containers that live as long as one operation: frees only when it
// goes.
using NodeArena = std::pmr::monotonic_buffer_resource;
template <typename T> using PooledList = std::pmr::list<T>;
template <typename T> using PooledVector = std::pmr::vector<T>;
template <typename Key, typename Value> using PooledMap = std::pmr::unordered_map<Key, Value>;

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

#endif

} // namespace pv
