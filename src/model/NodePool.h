#pragma once

// Where the model's list and index nodes come from: a pool of their own,
// side by side in a few blocks, so that walking the list reads memory in
// order. A standard library without memory resources (the one of the
// WebAssembly build) takes them from the ordinary heap instead; the
// containers read the same either way.

#include <list>
#include <unordered_map>
#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace pv {

#if __has_include(<memory_resource>)

using NodePool = std::pmr::unsynchronized_pool_resource;
template <typename T> using PooledList = std::pmr::list<T>;
template <typename Key, typename Value> using PooledMap = std::pmr::unordered_map<Key, Value>;

#else

class NodePool {};
template <typename T> class PooledList : public std::list<T> {
public:
    explicit PooledList(NodePool*) {}
};
template <typename Key, typename Value> class PooledMap : public std::unordered_map<Key, Value> {
public:
    explicit PooledMap(NodePool*) {}
};

#endif

} // namespace pv
