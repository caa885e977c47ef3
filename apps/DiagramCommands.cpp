/*
 * Runs the export, check, render and convert subcommands. Each describes its options and help in a
 * CommandLine, parses the arguments and returns early on bad usage or a request for help. Export,
 * check and render then load FILE into a canvas that lives for that one command, while convert
 * works on the text alone and builds no model. Text results go to standard output and problems to
 * standard error, so the output can be piped, and the exit code names the step that failed.
 */
#include "DiagramCommands.h"

#include "CommandLine.h"
#include "DiagramCanvas.h"
#include "DiagramInput.h"
#include "ExitCode.h"
#include "PictureRequest.h"

#include "export/ProcessExport.h"
#include "model/ModelMgr.h"
#include "persist/DiagramDocument.h"

#include <iostream>
#include <optional>
#include <string>
#include <utility>

namespace pv::apps {

namespace {

constexpr std::string_view kFileHelp =
    "FILE is diagram text in either form: the multi-line text, or the one-line\n"
    "text of the control's schema property, with -br- for each line break; lines\n"
    "may end in LF or CR LF. '-' reads standard input.\n";

// A blank line separates the parts. The FILE help already ends in a line feed, so it needs one
// more where the synopsis and the description need two.
std::string UsageOf(std::string_view synopsis, std::string_view what) {
    return "usage: pathvane " + std::string(synopsis) + "\n\n" + std::string(what) + "\n\n" +
           std::string(kFileHelp) + "\n" + std::string(kExitCodeTable);
}

// The diagram text of FILE in the multi-line form; none, with the reason
// printed, when it cannot be read.
std::optional<std::string> ReadLines(const CommandLine& command) {
    std::string error;
    // FILE is present here: Parse fails without one, and the commands return before this point
    // when only the help was asked for.
    std::optional<std::string> lines = ReadDiagramInput(*command.file, error);
    if (!lines)
        std::cerr << "pathvane " << command.name << ": cannot read '" << *command.file
                  << "': " << error << '\n';
    return lines;
}

// The message boxes the model showed, which no one answered.
void PrintNotices(const CommandLine& command, const DiagramCanvas& canvas) {
    for (const std::string& notice : canvas.Notices())
        std::cerr << "pathvane " << command.name << ": " << notice << '\n';
}

// Reads FILE into `canvas`; kDone, or the exit code with the reason
// printed.
int Load(const CommandLine& command, DiagramCanvas& canvas) {
    std::optional<std::string> lines = ReadLines(command);
    if (!lines)
        return kCannotRead;
    // The text is moved in rather than copied, so `lines` must not be used after this call.
    const std::string readerMessage = canvas.Load(std::move(*lines));
    // Printed before the reader's message is tested, so that the notices of a refused diagram are
    // shown too, ahead of the reason.
    PrintNotices(command, canvas);
    if (readerMessage.empty())
        return kDone;
    std::cerr << readerMessage << '\n';
    return kRefused;
}

// Reads FILE and exports it: what export and check share. The process
// definition, or none with the message printed and `code` set.
std::optional<std::string> ReadAndExport(const CommandLine& command, int& code) {
    DiagramCanvas canvas;
    // Load's result goes straight into `code`. Both ways of returning none leave it other than
    // kDone, so the callers can return `code` without telling the cases apart.
    if (code = Load(command, canvas); code != kDone)
        return std::nullopt;
    std::string message;
    std::string xml = Export(canvas.Model(), message);
    // A failed export is recognised by its message; the returned text is not looked at.
    if (!message.empty()) {
        std::cerr << message << '\n';
        code = kCheckFailed;
        return std::nullopt;
    }
    return xml;
}

} // namespace

int RunExport(Args args) {
    CommandLine command(
        "export", UsageOf("export FILE",
                          "Prints the process definition of the diagram, followed by a line\n"
                          "feed. When the diagram fails a check, prints the check's message on\n"
                          "stderr instead."));
    // Parse returns kDone after printing the help as well, so `help` has to be tested too, or the
    // command would go on without a FILE.
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    int code = kDone;
    // The definition is printed only once the whole export has succeeded, so a failed check leaves
    // standard output empty for whatever reads it.
    if (std::optional<std::string> xml = ReadAndExport(command, code))
        std::cout << *xml << '\n';
    return code;
}

int RunCheck(Args args) {
    CommandLine command("check",
                        UsageOf("check FILE",
                                "Prints 'ok' when the diagram can be read and exported; otherwise\n"
                                "prints the reader's or the export's message on stderr."));
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    int code = kDone;
    // The definition is built in full and then dropped, so check accepts the same diagrams that
    // export prints.
    if (ReadAndExport(command, code))
        std::cout << "ok\n";
    return code;
}

int RunRender(Args args) {
    CommandLine command(
        "render",
        UsageOf("render FILE -o OUT.png|OUT.svg [--zoom N | --fit W H]",
                "Draws the diagram as the canvas shows it, cropped to the diagram\n"
                "and a margin of 8 pixels, into a PNG picture or a vector SVG\n"
                "picture, chosen by the name of OUT. The export's checks do not\n"
                "apply: a diagram that fails them is drawn all the same.\n"
                "\n"
                "  -o OUT      the picture to write (.png or .svg); an OUT that was there\n"
                "              stays as it was until the whole picture is written\n"
                "  --zoom N    pixels per model unit, 1 to 100; the diagram's own zoom\n"
                "              when neither --zoom nor --fit is given\n"
                "  --fit W H   the largest zoom at which the picture fits in W x H pixels\n"
                "\n"
                "A PNG has at most 16384 pixels on a side (a larger one is refused with\n"
                "the largest zoom that fits); an SVG has no such limit."),
        {}, {"-o", "--zoom"}, {"--fit"});
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    // Settled before FILE is read, so that options that make no valid request end in kBadUsage
    // even when FILE is unreadable too.
    std::optional<PictureRequest> request = PictureRequest::FromCommand(command);
    if (!request)
        return kBadUsage;
    DiagramCanvas canvas;
    if (int code = Load(command, canvas); code != kDone)
        return code;
    // The request draws from this local canvas during the call, and its result is the command's
    // exit code as it stands.
    return request->Render(canvas.View());
}

int RunConvert(Args args) {
    CommandLine command(
        "convert",
        UsageOf("convert FILE --one-line|--lines",
                "Prints the diagram text in the form asked for, whichever form FILE\n"
                "is in; the text itself is not checked.\n"
                "\n"
                "  --one-line  the one-line text, every line break written as -br-,\n"
                "              followed by one line feed. A -br that a line itself holds\n"
                "              gets a zero-width space after it where it would otherwise\n"
                "              read as part of a line break, and that space is dropped\n"
                "              again when the text is read: the lines come back exactly.\n"
                "  --lines     the multi-line text, with LF line ends"),
        {"--one-line", "--lines"});
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    const bool oneLine = command.Has("--one-line");
    // Equal answers mean that both forms or neither were asked for: true and true is refused just
    // like false and false, and exactly one passes.
    if (oneLine == command.Has("--lines"))
        return command.Fail("give one of --one-line and --lines");
    std::optional<std::string> lines = ReadLines(command);
    if (!lines)
        return kCannotRead;
    // The one-line text gets a line feed to end its line. The multi-line text is printed without
    // one, as its own line ends are part of it and another would add a line.
    if (oneLine)
        std::cout << ToOneLine(*lines) << '\n';
    else
        std::cout << *lines;
    return kDone;
}

} // namespace pv::apps
