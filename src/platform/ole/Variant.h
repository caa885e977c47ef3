#pragma once

// The value that crosses the dispatch and persistence interfaces: empty, text,
// or a signed integer of 16 or 32 bits. Text is UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace pv::ole {

enum class VarType { Empty, Text, Int16, Int32 };

// "empty", "text", "int16", "int32": the spelling of the type in texts and messages.
std::string_view VarTypeName(VarType type);

class Variant {
public:
    Variant() = default;
    explicit Variant(std::string text) : value_(std::move(text)) {}
    explicit Variant(const char* text) : value_(std::string(text)) {}
    explicit Variant(int16_t value) : value_(value) {}
    explicit Variant(int32_t value) : value_(value) {}

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }

    // The held value. Asking for another type than Type() is a bug and throws
    // std::bad_variant_access.
    const std::string& Text() const { return std::get<std::string>(value_); }
    int16_t Int16() const { return std::get<int16_t>(value_); }
    int32_t Int32() const { return std::get<int32_t>(value_); }

    bool operator==(const Variant&) const = default;

private:
    // Alternatives in the order of VarType.
    std::variant<std::monostate, std::string, int16_t, int32_t> value_;
};

} // namespace pv::ole
