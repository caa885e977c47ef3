#pragma once

// The language of `pathvane script`: one command per line, words separated
// by spaces (or tabs), a word in double quotes may hold spaces and the
// escapes \" \\ \n. A line whose first character other than a space is #
// is a comment; blank lines are skipped. A whole script is parsed before
// any of it runs, so a typo on the last line stops the script before its
// first line does anything.

#include "platform/gfx/Geometry.h"
#include "platform/ole/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pv::apps {

enum class ScriptOp {
    // Host commands: they run when their line is reached, whatever is open.
    Schema,
    SchemaFile,
    Readonly,
    Put,
    Update,
    Print,
    Screenshot,
    // Commands that act on the control or feed its windows input.
    Open,
    Resize,
    Close,
    Move,
    Press,
    Release,
    Click,
    DblClick,
    RClick,
    Key,
    Text,
    Scroll,
    Wheel,
    Zoom,
    Command,
    Choose,
    Answer,
    Set,
    Pick,
    Button,
    CloseBox,
    VerbProperties,
    About,
    Wait,
    Undo,
    Redo,
};

// What `print` shows.
enum class PrintWhat {
    Schema,
    Flowxml,
    Readonly,
    Error,
    Selection,
    Cursor,
    Zoom,
    Scroll,
    Edit,
    List,
    CanUndo,
    CanRedo,
    UndoName,
    RedoName,
};

// A scroll-bar action; Thumb drags the thumb to `number`.
enum class ScrollAction { LineUp, LineDown, PageUp, PageDown, Thumb };

// One parsed command. Only the fields its op uses are set.
struct ScriptCommand {
    ScriptOp op = ScriptOp::Update;
    int64_t line = 0;   // in the script file, from 1
    gfx::Point point;   // pointer commands, canvas client pixels
    gfx::Size size;     // open, resize
    bool shift = false; // press, click, key, wheel
    bool control = false;
    // readonly, command id, control id, answer id, thumb position, wait ms,
    // zoom; the wheel's turn (positive away from the person)
    int32_t number = 0;
    std::string text;   // schema, path, typed text, item text, a key's character, put's name
    ole::Variant value; // put
    uint32_t key = 0;   // key: the virtual key, 0 for a character in `text`
    PrintWhat print = PrintWhat::Schema;
    bool horizontal = false; // scroll: the horizontal bar, else the vertical
    ScrollAction scroll = ScrollAction::LineDown;
};

struct ScriptError {
    int64_t line = 0;
    std::string what;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    // The first error; `commands` is then incomplete and must not run.
    std::optional<ScriptError> error;
    // The number of the last line, for errors at the end of the script.
    int64_t lastLine = 0;
};

// The largest client area `open` and `resize` accept, in pixels.
inline constexpr int32_t kMaxWindowSide = 4000;
// The longest `wait`, in milliseconds: an hour.
inline constexpr int32_t kMaxWait = 3'600'000;

ParsedScript ParseScript(std::string_view text);

// Writes `text` in double quotes with the script's escapes.
std::string Quoted(std::string_view text);

} // namespace pv::apps
