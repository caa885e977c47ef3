/*
 * Keeps all registry keys in one sorted map from full path to values, with no nested nodes, and
 * converts that map to and from the checksummed text form. PathLess places a key's whole subtree
 * directly behind it, which SubtreeEnd, DeleteTree and SubkeyNames depend on. CreateKey and
 * FromText both uphold the rule that a key's parent exists too. ToText walks the map in order and
 * closes with counts and a checksum; FromText parses line by line into a separate tree and hands
 * it over only once that end line agrees.
 */
#include "platform/ole/RegistryTree.h"

#include "platform/ole/Escapes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace pv::ole {

namespace {

// The full header names the one format this code reads. The shorter prefix serves only to tell a
// registry of another format from an unrelated file.
constexpr std::string_view kHeader = "pathvane-registry 1";
constexpr std::string_view kHeaderWord = "pathvane-registry ";

// The character after the prefix must be a separator: CLSID\A lies below CLSID, but CLSIDX does
// not.
bool IsSelfOrBelow(std::string_view key, std::string_view path) {
    return key.size() >= path.size() && EqualNoCase(key.substr(0, path.size()), path) &&
           (key.size() == path.size() || key[path.size()] == '\\');
}

uint64_t Checksum(std::string_view text) {
    // FNV-1a: enough to tell a damaged file from a sound one, not a defence
    // against someone forging a file.
    uint64_t h = 0xcbf29ce484222325ull;
    for (char c : text) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // the checksum would differ between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Line breaks are escaped so that an entry stays on one line, and quotes so that TakeQuoted finds
// the true end. A zero byte, which SetValue permits in a value, is written as \x00.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                out += hex;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Reads one quoted string from the front of text and drops it from text.
bool TakeQuoted(std::string_view& text, std::string& out) {
    out.clear();
    if (text.empty() || text[0] != '"')
        return false;
    size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            // Copies a stretch of plain characters in one go. The index is then set one short
            // because the loop adds one: for "ab" in quotes, `i` is 1 and `run` is 3, so `i`
            // becomes 2 and the loop moves on to the closing quote at 3.
            size_t run = i;
            while (run < text.size() && text[run] != '"' && text[run] != '\\')
                ++run;
            out.append(text, i, run - i);
            i = run - 1;
            continue;
        }
        // ReadEscape has to leave `i` on the last character of the escape, since the loop steps on
        // from there.
        if (!ReadEscape(text, ++i, out))
            return false;
    }
    // The loop ran out of text without meeting a closing quote.
    if (i == text.size())
        return false;
    text.remove_prefix(i + 1);
    return true;
}

// On a mismatch text is untouched, so FromText can try one keyword after another on the same line.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes the number at the front and leaves what follows: "12 3" gives 12 and leaves " 3". Unlike
// ParseInt for property values, trailing text is no error here; the caller has to check the rest.
template <class Int> bool TakeNumber(std::string_view& text, Int& out, int base) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    if (ec != std::errc() || ptr == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(ptr - text.data()));
    return true;
}

// The counts and checksum of "end KEYS VALUES CHECKSUM".
struct EndLine {
    size_t keys = 0;
    size_t values = 0;
    uint64_t checksum = 0;
};

// Each step consumes its part, so the order of the tests is the grammar of the line. The checksum
// must be exactly 16 characters, as ToText pads it, and the final empty() makes sure that all of
// them were hex digits.
bool ParseEnd(std::string_view text, EndLine& end) {
    return TakePrefix(text, "end ") && TakeNumber(text, end.keys, 10) && TakePrefix(text, " ") &&
           TakeNumber(text, end.values, 10) && TakePrefix(text, " ") && text.size() == 16 &&
           TakeNumber(text, end.checksum, 16) && text.empty();
}

} // namespace

// In plain byte order '-' comes before the backslash, so "A-B" would fall between "A" and "A\B"
// and split the subtree of A. Giving the separator weight 0 and all other characters at least 1
// yields "A", "A\B", "A-B". Two paths that differ only in case are neither less nor greater, so
// the map treats them as the same key.
bool RegistryTree::PathLess::operator()(std::string_view a, std::string_view b) const {
    auto weight = [](char c) {
        return c == '\\' ? 0 : static_cast<unsigned char>(FoldCase(c)) + 1;
    };
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        int wa = weight(a[i]);
        int wb = weight(b[i]);
        if (wa != wb)
            return wa < wb;
    }
    // With equal beginnings the shorter path goes first, which puts a parent before its subkeys.
    return a.size() < b.size();
}

// A separator at either end, or two in a row, would mean an empty name.
bool RegistryTree::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '\\' || path.back() == '\\')
        return false;
    return path.find("\\\\") == std::string_view::npos && path.find('\0') == std::string_view::npos;
}

Result RegistryTree::CreateKey(std::string_view path) {
    if (!IsValidPath(path))
        return E_INVALIDARG;
    // For "A\B\C" this adds "A" and "A\B" before the full path follows. try_emplace leaves
    // existing keys alone, with their values and their spelling.
    for (size_t sep = path.find('\\'); sep != std::string_view::npos;
         sep = path.find('\\', sep + 1))
        keys.try_emplace(std::string(path.substr(0, sep)));
    keys.try_emplace(std::string(path));
    return S_OK;
}

bool RegistryTree::KeyExists(std::string_view path) const {
    return keys.find(path) != keys.end();
}

Result RegistryTree::SetValue(std::string_view path, std::string_view name,
                              std::string_view value) {
    // Tested before CreateKey, so that a refused name does not leave a new key behind.
    if (name.find('\0') != std::string_view::npos)
        return E_INVALIDARG;
    if (Result r = CreateKey(path); Failed(r))
        return r;
    // CreateKey has just succeeded, so the key is certain to be found.
    Values& values = keys.find(path)->second;
    // For an existing value only the data is replaced; the name keeps its first spelling.
    auto it = values.find(name);
    if (it == values.end())
        values.emplace(std::string(name), std::string(value));
    else
        it->second = value;
    return S_OK;
}

std::optional<std::string> RegistryTree::GetValue(std::string_view path,
                                                  std::string_view name) const {
    auto key = keys.find(path);
    if (key == keys.end())
        return std::nullopt;
    auto value = key->second.find(name);
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

// The key remains even when its last value is removed; only DeleteTree removes keys.
Result RegistryTree::DeleteValue(std::string_view path, std::string_view name) {
    auto key = keys.find(path);
    if (key == keys.end())
        return S_FALSE;
    auto value = key->second.find(name);
    if (value == key->second.end())
        return S_FALSE;
    key->second.erase(value);
    return S_OK;
}

// Walks forward until a path is outside the subtree, which is correct only because PathLess leaves
// no gaps in it. `first` must point to a key, not to the end of the map. That key matches itself,
// so the range holds at least one entry.
RegistryTree::Keys::const_iterator RegistryTree::SubtreeEnd(Keys::const_iterator first) const {
    auto it = first;
    while (it != keys.end() && IsSelfOrBelow(it->first, first->first))
        ++it;
    return it;
}

Result RegistryTree::DeleteTree(std::string_view path) {
    if (!IsValidPath(path))
        return E_INVALIDARG;
    auto first = keys.find(path);
    if (first == keys.end())
        return S_FALSE;
    // One range erase removes the key and everything below it; its parent stays, even if it has no
    // other subkeys.
    keys.erase(first, SubtreeEnd(first));
    return S_OK;
}

std::vector<std::string> RegistryTree::SubkeyNames(std::string_view path) const {
    std::vector<std::string> names;
    auto first = keys.find(path);
    if (first == keys.end())
        return names;
    auto end = SubtreeEnd(first);
    for (auto it = std::next(first); it != end; ++it) {
        // The given path may differ from the stored one in case but not in length, so its size is
        // enough to cut off the parent and the separator. Below "CLSID", the key "CLSID\A" leaves
        // "A", a direct subkey, while "CLSID\A\B" leaves "A\B" and is skipped.
        std::string_view rest = std::string_view(it->first).substr(path.size() + 1);
        if (rest.find('\\') == std::string_view::npos)
            names.emplace_back(rest);
    }
    return names;
}

std::vector<std::string> RegistryTree::ValueNames(std::string_view path) const {
    std::vector<std::string> names;
    auto key = keys.find(path);
    if (key == keys.end())
        return names;
    for (const auto& [name, value] : key->second)
        names.push_back(name);
    return names;
}

// Map order is also the order the reader needs, since a parent is written before its subkeys.
std::string RegistryTree::ToText() const {
    std::string out(kHeader);
    out += '\n';
    size_t valueCount = 0;
    for (const auto& [path, values] : keys) {
        out += "key ";
        AppendQuoted(out, path);
        out += '\n';
        for (const auto& [name, value] : values) {
            out += "value ";
            AppendQuoted(out, name);
            out += ' ';
            AppendQuoted(out, value);
            out += '\n';
            ++valueCount;
        }
    }
    // The longest end line just fits: 4 characters for "end ", two numbers of up to 20 digits, two
    // spaces, 16 hex digits, the line break and the terminator make 64. A longer format needs a
    // larger buffer.
    char end[64];
    // The checksum is computed while `out` still lacks the end line, so it covers the header and
    // all key and value lines with their line breaks.
    std::snprintf(end, sizeof end, "end %zu %zu %016llX\n", keys.size(), valueCount,
                  static_cast<unsigned long long>(Checksum(out)));
    return out + end;
}

Status RegistryTree::FromText(std::string_view text, RegistryTree& tree) {
    if (text.empty()) {
        tree = RegistryTree();
        return {};
    }
    // Every line of a whole file ends with a line break, the last one too.
    if (text.back() != '\n')
        return Status::Failure(REGDB_E_READREGDB, "the file is cut short (its last line is "
                                                  "incomplete)");
    size_t lineNumber = 0;
    // Captures the line number by reference, so a message carries the line being read at that
    // moment.
    auto fail = [&lineNumber](const std::string& reason) {
        return Status::Failure(REGDB_E_READREGDB,
                               "line " + std::to_string(lineNumber) + ": " + reason);
    };

    RegistryTree read;
    // Points to the values of the latest key line. Adding further keys does not invalidate it,
    // because std::map never moves its elements.
    Values* current = nullptr;
    size_t valueCount = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        size_t lineEnd = text.find('\n', offset);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        std::string_view line = text.substr(offset, lineEnd - offset);
        // Remembered because the checksum covers the text only up to the start of the end line.
        size_t lineStart = offset;
        offset = lineEnd + 1;
        ++lineNumber;

        if (lineNumber == 1) {
            if (line == kHeader)
                continue;
            if (line.starts_with(kHeaderWord))
                return fail("unknown format \"" + std::string(line) + "\"");
            return fail("not a registry file");
        }
        if (line.starts_with("end ")) {
            EndLine end;
            if (!ParseEnd(line, end))
                return fail("damaged end line");
            if (offset != text.size())
                return fail("text after the end line");
            // The counts are compared before the checksum because their message tells more about
            // what is missing.
            if (end.keys != read.keys.size() || end.values != valueCount)
                return fail("the file holds " + std::to_string(read.keys.size()) + " keys and " +
                            std::to_string(valueCount) + " values, its end line says " +
                            std::to_string(end.keys) + " and " + std::to_string(end.values));
            if (end.checksum != Checksum(text.substr(0, lineStart)))
                return fail("checksum mismatch: the file was altered or damaged");
            tree = std::move(read);
            return {};
        }
        std::string_view rest = line;
        std::string first;
        std::string second;
        if (TakePrefix(rest, "key ")) {
            if (!TakeQuoted(rest, first) || !rest.empty())
                return fail("damaged key line");
            if (!IsValidPath(first))
                return fail("invalid key path \"" + first + "\"");
            // Looks up everything before the last separator, so the parent must have come earlier
            // in the text; a top-level key has none. Without this test a text could bring in keys
            // that CreateKey would never leave without a parent.
            size_t sep = first.rfind('\\');
            if (sep != std::string::npos && !read.KeyExists(std::string_view(first).substr(0, sep)))
                return fail("key \"" + first + "\" without its parent");
            // The writer puts keys in order, so a new key normally goes last.
            if (read.keys.empty() || PathLess()(read.keys.rbegin()->first, first)) {
                // The path sorts after the last key, so it cannot be a duplicate, and the hint
                // spares the search through the map.
                current = &read.keys.emplace_hint(read.keys.end(), first, Values())->second;
                continue;
            }
            // Keys out of order are still accepted, by the slower route. A path that differs from
            // an earlier one only in case counts as given twice.
            auto [it, added] = read.keys.try_emplace(first);
            if (!added)
                return fail("key \"" + first + "\" given twice");
            current = &it->second;
            continue;
        }
        if (TakePrefix(rest, "value ")) {
            if (!TakeQuoted(rest, first) || !TakePrefix(rest, " ") || !TakeQuoted(rest, second) ||
                !rest.empty())
                return fail("damaged value line");
            // No key line has come yet, so the value would belong to nothing.
            if (!current)
                return fail("value before any key");
            if (first.find('\0') != std::string::npos)
                return fail("value name with a zero byte");
            // emplace does not overwrite, so a repeated name is reported and the first value is
            // not silently lost.
            if (!current->emplace(first, second).second)
                return fail("value \"" + first + "\" given twice");
            ++valueCount;
            continue;
        }
        // Blank lines end up here too; unlike the property text, this format allows none.
        return fail("unrecognised line");
    }
    // Success is returned only from the end line, so running out of lines means that the tail is
    // missing, even if the text stops neatly at a line break.
    return Status::Failure(REGDB_E_READREGDB, "the file is cut short (no end line)");
}

} // namespace pv::ole
