#pragma once

// pathvane script FILE: a host without a display that drives the control
// the way a person and a host program would, from a text script
// (ScriptParser.h has the language).
//
// The host is the headless backend's input source. Whenever a loop waits
// for input (the top-level loop, or the nested loop of a tracker, a popup
// menu, a message box, a dialog or a drop-down list), the host first prints
// a line for each menu, message box or dialog that has opened since it was
// last asked, then runs the next lines: host commands (schema, readonly,
// update, print, screenshot) run at once, whatever is open; the first
// command that acts (an input command, which queues real pointer and key
// events, or open, close, resize, command, about, verb) ends the turn, so
// that the events are delivered and everything they cause, paints
// included, has happened before the next line runs. A modal element that
// opens meanwhile is simply the loop that asks next.
//
// A script error (a bad line, a command the current state refutes, the
// script ending while a modal element is open) prints "line N: WHAT" on
// the error stream; the host then answers that no more input will come,
// every loop ends, and the script exits with kRefused (ExitCode.h).

#include "ScriptParser.h"
#include "Subcommands.h"

#include "control/CPathvaneCtrl.h"
#include "control/PathvaneControl.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pv::ui {
class Dialog;
}

namespace pv::apps {

// pathvane script FILE|-: exits with a code of ExitCode.h.
int RunScript(Args args);

class ScriptHost {
public:
    // Where the host window's top-left corner sits on the headless screen,
    // which leaves room around the largest window for negative canvas
    // coordinates and for popups.
    static constexpr gfx::Point kHostOrigin{200, 200};
    static constexpr gfx::Size kScreenSize{kMaxWindowSide + 400, kMaxWindowSide + 400};

    // Prints to `out` (print lines and modal elements) and `err` (errors).
    ScriptHost(std::ostream& out_, std::ostream& err_);
    // The same on a backend of the caller's (the web element's), whose
    // screen should be kScreenSize while the script runs.
    ScriptHost(std::ostream& out_, std::ostream& err_, ui::headless::HeadlessBackend& backend_);
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Runs the script; schema-file paths start at `folder`. Returns the
    // exit code: kDone, or kRefused after a script error.
    int Run(const ParsedScript& script, std::filesystem::path folder_);

private:
    enum class Step { Next, Yield };
    enum class Hold { Down, Up };

    // The input source: true after queueing input or acting, false when no
    // more input will come.
    bool Feed();
    void Announce();
    Step Execute(const ScriptCommand& c);
    Step Host(const ScriptCommand& c);
    Step Print(const ScriptCommand& c);
    // Prints a 16-bit property as `what: N`.
    void Flag(ole::Dispatch& dispatch, std::string_view member, std::string_view what);
    Step Screenshot(const ScriptCommand& c);
    Step Open(const ScriptCommand& c);
    Step Close(const ScriptCommand& c);
    // Pointer and key input for the canvas or the focus, and commands.
    Step Input(const ScriptCommand& c);
    Step Scroll(const ScriptCommand& c);
    Step Choose(const ScriptCommand& c);
    Step Answer(const ScriptCommand& c);
    Step Set(const ScriptCommand& c);
    // Clicks the open dialog's close box.
    Step CloseBox(const ScriptCommand& c);
    Step StartPick(const ScriptCommand& c);
    // Clicks the item once the drop-down list of `pick_` is open,
    // scrolling the list first when the item is out of view.
    void ContinuePick();

    void Fail(int64_t line, std::string_view what);
    bool IsOpen() const;
    LayoutMgr& View() { return control->GetContainer().GetView(); }
    // The innermost running dialog that is not a message box; null when
    // none.
    ui::Dialog* OpenDialog(const ScriptCommand& c);
    // Checks that the canvas can take pointer input.
    bool NeedCanvas(const ScriptCommand& c);
    void NewControl();

    // Queued input. The pointer moves only when it is elsewhere.
    void MoveTo(gfx::Point screen, bool always = false);
    void ClickAt(gfx::Point screen);
    // Presses (or lets go of) the Shift and Control keys the command holds.
    void HoldModifiers(const ScriptCommand& c, Hold hold);
    // A point in the middle of `part` of a window's scroll bar, or none.
    std::optional<gfx::Point> ScrollBarPoint(const ui::Window& window, ui::Bar bar,
                                             ui::ScrollBar::Part part) const;

    std::ostream& out;
    std::ostream& err;
    // Declared first so that it goes last: detaching destroys any window
    // left. Null on the caller's backend.
    std::unique_ptr<ui::headless::HeadlessBackend> ownBackend;
    ui::headless::HeadlessBackend& backend;
    std::unique_ptr<ui::Window> hostWindow;
    // Activated by ProgID when the control is registered, else made directly.
    PathvaneControl control;

    std::vector<ScriptCommand> commands;
    size_t next = 0;
    int64_t lastLine = 0;
    std::filesystem::path folder;
    // Where the pointer will be once the queued input is delivered.
    gfx::Point pointer;
    bool leftDown = false;
    const ScriptCommand* pick = nullptr;
    int32_t pickSteps = 0;
    // Menus, message boxes and dialogs whose line has been printed.
    std::vector<ui::WindowHandle> announced;
    bool ended = false;
    bool failed = false;
};

} // namespace pv::apps
