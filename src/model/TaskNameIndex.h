#pragma once

// The numbers N of the nodes of a diagram named "TaskN" (N in decimal
// without leading zeros, from 1 to the largest 32-bit number), the names a
// new task's default name must not repeat. Kept up to date as nodes come,
// are renamed and go, so that naming a task does not walk every node.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace pv {

class Shape;

class TaskNameIndex {
public:
    // N for a name "TaskN"; none for any other name.
    static std::optional<int32_t> NumberOf(std::string_view name);

    // Takes the shape's name, in place of the one it had. When memory runs
    // out the index is as it was.
    void Set(const Shape& shape, std::string_view name);
    // Forgets the shape; nothing for a shape not held.
    void Remove(const Shape& shape);
    // Some node is named "Task" and that number.
    bool Holds(int32_t number) const { return counts.contains(number); }

private:
    void Uncount(int32_t number);

    std::unordered_map<const Shape*, int32_t> numbers;
    std::unordered_map<int32_t, std::size_t> counts;
};

} // namespace pv
