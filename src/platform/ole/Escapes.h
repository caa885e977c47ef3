#pragma once

// The backslash escapes of our text files (the property bag's text form and
// the registry file): \\ \" \n \r \t and \xHH for any other byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace pv::ole {

// Reads the escape whose letter stands at text[i], just after its
// backslash: appends the byte it stands for to `out` and leaves i on the
// escape's last character. False, with `out` unchanged, for an unknown or
// cut-off escape.
bool ReadEscape(std::string_view text, size_t& i, std::string& out);

} // namespace pv::ole
