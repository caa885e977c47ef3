/*
 * Runs the desktop editor for both the edit and the view command, which differ here in mode, usage
 * text and whether FILE is required. Run checks the arguments, opens the GTK backend, creates and
 * starts the editor, then hands over to its message loop. Each step that fails prints its reason
 * to standard error and returns an exit code of its own.
 */
#include "EditCommand.h"

#include "EditorWindow.h"
#include "ExitCode.h"

#include "platform/backend/gtk/GtkBackend.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/MessageLoop.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace pv::apps {

namespace {

constexpr gfx::Size kPreferredSize{1000, 720};
constexpr int32_t kScreenMargin = 40;

constexpr std::string_view kEditUsage =
    "usage: pathvane edit [FILE]\n"
    "\n"
    "Opens the desktop editor on the diagram in FILE (either form of the text),\n"
    "or on a new diagram: FILE need not exist yet, Save creates it. Saving writes\n"
    "the diagram and, when its checks pass, its process definition beside it\n"
    "(FILE with the extension .xml).\n\n";
constexpr std::string_view kViewUsage =
    "usage: pathvane view FILE\n"
    "\n"
    "Shows the diagram in FILE in the desktop editor, read-only.\n\n";

// Centred on the screen, as large as preferred where the screen allows.
gfx::Rect StartRect(gfx::Size screen) {
    // The lower bound is applied last and so wins over the margin. A 1920 by 1080 screen gives
    // 1000 by 720 at (460, 180), and 800 by 600 gives 720 by 520 at (40, 40). A screen 300 wide
    // still gives 320, starting at 0.
    int32_t w = std::max(320, std::min(kPreferredSize.cx, screen.cx - 2 * kScreenMargin));
    int32_t h = std::max(240, std::min(kPreferredSize.cy, screen.cy - 2 * kScreenMargin));
    int32_t x = std::max(0, (screen.cx - w) / 2);
    int32_t y = std::max(0, (screen.cy - h) / 2);
    return {x, y, x + w, y + h};
}

int Run(EditorWindow::Mode mode, std::span<const std::string_view> args) {
    const bool view = mode == EditorWindow::Mode::View;
    const std::string name = view ? "pathvane view" : "pathvane edit";
    const std::string_view usage = view ? kViewUsage : kEditUsage;
    std::optional<std::filesystem::path> file;
    // Arguments are settled before the backend is opened, so help and usage errors work without a
    // display. They are taken in order: whichever of a help option and a bad argument comes first
    // decides the outcome.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << usage << kExitCodeTable;
            return kDone;
        }
        // A second file is refused like an unknown option. A lone "-" is accepted as a file name.
        if (file || (arg.size() > 1 && arg.front() == '-')) {
            std::cerr << name << ": unexpected argument '" << arg << "'\n\n" << usage;
            return kBadUsage;
        }
        file = std::filesystem::path(arg);
    }
    if (view && !file) {
        std::cerr << name << ": FILE is required\n\n" << usage;
        return kBadUsage;
    }

    std::string error;
    // Declared before the editor, so it is destroyed after it and the desktop outlasts the
    // editor's windows.
    std::unique_ptr<ui::gtk::GtkBackend> backend = ui::gtk::GtkBackend::Open(error);
    if (!backend) {
        std::cerr << name << ": " << error
                  << "\nThe editor needs a display. Without one, 'pathvane render FILE -o OUT.png'"
                     " draws a diagram and 'pathvane export FILE' prints its process definition.\n";
        return kNoDesktop;
    }
    backend->SetApplication("Pathvane", "pathvane edit %f");
    EditorWindow editor(mode);
    // Closing a window only posts a request to it, leaving the window in place until the request
    // is handled. The handler is set before Start so that it is there from the first window on.
    backend->SetCloseHandler([](ui::Window& window) {
        ui::PostMessage(window.GetHandle(), EditorWindow::kCloseRequest);
    });
    if (!editor.Start(StartRect(ui::GetScreenSize()), file, error)) {
        std::cerr << name << ": " << error << '\n';
        // The editor knows why it could not start, so the exit code comes from it.
        return editor.StartExitCode();
    }
    return EditorWindow::RunLoop(editor);
}

} // namespace

int RunEdit(std::span<const std::string_view> args) {
    return Run(EditorWindow::Mode::Edit, args);
}

int RunView(std::span<const std::string_view> args) {
    return Run(EditorWindow::Mode::View, args);
}

} // namespace pv::apps
