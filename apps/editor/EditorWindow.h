#pragma once

// The desktop editor's window: a menu bar, the control filling the middle
// and a status line, hosting the control as any program would: it gives
// the control a diagram as `schema` at creation, sends it the canvas's
// commands, and calls `updateSchema` to save.
//
// Never lose work: the title shows the file's name, marked with '*' while
// the diagram (as the control writes it) differs from what was last saved
// or opened, and New, Open and Quit ask first whether to save such
// changes. Open makes a new control for the file, since the control reads
// `schema` only when it is created; a file the reader refuses shows the
// reader's message and the diagram on screen stays. Save writes the
// diagram in its multi-line form, and the process definition beside it
// when the export's checks pass; when they fail, the diagram is saved all
// the same and the status line says why the process definition was not
// written.
//
// The view mode is read-only: no New, Save or editing commands, and the
// canvas takes no edits.
//
// The keyboard shortcuts are the host's (the control has none): they are
// looked up in the editor's own loop (RunLoop) before a key reaches any
// window. Each menu item shows its command's key; F1 lists them all.

#include "FileStamp.h"
#include "MenuBar.h"
#include "StatusLine.h"

#include "control/PathvaneControl.h"
#include "platform/ui/Message.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pv {
class LayoutMgr;
}

namespace pv::apps {

class EditorWindow : public ui::Window {
public:
    enum class Mode { Edit, View };

    // The editor's commands, from its menus and shortcuts. Their numbers
    // stay clear of the canvas's.
    enum Command : uint32_t {
        kNew = 0xE100,
        kOpen,
        kSave,
        kSaveAs,
        kExport,
        kQuit,
        kUndo,
        kRedo,
        kCopy,
        kCut,
        kPaste,
        kDelete,
        kClearSelection,
        kRefresh,
        kKeyboardShortcuts,
        kZoomIn,
        kZoomOut,
        kActualSize,
        kFitToWindow,
        kSelectAll,
        kAbout,
    };
    // File › Open Recent: the command of its i-th file is kOpenRecent + i.
    static constexpr uint32_t kOpenRecent = 0xE180;
    static constexpr size_t kRecentCount = 10;
    static constexpr const char* kDiagramMimeType = "application/x-pathvane-diagram";
    // Posted to the editor when a person closes it through the window
    // manager: it quits as kQuit does, asking first.
    static constexpr uint32_t kCloseRequest = ui::Msg::User + 1;

    explicit EditorWindow(Mode mode_);
    // The control goes before the window it lives in.
    ~EditorWindow() override;

    // Creates the window at `rect` (screen) with a control showing `file`:
    // an existing file is read; a missing one (edit mode) starts a new
    // diagram that Save writes there; none starts an untitled diagram. A
    // file that cannot be read is reported in a message box; the edit mode
    // then starts untitled, and the view mode fails. False when the window
    // or the control cannot be made; `error` then says why, and
    // StartExitCode what the process exits with.
    bool Start(const gfx::Rect& rect, const std::optional<std::filesystem::path>& file_,
               std::string& error);
    // After a failed Start: kCannotRead or kRefused (ExitCode.h) for a file
    // the viewer cannot show, kRefused when the window or the control could
    // not be made.
    int StartExitCode() const { return exitCode; }

    // Runs the editor until it quits or its window goes; returns the exit
    // code (kDone).
    static int RunLoop(EditorWindow& editor);
    // Carries out the shortcut that a key-down message for one of the
    // editor's windows stands for; false when it is none.
    bool TranslateShortcut(const ui::Message& msg);

    Mode GetMode() const { return mode; }
    // The file the diagram is saved to; none while untitled.
    const std::optional<std::filesystem::path>& File() const { return file; }
    // The diagram differs from what was last saved or opened.
    bool IsModified() const { return modified; }
    const std::string& StatusText() const { return status.Text(); }
    const MenuBar& GetMenuBar() const { return menuBar; }
    // Null while no control exists.
    CPathvaneCtrl* Control() const { return control.Get(); }
    LayoutMgr* Canvas() const;

    // Works out again whether the diagram has unsaved changes, and shows it
    // in the title; the edit menu names the steps that Undo and Redo would
    // take, greyed when there is none.
    void RefreshTitle();

protected:
    int OnCreate() override;
    void OnSize(int32_t width, int32_t height) override;
    bool OnCommand(uint32_t id_, uint32_t notifyCode, ui::Window* control_) override;
    // A file dropped on the window is opened, after asking whether to save
    // changes; of several, the first.
    void OnDropFiles(const std::vector<std::string>& files, gfx::Point point) override;
    intptr_t WindowProc(const ui::Message& msg) override;

private:
    void Run(Command command);
    // F10 opens the first menu, Alt and a title's mnemonic letter that one;
    // false for any other key.
    bool OpenMenuByKey(uint32_t vk, bool otherModifiers);
    void New();
    void Open();
    // Opens `path`; false, with the diagram kept, when it cannot be read.
    bool OpenFile(const std::filesystem::path& path);
    void OpenRecent(size_t index);
    // Where the choosers start: the file's folder, else the current one.
    std::filesystem::path Folder() const;
    // Puts `path` first among the recent files (the desktop's list where
    // there is one), and shows the list in File › Open Recent.
    void Remember(const std::filesystem::path& path);
    // Saves to the file, asking for a name while untitled. False when the
    // diagram was not saved.
    bool Save();
    bool SaveAs();
    bool SaveTo(const std::filesystem::path& path);
    // True when `path` may be written: it is not the open file, or that
    // file is as it was read or saved, or the person agrees to replace what
    // another program put there.
    bool MayOverwrite(const std::filesystem::path& path);
    void Export();
    void Quit();
    // Asks whether to save unsaved changes; true when the action may go on.
    bool AskToSave();

    // A fresh control showing `lines` (multi-line diagram text, empty for
    // none) in place of the current one; false, keeping the current one,
    // when it cannot be made.
    bool Recreate(const std::string& lines);
    void SendToCanvas(uint32_t canvasCommand);
    // Calls the control's dispatch member `undo` or `redo`.
    void CallControl(std::string_view member);
    void RefreshEditMenu();
    // Copy or cut (the canvas's command), then the copied shapes offered to
    // other programs as text and as a picture too. Nothing while nothing is
    // selected, or in the viewer.
    void CopySelection(uint32_t canvasCommand);
    // The diagram as the control writes it (one-line).
    std::string CurrentSchema();
    // Takes what the canvas shows now as saved.
    void MarkSaved();
    std::string DisplayName() const;
    gfx::Rect ControlRect() const;
    void SetStatus(const std::string& text_) { status.SetText(text_); }

    Mode mode;
    MenuBar menuBar;
    StatusLine status;
    PathvaneControl control;
    std::optional<std::filesystem::path> file;
    // The file as it was read or last saved; a save over a file that has
    // changed since asks first.
    FileStamp fileStamp;
    std::string savedSchema;
    // The files File › Open Recent shows, most recent first.
    std::vector<std::filesystem::path> recent;
    bool modified = false;
    int exitCode = 0;
};

} // namespace pv::apps
