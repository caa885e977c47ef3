#pragma once

// Whether a process definition is a well-formed XML fragment: wrapped in a
// root element it parses, and every character is one that XML 1.0 allows
// (the parser itself is lenient about characters and encoding).

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstddef>
#include <string>

namespace pv::test {

// The UTF-8 text holds only the characters of XML 1.0's Char production.
inline bool HoldsOnlyXmlChars(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        char32_t code;
        std::size_t length;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            code = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            code = lead & 0x0F;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            code = lead & 0x07;
            length = 4;
        } else {
            return false;
        }
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length])
            return false;
        const bool isChar =
            code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
            (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
        if (!isChar)
            return false;
        i += length;
    }
    return true;
}

inline ::testing::AssertionResult IsWellFormed(const std::string& fragment) {
    if (!HoldsOnlyXmlChars(fragment))
        return ::testing::AssertionFailure() << "a character XML cannot hold in: " << fragment;
    const std::string xml = "<root>" + fragment + "</root>";
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
        return ::testing::AssertionFailure() << document.ErrorStr() << " in: " << fragment;
    return ::testing::AssertionSuccess();
}

} // namespace pv::test
