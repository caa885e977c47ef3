/*
 * Turns an identifier into its braced text and into a hash, both built field by field.
 */
#include "platform/ole/Guid.h"

#include <cstdio>

namespace pv::ole {

std::string Guid::ToString() const {
    // 38 characters from brace to brace, and the terminating null.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1,
                  data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5],
                  data4[6], data4[7]);
    return text;
}

} // namespace pv::ole

size_t std::hash<pv::ole::Guid>::operator()(const pv::ole::Guid& g) const noexcept {
    // FNV-1a over the fields: identifiers are random already, so any fair mix will do.
    uint64_t h = 0xcbf29ce484222325ull;
    // Mixes the low byte of v first, taken by shifting, so the hash does not depend on the
    // machine's byte order: 0x1234 over two bytes mixes 0x34, then 0x12.
    auto mix = [&h](uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 0x100000001b3ull;
        }
    };
    mix(g.data1, 4);
    mix(g.data2, 2);
    mix(g.data3, 2);
    for (uint8_t b : g.data4)
        mix(b, 1);
    return static_cast<size_t>(h);
}
