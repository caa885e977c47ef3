/*
 * Decodes one backslash escape per call by switching on its letter; only the hex form reads
 * further characters.
 */
#include "platform/ole/Escapes.h"

#include "platform/ole/HexDigit.h"

namespace pv::ole {

bool ReadEscape(std::string_view text, size_t& i, std::string& out) {
    if (i >= text.size())
        return false;
    switch (text[i]) {
    case '\\':
    case '"':
        out += text[i];
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'x': {
        // With the x at i = 5 the digits are at 6 and 7, so index 7 must exist.
        if (i + 2 >= text.size())
            return false;
        int high = HexDigitValue(text[i + 1]);
        int low = HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0)
            return false;
        // The digits 4 and 1 give 4 * 16 + 1 = 65, the letter A.
        out += static_cast<char>(high * 16 + low);
        i += 2;
        return true;
    }
    default:
        return false;
    }
}

} // namespace pv::ole
