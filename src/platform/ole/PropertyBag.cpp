/*
 * Stores the named values in an ordered map and converts them to and from the
 * one-line-per-property text form. ToText escapes each name and value so that neither a raw line
 * break nor, in a name, a raw '=' can appear inside it. FromText relies on that: it cuts the text
 * into lines, splits a line at its first '=', unescapes the name and lets ParseValue turn the rest
 * into a Variant. It collects everything in a separate bag and moves it to the caller's only after
 * the last line has passed.
 */
#include "platform/ole/PropertyBag.h"

#include "platform/ole/Escapes.h"

#include <charconv>
#include <cstdio>

namespace pv::ole {

namespace {

enum class Field { Name, Value };

// In the switch, `continue` belongs to the loop, so a character with a short escape is finished
// there and does not reach the hex test below.
void AppendEscaped(std::string& out, std::string_view text, Field field) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        // An '=' in a name must not stay raw, because FromText takes the first '=' of a line as
        // the separator. The name "a=b" is written a\x3Db, while a value keeps its '='.
        if (byte < 0x20 || byte == 0x7F || (c == '=' && field == Field::Name)) {
            // Room for the backslash, the x, two digits and the terminator; `byte` is unsigned, so
            // it needs no more than two digits.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
            continue;
        }
        out += c;
    }
}

// Undoes AppendEscaped; false on an unknown or cut-off escape.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // The index is moved past the backslash first, so it equals text.size() when the backslash
        // is the last character.
        if (!ReadEscape(text, ++i, out))
            return false;
    }
    return true;
}

template <class Int> bool ParseInt(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and stops at the first character that does not fit, so the
    // comparison with `end` is what refuses "12x".
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The integer types of the text form, each with how a message names it.
struct IntegerType {
    VarType type;
    std::string_view description;
};

constexpr IntegerType kIntegerTypes[] = {
    {VarType::Int8, "an 8-bit integer"},  {VarType::UInt8, "an unsigned 8-bit integer"},
    {VarType::Int16, "a 16-bit integer"}, {VarType::UInt16, "an unsigned 16-bit integer"},
    {VarType::Int32, "a 32-bit integer"}, {VarType::UInt32, "an unsigned 32-bit integer"},
    {VarType::Int64, "a 64-bit integer"}, {VarType::UInt64, "an unsigned 64-bit integer"},
};

// The decimal text `body` as an integer of `type`.
bool ParseInteger(std::string_view body, const IntegerType& type, Variant& value,
                  std::string& reason) {
    Variant parsed;
    // Negative numbers go through int64_t and the others through uint64_t, which covers both
    // 64-bit ranges: 18446744073709551615 fits only the second. If neither parse succeeds,
    // `parsed` stays empty and the next test reports it. Whether the number suits the requested
    // type is left to ChangeType.
    if (int64_t negative = 0; !body.empty() && body.front() == '-' && ParseInt(body, negative))
        parsed = Variant(negative);
    else if (uint64_t positive = 0; ParseInt(body, positive))
        parsed = Variant(positive);
    if (parsed.IsEmpty() || Failed(ChangeType(parsed, type.type, value))) {
        reason = "not " + std::string(type.description) + ": " + std::string(body);
        return false;
    }
    return true;
}

// Reads "type:value" or "empty".
bool ParseValue(std::string_view text, Variant& value, std::string& reason) {
    // This word has no colon, so it has to be recognised before the split below.
    if (text == "empty") {
        value = Variant();
        return true;
    }
    // Only the first colon separates, so "text:a:b" gives the type "text" and the body "a:b".
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        reason = "expected type:value";
        return false;
    }
    std::string_view type = text.substr(0, colon);
    std::string_view body = text.substr(colon + 1);
    if (type == "text") {
        std::string s;
        if (!Unescape(body, s)) {
            reason = "bad escape in text";
            return false;
        }
        value = Variant(std::move(s));
        return true;
    }
    // ToText takes its type names from VarTypeName as well, so both directions agree on the
    // spelling.
    for (const IntegerType& integer : kIntegerTypes) {
        if (type == VarTypeName(integer.type))
            return ParseInteger(body, integer, value, reason);
    }
    reason = "unknown type \"" + std::string(type) + "\"";
    return false;
}

} // namespace

// The pointer leads into the map. It stays valid while other names are written, but not after this
// entry is removed or the bag is destroyed.
const Variant* PropertyBag::Read(std::string_view name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

void PropertyBag::Write(std::string_view name, Variant value) {
    auto it = entries.find(name);
    if (it == entries.end())
        entries.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

void PropertyBag::Remove(std::string_view name) {
    auto it = entries.find(name);
    if (it != entries.end())
        entries.erase(it);
}

std::string PropertyBag::ToText() const {
    std::string out;
    for (const auto& [name, value] : entries) {
        AppendEscaped(out, name, Field::Name);
        out += '=';
        switch (value.Type()) {
        case VarType::Empty:
            out += "empty";
            break;
        case VarType::Text:
            out += "text:";
            AppendEscaped(out, value.Text(), Field::Value);
            break;
        // Every remaining type is written by way of its conversion to text, for example
        // int32:131073.
        default: {
            Variant decimal;
            ChangeType(value, VarType::Text, decimal);
            out += std::string(VarTypeName(value.Type())) + ':' + decimal.Text();
            break;
        }
        }
        out += '\n';
    }
    return out;
}

Status PropertyBag::FromText(std::string_view text, PropertyBag& bag) {
    PropertyBag read;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final line break `end` is npos: the line takes all that is left and the empty
        // remainder ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank lines are counted before they are skipped, so the number in a message matches what
        // an editor shows.
        ++lineNumber;
        // A line end written by an editor that adds carriage returns.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;

        auto fail = [lineNumber](const std::string& reason) {
            return Status::Failure(E_INVALIDARG,
                                   "line " + std::to_string(lineNumber) + ": " + reason);
        };
        size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return fail("expected name=value");
        std::string name;
        if (!Unescape(line.substr(0, equals), name))
            return fail("bad escape in name");
        if (name.empty())
            return fail("empty name");
        // Checked on the unescaped name and before Write, which would silently replace the earlier
        // value.
        if (read.Read(name))
            return fail("property \"" + name + "\" given twice");
        Variant value;
        std::string reason;
        if (!ParseValue(line.substr(equals + 1), value, reason))
            return fail(reason);
        read.Write(name, std::move(value));
    }
    bag = std::move(read);
    return {};
}

} // namespace pv::ole
