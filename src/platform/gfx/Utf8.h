#pragma once

// UTF-8 encoding of code points, shared by text measuring, SVG output and
// the edit box.

#include <string>

namespace pv::gfx {

// Appends the UTF-8 bytes of `c` (one to four). Values above U+10FFFF are
// the caller's to avoid; they are encoded in four bytes without a check.
void AppendUtf8(std::string& out, char32_t c);

} // namespace pv::gfx
