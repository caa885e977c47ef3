/*
 * Runs the top-level window that holds one diagram control between a menu bar and a status line.
 * Keys caught by TranslateShortcut and menu choices arriving in OnCommand meet in Run, which acts
 * on the files, the control or its canvas and then refreshes title and menus. Recreate builds a
 * new control for each diagram and swaps it in once it is ready. `file`, `fileStamp` and
 * `savedSchema` describe the diagram on disk, and `modified` comes from comparing the current
 * schema with `savedSchema`. New, Open, a recent file, a drop and Quit go through AskToSave before
 * the diagram is given up.
 */
#include "EditorWindow.h"

#include "AtomicFile.h"
#include "ClipboardOffer.h"
#include "DiagramFile.h"
#include "DiagramInput.h"
#include "ExitCode.h"
#include "FileChoice.h"
#include "KeyboardShortcutsDialog.h"
#include "SaveChangesDialog.h"

#include "model/CollectableList.h"
#include "persist/DiagramDocument.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RecentFiles.h"
#include "view/LayoutMgr.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>
#include <utility>

namespace pv::apps {

namespace {

namespace fs = std::filesystem;

using ui::MenuItemTemplate;
using ui::MenuPopupTemplate;

// The viewer and the editor share it: zooming changes nothing in the
// diagram but the zoom the next save stores.
MenuPopupTemplate ViewMenu() {
    using E = EditorWindow;
    return {"&View",
            {{"Zoom &In", E::kZoomIn},
             {"Zoom &Out", E::kZoomOut},
             {"&Actual Size", E::kActualSize},
             {"&Fit to Window", E::kFitToWindow},
             MenuItemTemplate::Separator(),
             {"&Refresh", E::kRefresh}}};
}

// The labels here carry no key names: ShowShortcuts adds those after a tab, and ActionOf needs the
// plain labels for the shortcuts dialog. A command's key is thus written down once, in kShortcuts.
std::vector<MenuPopupTemplate> Menus(EditorWindow::Mode mode) {
    using E = EditorWindow;
    if (mode == EditorWindow::Mode::View)
        return {
            {"&File",
             {{"&Open...", E::kOpen},
              {"&Export process definition...", E::kExport},
              MenuItemTemplate::Separator(),
              {"&Quit", E::kQuit}}},
            ViewMenu(),
            {"&Help", {{"&Keyboard Shortcuts", E::kKeyboardShortcuts}, {"&About", E::kAbout}}},
        };
    return {
        {"&File",
         {{"&New", E::kNew},
          {"&Open...", E::kOpen},
          {"&Save", E::kSave},
          {"Save &As...", E::kSaveAs},
          MenuItemTemplate::Separator(),
          {"&Export process definition...", E::kExport},
          MenuItemTemplate::Separator(),
          {"&Quit", E::kQuit}}},
        {"&Edit",
         {{"&Undo", E::kUndo},
          {"&Redo", E::kRedo},
          MenuItemTemplate::Separator(),
          {"&Copy", E::kCopy},
          {"Cu&t", E::kCut},
          {"&Paste", E::kPaste},
          MenuItemTemplate::Separator(),
          {"&Delete selected", E::kDelete},
          {"Select &All", E::kSelectAll},
          {"C&lear selection", E::kClearSelection}}},
        ViewMenu(),
        {"&Help", {{"&Keyboard Shortcuts", E::kKeyboardShortcuts}, {"&About", E::kAbout}}},
    };
}

// One key combination. Both modifiers must match exactly, so Ctrl+S and Ctrl+Shift+S are separate
// entries. For letters and digits `vk` is the character itself.
struct Shortcut {
    uint32_t vk;
    bool control;
    bool shift;
    EditorWindow::Command command;
    // Offered by the viewer too.
    bool inView;
};

// The order matters where a command has several keys: the menu shows the first one offered in the
// mode, so Redo shows Ctrl+Y although Ctrl+Shift+Z works too. A combination must appear once,
// since TranslateShortcut stops at the first match.
constexpr Shortcut kShortcuts[] = {
    {'N', true, false, EditorWindow::kNew, false},
    {'O', true, false, EditorWindow::kOpen, true},
    {'S', true, false, EditorWindow::kSave, false},
    {'S', true, true, EditorWindow::kSaveAs, false},
    {'Q', true, false, EditorWindow::kQuit, true},
    {'Z', true, false, EditorWindow::kUndo, false},
    {'Y', true, false, EditorWindow::kRedo, false},
    {'Z', true, true, EditorWindow::kRedo, false},
    {'C', true, false, EditorWindow::kCopy, false},
    {'X', true, false, EditorWindow::kCut, false},
    {'V', true, false, EditorWindow::kPaste, false},
    {ui::Vk::Delete, false, false, EditorWindow::kDelete, false},
    {ui::Vk::Escape, false, false, EditorWindow::kClearSelection, true},
    {ui::Vk::F1, false, false, EditorWindow::kKeyboardShortcuts, true},
    {'A', true, false, EditorWindow::kSelectAll, false},
    {ui::Vk::OemPlus, true, false, EditorWindow::kZoomIn, true},
    // Where plus shares its key with equals, it takes Shift as well.
    {ui::Vk::OemPlus, true, true, EditorWindow::kZoomIn, true},
    {ui::Vk::Add, true, false, EditorWindow::kZoomIn, true},
    {ui::Vk::OemMinus, true, false, EditorWindow::kZoomOut, true},
    {ui::Vk::Subtract, true, false, EditorWindow::kZoomOut, true},
    {'0', true, false, EditorWindow::kActualSize, true},
    {'H', true, true, EditorWindow::kFitToWindow, true},
};

// Keys that are no command of the editor's own: the menus' and the
// canvas's.
const KeyboardShortcutsDialog::Row kOtherKeys[] = {
    {"F10", "Open the menu bar"},
    {"Alt+letter", "Open the menu of the underlined letter"},
    {"Up, Down, Enter", "Move in an open menu, choose"},
    {"Left, Right", "The menu beside, or the submenu"},
    {"Letter", "Choose the item of the underlined letter"},
    {"Escape", "Close the open menu or dialog"},
    {"Tab, Shift+Tab", "Move between a dialog's fields"},
    {"Escape", "Cancel a drag on the canvas"},
    {"Shift+click", "Take a selected shape out of the selection"},
    {"Double-click", "Properties of a task or connector"},
    {"Arrow keys", "Move the selection a unit"},
    {"Shift+arrow keys", "Move the selection five units"},
    {"Wheel", "Scroll up and down"},
    {"Shift+wheel", "Scroll across"},
    {"Ctrl+wheel", "Zoom in or out around the pointer"},
    {"Drag on empty canvas", "Select what it holds; add with Shift"},
    {"Ctrl+click", "Take a shape into the selection or out"},
};

std::string KeyName(const Shortcut& s) {
    std::string name;
    if (s.control)
        name += "Ctrl+";
    if (s.shift)
        name += "Shift+";
    switch (s.vk) {
    case ui::Vk::Delete:
        return name + "Delete";
    case ui::Vk::Escape:
        return name + "Escape";
    case ui::Vk::OemPlus:
        return name + "+";
    case ui::Vk::OemMinus:
        return name + "-";
    case ui::Vk::Add:
        return name + "Num +";
    case ui::Vk::Subtract:
        return name + "Num -";
    default:
        break;
    }
    // F1 gives 0 + 1, hence "F1"; the key four places after it gives "F5".
    if (s.vk >= ui::Vk::F1 && s.vk <= ui::Vk::F12)
        return name + "F" + std::to_string(s.vk - ui::Vk::F1 + 1);
    // What is left must be a letter or digit, whose key code is its character. A shortcut on
    // another kind of key needs a case of its own above.
    return name + static_cast<char>(s.vk);
}

bool Offers(EditorWindow::Mode mode, const Shortcut& s) {
    return mode == EditorWindow::Mode::Edit || s.inView;
}

// The first shortcut of `command` offered in `mode`; null when none.
const Shortcut* ShortcutOf(uint32_t command, EditorWindow::Mode mode) {
    for (const Shortcut& s : kShortcuts)
        if (s.command == command && Offers(mode, s))
            return &s;
    return nullptr;
}

// Every item shows the key of its command at its right.
void ShowShortcuts(std::vector<MenuItemTemplate>& items, EditorWindow::Mode mode) {
    for (MenuItemTemplate& item : items) {
        ShowShortcuts(item.submenu, mode);
        // A label that already holds a tab keeps the key text it has, so a second pass adds
        // nothing.
        if (item.text.find('\t') != std::string::npos)
            continue;
        if (const Shortcut* s = ShortcutOf(item.command, mode))
            item.text += "\t" + KeyName(*s);
    }
}

std::vector<MenuPopupTemplate> MenusWithShortcuts(EditorWindow::Mode mode) {
    std::vector<MenuPopupTemplate> menus = Menus(mode);
    for (MenuPopupTemplate& popup : menus)
        ShowShortcuts(popup.items, mode);
    return menus;
}

// The undo and redo items name the step they would take ("&Undo Move"),
// before the shortcut; with none to take, an item is greyed (command 0).
void ShowHistory(std::vector<MenuPopupTemplate>& menus, const EditHistory& history) {
    for (MenuPopupTemplate& popup : menus) {
        for (MenuItemTemplate& item : popup.items) {
            if (item.command != EditorWindow::kUndo && item.command != EditorWindow::kRedo)
                continue;
            const std::string_view step =
                item.command == EditorWindow::kUndo ? history.UndoName() : history.RedoName();
            // Without a step the label stays as it is and loses just its command.
            if (step.empty()) {
                item.command = 0;
                continue;
            }
            // Without a tab, find returns npos and min turns that into the end of the label. In
            // "&Undo\tCtrl+Z" the tab is at 5, so the step Move gives "&Undo Move\tCtrl+Z".
            const std::size_t tab = std::min(item.text.find('\t'), item.text.size());
            item.text.insert(tab, " " + std::string(step));
        }
    }
}

// Given both ends of each list, std::equal also reports lists of different lengths as different.
// Submenus are compared in the same way, level by level.
bool SameItems(const std::vector<MenuItemTemplate>& a, const std::vector<MenuItemTemplate>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.text == y.text && x.command == y.command && SameItems(x.submenu, y.submenu);
    });
}

// The popups' titles are left out of the comparison, since Menus gives them fixed for each mode; a
// title that could change would have to be compared here for the bar to follow it.
bool SameItems(const std::vector<MenuPopupTemplate>& a, const std::vector<MenuPopupTemplate>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return SameItems(x.items, y.items); });
}

// "Open Recent" follows "Open...", its submenu the files in `recent`, each
// with a digit to choose it by ("&1 welcome.pvd"); a name that two of them
// share shows its folder too. Greyed while there are none.
void ShowRecent(std::vector<MenuPopupTemplate>& menus, const std::vector<fs::path>& recent) {
    std::vector<MenuItemTemplate> files;
    for (size_t i = 0; i < recent.size(); ++i) {
        std::string name = recent[i].filename().string();
        // The count includes the file itself, so a name is shared from two on.
        const bool shared = std::count_if(recent.begin(), recent.end(), [&](const fs::path& p) {
                                return p.filename() == recent[i].filename();
                            }) > 1;
        if (shared)
            name += " (" + recent[i].parent_path().string() + ")";
        // Indexes 0 to 8 become "&1" to "&9" and index 9 becomes "1&0", which reads 10 and is
        // chosen with 0. An eleventh file would get that same label, so the list must not grow
        // past ten.
        std::string digit = i + 1 < 10 ? "&" + std::to_string(i + 1) : "1&0";
        // OnCommand subtracts kOpenRecent again and uses the rest as an index into the window's
        // `recent`, so the menu must keep the order of that list.
        files.push_back({digit + " " + name, EditorWindow::kOpenRecent + static_cast<uint32_t>(i)});
    }
    for (MenuPopupTemplate& popup : menus) {
        auto open = std::find_if(popup.items.begin(), popup.items.end(), [](const auto& item) {
            return item.command == EditorWindow::kOpen;
        });
        if (open == popup.items.end())
            continue;
        // An item with neither command nor submenu is what shows as greyed.
        if (files.empty())
            popup.items.insert(open + 1, {"Open &Recent", 0, {}});
        else
            popup.items.insert(open + 1, {"Open &Recent", 0, files});
        return;
    }
}

// What a command does, as its menu item says it ("Save As"); "" when no
// item has it.
std::string ActionOf(uint32_t command, const std::vector<MenuPopupTemplate>& menus) {
    for (const MenuPopupTemplate& popup : menus)
        for (const MenuItemTemplate& item : popup.items) {
            if (item.command != command)
                continue;
            // ParseLabel takes the label apart, so that the "&" is gone from its text: "Save
            // &As..." becomes "Save As..." and, without the dots, "Save As".
            std::string text = ui::MenuWindow::ParseLabel(item.text).text;
            if (text.ends_with("..."))
                text.resize(text.size() - 3);
            return text;
        }
    return {};
}

std::vector<KeyboardShortcutsDialog::Row> ShortcutRows(EditorWindow::Mode mode) {
    // Built from the plain menus, without recent files or undo steps, so that each row names the
    // command itself. A command with several keys gets a row for each, as Zoom In does.
    std::vector<MenuPopupTemplate> menus = Menus(mode);
    std::vector<KeyboardShortcutsDialog::Row> rows;
    for (const Shortcut& s : kShortcuts)
        if (Offers(mode, s))
            rows.push_back({KeyName(s), ActionOf(s.command, menus)});
    rows.insert(rows.end(), std::begin(kOtherKeys), std::end(kOtherKeys));
    return rows;
}

// Messages after which the diagram may have changed: everything but the
// pointer's moves, cursor requests and paints.
bool MayEdit(uint32_t message) {
    // An unlisted message counts as a possible edit: that costs one needless comparison of
    // schemas, while a wrongly listed one would leave the title and the undo items out of date.
    switch (message) {
    case ui::Msg::MouseMove:
    case ui::Msg::NcMouseMove:
    case ui::Msg::SetCursor:
    case ui::Msg::Paint:
    case ui::Msg::KeyUp:
        return false;
    default:
        return true;
    }
}

std::string TextProperty(ole::Dispatch& dispatch, std::string_view name) {
    ole::Variant value;
    dispatch.Get(name, value);
    // A value of another type reads as an empty string, and SaveTo takes an empty schema as a
    // failure.
    return value.Type() == ole::VarType::Text ? value.Text() : std::string();
}

std::string NameOf(const fs::path& path) {
    return path.filename().string();
}

// The viewer's canvas takes no edits; its selection and how it is shown
// are all it has.
bool ViewerTakes(uint32_t canvasCommand) {
    // Commands are refused unless they are listed, so a new canvas command stays out of the viewer
    // until it is added here.
    switch (canvasCommand) {
    case LayoutMgr::ID_CLEAR_SELECTION:
    case LayoutMgr::ID_REFRESH:
    case LayoutMgr::ID_ZOOM_IN:
    case LayoutMgr::ID_ZOOM_OUT:
    case LayoutMgr::ID_ZOOM_ACTUAL:
    case LayoutMgr::ID_ZOOM_FIT:
        return true;
    default:
        return false;
    }
}

} // namespace

EditorWindow::EditorWindow(Mode mode_) : mode(mode_) {}

EditorWindow::~EditorWindow() {
    // The control goes first, while the window that holds it still exists.
    control.Reset();
    Destroy();
}

// Creates the window, reads and checks the file if there is one, and puts a control in. Returns
// false with `error` set when the program cannot go on; `exitCode` then tells why. It starts as
// kRefused, becomes kCannotRead for a file the viewer cannot read, and kDone once the control is
// there.
bool EditorWindow::Start(const gfx::Rect& rect, const std::optional<fs::path>& file_,
                         std::string& error) {
    exitCode = kRefused;
    if (!Create(nullptr, rect, ui::Style::None, 0, "Pathvane")) {
        error = "the editor's window could not be created";
        return false;
    }
    std::string lines;
    std::string note;
    if (file_) {
        std::error_code ec;
        fs::path path = fs::absolute(*file_, ec).lexically_normal();
        std::string why;
        // In the editor a path that does not exist names a new diagram: it starts empty and the
        // first save creates the file. The viewer has no use for that, so there the read below
        // fails and gives the reason.
        bool missing = !fs::exists(path, ec) && mode == Mode::Edit;
        // Taken before the file is read, so that a change while it is read
        // counts as a change.
        const FileStamp stamp = FileStamp::Of(path);
        std::optional<std::string> text_ = missing ? std::string() : ReadDiagramFile(path, why);
        std::optional<std::string> refused =
            text_ && !missing ? ReaderMessage(*text_) : std::optional<std::string>();
        // `text_` is empty when the file could not be read; `refused` is set when it was read but
        // is no diagram. In both cases the window is shown first, so that the message box appears
        // over it.
        if (!text_ || refused) {
            std::string message =
                "Cannot open " + path.string() + ": " + (refused ? *refused : why);
            Show();
            ui::MessageBox(this, message);
            // The viewer has nothing to show and ends here. The editor goes on with an empty
            // diagram and leaves `file` unset, so that a save asks for a name instead of replacing
            // the file that could not be opened.
            if (mode == Mode::View) {
                error = refused ? path.string() + ": " + *refused : message;
                exitCode = refused ? kRefused : kCannotRead;
                return false;
            }
            note = "Started a new diagram: " + NameOf(path) + " could not be opened";
        } else {
            lines = *text_;
            file = path;
            fileStamp = stamp;
            note = missing ? "New diagram: saving creates " + path.string()
                           : "Opened " + path.string();
        }
    }
    if (!Recreate(lines)) {
        error = "the control could not be created";
        return false;
    }
    exitCode = kDone;
    DragAcceptFiles(AcceptFiles::Yes);
    recent = ui::RecentFiles::Get().List(kRecentCount);
    // A new diagram's file does not exist yet; SaveTo adds it to the recent files once it is
    // written.
    if (file && fs::exists(*file))
        Remember(*file);
    MarkSaved();
    SetStatus(note.empty() ? std::string("New diagram") : note);
    if (mode == Mode::View)
        SetStatus(status.Text() + " (read-only)");
    Show();
    return true;
}

int EditorWindow::RunLoop(EditorWindow& editor) {
    // Handling a message can end the editor, so the loop asks this watch before it touches
    // `editor` again.
    const ui::Watched self = editor.Watch();
    ui::Message msg;
    while (!self.IsGone() && ui::GetMessage(msg)) {
        // A key taken as a command is not dispatched as well, or the canvas would act on it a
        // second time. Run has refreshed the title by then.
        if (editor.TranslateShortcut(msg))
            continue;
        ui::DispatchMessage(msg);
        if (!self.IsGone() && MayEdit(msg.message))
            editor.RefreshTitle();
    }
    // Quit destroys the window before it posts the quit message, so the loop may end through the
    // watch with that message still waiting. It is taken here to keep it from a later loop.
    ui::Desktop::Get().TakeQuit();
    return kDone;
}

// Returns true when the key was used up by a menu or a command; the caller must then not dispatch
// it.
bool EditorWindow::TranslateShortcut(const ui::Message& msg) {
    if (msg.message != ui::Msg::KeyDown)
        return false;
    ui::Window* target = msg.window.Get();
    // Keys for another top-level window, and keys while this window is disabled, pass on to the
    // window they were meant for.
    if (!target || target->GetTopLevel() != this || !IsEnabled())
        return false;
    uint32_t flags = ui::Desktop::Get().KeyFlags();
    bool control_ = (flags & ui::KeyFlag::Control) != 0;
    bool shift = (flags & ui::KeyFlag::Shift) != 0;
    // Menu keys are tried first, and just when neither Ctrl nor Shift is held.
    if (OpenMenuByKey(static_cast<uint32_t>(msg.wParam), control_ || shift))
        return true;
    // No command key is held with Alt.
    if (ui::Desktop::Get().IsAltDown())
        return false;
    for (const Shortcut& s : kShortcuts) {
        if (s.vk != msg.wParam || s.control != control_ || s.shift != shift)
            continue;
        // The viewer lets the key through to the window with the focus, as if it were no shortcut.
        if (mode == Mode::View && !s.inView)
            return false;
        // The command may be Quit, which destroys this window, so no member is used after it.
        Run(s.command);
        return true;
    }
    return false;
}

// F10 without Alt opens the first menu, and Alt with a letter the menu whose title has that letter
// underlined. Returns false when the key opens nothing.
bool EditorWindow::OpenMenuByKey(uint32_t vk, bool otherModifiers) {
    if (otherModifiers)
        return false;
    bool alt = ui::Desktop::Get().IsAltDown();
    if (vk == ui::Vk::F10 && !alt) {
        menuBar.OpenMenu(0, ui::MenuWindow::Highlight::First);
        return true;
    }
    // Without Alt the title is -1, the same as for a letter that no menu has.
    int32_t title = alt ? menuBar.FindMnemonic(vk) : -1;
    if (title < 0)
        return false;
    menuBar.OpenMenu(static_cast<size_t>(title), ui::MenuWindow::Highlight::First);
    return true;
}

LayoutMgr* EditorWindow::Canvas() const {
    // Null before Start has made the first control and after Quit has let it go, so callers have
    // to test it.
    return control ? &control->GetContainer().GetView() : nullptr;
}

void EditorWindow::RefreshTitle() {
    if (mode == Mode::Edit && control) {
        // exchange stores the new state and returns the old one, so the status line is cleared at
        // the change from saved to modified and not at each later edit. Since whole schemas are
        // compared, undoing back to the saved diagram takes the star away again.
        bool wasModified = std::exchange(modified, CurrentSchema() != savedSchema);
        // What the status line told of the last save or open is past now.
        if (modified && !wasModified)
            SetStatus({});
    }
    std::string title = (modified ? "*" : "") + DisplayName();
    if (mode == Mode::View)
        title += " (read-only)";
    SetWindowText(title + " - Pathvane");
    RefreshEditMenu();
}

// The bar is given new popups only when an item changed, so that it is not
// repainted after every message.
void EditorWindow::RefreshEditMenu() {
    // Without a canvas there is no history to read, as while Start is still creating the window.
    LayoutMgr* canvas = Canvas();
    if (!canvas || !menuBar.IsCreated())
        return;
    // The menus are built anew from the plain labels each time, because ShowRecent and ShowHistory
    // change labels and commands in place and could not be applied twice.
    std::vector<MenuPopupTemplate> menus = MenusWithShortcuts(mode);
    ShowRecent(menus, recent);
    if (mode == Mode::Edit)
        ShowHistory(menus, canvas->GetHistory());
    if (!SameItems(menus, menuBar.Popups()))
        menuBar.SetPopups(std::move(menus));
}

// --- Window -------------------------------------------------------------

int EditorWindow::OnCreate() {
    int32_t ppi = ui::GetPixelsPerInch();
    gfx::Rect client = GetClientRect();
    if (!menuBar.Create(this, {0, 0, client.right, MenuBar::Height(ppi)},
                        ui::Style::Child | ui::Style::Visible))
        return -1;
    // Set directly, since RefreshEditMenu does nothing until there is a control. The undo steps
    // join once it exists.
    std::vector<MenuPopupTemplate> menus = MenusWithShortcuts(mode);
    ShowRecent(menus, recent);
    menuBar.SetPopups(std::move(menus));
    if (!status.Create(this,
                       {0, client.bottom - StatusLine::Height(ppi), client.right, client.bottom},
                       ui::Style::Child | ui::Style::Visible))
        return -1;
    return 0;
}

void EditorWindow::OnSize(int32_t width, int32_t height) {
    int32_t ppi = ui::GetPixelsPerInch();
    menuBar.MoveWindow({0, 0, width, MenuBar::Height(ppi)});
    status.MoveWindow({0, height - StatusLine::Height(ppi), width, height});
    // Until Recreate has put a control in, just the bar and the status line need placing.
    if (control && control->IsCreated())
        control->SetObjectRect(ControlRect());
}

gfx::Rect EditorWindow::ControlRect() const {
    int32_t ppi = ui::GetPixelsPerInch();
    gfx::Rect client = GetClientRect();
    int32_t top = MenuBar::Height(ppi);
    // Keeps the height from going negative in a very low window. With bars of 20 and 18 pixels, a
    // client height of 500 gives 20 to 482; a height of 30 would give 12 as the bottom, which is
    // raised to 20.
    int32_t bottom = std::max(top, client.bottom - StatusLine::Height(ppi));
    return {0, top, client.right, bottom};
}

bool EditorWindow::OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control_) {
    // The recent files take a block of kRecentCount ids from kOpenRecent on, so no other command
    // may have an id in that range.
    if (id_ >= kOpenRecent && id_ < kOpenRecent + kRecentCount) {
        OpenRecent(id_ - kOpenRecent);
        return true;
    }
    // The commands must lie between kNew and kAbout for their ids to reach Run; the base class
    // gets the rest.
    if (id_ < kNew || id_ > kAbout)
        return ui::Window::OnCommand(id_, notifyCode, control_);
    Run(static_cast<Command>(id_));
    return true;
}

intptr_t EditorWindow::WindowProc(const ui::Message& msg) {
    if (msg.message == kCloseRequest) {
        // Asked while a menu, a message box or a dialog is open, the quit
        // waits until it has ended and its callers have returned.
        ui::ModalScope::WhenNoneOpen([self = GetHandle()] {
            // The call may come much later, so it holds the window's handle and not `this`. When
            // the handle no longer leads to an editor the cast gives null and nothing happens.
            if (auto* editor = dynamic_cast<EditorWindow*>(self.Get()))
                editor->Quit();
        });
        return 0;
    }
    return ui::Window::WindowProc(msg);
}

// --- Commands -----------------------------------------------------------

void EditorWindow::Run(Command command) {
    // The viewer's menus and keys leave out the editing commands, and they are stopped again here.
    // Those without a test at their case are held back in CopySelection and SendToCanvas.
    bool editing = mode == Mode::Edit;
    switch (command) {
    case kNew:
        if (editing)
            New();
        break;
    case kOpen:
        Open();
        break;
    case kSave:
        if (editing)
            Save();
        break;
    case kSaveAs:
        if (editing)
            SaveAs();
        break;
    case kExport:
        Export();
        break;
    case kQuit:
        Quit();
        // Returns at once, because the window may be destroyed. If the person cancelled, AskToSave
        // has already refreshed the title.
        return;
    case kUndo:
        if (editing)
            CallControl("undo");
        break;
    case kRedo:
        if (editing)
            CallControl("redo");
        break;
    case kCopy:
        // Copy and cut do not go straight to SendToCanvas, as the clipboard needs the other
        // formats afterwards.
        CopySelection(LayoutMgr::ID_EDIT_COPY);
        break;
    case kCut:
        CopySelection(LayoutMgr::ID_EDIT_CUT);
        break;
    case kPaste:
        SendToCanvas(LayoutMgr::ID_EDIT_PASTE);
        break;
    case kDelete:
        SendToCanvas(LayoutMgr::ID_DELETE_SELECTED);
        break;
    case kClearSelection:
        SendToCanvas(LayoutMgr::ID_CLEAR_SELECTION);
        break;
    case kRefresh:
        SendToCanvas(LayoutMgr::ID_REFRESH);
        break;
    case kZoomIn:
        SendToCanvas(LayoutMgr::ID_ZOOM_IN);
        break;
    case kZoomOut:
        SendToCanvas(LayoutMgr::ID_ZOOM_OUT);
        break;
    case kActualSize:
        SendToCanvas(LayoutMgr::ID_ZOOM_ACTUAL);
        break;
    case kFitToWindow:
        SendToCanvas(LayoutMgr::ID_ZOOM_FIT);
        break;
    case kSelectAll:
        SendToCanvas(LayoutMgr::ID_SELECT_ALL);
        break;
    case kKeyboardShortcuts:
        KeyboardShortcutsDialog(ShortcutRows(mode)).DoModal(this);
        break;
    case kAbout:
        if (control)
            control->AboutBox();
        break;
    }
    if (IsCreated())
        RefreshTitle();
}

void EditorWindow::SendToCanvas(uint32_t canvasCommand) {
    if (mode == Mode::View && !ViewerTakes(canvasCommand))
        return;
    // SendMessage returns after the canvas has handled the command. CopySelection relies on this:
    // the control's block must be on the clipboard when it goes on.
    if (LayoutMgr* canvas = Canvas(); canvas && canvas->IsCreated())
        ui::SendMessage(canvas->GetHandle(), ui::Msg::Command, ui::MakeCommandParam(canvasCommand));
}

void EditorWindow::CallControl(std::string_view member) {
    if (control)
        control->Query<ole::Dispatch>()->Call(member);
}

void EditorWindow::CopySelection(uint32_t canvasCommand) {
    LayoutMgr* canvas = Canvas();
    // With nothing selected, the block of an earlier copy could still be on the clipboard, and the
    // offer below would be made for that one.
    if (mode == Mode::View || !canvas || canvas->GetSelection().IsEmpty())
        return;
    SendToCanvas(canvasCommand);
    // Handling the command may have replaced or removed the control, so the canvas is used again
    // when it is still the same one.
    if (Canvas() == canvas)
        OfferToOtherPrograms(*canvas, canvas->GetZoom());
}

void EditorWindow::New() {
    if (!AskToSave())
        return;
    // If no new control can be made, the old diagram stays open with its file and its modified
    // state.
    if (!Recreate({}))
        return;
    // The next save asks for a name. `fileStamp` may keep its old value, since MayOverwrite
    // compares stamps just for the path in `file`.
    file.reset();
    MarkSaved();
    SetStatus("New diagram");
}

void EditorWindow::Open() {
    // Asked before the file is chosen. Cancelling the choice afterwards leaves the diagram open as
    // it is.
    if (!AskToSave())
        return;
    ui::FileRequest request;
    request.action = ui::FileRequest::Action::Open;
    request.title = "Open";
    request.folder = Folder();
    request.filters = {DiagramFilter(), AllFilesFilter()};
    if (std::optional<fs::path> path = ChooseFile(*this, request, "Open the diagram file:"))
        OpenFile(*path);
}

void EditorWindow::OpenRecent(size_t index) {
    if (index >= recent.size())
        return;
    // A copy, not a reference: saving in AskToSave calls Remember, which replaces `recent`, and
    // the index could then stand for another file.
    const fs::path path = recent[index];
    if (AskToSave())
        OpenFile(path);
}

void EditorWindow::OnDropFiles(const std::vector<std::string>& files, gfx::Point) {
    // A drop without files must not raise the question about saving.
    if (files.empty() || !AskToSave())
        return;
    std::error_code ec;
    fs::path path = fs::absolute(files.front(), ec).lexically_normal();
    // OpenFile has just written the status line, so the remark is added to its text. With three
    // files dropped it ends in "(the first of 3 files dropped)".
    if (OpenFile(path) && files.size() > 1)
        SetStatus(status.Text() + " (the first of " + std::to_string(files.size()) +
                  " files dropped)");
}

fs::path EditorWindow::Folder() const {
    std::error_code ec;
    return file ? file->parent_path() : fs::current_path(ec);
}

void EditorWindow::Remember(const fs::path& path) {
    std::string extension = path.extension().string();
    // The case is levelled so that ".PVD" counts as a diagram too. The character is taken as
    // unsigned because tolower is undefined for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    ui::RecentFiles::Get().Add(path, extension == ".pvd" ? kDiagramMimeType : "text/plain");
    // The list is read back after the addition, so the menu and the indexes of OpenRecent follow
    // the new order.
    recent = ui::RecentFiles::Get().List(kRecentCount);
    RefreshEditMenu();
}

// The file is read and checked before the current diagram is touched, so a false result leaves
// that diagram, its file and its saved state as they were. The caller must have asked about
// unsaved changes already.
bool EditorWindow::OpenFile(const fs::path& path) {
    std::string why;
    // Taken ahead of the read for the same reason as in Start.
    const FileStamp stamp = FileStamp::Of(path);
    std::optional<std::string> lines = ReadDiagramFile(path, why);
    if (!lines) {
        ui::MessageBox(this, "Cannot open " + path.string() + ": " + why);
        SetStatus(NameOf(path) + " was not opened: " + why);
        return false;
    }
    if (std::optional<std::string> refused = ReaderMessage(*lines)) {
        ui::MessageBox(this, "Cannot open " + path.string() + ": " + *refused);
        SetStatus(NameOf(path) + " was not opened: " + *refused);
        return false;
    }
    if (!Recreate(*lines))
        return false;
    file = path;
    fileStamp = stamp;
    // Needs the new control in place, as it takes the saved state from there.
    MarkSaved();
    SetStatus("Opened " + path.string() + (mode == Mode::View ? " (read-only)" : ""));
    Remember(path);
    return true;
}

bool EditorWindow::Save() {
    return file ? SaveTo(*file) : SaveAs();
}

bool EditorWindow::SaveAs() {
    ui::FileRequest request;
    request.action = ui::FileRequest::Action::Save;
    request.title = "Save As";
    request.folder = Folder();
    // An existing file's name is suggested again; a diagram that has none starts with
    // "untitled.pvd".
    request.name = file ? NameOf(*file) : std::string("untitled.pvd");
    request.filters = {DiagramFilter(), AllFilesFilter()};
    std::optional<fs::path> path = ChooseFileToWrite(*this, request, "Save the diagram as:", file);
    // A cancelled choice returns false like a failed write, and AskToSave then keeps the diagram
    // open.
    return path && SaveTo(*path);
}

// Writes the diagram and then its process definition beside it. False means that the diagram
// itself was not written; in that case `file`, `fileStamp` and `savedSchema` keep their values and
// the status line tells why.
bool EditorWindow::SaveTo(const fs::path& path) {
    if (!control)
        return false;
    ole::Dispatch& dispatch = *control->Query<ole::Dispatch>();
    // Comes before the properties are read, so that schema, flowerror and flowxml follow what the
    // canvas holds now.
    dispatch.Call("updateSchema");
    std::string schema = TextProperty(dispatch, "schema");
    // The container has shown why the canvas could not be written.
    if (schema.empty()) {
        SetStatus("Not saved: the diagram could not be written");
        return false;
    }
    // Asked once the text is ready and before anything is written, so that No leaves the other
    // program's version in place.
    if (!MayOverwrite(path)) {
        SetStatus("Not saved: " + NameOf(path) + " was changed by another program");
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(path, FromOneLine(schema), error)) {
        ui::MessageBox(this, "Cannot save " + path.string() + ": " + error);
        SetStatus("Not saved: " + error);
        return false;
    }
    file = path;
    // Taken again after the write; with the old stamp the next save would take this one for a
    // change by another program.
    fileStamp = FileStamp::Of(path);
    // RefreshTitle compares this with CurrentSchema, so the property and SaveSchema must give the
    // same text for the same diagram, or the star would come back right after a save.
    savedSchema = schema;
    modified = false;

    // A diagram without nodes has an empty process definition; only the
    // export's message tells that its checks failed.
    fs::path xml = ProcessDefinitionPath(path);
    if (std::string why = TextProperty(dispatch, "flowerror"); !why.empty()) {
        std::error_code ec;
        // An older definition may lie there from an earlier save and no longer match the diagram,
        // so the status line says so when the file exists.
        std::string stale = fs::exists(xml, ec) ? " (" + NameOf(xml) + " is out of date)" : "";
        SetStatus("Saved " + NameOf(path) + "; the process definition was not written: " + why +
                  stale);
    } else if (!WriteFileAtomically(xml, TextProperty(dispatch, "flowxml"), error)) {
        SetStatus("Saved " + NameOf(path) + "; cannot write " + NameOf(xml) + ": " + error);
    } else {
        SetStatus("Saved " + NameOf(path) + " and " + NameOf(xml));
    }
    RefreshTitle();
    Remember(path);
    // True even when the process definition could not be written: the diagram is on disk, and
    // AskToSave may let it go.
    return true;
}

bool EditorWindow::MayOverwrite(const fs::path& path) {
    // The question is about the open file alone. While `file` is unset it differs from any path,
    // so a first save is not asked about here.
    if (path != file || FileStamp::Of(path) == fileStamp)
        return true;
    // The second button, No, is the default, so pressing Enter does not replace the other
    // program's changes.
    return ui::MessageBox(
               this,
               path.string() + " was changed by another program after it was opened. Replace "
                               "it with this diagram?",
               ui::MessageBoxFlags::YesNo | ui::MessageBoxFlags::DefaultButton2) == ui::IDYES;
}

void EditorWindow::Export() {
    if (!control)
        return;
    ole::Dispatch& dispatch = *control->Query<ole::Dispatch>();
    dispatch.Call("updateSchema");
    // An empty definition alone is no sign of failure, so flowerror decides whether there is
    // something to export.
    if (std::string why = TextProperty(dispatch, "flowerror"); !why.empty()) {
        ui::MessageBox(this, "The process definition cannot be made: " + why);
        return;
    }
    // Read before the file is chosen, so what is written is the definition just checked.
    std::string flowxml = TextProperty(dispatch, "flowxml");
    ui::FileRequest request;
    request.action = ui::FileRequest::Action::Save;
    request.title = "Export process definition";
    request.folder = Folder();
    // "untitled.pvd" gives the suggestion "untitled.xml", the same rule a save follows.
    request.name = NameOf(ProcessDefinitionPath(file ? *file : fs::path("untitled.pvd")));
    request.filters = {ProcessDefinitionFilter(), AllFilesFilter()};
    const std::optional<fs::path> diagram = file;
    std::optional<fs::path> chosen = ChooseFileToWrite(
        *this, request, "Write the process definition to:", std::nullopt,
        [&diagram](const fs::path& path) {
            // The returned text is the reason to refuse a path, and an empty one lets it pass.
            // While the diagram has no file, no path equals `diagram`.
            return path == diagram
                       ? std::string("The process definition cannot replace the diagram itself.")
                       : std::string();
        });
    if (!chosen)
        return;
    const fs::path path = *chosen;
    std::string error;
    if (!WriteFileAtomically(path, flowxml, error)) {
        ui::MessageBox(this, "Cannot write " + path.string() + ": " + error);
        return;
    }
    // An export leaves `file` and `savedSchema` alone, so a modified diagram keeps its star.
    SetStatus("Exported the process definition to " + path.string());
}

void EditorWindow::Quit() {
    if (!AskToSave())
        return;
    // The same order as in the destructor; the quit message comes last, when nothing of the window
    // is needed any more.
    control.Reset();
    Destroy();
    ui::PostQuitMessage(0);
}

bool EditorWindow::AskToSave() {
    // Brings `modified` up to date first, in case the diagram changed since the title was last
    // refreshed. In the viewer it stays false, so no question is asked there.
    RefreshTitle();
    if (!modified)
        return true;
    SaveChangesDialog dialog(DisplayName());
    switch (dialog.DoModal(this)) {
    case SaveChangesDialog::kSave:
        // The caller goes on if the save worked; a failed or cancelled save counts as Cancel, so
        // that no changes are lost.
        return Save();
    case SaveChangesDialog::kDiscard:
        return true;
    default:
        return false;
    }
}

// --- The control --------------------------------------------------------

bool EditorWindow::Recreate(const std::string& lines) {
    // The new control is set up beside the old one. Each early return lets go of the new one and
    // leaves the window with the control it had.
    PathvaneControl fresh;
    if (ole::Status status_ = CreatePathvaneControl(fresh); !status_.Ok() || !fresh) {
        ui::MessageBox(this, "The control could not be created: " + status_.message);
        return false;
    }
    fresh->InitNew();
    ole::Dispatch& dispatch = *fresh->Query<ole::Dispatch>();
    // For empty text the property is not set, and the control keeps the state InitNew gave it.
    if (!lines.empty())
        dispatch.Put("schema", ole::Variant(ToOneLine(lines)));
    // The cast makes the variant a 16-bit integer, 1 in the viewer and 0 in the editor.
    dispatch.Put("readonly", ole::Variant(static_cast<int16_t>(mode == Mode::View ? 1 : 0)));
    if (ole::Failed(fresh->CreateControlWindow(*this, ControlRect()))) {
        ui::MessageBox(this, "The control could not be created.");
        return false;
    }
    // The old control is released after the last step that can fail. Pointers to its canvas end
    // here, which is why Canvas() is asked afresh.
    control.Reset();
    control = std::move(fresh);
    return true;
}

std::string EditorWindow::CurrentSchema() {
    // Without a control the text is empty. RefreshTitle calls this after each message that MayEdit
    // lets through, so its cost grows with the diagram.
    return control ? control->GetContainer().SaveSchema() : std::string();
}

void EditorWindow::MarkSaved() {
    // The text comes from the control and not from the file, so a file that spells the same
    // diagram differently does not look modified as soon as it is opened.
    savedSchema = CurrentSchema();
    modified = false;
    RefreshTitle();
}

std::string EditorWindow::DisplayName() const {
    return file ? NameOf(*file) : std::string("Untitled");
}

} // namespace pv::apps
