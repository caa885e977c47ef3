/*
 * Plays a script of commands against the control on a screen that needs no display, and prints
 * what the control shows. RunScript reads and parses the whole script first; ScriptHost::Run then
 * makes Feed the source of input and starts the message loop. Feed announces newly opened menus
 * and dialogs and executes commands until one yields, so that the loop can deliver the input of
 * that command before the next one runs. Commands that work a menu, dialog or scroll bar look up
 * its place on the screen and click there. The first failure is kept in `failed` and ends the run.
 */
#include "ScriptHost.h"

#include "DiagramInput.h"
#include "ExitCode.h"
#include "InputFile.h"
#include "PngFile.h"

#include "model/ModelMgr.h"
#include "model/Object.h"
#include "persist/DiagramDocument.h"
#include "platform/gfx/RasterDC.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxList.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Edit.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/Message.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"

#include <algorithm>
#include <iostream>

namespace pv::apps {

namespace {

constexpr std::string_view kUsage =
    "usage: pathvane script FILE\n"
    "\n"
    "Runs a script (FILE, or - for standard input) that places the control in a\n"
    "window of a screen without a display, puts its properties, drives it with\n"
    "pointer and key input, answers its menus, message boxes and dialogs, and\n"
    "prints what it shows. One command a line; # starts a comment line; \"TEXT\"\n"
    "may hold spaces and the escapes \\\" \\\\ \\n. X Y are client pixels of the canvas.\n"
    "\n"
    "  schema \"TEXT\" | schema-file PATH | readonly N     put a property\n"
    "  put NAME empty | put NAME text \"TEXT\" | put NAME TYPE N\n"
    "      put a property as a host passes it, TYPE being int8, uint8, int16, uint16,\n"
    "      int32, uint32, int64 or uint64, and print the result\n"
    "  open [W H] | resize W H | close                   the control's window\n"
    "  move X Y | release X Y | dblclick X Y | rclick X Y\n"
    "  press X Y [shift] [ctrl] | click X Y [shift] [ctrl]\n"
    "  key escape|enter|tab|up|down|left|right|home|end|backspace|delete|plus|minus|C\n"
    "      [shift] [ctrl]\n"
    "  text \"TEXT\" | command ID\n"
    "  scroll h|v line-up|line-down|page-up|page-down|to N\n"
    "  wheel up|down [shift] [ctrl] X Y                  one notch of the wheel\n"
    "  zoom N                                            put the zoom (1 to 24)\n"
    "  choose \"ITEM\" | answer yes|no|ok                  the open menu or message box\n"
    "  set ID \"TEXT\" | pick ID \"ITEM\" | button ID        the open dialog\n"
    "  close-box                                         the open dialog's close box\n"
    "  wait MS                                           let time pass\n"
    "  update | verb properties | about | undo | redo\n"
    "  print schema|flowxml|readonly|error|selection|cursor|zoom|scroll\n"
    "      | print edit ID | print list ID\n"
    "  print can-undo|can-redo|undo-name|redo-name            the canvas's edit history\n"
    "  screenshot PATH\n"
    "\n"
    "schema-file paths start at the script's folder, screenshot paths at the\n"
    "current folder. Menus, message boxes and dialogs print a line as they open.\n"
    "Every input takes 10 ms of the screen's clock, and two left presses at most\n"
    "500 ms and 2 pixels apart make a double click: wait MS lets time pass.\n"
    "\n"
    "A script error prints \"line N: WHAT\" on stderr.\n";

// A printed value stays on its one line.
std::string OneLine(std::string_view value) {
    std::string line;
    for (char c : value) {
        if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

void PrintValue(std::ostream& out, std::string_view what, std::string_view value) {
    // An empty value leaves the bare name and colon, with no space at the end, as in selection:
    // when nothing is selected.
    out << what << ':';
    if (!value.empty())
        out << ' ' << OneLine(value);
    out << '\n';
}

// The control with that id anywhere inside `parent` (inside child dialogs
// too), of that kind; null when none.
template <class T> T* FindControl(const ui::Window& parent, int32_t id) {
    // Depth first, a child before what is inside it. A child with the right id but of another kind
    // does not end the search, so a label that shares its id with an edit control is not in the
    // way.
    for (ui::Window* child : parent.Children()) {
        if (child->GetDlgCtrlID() == id)
            if (auto* control = dynamic_cast<T*>(child))
                return control;
        if (T* inside = FindControl<T>(*child, id))
            return inside;
    }
    return nullptr;
}

// The commands that press the left button, which a held button forbids.
bool PressesLeft(ScriptOp op) {
    // Each of these can reach backend.LeftDown, most by way of ClickAt. A new command that clicks
    // belongs here too, since the default lets it run with the button held.
    switch (op) {
    case ScriptOp::Press:
    case ScriptOp::Click:
    case ScriptOp::DblClick:
    case ScriptOp::Scroll:
    case ScriptOp::Choose:
    case ScriptOp::Answer:
    case ScriptOp::Set:
    case ScriptOp::Pick:
    case ScriptOp::Button:
    case ScriptOp::CloseBox:
        return true;
    default:
        return false;
    }
}

const char* AnswerName(int32_t id) {
    return id == ui::IDYES ? "yes" : id == ui::IDNO ? "no" : "ok";
}

std::string MenuLine(const ui::MenuWindow& menu) {
    std::string line = "menu:";
    for (size_t i = 0; i < menu.ItemCount(); ++i)
        line += menu.IsSeparator(i) ? " -" : " " + Quoted(menu.ItemText(i));
    return line;
}

std::string MessageBoxLine(const ui::MessageBoxWindow& box) {
    bool yesNo = false;
    for (const auto& button : box.Buttons())
        yesNo = yesNo || button.id == ui::IDYES;
    return "messagebox: " + Quoted(box.Text()) + " buttons=" + (yesNo ? "yes-no" : "ok") +
           " icon=" + (box.HasStopIcon() ? "stop" : "none") +
           " default=" + AnswerName(box.DefaultAnswer());
}

} // namespace

int RunScript(Args args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage << '\n' << kExitCodeTable;
        return kDone;
    }
    if (args.size() != 1) {
        std::cerr << "pathvane script: give one script FILE, or - for standard input\n\n" << kUsage;
        return kBadUsage;
    }
    const std::string path(args[0]);
    std::string error;
    std::optional<std::string> text = ReadInput(path, error);
    if (!text) {
        std::cerr << "pathvane script: cannot read '" << path << "': " << error << '\n';
        return kCannotRead;
    }
    // Parsed to the end before a control exists, so a mistake on the last line means that no
    // command runs at all.
    ParsedScript script = ParseScript(*text);
    if (script.error) {
        std::cerr << "line " << script.error->line << ": " << script.error->what << '\n';
        return kRefused;
    }
    ScriptHost host(std::cout, std::cerr);
    // For standard input the folder is empty, and schema-file paths then start at the current
    // folder.
    const std::filesystem::path folder =
        path == "-" ? std::filesystem::path() : std::filesystem::path(path).parent_path();
    return host.Run(script, folder);
}

// ownBackend has to be declared before `backend` in the class, because `backend` is bound to what
// it points to, and members are initialised in the order of their declaration.
ScriptHost::ScriptHost(std::ostream& out_, std::ostream& err_)
    : out(out_), err(err_),
      ownBackend(std::make_unique<ui::headless::HeadlessBackend>(kScreenSize)),
      backend(*ownBackend) {
    NewControl();
}

ScriptHost::ScriptHost(std::ostream& out_, std::ostream& err_,
                       ui::headless::HeadlessBackend& backend_)
    : out(out_), err(err_), backend(backend_) {
    NewControl();
}

// The control goes before its host window, while all its parts are alive.
ScriptHost::~ScriptHost() {
    control.Reset();
    hostWindow.reset();
}

int ScriptHost::Run(const ParsedScript& script, std::filesystem::path folder_) {
    if (!control)
        return kRefused;
    commands = script.commands;
    lastLine = script.lastLine;
    folder = std::move(folder_);
    // The source refers to this object, so it is taken out again as soon as the loop ends.
    backend.SetInputSource([this] { return Feed(); });
    ui::RunMessageLoop();
    backend.SetInputSource(nullptr);
    out.flush();
    return failed ? kRefused : kDone;
}

// A failure is printed here, and Run then refuses to start without a control. Close calls this
// too: a control without a window is what the schema and put commands work on until the next open.
void ScriptHost::NewControl() {
    if (ole::Status status = CreatePathvaneControl(control); !status.Ok()) {
        err << "pathvane script: the control could not be created: " << status.message << '\n';
        return;
    }
    control->InitNew();
}

bool ScriptHost::IsOpen() const {
    // A control exists without a window before the first open and after a close, so both it and
    // the host window are asked.
    return hostWindow && hostWindow->IsCreated() && control && control->IsCreated();
}

void ScriptHost::Fail(int64_t line, std::string_view what) {
    if (failed)
        return;
    failed = true;
    // Flushed first so that the output of earlier commands comes before the error when both
    // streams go to one place.
    out.flush();
    err << "line " << line << ": " << what << '\n';
}

// Called by the message loop for more input. The result is true when a command or a pick step has
// yielded, and false when the script is over or has failed.
bool ScriptHost::Feed() {
    if (failed)
        return false;
    // Windows opened by the last command are printed before the next command can print, which
    // keeps the output in the order of events.
    Announce();
    pointer = backend.PointerPosition();
    // A pick under way goes before the commands and takes one step per call, so that the list can
    // open or scroll in between.
    if (pick) {
        ContinuePick();
        return !failed;
    }
    while (next < commands.size()) {
        // `next` moves on before the command is executed, so a Feed call from a modal loop inside
        // Execute goes on with the following command instead of repeating this one.
        const ScriptCommand& c = commands[next++];
        pointer = backend.PointerPosition();
        Step step = Execute(c);
        // Looked at before the step, so what a command returns after Fail has no effect.
        if (failed)
            return false;
        if (step == Step::Yield)
            return true;
    }
    // The check for a menu or dialog left open is made once, the first time the commands run out.
    // The error names the script's last line, as no single command is to blame.
    if (!ended) {
        ended = true;
        std::string_view waiting = ui::ModalScope::Current();
        if (!waiting.empty())
            Fail(lastLine, "the script ended while " + std::string(waiting) + " was open");
    }
    return false;
}

// Window handles are never reused, so a menu or dialog that opens where an
// earlier one was is still new.
void ScriptHost::Announce() {
    std::erase_if(announced, [](ui::WindowHandle h) { return !h.IsAlive(); });
    std::vector<ui::Window*> opened;
    auto isNew = [this](const ui::Window& w) {
        return w.IsCreated() &&
               std::find(announced.begin(), announced.end(), w.GetHandle()) == announced.end();
    };
    for (ui::Dialog* dialog : ui::Dialog::Running())
        if (isNew(*dialog))
            opened.push_back(dialog);
    if (ui::MenuWindow* menu = ui::MenuWindow::Open(); menu && isNew(*menu))
        opened.push_back(menu);
    // Dialogs and the menu come from two places, so they are sorted together by handle, which
    // gives a fixed order when several are new at once.
    std::sort(opened.begin(), opened.end(), [](const ui::Window* a, const ui::Window* b) {
        return a->GetHandle().Value() < b->GetHandle().Value();
    });
    for (ui::Window* w : opened) {
        announced.push_back(w->GetHandle());
        // A message box is among the running dialogs, so it has to be tested for before the
        // general case.
        if (auto* menu = dynamic_cast<ui::MenuWindow*>(w))
            out << MenuLine(*menu) << '\n';
        else if (auto* box = dynamic_cast<ui::MessageBoxWindow*>(w))
            out << MessageBoxLine(*box) << '\n';
        else
            out << "dialog: " << Quoted(w->GetWindowText()) << '\n';
    }
}

ScriptHost::Step ScriptHost::Execute(const ScriptCommand& c) {
    // `leftDown` is set by press and cleared by release or close; between them these commands are
    // refused, so a drag is not broken by a second press.
    if (leftDown && PressesLeft(c.op)) {
        Fail(c.line, "the left button is down already");
        return Step::Next;
    }
    switch (c.op) {
    case ScriptOp::Schema:
    case ScriptOp::SchemaFile:
    case ScriptOp::Readonly:
    case ScriptOp::Put:
    case ScriptOp::Update:
        // Host, Print and Screenshot return Next, and the following command runs in the same Feed
        // call; commands that make input or change the window return Yield to let the loop work
        // first.
        return Host(c);
    case ScriptOp::Print:
        return Print(c);
    case ScriptOp::Screenshot:
        return Screenshot(c);
    case ScriptOp::Open:
    case ScriptOp::Resize:
        return Open(c);
    case ScriptOp::Close:
        return Close(c);
    case ScriptOp::Move:
    case ScriptOp::Press:
    case ScriptOp::Release:
    case ScriptOp::Click:
    case ScriptOp::DblClick:
    case ScriptOp::RClick:
    case ScriptOp::Key:
    case ScriptOp::Text:
    case ScriptOp::Wheel:
    case ScriptOp::Command:
        return Input(c);
    case ScriptOp::Zoom:
        control->Query<ole::Dispatch>()->Put("zoom", ole::Variant(static_cast<int16_t>(c.number)));
        return Step::Yield;
    case ScriptOp::Scroll:
        return Scroll(c);
    case ScriptOp::Choose:
        return Choose(c);
    case ScriptOp::Answer:
        return Answer(c);
    case ScriptOp::Set:
    case ScriptOp::Button:
        return Set(c);
    case ScriptOp::Pick:
        return StartPick(c);
    case ScriptOp::CloseBox:
        return CloseBox(c);
    case ScriptOp::Wait:
        backend.Pause(static_cast<uint32_t>(c.number));
        return Step::Yield;
    case ScriptOp::VerbProperties:
        control->OnProperties();
        return Step::Yield;
    case ScriptOp::About:
        control->Query<ole::Dispatch>()->Call("AboutBox");
        return Step::Yield;
    case ScriptOp::Undo:
        control->Query<ole::Dispatch>()->Call("undo");
        return Step::Yield;
    case ScriptOp::Redo:
        control->Query<ole::Dispatch>()->Call("redo");
        return Step::Yield;
    }
    return Step::Next;
}

// --- Host commands ------------------------------------------------------

ScriptHost::Step ScriptHost::Host(const ScriptCommand& c) {
    ole::Dispatch& dispatch = *control->Query<ole::Dispatch>();
    switch (c.op) {
    case ScriptOp::Schema:
        // The result of this put is dropped, as it is for schema-file and readonly; the put
        // command is the one that prints it.
        dispatch.Put("schema", ole::Variant(c.text));
        break;
    case ScriptOp::SchemaFile: {
        std::string error;
        // An absolute path in the script replaces the folder, by the rules of the path operator /.
        std::optional<std::string> lines = ReadDiagramFile(folder / c.text, error);
        if (!lines) {
            Fail(c.line, "cannot read '" + c.text + "': " + error);
            break;
        }
        dispatch.Put("schema", ole::Variant(ToOneLine(*lines)));
        break;
    }
    case ScriptOp::Readonly:
        dispatch.Put("readonly", ole::Variant(static_cast<int16_t>(c.number)));
        break;
    case ScriptOp::Put:
        out << "put " << c.text << ": " << ole::ResultText(dispatch.Put(c.text, c.value)) << '\n';
        break;
    case ScriptOp::Update:
        dispatch.Call("updateSchema");
        break;
    default:
        break;
    }
    return Step::Next;
}

ScriptHost::Step ScriptHost::Print(const ScriptCommand& c) {
    ole::Dispatch& dispatch = *control->Query<ole::Dispatch>();
    // Prints a text property under its own name; a value of another type prints like an empty one.
    auto property = [&](std::string_view name) {
        ole::Variant value;
        dispatch.Get(name, value);
        PrintValue(out, name, value.Type() == ole::VarType::Text ? value.Text() : "");
    };
    switch (c.print) {
    case PrintWhat::Schema:
        property("schema");
        break;
    case PrintWhat::Flowxml:
        property("flowxml");
        break;
    case PrintWhat::Error: {
        // Not done with `property`, which would print the member's name, flowerror, in place of
        // error.
        ole::Variant value;
        dispatch.Get("flowerror", value);
        PrintValue(out, "error", value.Type() == ole::VarType::Text ? value.Text() : "");
        break;
    }
    case PrintWhat::Readonly:
        Flag(dispatch, "readonly", "readonly");
        break;
    case PrintWhat::CanUndo:
        Flag(dispatch, "canUndo", "can-undo");
        break;
    case PrintWhat::CanRedo:
        Flag(dispatch, "canRedo", "can-redo");
        break;
    case PrintWhat::UndoName:
        PrintValue(out, "undo-name", View().GetHistory().UndoName());
        break;
    case PrintWhat::RedoName:
        PrintValue(out, "redo-name", View().GetHistory().RedoName());
        break;
    case PrintWhat::Selection: {
        // Members that are not an Object are left out, and the ids are joined by single spaces, as
        // in selection: 3 7.
        std::string ids;
        for (Collectable* member : View().GetModelMgr().GetSelection().Snapshot()) {
            if (const auto* object = dynamic_cast<const Object*>(member))
                ids += (ids.empty() ? "" : " ") + std::to_string(object->GetId());
        }
        PrintValue(out, "selection", ids);
        break;
    }
    case PrintWhat::Cursor: {
        const std::string& name = backend.ShownCursor().Name();
        PrintValue(out, "cursor", name.empty() ? "none" : name);
        break;
    }
    case PrintWhat::Zoom: {
        ole::Variant value;
        dispatch.Get("zoom", value);
        PrintValue(out, "zoom",
                   std::to_string(value.Type() == ole::VarType::Int16 ? value.Int16() : 0));
        break;
    }
    case PrintWhat::Scroll: {
        // Unlike the undo names and the selection, this is read only when the canvas has its
        // window.
        if (!NeedCanvas(c))
            break;
        const gfx::Point at = View().GetScrollPosition();
        PrintValue(out, "scroll", std::to_string(at.x) + " " + std::to_string(at.y));
        break;
    }
    case PrintWhat::Edit: {
        ui::Dialog* dialog = OpenDialog(c);
        if (!dialog)
            break;
        auto* edit = FindControl<ui::Edit>(*dialog, c.number);
        if (!edit) {
            Fail(c.line, "the dialog has no edit control " + std::to_string(c.number));
            break;
        }
        out << "edit " << c.number << ": " << Quoted(edit->GetWindowText()) << '\n';
        break;
    }
    case PrintWhat::List: {
        ui::Dialog* dialog = OpenDialog(c);
        if (!dialog)
            break;
        auto* list = FindControl<ui::ComboBox>(*dialog, c.number);
        if (!list) {
            Fail(c.line, "the dialog has no drop-down list " + std::to_string(c.number));
            break;
        }
        out << "list " << c.number << ": selected=" << list->GetCurSel();
        for (int32_t i = 0; i < list->GetCount(); ++i)
            out << ' ' << Quoted(list->GetLBText(i));
        out << '\n';
        break;
    }
    }
    return Step::Next;
}

// `member` is the name the control knows and `what` the one the script uses, as with canUndo and
// can-undo. A value that is not an Int16 prints as 0.
void ScriptHost::Flag(ole::Dispatch& dispatch, std::string_view member, std::string_view what) {
    ole::Variant value;
    dispatch.Get(member, value);
    PrintValue(out, what, std::to_string(value.Type() == ole::VarType::Int16 ? value.Int16() : 0));
}

ScriptHost::Step ScriptHost::Screenshot(const ScriptCommand& c) {
    if (!IsOpen()) {
        Fail(c.line, "no control is open");
        return Step::Next;
    }
    // The host window's part of the screen: popups and dialogs over it show.
    const gfx::Rect area = hostWindow->GetWindowRect();
    gfx::Bitmap picture(area.Width(), area.Height(), ui::headless::HeadlessBackend::kScreenColor);
    gfx::RasterDC dc(picture);
    for (const ui::Window* w : ui::Desktop::Get().TopLevels()) {
        if (!w->IsVisible())
            continue;
        // Screen positions become picture positions by taking off the host's corner: with the host
        // at 100, 80 a menu at 150, 120 is drawn at 50, 40. Windows are drawn in the order of
        // TopLevels, so a later one covers an earlier one.
        const gfx::Bitmap& surface = w->GetSurface();
        dc.DrawBitmap(w->GetWindowRect().Offset(-area.left, -area.top), surface,
                      {0, 0, surface.Width(), surface.Height()});
    }
    if (std::string error; !WritePngFile(picture, c.text, error))
        Fail(c.line, "cannot write '" + c.text + "': " + error);
    return Step::Next;
}

// --- The control and its window ----------------------------------------

ScriptHost::Step ScriptHost::Open(const ScriptCommand& c) {
    const gfx::Rect rect(kHostOrigin.x, kHostOrigin.y, kHostOrigin.x + c.size.cx,
                         kHostOrigin.y + c.size.cy);
    if (c.op == ScriptOp::Resize) {
        if (!IsOpen()) {
            Fail(c.line, "no control is open");
            return Step::Next;
        }
        hostWindow->MoveWindow(rect);
        // The client rectangle is read from the host after its move, so this has to come second.
        control->SetObjectRect(hostWindow->GetClientRect());
        return Step::Yield;
    }
    if (IsOpen()) {
        Fail(c.line, "a control is open already");
        return Step::Next;
    }
    hostWindow = std::make_unique<ui::Window>();
    // The control's window is made inside the host, and the || leaves it out when the host could
    // not be created.
    if (!hostWindow->Create(nullptr, rect, ui::Style::Visible) ||
        ole::Failed(control->CreateControlWindow(*hostWindow, hostWindow->GetClientRect())))
        Fail(c.line, "the control could not be created");
    return Step::Yield;
}

ScriptHost::Step ScriptHost::Close(const ScriptCommand& c) {
    if (!IsOpen()) {
        Fail(c.line, "no control is open");
        return Step::Next;
    }
    // The nested loop of a modal element may still refer to the control.
    if (std::string_view waiting = ui::ModalScope::Current(); !waiting.empty()) {
        Fail(c.line, "cannot close while " + std::string(waiting) + " is open");
        return Step::Next;
    }
    control.Reset();
    hostWindow.reset();
    // Properties put before do not carry over: the next open shows a newly initialised control.
    NewControl();
    // A button held down is let go as the window goes.
    if (leftDown)
        backend.LeftUp();
    leftDown = false;
    return Step::Yield;
}

// --- Input --------------------------------------------------------------

void ScriptHost::MoveTo(gfx::Point screen, bool always) {
    const gfx::Size size = backend.ScreenSize();
    // A point outside is pulled to the nearest edge pixel: on a screen 800 wide, x = 900 becomes
    // 799.
    screen = {std::clamp(screen.x, 0, size.cx - 1), std::clamp(screen.y, 0, size.cy - 1)};
    // A move to where the pointer already is sends nothing, unless the caller needs the event
    // itself, as the move command and the drag of the thumb do.
    if (!always && screen == pointer)
        return;
    backend.MoveTo(screen);
    pointer = screen;
}

void ScriptHost::HoldModifiers(const ScriptCommand& c, Hold hold) {
    // Shift goes down before Control and comes up after it, so the two calls around an input nest.
    // Each Down needs its Up, or the key stays held for later commands.
    auto change = [&](uint32_t vk) {
        if (hold == Hold::Down)
            backend.KeyDown(vk);
        else
            backend.KeyUp(vk);
    };
    // Let go in the opposite order.
    if (hold == Hold::Up && c.control)
        change(ui::Vk::Control);
    if (c.shift)
        change(ui::Vk::Shift);
    if (hold == Hold::Down && c.control)
        change(ui::Vk::Control);
}

void ScriptHost::ClickAt(gfx::Point screen) {
    MoveTo(screen);
    backend.LeftDown();
    backend.LeftUp();
}

bool ScriptHost::NeedCanvas(const ScriptCommand& c) {
    // IsOpen speaks for the host and the control; the canvas has a window of its own, which is
    // needed to turn client points into screen positions.
    if (IsOpen() && View().IsCreated())
        return true;
    Fail(c.line, "no control is open");
    return false;
}

ScriptHost::Step ScriptHost::Input(const ScriptCommand& c) {
    // Keys go to the focus, which a dialog over the screen may hold with no
    // control open.
    const bool keyboard = c.op == ScriptOp::Key || c.op == ScriptOp::Text;
    if (!(keyboard && ui::Dialog::CurrentModal()) && !NeedCanvas(c))
        return Step::Next;
    // Without an open control only key and text get here, and they do not use the point.
    const gfx::Point at = IsOpen() ? View().ClientToScreen(c.point) : gfx::Point();
    if (c.op == ScriptOp::Release && !leftDown) {
        Fail(c.line, "the left button is not down");
        return Step::Next;
    }
    switch (c.op) {
    case ScriptOp::Move:
        MoveTo(at, true);
        break;
    case ScriptOp::Press:
    case ScriptOp::Click:
        MoveTo(at);
        // The modifiers are held around the press alone. After a press command they are up again
        // while the button stays down, so later moves of that drag go without them.
        HoldModifiers(c, Hold::Down);
        backend.LeftDown();
        if (c.op == ScriptOp::Click)
            backend.LeftUp();
        else
            leftDown = true;
        HoldModifiers(c, Hold::Up);
        break;
    case ScriptOp::Release:
        MoveTo(at);
        backend.LeftUp();
        leftDown = false;
        break;
    case ScriptOp::DblClick:
        // By the limits in the usage text, two clicks in a row on one point are close enough in
        // time and place to count as a double click.
        ClickAt(at);
        ClickAt(at);
        break;
    case ScriptOp::RClick:
        MoveTo(at);
        backend.RightDown();
        backend.RightUp();
        break;
    case ScriptOp::Key:
        // A command without a key code sends its character alone. With one, the order is key down,
        // character, key up, all inside the modifiers.
        HoldModifiers(c, Hold::Down);
        if (c.key != 0)
            backend.KeyDown(c.key);
        // With Control held a key types no character.
        if (!c.control)
            backend.Text(c.text);
        if (c.key != 0)
            backend.KeyUp(c.key);
        HoldModifiers(c, Hold::Up);
        break;
    case ScriptOp::Wheel:
        MoveTo(at);
        HoldModifiers(c, Hold::Down);
        backend.Wheel(c.number);
        HoldModifiers(c, Hold::Up);
        break;
    case ScriptOp::Text:
        backend.Text(c.text);
        break;
    case ScriptOp::Command:
        ui::SendMessage(View().GetHandle(), ui::Msg::Command,
                        ui::MakeCommandParam(static_cast<uint32_t>(c.number)));
        break;
    default:
        break;
    }
    return Step::Yield;
}

// A screen point on the wanted part of a window's scroll bar; none when the bar is not shown or
// the part has no pixels at the moment.
std::optional<gfx::Point> ScriptHost::ScrollBarPoint(const ui::Window& window, ui::Bar bar,
                                                     ui::ScrollBar::Part part) const {
    const bool vertical = bar == ui::Bar::Vert;
    const gfx::Rect rect = window.GetScrollBarRect(bar);
    if (rect.IsEmpty())
        return std::nullopt;
    // A separate bar with the window's range and position tells which part each pixel belongs to,
    // without touching the real one.
    ui::ScrollBar shown;
    const ui::ScrollInfo info = window.GetScrollInfo(bar);
    shown.SetInfo(info.min, info.max, info.page, info.pos);
    // The run of pixels along the bar's middle line that belong to the part.
    const int32_t across = vertical ? rect.Center().x : rect.Center().y;
    const int32_t from = vertical ? rect.top : rect.left;
    const int32_t to = vertical ? rect.bottom : rect.right;
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t along = from; along < to; ++along) {
        gfx::Point p = vertical ? gfx::Point(across, along) : gfx::Point(along, across);
        if (shown.HitPart(rect, vertical ? ui::Bar::Vert : ui::Bar::Horz, p) != part)
            continue;
        if (first < 0)
            first = along;
        last = along;
    }
    if (first < 0)
        return std::nullopt;
    // The middle keeps clear of the part's edges: for a part from pixel 184 to 199 it is 191.
    const int32_t middle = (first + last) / 2;
    gfx::Point p = vertical ? gfx::Point(across, middle) : gfx::Point(middle, across);
    // The bar's rectangle counts from the window's corner, so that corner is added to get to the
    // screen.
    return p + window.GetWindowRect().TopLeft();
}

ScriptHost::Step ScriptHost::Scroll(const ScriptCommand& c) {
    if (!NeedCanvas(c))
        return Step::Next;
    using Part = ui::ScrollBar::Part;
    // Both tables are indexed by the value of ScrollAction, so their order has to follow that
    // enum.
    static constexpr Part kParts[] = {Part::LineUp, Part::LineDown, Part::PageUp, Part::PageDown,
                                      Part::Thumb};
    static constexpr const char* kPartNames[] = {"line-up", "line-down", "page-up", "page-down",
                                                 "thumb"};
    const auto index = static_cast<size_t>(c.scroll);
    const ui::Bar bar = c.horizontal ? ui::Bar::Horz : ui::Bar::Vert;
    const std::string barName = c.horizontal ? "horizontal" : "vertical";
    LayoutMgr& view = View();
    std::optional<gfx::Point> point = ScrollBarPoint(view, bar, kParts[index]);
    if (!point) {
        Fail(c.line, "the " + barName + " scroll bar shows no " + kPartNames[index]);
        return Step::Next;
    }
    if (c.scroll != ScrollAction::Thumb) {
        ClickAt(*point);
        return Step::Yield;
    }
    // The drag that puts the thumb nearest position N: the thumb keeps the
    // grip the press took, so the pointer moves by as much as the thumb.
    const bool vertical = !c.horizontal;
    const gfx::Rect rect = view.GetScrollBarRect(bar);
    ui::ScrollBar shown;
    const ui::ScrollInfo info = view.GetScrollInfo(bar);
    shown.SetInfo(info.min, info.max, info.page, info.pos);
    const gfx::Rect thumb = shown.ThumbRect(rect, vertical ? ui::Bar::Vert : ui::Bar::Horz);
    const int32_t thumbStart = vertical ? thumb.top : thumb.left;
    const int32_t barStart = vertical ? rect.top : rect.left;
    const int32_t length = vertical ? rect.Height() : rect.Width();
    int32_t best = thumbStart;
    int64_t bestDistance = -1;
    // Each pixel of the bar is tried as a start for the thumb, and the position it would give is
    // compared with N. Of several equally near, the first is kept, since only a smaller distance
    // replaces it.
    for (int32_t start = barStart; start < barStart + length; ++start) {
        int64_t distance =
            std::abs(static_cast<int64_t>(shown.PosFromThumbStart(
                         rect, vertical ? ui::Bar::Vert : ui::Bar::Horz, start - barStart)) -
                     c.number);
        if (bestDistance < 0 || distance < bestDistance) {
            best = start;
            bestDistance = distance;
        }
    }
    // With the thumb at 40 and the best start at 65 the pointer moves 25 pixels along the bar,
    // from the middle of the thumb.
    const int32_t shift = best - thumbStart;
    MoveTo(*point);
    backend.LeftDown();
    MoveTo(*point + (vertical ? gfx::Point(0, shift) : gfx::Point(shift, 0)), true);
    backend.LeftUp();
    return Step::Yield;
}

// --- Modal elements -----------------------------------------------------

ui::Dialog* ScriptHost::OpenDialog(const ScriptCommand& c) {
    const auto& running = ui::Dialog::Running();
    // Input for a dialog under a message box would go to the box.
    if (c.op != ScriptOp::Print && !running.empty() &&
        dynamic_cast<ui::MessageBoxWindow*>(running.back())) {
        Fail(c.line, "a message box is open");
        return nullptr;
    }
    // From the back, so that of nested dialogs the innermost is taken. Message boxes are passed
    // over, which lets print read the dialog beneath one.
    for (auto it = running.rbegin(); it != running.rend(); ++it)
        if (!dynamic_cast<ui::MessageBoxWindow*>(*it) && (*it)->IsCreated())
            return *it;
    Fail(c.line, "no dialog is open");
    return nullptr;
}

ScriptHost::Step ScriptHost::Choose(const ScriptCommand& c) {
    ui::MenuWindow* menu = ui::MenuWindow::Open();
    if (!menu) {
        Fail(c.line, "no popup menu is open");
        return Step::Next;
    }
    // Tried as written first, then as the text ParseLabel makes of it, so a script may give the
    // item in label form as well.
    int32_t item = menu->FindItem(c.text);
    if (item < 0)
        item = menu->FindItem(ui::MenuWindow::ParseLabel(c.text).text);
    if (item < 0) {
        Fail(c.line, "the menu has no item " + Quoted(c.text));
        return Step::Next;
    }
    ClickAt(menu->ItemScreenRect(static_cast<size_t>(item)).Center());
    return Step::Yield;
}

ScriptHost::Step ScriptHost::Answer(const ScriptCommand& c) {
    ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
    if (!box) {
        Fail(c.line, "no message box is open");
        return Step::Next;
    }
    for (const auto& button : box->Buttons()) {
        if (button.id == c.number) {
            ClickAt(button.screenRect.Center());
            return Step::Yield;
        }
    }
    Fail(c.line, std::string("the message box has no ") + AnswerName(c.number) + " button");
    return Step::Next;
}

ScriptHost::Step ScriptHost::Set(const ScriptCommand& c) {
    ui::Dialog* dialog = OpenDialog(c);
    if (!dialog)
        return Step::Next;
    const std::string id = std::to_string(c.number);
    if (c.op == ScriptOp::Button) {
        auto* button = FindControl<ui::Button>(*dialog, c.number);
        if (!button) {
            Fail(c.line, "the dialog has no button " + id);
            return Step::Next;
        }
        ClickAt(button->GetWindowRect().Center());
        return Step::Yield;
    }
    auto* edit = FindControl<ui::Edit>(*dialog, c.number);
    if (!edit) {
        Fail(c.line, "the dialog has no edit control " + id);
        return Step::Next;
    }
    // Click into the box, select everything, type over it; an empty text
    // deletes the selection.
    ClickAt(edit->GetWindowRect().Center());
    backend.Key(ui::Vk::Home);
    backend.KeyDown(ui::Vk::Shift);
    backend.Key(ui::Vk::End);
    backend.KeyUp(ui::Vk::Shift);
    backend.Key(ui::Vk::Delete);
    backend.Text(c.text);
    return Step::Yield;
}

ScriptHost::Step ScriptHost::CloseBox(const ScriptCommand& c) {
    ui::Dialog* dialog = OpenDialog(c);
    if (!dialog)
        return Step::Next;
    const gfx::Rect box = dialog->GetCloseBoxRect();
    if (box.IsEmpty()) {
        Fail(c.line, "the dialog has no close box");
        return Step::Next;
    }
    // The close box is measured from the dialog's corner, so it is moved by that corner before its
    // centre is clicked.
    ClickAt(box.Offset(dialog->GetWindowRect().TopLeft()).Center());
    return Step::Yield;
}

ScriptHost::Step ScriptHost::StartPick(const ScriptCommand& c) {
    ui::Dialog* dialog = OpenDialog(c);
    if (!dialog)
        return Step::Next;
    auto* box = FindControl<ui::ComboBox>(*dialog, c.number);
    if (!box) {
        Fail(c.line, "the dialog has no drop-down list " + std::to_string(c.number));
        return Step::Next;
    }
    // Checked before the click that opens the list, so a wrong name fails here and not after a
    // search through the list. The text must match exactly.
    bool found = false;
    for (int32_t i = 0; i < box->GetCount() && !found; ++i)
        found = box->GetLBText(i) == c.text;
    if (!found) {
        Fail(c.line,
             "drop-down list " + std::to_string(c.number) + " has no item " + Quoted(c.text));
        return Step::Next;
    }
    ClickAt(box->GetWindowRect().Center());
    // Points into `commands`, which Run fills before the loop and leaves alone during it. While it
    // is set, Feed calls ContinuePick instead of taking the next command.
    pick = &c;
    pickSteps = 0;
    return Step::Yield;
}

// One step per Feed call: clicks the item when it is in view, which ends the pick, else clicks a
// scroll arrow and waits for the next call.
void ScriptHost::ContinuePick() {
    const ScriptCommand& c = *pick;
    ui::ComboBoxList* list = ui::ComboBoxList::Open();
    if (!list || list->Box().GetDlgCtrlID() != c.number) {
        Fail(c.line, "drop-down list " + std::to_string(c.number) + " did not open");
        return;
    }
    int32_t index = 0;
    while (index < list->Count() && list->ItemText(index) != c.text)
        ++index;
    const gfx::Rect item = list->ItemScreenRect(index);
    if (!item.IsEmpty()) {
        ClickAt(item.Center());
        pick = nullptr;
        return;
    }
    // Out of view: one click on the list's scroll arrow towards the item.
    using Part = ui::ScrollBar::Part;
    // With item 5 on top, item 2 needs the up arrow and item 9 the down arrow.
    std::optional<gfx::Point> arrow = ScrollBarPoint(
        *list, ui::Bar::Vert, index < list->TopIndex() ? Part::LineUp : Part::LineDown);
    // The number of items caps the clicks: a list of 20 gets at most 20, and the next try fails,
    // so a list that does not move cannot keep the script going for ever.
    if (!arrow || ++pickSteps > list->Count()) {
        Fail(c.line, "the item " + Quoted(c.text) + " cannot be brought into view");
        return;
    }
    ClickAt(*arrow);
}

} // namespace pv::apps
