// Script errors of `pathvane script`, each with the line it names: the
// program is run on a script from standard input, as a user would pipe
// one in. A script error prints "line N: WHAT" on stderr and exits with 2;
// a script that cannot be parsed runs none of its lines.

#include "Pathvane.h"

#include <gtest/gtest.h>

#include <string>

namespace pv {
namespace {

using test::Pathvane;
using test::Ran;

// Feeds short scripts to the program and compares exit code, stderr and stdout with a table. The
// cases are split by the moment of failure: one table holds scripts refused while they are parsed,
// the other scripts that stop while they run, and ExpectErrors checks both in the same way. Each
// case starts a new process, so no open control, menu or dialog carries over from one case to the
// next. The last two tests leave the tables and cover a script that is not given or cannot be
// read, and one that succeeds.
struct ErrorCase {
    const char* name;
    const char* script;
    // The whole of stderr with its final newline, not a part to search for, so an extra line of
    // output fails the case too.
    const char* err;
    // The default lets a case stop after three values, and it is still a check: such a case
    // requires that nothing was printed. That is how the parse errors show that no line ran.
    const char* out = "";
};

// Taking the table by reference to an array lets the compiler deduce N and the loop below cover
// each entry; a plain pointer would lose the length. A new case needs no count changed anywhere.
template <size_t N> void ExpectErrors(const ErrorCase (&cases)[N]) {
    for (const ErrorCase& c : cases) {
        // The checks below do not know which case they belong to; this adds its name to a failure
        // message.
        SCOPED_TRACE(c.name);
        // The script passes through a std::string made from a C string, so it would end at the
        // first zero byte. Run writes it to a scratch file and redirects that to standard input,
        // which the "-" argument selects.
        Ran ran = Pathvane({"script", "-"}, c.script);
        // The checks in this loop are expectations, not assertions, so one failed case does not
        // hide the cases after it. The code is 2 for both tables; only stdout tells whether lines
        // ran before the error.
        EXPECT_EQ(ran.code, 2);
        EXPECT_EQ(ran.err, c.err);
        EXPECT_EQ(ran.out, c.out);
    }
}

// Errors found before anything runs: the words of a line.
const ErrorCase kParseErrors[] = {
    {"UnknownCommand", "open\n\n# fine so far\nfrobnicate 1 2\n",
     "line 4: unknown command 'frobnicate'\n"},
    {"ParsedBeforeRunning", "open\nprint readonly\nbogus\n", "line 3: unknown command 'bogus'\n"},
    {"MissingCoordinate", "click 10\n", "line 1: click: expected X Y [shift] [ctrl]\n"},
    {"NotANumber", "move 10 ten\n", "line 1: move: 'ten' is not a number\n"},
    {"PlusSignIsNotDecimal", "move +10 10\n", "line 1: move: '+10' is not a number\n"},
    {"NumberTooLarge", "move 99999999999 0\n",
     "line 1: move: 99999999999 is out of range (-2147483648 to 2147483647)\n"},
    {"UnknownModifier", "press 1 2 alt\n", "line 1: press: expected X Y [shift] [ctrl]\n"},
    {"RepeatedModifier", "click 1 2 shift shift\n", "line 1: click: expected X Y [shift] [ctrl]\n"},
    {"ExtraArgument", "release 1 2 3\n", "line 1: release: expected X Y\n"},
    {"EmptyWindow", "open 0 600\n", "line 1: open: 0 is out of range (1 to 4000)\n"},
    {"OneSizeOnly", "open 640\n", "line 1: open: expected [W H]\n"},
    {"ReadonlyOutOfRange", "readonly 32768\n",
     "line 1: readonly: 32768 is out of range (-32768 to 32767)\n"},
    {"CommandIdOutOfRange", "command 65536\n",
     "line 1: command: 65536 is out of range (0 to 65535)\n"},
    {"UnknownKey", "key f1\n", "line 1: key: unknown key 'f1'\n"},
    {"TwoCharacterKey", "key ab\n", "line 1: key: unknown key 'ab'\n"},
    {"KeyWithAnUnknownModifier", "key z alt\n", "line 1: key: expected NAME [shift] [ctrl]\n"},
    {"KeyWithAModifierTwice", "key z ctrl ctrl\n", "line 1: key: expected NAME [shift] [ctrl]\n"},
    {"UnknownKeyModifier", "key up alt\n", "line 1: key: expected NAME [shift] [ctrl]\n"},
    {"UndoTakesNothing", "undo 2\n", "line 1: undo: expected no arguments\n"},
    {"UnknownAnswer", "answer maybe\n", "line 1: answer: expected yes, no or ok\n"},
    {"WheelSideways", "wheel left 1 2\n",
     "line 1: wheel: expected up or down, then [shift] [ctrl] X Y\n"},
    {"WheelWithoutPoint", "wheel up\n",
     "line 1: wheel: expected up or down, then [shift] [ctrl] X Y\n"},
    {"WheelRepeatedModifier", "wheel down ctrl ctrl 1 2\n",
     "line 1: wheel: expected up or down, then [shift] [ctrl] X Y\n"},
    {"WheelModifierAfterThePoint", "wheel down 1 2 shift\n",
     "line 1: wheel: expected up or down, then [shift] [ctrl] X Y\n"},
    {"ZoomAboveTheLadder", "zoom 25\n", "line 1: zoom: 25 is out of range (1 to 24)\n"},
    {"ZoomZero", "zoom 0\n", "line 1: zoom: 0 is out of range (1 to 24)\n"},
    {"UnknownPrint", "print colour\n",
     "line 1: print: expected schema, flowxml, readonly, error, selection, cursor, zoom, "
     "scroll, can-undo, can-redo, undo-name, redo-name, edit ID or list ID\n"},
    {"PrintEditWithoutId", "print edit\n",
     "line 1: print: expected schema, flowxml, readonly, error, selection, cursor, zoom, "
     "scroll, can-undo, can-redo, undo-name, redo-name, edit ID or list ID\n"},
    {"UnknownScrollBar", "scroll d line-up\n",
     "line 1: scroll: expected h or v, then line-up, line-down, page-up, page-down or to N\n"},
    {"UnknownScrollAction", "scroll v sideways\n",
     "line 1: scroll: expected h or v, then line-up, line-down, page-up, page-down or to N\n"},
    {"UpdateTakesNothing", "update now\n", "line 1: update: expected no arguments\n"},
    {"UnknownVerb", "verb open\n", "line 1: verb: expected properties\n"},
    {"SetWithoutText", "set 204\n", "line 1: set: expected ID \"TEXT\"\n"},
    {"UnterminatedQuote", "schema \"abc\n", "line 1: unterminated quoted text\n"},
    {"EscapeAtTheEnd", "schema \"abc\\", "line 1: unterminated quoted text\n"},
    {"UnknownEscape", "schema \"a\\tb\"\n", "line 1: unknown escape '\\t'\n"},
    {"EscapedSpace", "text \"a\\ b\"\n", "line 1: unknown escape\n"},
    {"QuoteInsideAWord", "schema a\"b\"\n", "line 1: a quote inside a word\n"},
    {"TextAfterAQuote", "schema \"a\"b\n", "line 1: text after a closing quote\n"},
    {"CarriageReturnsEndLines", "open\r\nbogus\r\n", "line 2: unknown command 'bogus'\n"},
    {"WaitWithoutTime", "wait\n", "line 1: wait: expected MS\n"},
    {"NegativeWait", "wait -1\n", "line 1: wait: -1 is out of range (0 to 3600000)\n"},
    {"WaitLongerThanAnHour", "wait 3600001\n",
     "line 1: wait: 3600001 is out of range (0 to 3600000)\n"},
    {"CloseBoxTakesNothing", "close-box 1\n", "line 1: close-box: expected no arguments\n"},
    {"PutBeyondItsType", "put readonly int16 40000\n", "line 1: put: '40000' does not fit int16\n"},
    {"PutNegativeUnsigned", "put readonly uint32 -1\n", "line 1: put: '-1' does not fit uint32\n"},
    {"PutNotANumber", "put readonly int32 one\n", "line 1: put: 'one' does not fit int32\n"},
    {"PutUnknownType", "put readonly float 1\n",
     "line 1: put: expected NAME, then empty, text \"TEXT\" or an integer type and N\n"},
    {"PutEmptyWithAValue", "put readonly empty 1\n",
     "line 1: put: expected NAME, then empty, text \"TEXT\" or an integer type and N\n"},
};
TEST(ScriptErrorsTest, ParseErrorsNameTheLineAndRunNothing) {
    // Several range cases sit one step outside an inclusive limit: zoom 0 and 25 for 1 to 24, wait
    // -1 and 3600001 for 0 to 3600000. Moving a limit means changing both the script and the
    // message.
    ExpectErrors(kParseErrors);
}

// Errors of a running script: what it printed before stays printed.
const ErrorCase kRunErrors[] = {
    {"InputBeforeOpen", "print readonly\nclick 10 10\n", "line 2: no control is open\n",
     "readonly: 0\n"},
    {"KeyWithNothingToTakeIt", "key a\n", "line 1: no control is open\n"},
    {"WheelBeforeOpen", "wheel up 10 10\n", "line 1: no control is open\n"},
    {"ScrollPositionBeforeOpen", "print scroll\n", "line 1: no control is open\n"},
    {"CommandAfterClose", "open\nclose\ncommand 32873\n", "line 3: no control is open\n"},
    {"ScreenshotBeforeOpen", "screenshot x.png\n", "line 1: no control is open\n"},
    {"OpenTwice", "open\nopen 300 200\n", "line 2: a control is open already\n"},
    {"CloseBeforeOpen", "close\n", "line 1: no control is open\n"},
    {"ResizeBeforeOpen", "resize 300 200\n", "line 1: no control is open\n"},
    {"ReleaseWithoutPress", "open\nrelease 10 10\n", "line 2: the left button is not down\n"},
    {"PressTwice", "open\npress 300 300\npress 310 310\n",
     "line 3: the left button is down already\n"},
    {"ChooseWhileHeld", "open\nrclick 300 300\npress 10 10\nchoose \"Create Task\"\n",
     "line 4: the left button is down already\n",
     "menu: \"Create Task\" \"Create Start\" \"Create End\" \"Refresh\" - \"About\"\n"},
    {"AnswerWithoutMessageBox", "open\nanswer yes\n", "line 2: no message box is open\n"},
    {"AnswerNotOffered", "schema \"bad\"\nopen\nanswer yes\n",
     "line 3: the message box has no yes button\n",
     "messagebox: \"Not a valid Strelm Campaign Pathvane Definition\" buttons=ok icon=none "
     "default=ok\n"},
    {"ChooseWithoutMenu", "open\nchoose \"Create Task\"\n", "line 2: no popup menu is open\n"},
    {"ChooseMissingItem", "open\nrclick 300 300\nchoose \"Create Nothing\"\n",
     "line 3: the menu has no item \"Create Nothing\"\n",
     "menu: \"Create Task\" \"Create Start\" \"Create End\" \"Refresh\" - \"About\"\n"},
    {"SetWithoutDialog", "open\nset 204 \"x\"\n", "line 2: no dialog is open\n"},
    {"PrintEditWithoutDialog", "open\nprint edit 204\n", "line 2: no dialog is open\n"},
    {"SetMissingEdit", "open\ncommand 32873\ndblclick 30 20\nset 999 \"x\"\n",
     "line 4: the dialog has no edit control 999\n", "dialog: \"Task Properties\"\n"},
    {"PrintMissingList", "open\ncommand 32873\ndblclick 30 20\nprint list 204\n",
     "line 4: the dialog has no drop-down list 204\n", "dialog: \"Task Properties\"\n"},
    {"PickMissingItem", "open\ncommand 32873\ndblclick 30 20\npick 202 \"MANUAL\"\n",
     "line 4: drop-down list 202 has no item \"MANUAL\"\n", "dialog: \"Task Properties\"\n"},
    {"DialogUnderAMessageBox",
     "open\ncommand 32873\ndblclick 30 20\nset 204 \"a-br-b\"\nbutton 1\nset 204 \"c\"\n",
     "line 6: a message box is open\n",
     "dialog: \"Task Properties\"\nmessagebox: \"A task name cannot contain \\\"-br-\\\", which "
     "the "
     "diagram text uses to mark a line break. Please change the name.\" buttons=ok icon=stop "
     "default=ok\n"},
    {"CloseBoxWithoutDialog", "open\nclose-box\n", "line 2: no dialog is open\n"},
    {"AboutBoxHasNoCloseBox", "about\nclose-box\n", "line 2: the dialog has no close box\n",
     "dialog: \"About Pathvane\"\n"},
    {"MissingButton", "open\ncommand 32873\ndblclick 30 20\nbutton 99\n",
     "line 4: the dialog has no button 99\n", "dialog: \"Task Properties\"\n"},
    {"CloseWhileMenuOpen", "open\nrclick 300 300\nclose\n",
     "line 3: cannot close while a popup menu is open\n",
     "menu: \"Create Task\" \"Create Start\" \"Create End\" \"Refresh\" - \"About\"\n"},
    {"ScriptEndsInMessageBox", "open\ncommand 32873\nclick 30 20\ncommand 32883\n# no answer\n",
     "line 5: the script ended while a message box was open\n",
     "messagebox: \"This will delete all the selected objects.\\n\\nDo you want to continue ?\" "
     "buttons=yes-no icon=stop default=no\n"},
    {"ScriptEndsInDialog", "open\ncommand 32873\ndblclick 30 20\nset 204 \"half\"\n",
     "line 4: the script ended while a dialog was open\n", "dialog: \"Task Properties\"\n"},
    {"ScriptEndsInTracker", "open\ncommand 32873\npress 30 20\nmove 200 200\n",
     "line 4: the script ended while a tracker was open\n"},
    {"ScriptEndsInAboutBox", "about\n", "line 1: the script ended while a dialog was open\n",
     "dialog: \"About Pathvane\"\n"},
    {"ThumbWithNothingToScroll", "open 4000 4000\nscroll v to 10\n",
     "line 2: the vertical scroll bar shows no thumb\n"},
    {"PageUpAtTheTop", "open\nscroll h page-up\n",
     "line 2: the horizontal scroll bar shows no page-up\n"},
    {"MissingSchemaFile", "schema-file no-such-file.txt\n",
     "line 1: cannot read 'no-such-file.txt': No such file or directory\n"},
    {"SchemaFileIsAFolder", "schema-file /\n", "line 1: cannot read '/': Is a directory\n"},
    {"SchemaFileIsADevice", "schema-file /dev/zero\n",
     "line 1: cannot read '/dev/zero': not a regular file\n"},
    {"UnwritableScreenshot", "open\nscreenshot /no-such-folder/x.png\n",
     "line 2: cannot write '/no-such-folder/x.png': No such file or directory\n"},
};
TEST(ScriptErrorsTest, RunErrorsNameTheLineAndStopTheScript) {
    // The file cases rely on their surroundings: no-such-file.txt must not exist in the folder the
    // tests run from, nor /no-such-folder at the root.
    ExpectErrors(kRunErrors);
}

TEST(ScriptUsageTest, NeedsOneScriptThatCanBeRead) {
    // Without a script argument the program answers with its usage and code 3, apart from the 2 of
    // a script error.
    Ran ran = Pathvane({"script"});
    EXPECT_EQ(ran.code, 3);
    EXPECT_NE(ran.err.find("usage: pathvane script FILE"), std::string::npos) << ran.err;
    // The reasons are those that schema-file gives in kRunErrors, but here the script itself
    // cannot be read. No line can be named, so the message starts with the command and the code is
    // 4 instead of 2.
    const std::pair<const char*, const char*> unreadable[] = {
        {"/no-such-folder/x.pvs", "No such file or directory"},
        {"/", "Is a directory"},
        {"/dev/zero", "not a regular file"},
    };
    for (const auto& [path, why] : unreadable) {
        ran = Pathvane({"script", path});
        EXPECT_EQ(ran.code, 4) << path;
        EXPECT_EQ(ran.err,
                  std::string("pathvane script: cannot read '") + path + "': " + why + "\n");
    }
}

TEST(ScriptUsageTest, RunsFromStandardInput) {
    // The last line has no newline and must still run. No control is opened either: readonly can
    // be set and printed without one, unlike the input commands in kRunErrors.
    Ran ran = Pathvane({"script", "-"}, "readonly 3\nprint readonly");
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.out, "readonly: 3\n");
    EXPECT_EQ(ran.err, "");
}

} // namespace
} // namespace pv
