#pragma once

// 128-bit identifiers of classes, interfaces, type libraries and categories,
// written in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".

#include "platform/ole/HexDigit.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pv::ole {

struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    // Reads the braced form with hex digits of either case. Anything else
    // (missing braces or dashes, wrong length, a non-hex digit, trailing text)
    // gives no value.
    static constexpr std::optional<Guid> Parse(std::string_view text);

    // The braced form in upper case, the spelling written to the registry.
    std::string ToString() const;

    constexpr bool IsNull() const { return *this == Guid{}; }
    constexpr bool operator==(const Guid&) const = default;
    // Field by field, spelled out: not every standard library orders
    // std::array with <=> yet.
    constexpr std::strong_ordering operator<=>(const Guid& o) const {
        if (auto c = data1 <=> o.data1; c != 0)
            return c;
        if (auto c = data2 <=> o.data2; c != 0)
            return c;
        if (auto c = data3 <=> o.data3; c != 0)
            return c;
        for (size_t i = 0; i < data4.size(); ++i)
            if (auto c = data4[i] <=> o.data4[i]; c != 0)
                return c;
        return std::strong_ordering::equal;
    }
};

namespace guid_detail {

// Reads 2 * bytes hex digits at pos; false when one is not a hex digit.
constexpr bool ReadHex(std::string_view text, size_t pos, size_t bytes, uint64_t& out) {
    out = 0;
    for (size_t i = 0; i < bytes * 2; ++i) {
        int v = HexDigitValue(text[pos + i]);
        if (v < 0)
            return false;
        out = out << 4 | static_cast<uint64_t>(v);
    }
    return true;
}

} // namespace guid_detail

constexpr std::optional<Guid> Guid::Parse(std::string_view text) {
    // {01234567-0123-0123-0123-0123456789AB}: braces at 0 and 37, dashes at 9, 14, 19, 24.
    if (text.size() != 38 || text[0] != '{' || text[37] != '}')
        return std::nullopt;
    for (size_t dash : {9u, 14u, 19u, 24u}) {
        if (text[dash] != '-')
            return std::nullopt;
    }
    Guid g;
    uint64_t v = 0;
    if (!guid_detail::ReadHex(text, 1, 4, v))
        return std::nullopt;
    g.data1 = static_cast<uint32_t>(v);
    if (!guid_detail::ReadHex(text, 10, 2, v))
        return std::nullopt;
    g.data2 = static_cast<uint16_t>(v);
    if (!guid_detail::ReadHex(text, 15, 2, v))
        return std::nullopt;
    g.data3 = static_cast<uint16_t>(v);
    constexpr size_t kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (size_t i = 0; i < 8; ++i) {
        if (!guid_detail::ReadHex(text, kBytePos[i], 1, v))
            return std::nullopt;
        g.data4[i] = static_cast<uint8_t>(v);
    }
    return g;
}

// A compile-time identifier: "{...}"_guid. A malformed text does not compile.
consteval Guid operator""_guid(const char* text, size_t length) {
    std::optional<Guid> g = Guid::Parse({text, length});
    if (!g)
        throw std::invalid_argument("malformed GUID literal");
    return *g;
}

} // namespace pv::ole

template <> struct std::hash<pv::ole::Guid> {
    size_t operator()(const pv::ole::Guid& g) const noexcept;
};
