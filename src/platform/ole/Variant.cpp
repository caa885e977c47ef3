/*
 * Converts variants between integer widths and from integers to text, and names the types.
 * ChangeType first settles equal types and rejects impossible pairs, then visits the held integer
 * and either prints it or passes it to ToInteger for the range check. The output is assigned only
 * on the paths that succeed.
 */
#include "platform/ole/Variant.h"

#include <utility>

namespace pv::ole {

namespace {

// The integer `v` as the integer type whose VarType is `type`; false when
// it lies outside that type's range.
template <class Int> bool ToInteger(Int v, VarType type, Variant& out) {
    // The argument serves only to pass the target type to the lambda; its value is not used.
    auto fit = [&]<class Target>(Target) {
        // std::in_range compares the mathematical values whatever the signs: -1 does not fit
        // uint32, and 300 does not fit uint8.
        if (!std::in_range<Target>(v))
            return false;
        out = Variant(static_cast<Target>(v));
        return true;
    };
    switch (type) {
    case VarType::Int8:
        return fit(int8_t{});
    case VarType::UInt8:
        return fit(uint8_t{});
    case VarType::Int16:
        return fit(int16_t{});
    case VarType::UInt16:
        return fit(uint16_t{});
    case VarType::Int32:
        return fit(int32_t{});
    case VarType::UInt32:
        return fit(uint32_t{});
    case VarType::Int64:
        return fit(int64_t{});
    case VarType::UInt64:
        return fit(uint64_t{});
    default:
        return false;
    }
}

} // namespace

std::string_view VarTypeName(VarType type) {
    switch (type) {
    case VarType::Empty:
        return "empty";
    case VarType::Text:
        return "text";
    case VarType::Int16:
        return "int16";
    case VarType::Int32:
        return "int32";
    case VarType::Int8:
        return "int8";
    case VarType::UInt8:
        return "uint8";
    case VarType::UInt16:
        return "uint16";
    case VarType::UInt32:
        return "uint32";
    case VarType::Int64:
        return "int64";
    case VarType::UInt64:
        return "uint64";
    }
    return "unknown";
}

bool IsIntegerType(VarType type) {
    // Every type other than these two counts as an integer, so a new non-integer type must be
    // excluded here.
    return type != VarType::Empty && type != VarType::Text;
}

Result ChangeType(const Variant& value, VarType type, Variant& out) {
    // Must come before the mismatch test, which would otherwise reject text to text and empty to
    // empty.
    if (value.Type() == type) {
        out = value;
        return S_OK;
    }
    if (!IsIntegerType(value.Type()) || (type != VarType::Text && !IsIntegerType(type)))
        return DISP_E_TYPEMISMATCH;
    return std::visit(
        [&](const auto& v) -> Result {
            using Held = std::decay_t<decltype(v)>;
            // The visitor is compiled for every alternative, text and empty included, so the other
            // branch must exist although the check above keeps it from being reached.
            if constexpr (std::is_integral_v<Held>) {
                if (type == VarType::Text) {
                    // Narrow integers are promoted to int, so an int8 of 65 becomes "65" and not a
                    // letter.
                    out = Variant(std::to_string(v));
                    return S_OK;
                }
                return ToInteger(v, type, out) ? S_OK : DISP_E_OVERFLOW;
            } else {
                return DISP_E_TYPEMISMATCH;
            }
        },
        value.value);
}

} // namespace pv::ole
