/*
 * Turns the text of a script into a list of typed commands, or stops at the first bad line with
 * its number and a message. Each line is split into words, the first word is looked up in a table
 * for its operation and usage text, and the rest are consumed from the left through one cursor
 * object that does the range checks and phrases the complaints. Helpers at any depth report a bad
 * line by throwing, and the line loop is the one place that catches and adds the number. Nothing
 * is run here, so whether a command suits the current state is not decided at this stage. One
 * function goes the other way and writes text as a quoted word that the splitter reads back
 * unchanged.
 */
#include "ScriptParser.h"

#include "platform/ui/InputCodes.h"
#include "platform/ui/Message.h"

#include <array>
#include <charconv>
#include <limits>
#include <span>
#include <utility>

namespace pv::apps {

namespace {

// A line that cannot run; caught by ParseScript, which adds the line number.
struct BadLine {
    // The message without a line number, since the code that throws it sees just one line or its
    // words.
    std::string what;
};

// Blanks separate words. A line's trailing carriage return is not one of them; ParseScript strips
// it before splitting.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits a line into words, resolving quotes and escapes.
std::vector<std::string> SplitWords(std::string_view line) {
    // Words own their resolved text, so the line may go away afterwards. The line `set 5 "a\"b"`
    // gives three words: set, 5 and a"b.
    std::vector<std::string> words;
    size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return words;
        std::string word;
        // Quotes count only at the start of a word. In a bare word a backslash is an ordinary
        // character, so the path C:\out.png needs no escaping there, but inside quotes it must be
        // written with a doubled backslash.
        if (line[i] != '"') {
            while (i < line.size() && !IsBlank(line[i])) {
                if (line[i] == '"')
                    throw BadLine{"a quote inside a word"};
                word += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        ++i;
        for (;;) {
            // Checked before each read, here and again after a backslash, because the line may end
            // inside the quotes; without it line[i] would run past the end.
            if (i == line.size())
                throw BadLine{"unterminated quoted text"};
            char c = line[i++];
            if (c == '"')
                break;
            if (c != '\\') {
                word += c;
                continue;
            }
            if (i == line.size())
                throw BadLine{"unterminated quoted text"};
            // The only escapes are n, the quote and the backslash. The message shows the offending
            // character only if it is printable ASCII: a byte of 0x80 or more is just a piece of a
            // UTF-8 character and fails this range test whether char is signed or not.
            char e = line[i++];
            if (e == 'n')
                word += '\n';
            else if (e == '"' || e == '\\')
                word += e;
            else if (e > ' ' && e < 0x7F)
                throw BadLine{std::string("unknown escape '\\") + e + "'"};
            else
                throw BadLine{"unknown escape"};
        }
        // Rejects "a"b, which would otherwise split silently into two words.
        if (i < line.size() && !IsBlank(line[i]))
            throw BadLine{"text after a closing quote"};
        // Pushed even when empty, so "" is a real argument: `set 5 ""` has three words.
        words.push_back(std::move(word));
    }
}

// True when `text` is exactly one well-formed UTF-8 character.
bool IsOneCharacter(std::string_view text) {
    if (text.empty())
        return false;
    // The cast matters because char may be signed, and the comparisons below need values from 0 to
    // 255.
    auto lead = static_cast<uint8_t>(text[0]);
    // The lead byte fixes the length. 0xC0 and 0xC1 could start only overlong forms, 0xF5 and
    // above would exceed U+10FFFF, and 0x80 to 0xBF are continuation bytes, so all of these give 0
    // and are refused. For example é is C3 A9: the lead gives 2, and A9 & 0xC0 is 0x80.
    size_t length = lead < 0x80                   ? 1
                    : lead >= 0xC2 && lead < 0xE0 ? 2
                    : lead >= 0xE0 && lead < 0xF0 ? 3
                    : lead >= 0xF0 && lead < 0xF5 ? 4
                                                  : 0;
    if (length == 0 || text.size() != length)
        return false;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<uint8_t>(text[k]) & 0xC0) != 0x80)
            return false;
    return true;
}

struct NamedKey {
    std::string_view name;
    uint32_t vk;
};

// Keys that are written as a name instead of a character. The array size must equal the number of
// entries: a spare one would have an empty name and match `key ""`.
constexpr std::array<NamedKey, 13> kNamedKeys = {{
    {"escape", ui::Vk::Escape},
    {"enter", ui::Vk::Return},
    {"tab", ui::Vk::Tab},
    {"up", ui::Vk::Up},
    {"down", ui::Vk::Down},
    {"left", ui::Vk::Left},
    {"right", ui::Vk::Right},
    {"home", ui::Vk::Home},
    {"end", ui::Vk::End},
    {"backspace", ui::Vk::Back},
    {"delete", ui::Vk::Delete},
    {"plus", ui::Vk::OemPlus},
    {"minus", ui::Vk::OemMinus},
}};

struct PrintName {
    std::string_view name;
    PrintWhat what;
};

// The things to print that take no argument. edit and list are missing because they need an ID,
// which ParsePrint reads itself.
constexpr std::array<PrintName, 12> kPrintNames = {{
    {"schema", PrintWhat::Schema},
    {"flowxml", PrintWhat::Flowxml},
    {"readonly", PrintWhat::Readonly},
    {"error", PrintWhat::Error},
    {"selection", PrintWhat::Selection},
    {"cursor", PrintWhat::Cursor},
    {"can-undo", PrintWhat::CanUndo},
    {"can-redo", PrintWhat::CanRedo},
    {"undo-name", PrintWhat::UndoName},
    {"redo-name", PrintWhat::RedoName},
    {"zoom", PrintWhat::Zoom},
    {"scroll", PrintWhat::Scroll},
}};

struct ScrollName {
    std::string_view name;
    ScrollAction action;
};

constexpr std::array<ScrollName, 4> kScrollNames = {{
    {"line-up", ScrollAction::LineUp},
    {"line-down", ScrollAction::LineDown},
    {"page-up", ScrollAction::PageUp},
    {"page-down", ScrollAction::PageDown},
}};

// The arguments of one command, taken from the left. Every complaint names
// the command and shows how it is written.
class Arguments {
public:
    // The command name and usage are copied, but the words are only viewed: the caller's vector
    // must outlive this object and the references that Word returns.
    Arguments(std::string_view command_, std::string_view usage_,
              std::span<const std::string> words_)
        : command(command_), usage(usage_), words(words_) {}

    size_t Left() const { return words.size() - next; }
    // Takes the next word, or throws the usage message when none is left. Wrong does not return,
    // so the index below stays in range.
    const std::string& Word() {
        if (next == words.size())
            Wrong();
        return words[next++];
    }
    // Reads a decimal integer within the inclusive bounds. It is parsed as 64 bits so that a value
    // such as 3000000000 is reported as out of range instead of wrapping. The bounds passed in
    // must themselves fit int32_t, or the final cast would change the value.
    int32_t Number(int64_t min = std::numeric_limits<int32_t>::min(),
                   int64_t max = std::numeric_limits<int32_t>::max()) {
        const std::string& word = Word();
        int64_t value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A partial match such as 12abc stops early and is refused here. For a number too big even
        // for 64 bits, from_chars still moves past all the digits, so it passes this test and gets
        // the range message below.
        if (word.empty() || ec == std::errc::invalid_argument || end != word.data() + word.size())
            throw BadLine{command + ": '" + word + "' is not a number"};
        if (ec == std::errc::result_out_of_range || value < min || value > max)
            throw BadLine{command + ": " + word + " is out of range (" + std::to_string(min) +
                          " to " + std::to_string(max) + ")"};
        return static_cast<int32_t>(value);
    }
    gfx::Point Point() {
        int32_t x = Number();
        int32_t y = Number();
        return {x, y};
    }
    // The upper limit ties in with ScriptHost::kScreenSize: a window of the largest side placed at
    // 200 ends 200 short of the screen's edge.
    gfx::Size Size() {
        int32_t w = Number(1, kMaxWindowSide);
        int32_t h = Number(1, kMaxWindowSide);
        return {w, h};
    }
    // Refuses leftover words. A parser that calls it early makes a surplus word win over a
    // complaint about the word's value.
    void End() const {
        if (Left() != 0)
            Wrong();
    }
    // Throws the usage text from the command table, so that text is what a script's author sees
    // and has to match what the parsing code accepts.
    [[noreturn]] void Wrong() const { throw BadLine{command + ": expected " + usage}; }

private:
    std::string command;
    std::string usage;
    std::span<const std::string> words;
    size_t next = 0;
};

// The optional shift and ctrl words of press, click, key and wheel, in
// either order.
void Modifiers(Arguments& args, ScriptCommand& c) {
    // Consumes everything that remains, so it has to come last in a command.
    while (args.Left() > 0) {
        const std::string& word = args.Word();
        // Any word but shift binds to the control flag, which is harmless because nothing is
        // written until the check below has passed. A flag that is already set means a repeated
        // word, so `shift shift` is refused.
        bool& flag = word == "shift" ? c.shift : c.control;
        if ((word != "shift" && word != "ctrl") || flag)
            args.Wrong();
        flag = true;
    }
}

void ParseKey(Arguments& args, ScriptCommand& c) {
    // The reference stays valid while Modifiers advances, since it points into the caller's words
    // and not into the cursor.
    const std::string& name = args.Word();
    Modifiers(args, c);
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == name) {
            // A named key sets only the key code and leaves the text alone.
            c.key = k.vk;
            return;
        }
    }
    if (!IsOneCharacter(name))
        throw BadLine{"key: unknown key '" + name + "'"};
    // A character key carries its text, and a key code too where one is known here. Letters and
    // digits use their uppercase ASCII value as the code: a gives 97 - 97 + 65 = 65, the same as
    // A, while the text keeps the case as written. Other characters, such as + or é, leave the
    // code at its default.
    c.text = name;
    char ch = name[0];
    if (ch >= 'a' && ch <= 'z')
        c.key = static_cast<uint32_t>(ch - 'a' + 'A');
    else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
        c.key = static_cast<uint32_t>(ch);
    else if (ch == ' ')
        c.key = ui::Vk::Space;
}

void ParsePrint(Arguments& args, ScriptCommand& c) {
    const std::string& what = args.Word();
    if (what == "edit" || what == "list") {
        c.print = what == "edit" ? PrintWhat::Edit : PrintWhat::List;
        c.number = args.Number();
        args.End();
        return;
    }
    // Comes before the lookup, as none of the remaining names takes an argument.
    args.End();
    for (const PrintName& p : kPrintNames) {
        if (p.name == what) {
            c.print = p.what;
            return;
        }
    }
    args.Wrong();
}

void ParseScroll(Arguments& args, ScriptCommand& c) {
    const std::string& bar = args.Word();
    if (bar != "h" && bar != "v")
        args.Wrong();
    // True for h, false for v; the test above has ruled out anything else.
    c.horizontal = bar == "h";
    const std::string& action = args.Word();
    if (action == "to") {
        c.scroll = ScrollAction::Thumb;
        // Any 32-bit position is accepted, as the scroll range is not known while parsing.
        c.number = args.Number();
        args.End();
        return;
    }
    args.End();
    for (const ScrollName& s : kScrollNames) {
        if (s.name == action) {
            c.scroll = s.action;
            return;
        }
    }
    args.Wrong();
}

// One notch of the wheel, away from the person (up) or towards (down).
void ParseWheel(Arguments& args, ScriptCommand& c) {
    const std::string& way = args.Word();
    if (way != "up" && way != "down")
        args.Wrong();
    // Up is the positive direction, down the negative one, by one wheel delta.
    c.number = way == "up" ? ui::kWheelDelta : -ui::kWheelDelta;
    // The modifiers come between the direction and the point.
    while (args.Left() > 2) {
        // Modifiers cannot be used here because it would swallow the point as well. The last two
        // words are held back as X and Y: in `wheel up ctrl 10 20` three words follow the
        // direction, so ctrl is taken and the loop stops at two. In `wheel up 10 20 shift` the 10
        // is taken for a modifier and refused.
        const std::string& word = args.Word();
        bool& flag = word == "shift" ? c.shift : c.control;
        if ((word != "shift" && word != "ctrl") || flag)
            args.Wrong();
        flag = true;
    }
    c.point = args.Point();
}

void ParseAnswer(Arguments& args, ScriptCommand& c) {
    const std::string& answer = args.Word();
    args.End();
    // The platform's answer ids: IDOK, IDYES, IDNO.
    if (answer == "ok")
        c.number = 1;
    else if (answer == "yes")
        c.number = 6;
    else if (answer == "no")
        c.number = 7;
    else
        args.Wrong();
}

// A decimal integer of any width, as the widest type of its sign; empty
// when `word` is not one.
ole::Variant WideInteger(const std::string& word) {
    const char* end = word.data() + word.size();
    // Splitting by sign covers both 64-bit ranges: -5 becomes a signed value, while
    // 18446744073709551615 fits only the unsigned one. Requiring ptr to reach the end refuses
    // trailing characters, as in 12x.
    if (word.starts_with('-')) {
        int64_t v = 0;
        auto [ptr, ec] = std::from_chars(word.data(), end, v);
        return ec == std::errc() && ptr == end ? ole::Variant(v) : ole::Variant();
    }
    uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    return ec == std::errc() && ptr == end && !word.empty() ? ole::Variant(v) : ole::Variant();
}

// The type words of put are not spelled here but come from ole::VarTypeName, so a type added to
// this list is accepted under the name that function gives.
constexpr std::array<ole::VarType, 8> kIntegerTypes = {
    ole::VarType::Int8,  ole::VarType::UInt8,  ole::VarType::Int16, ole::VarType::UInt16,
    ole::VarType::Int32, ole::VarType::UInt32, ole::VarType::Int64, ole::VarType::UInt64};

// put NAME TYPE [VALUE]: a value of any type a host may pass.
void ParsePut(Arguments& args, ScriptCommand& c) {
    // The property name travels in the text field, since the value has a field of its own.
    c.text = args.Word();
    const std::string& type = args.Word();
    // Handled before the value word is read, because empty takes none; a value given anyway is
    // caught by the End call in ParseCommand.
    if (type == "empty") {
        c.value = ole::Variant();
        return;
    }
    const std::string& word = args.Word();
    if (type == "text") {
        c.value = ole::Variant(word);
        return;
    }
    for (ole::VarType integer : kIntegerTypes) {
        if (type != ole::VarTypeName(integer))
            continue;
        const ole::Variant parsed = WideInteger(word);
        // The number is first read at full width and then converted to the requested type, so a
        // word that is no integer and a conversion that fails share one message.
        if (parsed.IsEmpty() || ole::Failed(ole::ChangeType(parsed, integer, c.value)))
            throw BadLine{"put: '" + word + "' does not fit " + type};
        return;
    }
    args.Wrong();
}

struct CommandSyntax {
    std::string_view name;
    ScriptOp op;
    std::string_view usage;
};

// Each name leads to its operation and to the usage text that follows "expected" in complaints. A
// new command needs an entry here, a larger array size and a case in ParseCommand. The size must
// not exceed the entries: a spare one would have an empty name, which a line starting with ""
// would match.
constexpr std::array<CommandSyntax, 33> kCommands = {{
    {"schema", ScriptOp::Schema, "\"TEXT\""},
    {"schema-file", ScriptOp::SchemaFile, "PATH"},
    {"readonly", ScriptOp::Readonly, "N"},
    {"put", ScriptOp::Put, "NAME, then empty, text \"TEXT\" or an integer type and N"},
    {"update", ScriptOp::Update, "no arguments"},
    {"print", ScriptOp::Print,
     "schema, flowxml, readonly, error, selection, cursor, zoom, scroll, can-undo, can-redo, "
     "undo-name, redo-name, edit ID or list ID"},
    {"screenshot", ScriptOp::Screenshot, "PATH"},
    {"open", ScriptOp::Open, "[W H]"},
    {"resize", ScriptOp::Resize, "W H"},
    {"close", ScriptOp::Close, "no arguments"},
    {"move", ScriptOp::Move, "X Y"},
    {"press", ScriptOp::Press, "X Y [shift] [ctrl]"},
    {"release", ScriptOp::Release, "X Y"},
    {"click", ScriptOp::Click, "X Y [shift] [ctrl]"},
    {"dblclick", ScriptOp::DblClick, "X Y"},
    {"rclick", ScriptOp::RClick, "X Y"},
    {"key", ScriptOp::Key, "NAME [shift] [ctrl]"},
    {"text", ScriptOp::Text, "\"TEXT\""},
    {"scroll", ScriptOp::Scroll, "h or v, then line-up, line-down, page-up, page-down or to N"},
    {"wheel", ScriptOp::Wheel, "up or down, then [shift] [ctrl] X Y"},
    {"zoom", ScriptOp::Zoom, "N (1 to 24)"},
    {"command", ScriptOp::Command, "ID"},
    {"choose", ScriptOp::Choose, "\"ITEM\""},
    {"answer", ScriptOp::Answer, "yes, no or ok"},
    {"set", ScriptOp::Set, "ID \"TEXT\""},
    {"pick", ScriptOp::Pick, "ID \"ITEM\""},
    {"button", ScriptOp::Button, "ID"},
    {"close-box", ScriptOp::CloseBox, "no arguments"},
    {"verb", ScriptOp::VerbProperties, "properties"},
    {"about", ScriptOp::About, "no arguments"},
    {"wait", ScriptOp::Wait, "MS"},
    {"undo", ScriptOp::Undo, "no arguments"},
    {"redo", ScriptOp::Redo, "no arguments"},
}};

// Needs at least one word, which ParseScript ensures by skipping blank lines. The operation
// selects how the arguments are read, and fields that a command does not use keep their defaults.
ScriptCommand ParseCommand(std::span<const std::string> words) {
    const CommandSyntax* syntax = nullptr;
    for (const CommandSyntax& s : kCommands)
        if (s.name == words[0])
            syntax = &s;
    if (!syntax)
        throw BadLine{"unknown command '" + words[0] + "'"};
    ScriptCommand c;
    c.op = syntax->op;
    // The cursor starts after the command's own name.
    Arguments args(syntax->name, syntax->usage, words.subspan(1));
    switch (c.op) {
    case ScriptOp::Schema:
    case ScriptOp::SchemaFile:
    case ScriptOp::Screenshot:
    case ScriptOp::Text:
    case ScriptOp::Choose:
        c.text = args.Word();
        break;
    case ScriptOp::Put:
        ParsePut(args, c);
        break;
    case ScriptOp::Readonly:
        // Limited to 16 bits, so 32768 is refused here instead of being cut down later.
        c.number =
            args.Number(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        break;
    case ScriptOp::Update:
    case ScriptOp::Close:
    case ScriptOp::CloseBox:
    case ScriptOp::About:
    case ScriptOp::Undo:
    case ScriptOp::Redo:
        break;
    case ScriptOp::Print:
        ParsePrint(args, c);
        break;
    case ScriptOp::Open:
        // `open` alone uses this size. Once any argument is given both are needed, so `open 640`
        // fails with the usage message.
        c.size = {800, 600};
        if (args.Left() > 0)
            c.size = args.Size();
        break;
    case ScriptOp::Resize:
        c.size = args.Size();
        break;
    case ScriptOp::Press:
    case ScriptOp::Click:
        c.point = args.Point();
        Modifiers(args, c);
        break;
    case ScriptOp::Move:
    case ScriptOp::Release:
    case ScriptOp::DblClick:
    case ScriptOp::RClick:
        c.point = args.Point();
        break;
    case ScriptOp::Key:
        ParseKey(args, c);
        break;
    case ScriptOp::Scroll:
        ParseScroll(args, c);
        break;
    case ScriptOp::Wheel:
        ParseWheel(args, c);
        break;
    case ScriptOp::Zoom:
        // The same limits appear in the usage text of the command table; change both together.
        c.number = args.Number(1, 24);
        break;
    case ScriptOp::Command:
        c.number = args.Number(0, 0xFFFF);
        break;
    case ScriptOp::Answer:
        ParseAnswer(args, c);
        break;
    case ScriptOp::Set:
    case ScriptOp::Pick:
        c.number = args.Number();
        c.text = args.Word();
        break;
    case ScriptOp::Button:
        c.number = args.Number();
        break;
    case ScriptOp::Wait:
        c.number = args.Number(0, kMaxWait);
        break;
    case ScriptOp::VerbProperties:
        // The word is required but not stored, as the operation already says which verb is meant.
        if (args.Word() != "properties")
            args.Wrong();
        break;
    }
    // One check for all commands: those that take no arguments rely on it entirely, and for the
    // others it refuses surplus words. After a parser that has already checked, it does nothing.
    args.End();
    return c;
}

} // namespace

// On a bad line the result holds the error and the commands from the lines before it, so a caller
// must look at the error to know whether the list is complete.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int64_t number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // After a last line without a newline this is one past the size, which ends the loop. A
        // final newline does not start another line: "update\n" has one line.
        start = end + 1;
        ++number;
        // Blank and comment lines count too, so the numbers match those of a text editor, and
        // after an error this is the bad line's number.
        script.lastLine = number;
        // Accepts CRLF line ends. It has to come before the blank test, or an empty CRLF line
        // would be taken for a command.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first non-blank character. Later in a line it is an
        // ordinary word, so `click 5 5 # here` is refused.
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        try {
            std::vector<std::string> words = SplitWords(line);
            ScriptCommand command = ParseCommand(words);
            // The parser below does not know the line, so the number is added here for errors that
            // arise when the command runs.
            command.line = number;
            script.commands.push_back(std::move(command));
        } catch (const BadLine& bad) {
            script.error = ScriptError{number, bad.what};
            return script;
        }
    }
    return script;
}

// The counterpart of the quoted branch of SplitWords, and the two must agree on the escapes.
// Newlines become \n so that a printed value stays within the quotes on its line: a"b followed by
// a newline is written as "a\"b\n". Other bytes, tabs and UTF-8 included, pass through as they
// are.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

} // namespace pv::apps
