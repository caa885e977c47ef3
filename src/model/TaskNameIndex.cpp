/*
 * Keeps two maps in step: each shape's number, and how many shapes hold each number. Two nodes
 * named "Task3" give 3 a count of 2, so it stays held until both are renamed or removed.
 */
#include "model/TaskNameIndex.h"

#include <charconv>
#include <limits>

namespace pv {

std::optional<int32_t> TaskNameIndex::NumberOf(std::string_view name) {
    constexpr std::string_view kPrefix = "Task";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    const std::string_view digits = name.substr(kPrefix.size());
    // Rejects "Task", "Task07" and also "Task-1", whose minus sign from_chars would accept.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9')
        return std::nullopt;
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "Task12a" stops before the end, and "Task2147483648" is out of range.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

// The new count and entry come first and the old ones go only then, so
// that memory running out leaves the index as it was.
void TaskNameIndex::Set(const Shape& shape, std::string_view name) {
    const std::optional<int32_t> number = NumberOf(name);
    if (!number) {
        // A shape renamed from "Task3" to "Start" gives up its 3.
        Remove(shape);
        return;
    }
    auto held = numbers.find(&shape);
    if (held != numbers.end() && held->second == *number)
        return;
    ++counts[*number];
    if (held == numbers.end()) {
        try {
            numbers.emplace(&shape, *number);
        } catch (...) {
            Uncount(*number);
            throw;
        }
        return;
    }
    Uncount(held->second);
    held->second = *number;
}

void TaskNameIndex::Remove(const Shape& shape) {
    auto held = numbers.find(&shape);
    if (held == numbers.end())
        return;
    Uncount(held->second);
    numbers.erase(held);
}

void TaskNameIndex::Uncount(int32_t number) {
    auto counted = counts.find(number);
    // Holds tests only for presence, so an entry must go when its count reaches 0.
    if (counted != counts.end() && --counted->second == 0)
        counts.erase(counted);
}

} // namespace pv
