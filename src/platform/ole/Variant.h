#pragma once

// The value that crosses the dispatch and persistence interfaces: empty, text,
// or a signed or unsigned integer of 8, 16, 32 or 64 bits, as automation
// hosts pass them. Text is UTF-8.

#include "platform/ole/Result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace pv::ole {

// Int16 and Int32 keep their places; the other widths follow.
enum class VarType { Empty, Text, Int16, Int32, Int8, UInt8, UInt16, UInt32, Int64, UInt64 };

// "empty", "text", "int16", "uint8", ...: the spelling of the type in texts
// and messages.
std::string_view VarTypeName(VarType type);
// True for the integer types.
bool IsIntegerType(VarType type);

class Variant {
public:
    Variant() = default;
    explicit Variant(std::string text) : value(std::move(text)) {}
    explicit Variant(const char* text) : value(std::string(text)) {}
    explicit Variant(int8_t value_) : value(value_) {}
    explicit Variant(uint8_t value_) : value(value_) {}
    explicit Variant(int16_t value_) : value(value_) {}
    explicit Variant(uint16_t value_) : value(value_) {}
    explicit Variant(int32_t value_) : value(value_) {}
    explicit Variant(uint32_t value_) : value(value_) {}
    explicit Variant(int64_t value_) : value(value_) {}
    explicit Variant(uint64_t value_) : value(value_) {}

    VarType Type() const { return static_cast<VarType>(value.index()); }
    bool IsEmpty() const { return Type() == VarType::Empty; }

    // The held value. Asking for another type than Type() is a bug and throws
    // std::bad_variant_access.
    const std::string& Text() const { return std::get<std::string>(value); }
    int16_t Int16() const { return std::get<int16_t>(value); }
    int32_t Int32() const { return std::get<int32_t>(value); }

    bool operator==(const Variant&) const = default;

    // The value as `type`, the way automation hosts convert arguments: an
    // integer of any width becomes an integer of another width when it lies
    // in that type's range (DISP_E_OVERFLOW otherwise) and its decimal text
    // for a text. A value of the type itself is taken as it is; every other
    // pair (text or empty into an integer, empty into text) is
    // DISP_E_TYPEMISMATCH. `out` is set only on success.
    friend Result ChangeType(const Variant& value_, VarType type, Variant& out);

private:
    // Alternatives in the order of VarType.
    std::variant<std::monostate, std::string, int16_t, int32_t, int8_t, uint8_t, uint16_t, uint32_t,
                 int64_t, uint64_t>
        value;
};

Result ChangeType(const Variant& value, VarType type, Variant& out);

} // namespace pv::ole
