// pathvane snapshot: the control in an 800 x 600 window of the headless
// screen, with an optional diagram, written as a PNG. A message box that
// the control shows (a diagram that cannot be read) is reported on stderr
// and answered, so the picture is still taken.

#include "Subcommands.h"

#include "DiagramInput.h"
#include "ExitCode.h"
#include "PngFile.h"

#include "control/CPathvaneCtrl.h"
#include "persist/DiagramDocument.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ole/Dispatch.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

#include <iostream>
#include <optional>
#include <string>

namespace pv::apps {

namespace {

// The headless screen and the host window share this size, and the window is placed at 0, 0, so it
// fills the screen exactly.
constexpr gfx::Size kWindowSize{800, 600};

constexpr std::string_view kUsage =
    "usage: pathvane snapshot [--schema TEXT | --schema-file FILE] -o OUT.png\n"
    "\n"
    "Creates the control in an 800 x 600 window, gives it the diagram (one-line\n"
    "text with -br- for line breaks, or a file of diagram text in either form)\n"
    "and writes a PNG of what it shows. When the control shows a message (a\n"
    "diagram it cannot read), the message is printed on stderr and the picture\n"
    "is still written.\n";

int Usage(std::string_view problem) {
    std::cerr << "pathvane snapshot: " << problem << "\n\n" << kUsage;
    return kBadUsage;
}

} // namespace

// A diagram file is read as soon as its flag is met, so an unreadable file is reported ahead of a
// missing -o, which is looked for after the loop.
int RunSnapshot(Args args) {
    std::optional<std::string> schema;
    std::string output;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << '\n' << kExitCodeTable;
            return kDone;
        }
        const bool takesValue = arg == "--schema" || arg == "--schema-file" || arg == "-o";
        if (!takesValue)
            return Usage("unknown argument '" + std::string(arg) + "'");
        // Checked before the index moves on, so that args[++i] below stays inside the span.
        if (i + 1 == args.size())
            return Usage(std::string(arg) + " needs a value");
        std::string_view value = args[++i];
        if (arg == "-o") {
            output = value;
            continue;
        }
        // Either flag fills the same variable, so giving one flag twice is refused as well; a
        // repeated -o just replaces the earlier name.
        if (schema)
            return Usage("give one of --schema and --schema-file");
        if (arg == "--schema") {
            schema = std::string(value);
            continue;
        }
        std::string error;
        std::optional<std::string> lines = ReadDiagramFile(std::string(value), error);
        if (!lines) {
            std::cerr << "pathvane snapshot: cannot read '" << value << "': " << error << '\n';
            return kCannotRead;
        }
        // Both flags end in the one-line form, which is what goes into the control's schema
        // property below.
        schema = ToOneLine(*lines);
    }
    if (output.empty())
        return Usage("-o OUT.png is required");

    ui::headless::HeadlessBackend backend(kWindowSize);
    bool reported = false;
    // Installed before the control exists, so that a message box opened while the diagram loads
    // finds its answer. The source returns true after it has fed a Return key, and false when no
    // box is open and it has nothing to feed.
    backend.SetInputSource([&] {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
        if (!box)
            return false;
        std::cerr << "pathvane snapshot: " << box->Text() << '\n';
        reported = true;
        backend.Key(ui::Vk::Return);
        return true;
    });

    // Declared before the control, so that it is destroyed after the control placed in it.
    ui::Window host;
    if (!host.Create(nullptr, {0, 0, kWindowSize.cx, kWindowSize.cy}, ui::Style::Visible)) {
        std::cerr << "pathvane snapshot: cannot create the window\n";
        return kRefused;
    }
    CPathvaneCtrl control;
    control.InitNew();
    if (schema)
        control.Query<ole::Dispatch>()->Put(CPathvaneCtrl::kSchemaId, ole::Variant(*schema));
    if (ole::Failed(control.CreateControlWindow(host, host.GetClientRect()))) {
        std::cerr << "pathvane snapshot: cannot create the control\n";
        return kRefused;
    }
    // Messages left over from creating the windows are handled before the window is captured.
    ui::DispatchPending();
    if (std::string error; !WritePngFile(backend.CaptureWindow(host), output, error)) {
        std::cerr << "pathvane snapshot: cannot write '" << output << "': " << error << '\n';
        return kCannotWrite;
    }
    // The picture has been written by now, but a reported message still makes the exit code
    // kRefused.
    return reported ? kRefused : kDone;
}

} // namespace pv::apps
