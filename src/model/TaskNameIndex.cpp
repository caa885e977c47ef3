#include "model/TaskNameIndex.h"

#include <charconv>
#include <limits>

namespace pv {

std::optional<int32_t> TaskNameIndex::NumberOf(std::string_view name) {
    constexpr std::string_view kPrefix = "Task";
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    const std::string_view digits = name.substr(kPrefix.size());
    if (digits.empty() || digits.front() < '1' || digits.front() > '9')
        return std::nullopt;
    int32_t number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

void TaskNameIndex::Set(const Shape& shape, std::string_view name) {
    Remove(shape);
    const std::optional<int32_t> number = NumberOf(name);
    if (!number)
        return;
    numbers.emplace(&shape, *number);
    ++counts[*number];
}

void TaskNameIndex::Remove(const Shape& shape) {
    auto held = numbers.find(&shape);
    if (held == numbers.end())
        return;
    auto counted = counts.find(held->second);
    if (--counted->second == 0)
        counts.erase(counted);
    numbers.erase(held);
}

} // namespace pv
