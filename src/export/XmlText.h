#pragma once

// Text placed inside an XML attribute value enclosed in apostrophes.

#include <string>
#include <string_view>

namespace pv {

// Appends `value` to `out` as the content of an attribute in apostrophes:
// ampersand, less-than and apostrophe become the entity references amp, lt
// and apos; everything else is copied as it is, except what no XML 1.0
// document can hold. Control characters other than tab, line feed and
// carriage return are dropped, as the canvas drops them when it draws a
// name; bytes that are not UTF-8 and the non-characters U+FFFE and U+FFFF
// become U+FFFD, the replacement character the canvas shows for them.
void AppendAttributeText(std::string& out, std::string_view value);

// The same, as a new text.
std::string AttributeText(std::string_view value);

} // namespace pv
