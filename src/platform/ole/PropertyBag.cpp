#include "platform/ole/PropertyBag.h"

#include "platform/ole/Escapes.h"

#include <charconv>
#include <cstdio>

namespace pv::ole {

namespace {

enum class Field { Name, Value };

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
        if (byte < 0x20 || byte == 0x7F || (c == '=' && field == Field::Name)) {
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
        if (!ReadEscape(text, ++i, out))
            return false;
    }
    return true;
}

template <class Int> bool ParseInt(std::string_view text, Int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads "type:value" or "empty".
bool ParseValue(std::string_view text, Variant& value, std::string& reason) {
    if (text == "empty") {
        value = Variant();
        return true;
    }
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
    if (type == "int16") {
        int16_t v = 0;
        if (!ParseInt(body, v)) {
            reason = "not a 16-bit integer: " + std::string(body);
            return false;
        }
        value = Variant(v);
        return true;
    }
    if (type == "int32") {
        int32_t v = 0;
        if (!ParseInt(body, v)) {
            reason = "not a 32-bit integer: " + std::string(body);
            return false;
        }
        value = Variant(v);
        return true;
    }
    reason = "unknown type \"" + std::string(type) + "\"";
    return false;
}

} // namespace

const Variant* PropertyBag::Read(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

void PropertyBag::Write(std::string_view name, Variant value) {
    auto it = entries_.find(name);
    if (it == entries_.end())
        entries_.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
}

void PropertyBag::Remove(std::string_view name) {
    auto it = entries_.find(name);
    if (it != entries_.end())
        entries_.erase(it);
}

std::string PropertyBag::ToText() const {
    std::string out;
    for (const auto& [name, value] : entries_) {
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
        case VarType::Int16:
            out += "int16:" + std::to_string(value.Int16());
            break;
        case VarType::Int32:
            out += "int32:" + std::to_string(value.Int32());
            break;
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
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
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
