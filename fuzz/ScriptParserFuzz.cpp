// The script parser: any bytes give commands or one error naming a line of
// the script, and a text written back with Quoted reads as the same text.

#include "ScriptParser.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    pv::apps::ParsedScript script = pv::apps::ParseScript(text);
    if (script.error && (script.error->line < 1 || script.error->line > script.lastLine))
        std::abort();
    int64_t previous = 0;
    for (const pv::apps::ScriptCommand& c : script.commands) {
        if (c.line <= previous || c.line > script.lastLine)
            std::abort();
        previous = c.line;
        pv::apps::ParsedScript again = pv::apps::ParseScript("text " + pv::apps::Quoted(c.text));
        if (again.error || again.commands.size() != 1 || again.commands[0].text != c.text)
            std::abort();
    }
    return 0;
}
