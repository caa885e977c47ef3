#pragma once

// The persisted state a host keeps for a control: named values. Besides the
// in-memory form there is a text form, one property per line, that the
// editor saves to disk and tests write by hand:
//
//     _Version=int32:131073
//     schema=text:4004 1 1\n6\n
//     readonly=int16:0
//     caption=empty
//
// In names and text values a backslash starts an escape: \\ \n \r \t and
// \xHH for any other byte below 0x20, for 0x7F and, in names, for '='. Bytes
// from 0x80 up (UTF-8) are written as they are. Blank lines are skipped.

#include "platform/ole/Result.h"
#include "platform/ole/Variant.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pv::ole {

class PropertyBag {
public:
    using Entries = std::map<std::string, Variant, std::less<>>;

    // The value stored under exactly this name; nullptr when there is none.
    const Variant* Read(std::string_view name) const;
    // Stores the value, replacing an earlier one of the same name.
    void Write(std::string_view name, Variant value);
    void Remove(std::string_view name);

    const Entries& All() const { return entries; }
    bool operator==(const PropertyBag&) const = default;

    // The text form, properties in name order.
    std::string ToText() const;
    // Reads the text form into bag, replacing its contents. On a malformed
    // line the result is E_INVALIDARG with "line N: reason" and bag is left
    // as it was.
    static Status FromText(std::string_view text, PropertyBag& bag);

private:
    Entries entries;
};

} // namespace pv::ole
