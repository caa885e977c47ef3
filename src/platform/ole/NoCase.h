#pragma once

// Names that people and script hosts spell freely (member names, registry
// keys and values) compare without regard to ASCII case.

#include <algorithm>
#include <string_view>

namespace pv::ole {

constexpr char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

struct NoCaseLess {
    using is_transparent = void;
    constexpr bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) {
                                                return static_cast<unsigned char>(FoldCase(x)) <
                                                       static_cast<unsigned char>(FoldCase(y));
                                            });
    }
};

} // namespace pv::ole
