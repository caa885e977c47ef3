#include "DiagramCommands.h"

#include "DiagramCanvas.h"
#include "DiagramInput.h"
#include "DiagramPicture.h"

#include "export/ProcessExport.h"
#include "model/ModelMgr.h"
#include "persist/DiagramDocument.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/RasterDC.h"
#include "platform/gfx/SvgDC.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace pv::apps {

namespace {

constexpr int kDone = 0;
constexpr int kCheckFailed = 1;
constexpr int kUnreadable = 2;
constexpr int kBadUsage = 3;

constexpr std::string_view kExitCodes =
    "exit codes: 0 done; 1 the diagram fails a check of the export; 2 the diagram\n"
    "cannot be read (the reader's message is printed on stderr); 3 bad usage, or\n"
    "a file that cannot be read or written.\n";

constexpr std::string_view kFileHelp =
    "FILE is diagram text in either form: the multi-line text, or the one-line\n"
    "text of the control's schema property, with -br- for each line break.\n"
    "'-' reads standard input.\n";

constexpr int16_t kMaxZoom = 100;
// Beyond this a picture would not fit in memory as pixels.
constexpr int32_t kMaxPictureSide = 16384;

// The options of one subcommand: the one FILE, flags, and options with a
// value. A problem with them is printed with a pointer to the help.
struct Command {
    Command(std::string_view name_, std::string usage_, std::vector<std::string_view> flags_ = {},
            std::vector<std::string_view> valued_ = {})
        : name(name_), usage(std::move(usage_)), flags(std::move(flags_)),
          valued(std::move(valued_)) {}

    std::string_view name;
    std::string usage;
    std::vector<std::string_view> flags;
    std::vector<std::string_view> valued;

    std::optional<std::string_view> file;
    std::vector<std::string_view> flagsGiven;
    std::vector<std::pair<std::string_view, std::string_view>> values;
    bool help = false;

    int Fail(const std::string& problem) const {
        std::cerr << "pathvane " << name << ": " << problem << "\n"
                  << "'pathvane " << name << " --help' describes the command.\n";
        return kBadUsage;
    }

    // kDone when the arguments are fine; otherwise the exit code, with the
    // problem or the help printed.
    int Parse(Args args) {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string_view arg = args[i];
            if (arg == "--help" || arg == "-h") {
                help = true;
                std::cout << usage;
                return kDone;
            }
            if (std::ranges::find(flags, arg) != flags.end()) {
                flagsGiven.push_back(arg);
                continue;
            }
            if (std::ranges::find(valued, arg) != valued.end()) {
                if (i + 1 == args.size())
                    return Fail(std::string(arg) + " needs a value");
                values.emplace_back(arg, args[++i]);
                continue;
            }
            if (arg.size() > 1 && arg.starts_with('-'))
                return Fail("unknown option '" + std::string(arg) + "'");
            if (file)
                return Fail("one FILE only, not also '" + std::string(arg) + "'");
            file = arg;
        }
        if (!file)
            return Fail("FILE is missing");
        return kDone;
    }

    bool Has(std::string_view flag) const {
        return std::ranges::find(flagsGiven, flag) != flagsGiven.end();
    }
    std::optional<std::string_view> Value(std::string_view option) const {
        std::optional<std::string_view> last;
        for (const auto& [given, value] : values) {
            if (given == option)
                last = value;
        }
        return last;
    }

    // The diagram text of FILE in the multi-line form.
    std::optional<std::string> ReadLines() const {
        std::string error;
        std::optional<std::string> text = ReadInput(*file, error);
        if (!text) {
            std::cerr << "pathvane " << name << ": " << error << '\n';
            return std::nullopt;
        }
        return AsLines(*text);
    }

    // The message boxes the model showed, which no one answered.
    void PrintNotices(const DiagramCanvas& canvas) const {
        for (const std::string& notice : canvas.Notices())
            std::cerr << "pathvane " << name << ": " << notice << '\n';
    }
};

std::string UsageOf(std::string_view synopsis, std::string_view what) {
    return "usage: pathvane " + std::string(synopsis) + "\n\n" + std::string(what) + "\n\n" +
           std::string(kFileHelp) + "\n" + std::string(kExitCodes);
}

// Reads FILE and exports it: what export and check share. The process
// definition, or none with the message printed and `code` set.
std::optional<std::string> ReadAndExport(const Command& command, int& code) {
    std::optional<std::string> lines = command.ReadLines();
    if (!lines) {
        code = kBadUsage;
        return std::nullopt;
    }
    DiagramCanvas canvas;
    const std::string readerMessage = canvas.Load(*lines);
    command.PrintNotices(canvas);
    if (!readerMessage.empty()) {
        std::cerr << readerMessage << '\n';
        code = kUnreadable;
        return std::nullopt;
    }
    std::string message;
    std::string xml = Export(canvas.Model(), message);
    if (!message.empty()) {
        std::cerr << message << '\n';
        code = kCheckFailed;
        return std::nullopt;
    }
    code = kDone;
    return xml;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    return std::ranges::equal(text.substr(text.size() - suffix.size()), suffix,
                              [](char a, char b) { return std::tolower(a) == b; });
}

} // namespace

int RunExport(Args args) {
    Command command("export",
                    UsageOf("export FILE",
                            "Prints the process definition of the diagram, followed by a line\n"
                            "feed. When the diagram fails a check, prints the check's message on\n"
                            "stderr instead."));
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    int code = kDone;
    if (std::optional<std::string> xml = ReadAndExport(command, code))
        std::cout << *xml << '\n';
    return code;
}

int RunCheck(Args args) {
    Command command("check",
                    UsageOf("check FILE",
                            "Prints 'ok' when the diagram can be read and exported; otherwise\n"
                            "prints the reader's or the export's message on stderr."));
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    int code = kDone;
    if (ReadAndExport(command, code))
        std::cout << "ok\n";
    return code;
}

int RunRender(Args args) {
    Command command(
        "render",
        UsageOf("render FILE -o OUT.png|OUT.svg [--zoom N]",
                "Draws the diagram as the canvas shows it, cropped to the diagram\n"
                "and a margin of 8 pixels, into a PNG picture or a vector SVG\n"
                "picture, chosen by the name of OUT.\n"
                "\n"
                "  -o OUT      the picture to write (.png or .svg)\n"
                "  --zoom N    pixels per model unit, 1 to 100; the diagram's own zoom\n"
                "              when not given"),
        {}, {"-o", "--zoom"});
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    const std::optional<std::string_view> output = command.Value("-o");
    if (!output)
        return command.Fail("-o OUT.png or -o OUT.svg is required");
    const bool svg = EndsWithNoCase(*output, ".svg");
    if (!svg && !EndsWithNoCase(*output, ".png"))
        return command.Fail("the name of OUT must end in .png or .svg, not '" +
                            std::string(*output) + "'");
    std::optional<int16_t> zoom;
    if (const std::optional<std::string_view> given = command.Value("--zoom")) {
        int value = 0;
        const auto [end, error] =
            std::from_chars(given->data(), given->data() + given->size(), value);
        if (error != std::errc() || end != given->data() + given->size() || value < 1 ||
            value > kMaxZoom)
            return command.Fail("--zoom takes a whole number from 1 to 100, not '" +
                                std::string(*given) + "'");
        zoom = static_cast<int16_t>(value);
    }

    std::optional<std::string> lines = command.ReadLines();
    if (!lines)
        return kBadUsage;
    DiagramCanvas canvas;
    const std::string readerMessage = canvas.Load(*lines);
    if (!readerMessage.empty()) {
        command.PrintNotices(canvas);
        std::cerr << readerMessage << '\n';
        return kUnreadable;
    }
    const DiagramPicture picture(canvas.View(), zoom.value_or(canvas.View().Zoom()));
    command.PrintNotices(canvas);
    const gfx::Size size = picture.GetSize();
    if (size.cx > kMaxPictureSide || size.cy > kMaxPictureSide) {
        std::cerr << "pathvane render: the picture would be " << size.cx << " x " << size.cy
                  << " pixels, more than " << kMaxPictureSide
                  << " on a side; give a smaller --zoom\n";
        return kBadUsage;
    }
    const std::string path(*output);
    bool written = false;
    if (svg) {
        gfx::SvgDC dc(size);
        picture.Draw(dc);
        written = dc.WriteFile(path);
    } else {
        gfx::Bitmap bitmap(size.cx, size.cy);
        gfx::RasterDC dc(bitmap);
        picture.Draw(dc);
        written = bitmap.WritePng(path);
    }
    if (!written) {
        std::cerr << "pathvane render: cannot write '" << path << "'\n";
        return kBadUsage;
    }
    return kDone;
}

int RunConvert(Args args) {
    Command command("convert",
                    UsageOf("convert FILE --one-line|--lines",
                            "Prints the diagram text in the form asked for, whichever form FILE\n"
                            "is in; the text itself is not checked.\n"
                            "\n"
                            "  --one-line  the one-line text, every line break written as -br-,\n"
                            "              followed by one line feed. A -br- that a line itself\n"
                            "              holds gets a zero-width space after its -br, so that\n"
                            "              it does not come back as a line break.\n"
                            "  --lines     the multi-line text"),
                    {"--one-line", "--lines"});
    if (int code = command.Parse(args); code != kDone || command.help)
        return code;
    const bool oneLine = command.Has("--one-line");
    if (oneLine == command.Has("--lines"))
        return command.Fail("give one of --one-line and --lines");
    std::optional<std::string> lines = command.ReadLines();
    if (!lines)
        return kBadUsage;
    if (oneLine)
        std::cout << ToOneLine(*lines) << '\n';
    else
        std::cout << *lines;
    return kDone;
}

} // namespace pv::apps
