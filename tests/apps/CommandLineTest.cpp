/*
 * Runs the pathvane command line with chosen arguments and standard input, and compares the exit
 * code, standard output and standard error with exact expected values. Diagram texts are constants
 * or are put together by Records, Saved stores them as scratch files, and Pathvane returns what a
 * run gave as a Ran. The render tests go on to open the picture itself, through cairo for PNG and
 * tinyxml2 for SVG. Scratch names such as "diagram" and "picture.png" recur from test to test, so
 * a test that needs an input file writes it anew before the run that reads it.
 */
#include "Pathvane.h"
#include "export/WellFormed.h"

#include "ExitCode.h"

#include "control/VersionResource.h"
#include "persist/DiagramDocument.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pv {
namespace {

using test::Pathvane;
using test::Ran;
using test::ScratchPath;
using test::WriteWholeFile;

// A start node, one task and the connector from 101 to 102 that joins them. The third line of a
// node is its rectangle as left, top, right, bottom: the task's 30 5 43 20 is 13 wide and 15 high.
// The render test derives its picture size from these numbers, so a change here changes the sums
// there.
constexpr const char* kExample = "4004 1 1\n6\nBEGIN DATA\n"
                                 "BEGIN InitialState 101\n101 10\n10 10 14 14\nInitialState\n"
                                 "BEGIN GenericState 102\n102 10\n30 5 43 20\nTask1\nSEND_DOC\n"
                                 "BEGIN Transition 103\n103 40\n14 8 14 16\n101 102\n2 1 4 2\n"
                                 "2 14 12 15 12 \n1 15 12 23 12 \n0 23 12 23 8 \n"
                                 "1 23 8 32 8 \n3 32 8 33 8 \nNONE\n"
                                 "END DATA\n";
// Compared byte for byte, so the double spaces inside the transition tag matter. The line feed
// that ends the exported output is not part of it; the test adds that.
constexpr const char* kExampleXml = "<start-state name='Start'><transition  name='start'  "
                                    "to='Task1'/></start-state><state name='Task1' "
                                    "type='SEND_DOC'></state>";

// Wraps records in a valid header and DATA block. Each record must bring its own final line feed,
// because END DATA follows directly; an empty string gives a valid diagram without nodes.
std::string Records(const std::string& records) {
    return "4004 1 1\n6\nBEGIN DATA\n" + records + "END DATA\n";
}

// Returns the path so that a call can stand inside an argument list. Loops pass the same name for
// every case and rely on the write replacing the text of the case before.
std::string Saved(const std::string& name, const std::string& text) {
    const std::string path = ScratchPath(name);
    WriteWholeFile(path, text);
    return path;
}

TEST(CommandLineTest, ADiagramIsTakenInEitherFormFromAFileOrStandardInput) {
    struct Case {
        const char* name;
        std::string text;
        bool fromStdin;
    };
    // Holds no line feed at all, so the cases below cover a one-line file that ends without any
    // line end as well as with LF and CR LF.
    const std::string oneLine = ToOneLine(kExample);
    const Case cases[] = {
        {"lines", kExample, false},
        {"one line", oneLine, false},
        {"one line and a line feed", oneLine + "\n", false},
        {"one line and CR LF", oneLine + "\r\n", false},
        {"lines on stdin", kExample, true},
        {"one line on stdin", oneLine + "\n", true},
    };
    for (const Case& c : cases) {
        // "-" stands for standard input. File cases get an empty standard input, so a right answer
        // there can only have come from the file.
        const std::string file = c.fromStdin ? "-" : Saved("diagram", c.text);
        const Ran ran = Pathvane({"export", file}, c.fromStdin ? c.text : "");
        EXPECT_EQ(ran.code, 0) << c.name << ": " << ran.err;
        EXPECT_EQ(ran.out, std::string(kExampleXml) + "\n") << c.name;
        EXPECT_EQ(ran.err, "") << c.name;
    }
}

// export and check give the same exit code and message for every diagram:
// 1 for a failed check, 2 for text the reader refuses.
TEST(CommandLineTest, ExportAndCheckReportTheReaderAndTheChecks) {
    struct Case {
        const char* name;
        std::string text;
        int code;
        std::string message;
    };
    // The cases combine these two records. Put together they still lack a Transition, which is
    // what makes "start node alone" fail its check although the reader takes the text.
    const std::string task = "BEGIN GenericState 102\n102 10\n30 5 43 20\nA\nSEND_DOC\n";
    const std::string start = "BEGIN InitialState 101\n101 10\n10 10 14 14\nInitialState\n";
    // The second and third numbers of the header are the version: 4004 2 0 is reported as 2.0,
    // against the supported 1.1 of the other cases. The loose connector names 102 as its source
    // and 0, which is no node here, as its target. The two tasks named A differ in type, so the
    // name alone makes them clash.
    const Case cases[] = {
        {"good", kExample, 0, ""},
        {"tasks only", Records(task), 0, ""},
        {"empty model", Records(""), 0, ""},
        {"start node alone", Records(start + task), 1, "Start node is not connected to any task"},
        {"loose connector",
         Records(task + "BEGIN Transition 103\n103 40\n0 0 0 0\n102 0\n2 1 4 2\n"
                        "2 40 8 41 8 \n3 50 8 51 8 \nTASK_COMPLETED\n"),
         1, "Transition(s) from 'A' is not connected to any task"},
        {"two tasks of one name",
         Records(task + "BEGIN GenericState 104\n104 10\n60 5 73 20\nA\nMANUAL\n"), 1,
         "Two tasks are named 'A'"},
        {"a task without a name", Records("BEGIN GenericState 104\n104 10\n60 5 73 20\n\nMANUAL\n"),
         1, "A task has no name"},
        {"version 2.0", "4004 2 0\n6\nBEGIN DATA\nEND DATA\n", 2,
         "Version not compatible.\nDocument Version Supported:1.1\nDocument Being Opened:2.0"},
        {"no diagram", "hello\n", 2, "Not a valid Strelm Campaign Pathvane Definition"},
        {"empty text", "", 2, "Not a valid Strelm Campaign Pathvane Definition"},
        {"no DATA block", "4004 1 1\n6\n", 2, "-MISSING-"},
        {"empty line in DATA", Records(task + "\n"), 2, "Invalid File"},
        {"unknown class", Records("BEGIN Task 5\n"), 2, "Invalid File"},
    };
    for (const Case& c : cases) {
        const std::string file = Saved("diagram", c.text);
        const Ran check = Pathvane({"check", file});
        EXPECT_EQ(check.code, c.code) << c.name;
        EXPECT_EQ(check.out, c.code == 0 ? "ok\n" : "") << c.name;
        // The reader's and the checks' messages come without the "pathvane check: " prefix that
        // usage and file errors carry, which is why export can be held to the very same text.
        EXPECT_EQ(check.err, c.code == 0 ? "" : c.message + "\n") << c.name;
        const Ran exported = Pathvane({"export", file});
        EXPECT_EQ(exported.code, c.code) << c.name;
        EXPECT_EQ(exported.err, check.err) << c.name;
        if (c.code == 0) {
            // Exported text may have several top-level elements, as kExampleXml does, or come from
            // a model without nodes; IsWellFormed has to accept both.
            EXPECT_TRUE(test::IsWellFormed(exported.out)) << c.name;
        } else {
            EXPECT_EQ(exported.out, "") << c.name;
        }
    }
}

TEST(CommandLineTest, BadUsageAndFilesThatCannotBeUsedAreReportedWithTheirCodes) {
    // A good diagram, so that a failure in the cases below comes from the arguments or the paths
    // and not from the text.
    const std::string file = Saved("diagram", kExample);
    const std::string png = ScratchPath("out.png");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Code 3 is for wrong usage, 4 for input that cannot be read and 5 for output that cannot be
    // written. The zoom cases sit just outside the range, at 0 and 101, or are no whole number:
    // "6x" must not pass as 6, nor the empty string as a default.
    const Case cases[] = {
        {{"export"}, 3, "pathvane export: FILE is missing\n"},
        {{"check", file, file}, 3, "pathvane check: one FILE only, not also '" + file + "'\n"},
        {{"export", "--bogus", file}, 3, "pathvane export: unknown option '--bogus'\n"},
        {{"check", "/no/such/file"},
         4,
         "pathvane check: cannot read '/no/such/file': No such file or directory\n"},
        {{"export", "/"}, 4, "pathvane export: cannot read '/': Is a directory\n"},
        {{"render", file}, 3, "pathvane render: -o OUT.png or -o OUT.svg is required\n"},
        {{"render", file, "-o"}, 3, "pathvane render: -o needs a value\n"},
        {{"render", file, "-o", "out.gif"},
         3,
         "pathvane render: the name of OUT must end in .png or .svg, not 'out.gif'\n"},
        {{"render", file, "-o", png, "--zoom", "0"},
         3,
         "pathvane render: --zoom takes a whole number from 1 to 100, not '0'\n"},
        {{"render", file, "-o", png, "--zoom", "101"},
         3,
         "pathvane render: --zoom takes a whole number from 1 to 100, not '101'\n"},
        {{"render", file, "-o", png, "--zoom", "6x"},
         3,
         "pathvane render: --zoom takes a whole number from 1 to 100, not '6x'\n"},
        {{"render", file, "-o", png, "--zoom", ""},
         3,
         "pathvane render: --zoom takes a whole number from 1 to 100, not ''\n"},
        {{"render", file, "-o", "/no/such/dir/out.png"},
         5,
         "pathvane render: cannot write '/no/such/dir/out.png': No such file or directory\n"},
        {{"convert", file}, 3, "pathvane convert: give one of --one-line and --lines\n"},
        {{"convert", file, "--lines", "--one-line"},
         3,
         "pathvane convert: give one of --one-line and --lines\n"},
        {{}, 3, "usage: pathvane COMMAND"},
        {{"frobnicate"}, 3, "pathvane: unknown command 'frobnicate'\n"},
        {{"snapshot", "-o"}, 3, "pathvane snapshot: -o needs a value\n"},
        {{"snapshot", "--schema-file", "/no/such/file", "-o", png},
         4,
         "pathvane snapshot: cannot read '/no/such/file': No such file or directory\n"},
        {{"snapshot", "-o", "/no/such/dir/out.png"},
         5,
         "pathvane snapshot: cannot write '/no/such/dir/out.png': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const Ran ran = Pathvane(c.args);
        EXPECT_EQ(ran.code, c.code) << c.message;
        EXPECT_EQ(ran.out, "") << c.message;
        // Only the start is compared, since the case without arguments gives just the opening
        // words of the usage text.
        EXPECT_TRUE(ran.err.starts_with(c.message)) << ran.err;
    }
}

// One table of exit codes, the same in every command's help and in the
// README.
TEST(CommandLineTest, EveryCommandDescribesItselfAndTheOneTableOfExitCodes) {
    const std::string table(apps::kExitCodeTable);
    const char* commands[] = {"export",   "check",  "render",   "convert",
                              "snapshot", "script", "register", "unregister"};
    for (const char* command : commands) {
        const Ran ran = Pathvane({command, "--help"});
        EXPECT_EQ(ran.code, 0) << command;
        EXPECT_TRUE(ran.out.starts_with(std::string("usage: pathvane ") + command)) << ran.out;
        // The two line feeds demand an empty line before the table, and ends_with allows nothing
        // after it.
        EXPECT_TRUE(ran.out.ends_with("\n\n" + table)) << command << ":\n" << ran.out;
        EXPECT_EQ(ran.err, "") << command;
    }
    const Ran tool = Pathvane({"--help"});
    EXPECT_EQ(tool.code, 0);
    EXPECT_TRUE(tool.out.ends_with("\n\n" + table)) << tool.out;
    // The line feed and two spaces in front keep "register" from being found inside "unregister";
    // the space behind keeps a longer word from passing for the command.
    for (const char* command : commands)
        EXPECT_NE(tool.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;

    // The README shows the table as a block indented by four spaces.
    const std::string readme = test::ReadWholeFile(PV_SOURCE_DIR "/README.md");
    std::string indented;
    // Indents the table line by line, with each line's own line feed kept. The table must end in a
    // line feed: end is one past the next one found, and npos + 1 would wrap to 0 and start the
    // loop over.
    for (std::size_t from = 0; from < table.size();) {
        const std::size_t end = table.find('\n', from) + 1;
        indented += "    " + table.substr(from, end - from);
        from = end;
    }
    // As indented already ends in a line feed, one more here asks for an empty line after the
    // block, like the one before it. An extra row in the README's table would therefore fail the
    // test too.
    EXPECT_NE(readme.find("\n\n" + indented + "\n"), std::string::npos) << indented;
}

// The program and the control module it carries are one release.
TEST(CommandLineTest, VersionIsTheControlsProductVersion) {
    const VersionResource module = VersionResource::FromData(*PvGetVersionResource());
    const std::string product = VersionResource::ToText(module.productVersion);
    const std::string release = product.substr(0, product.rfind('.'));
    const Ran ran = Pathvane({"--version"});
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.out, "pathvane " + release + "\n");
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(Pathvane({"--version", "x"}).code, 3) << "--version takes nothing more";
}

TEST(CommandLineTest, ConvertGoesBetweenTheFormsAndBack) {
    // The name is "say -br- hi -br", and -br- is also what separates lines in the one-line form.
    // Its end is the hard part: joined to the separator it reads -br-br-, where a plain search
    // from the left would split one piece too early and damage the name.
    const std::string named = Records("BEGIN GenericState 102\n102 10\n30 5 43 20\nsay -br- hi "
                                      "-br\nSEND_DOC\n");
    for (const std::string& text : {std::string(kExample), named}) {
        const Ran oneLine = Pathvane({"convert", Saved("lines", text), "--one-line"});
        EXPECT_EQ(oneLine.code, 0) << oneLine.err;
        EXPECT_EQ(oneLine.out, ToOneLine(text) + "\n");
        // The first line feed is also the last character, so the output really is one line.
        EXPECT_EQ(oneLine.out.find('\n'), oneLine.out.size() - 1);
        const Ran lines = Pathvane({"convert", Saved("one", oneLine.out), "--lines"});
        EXPECT_EQ(lines.code, 0) << lines.err;
        EXPECT_EQ(lines.out, text);
        // Each form converted to itself stays as it is.
        EXPECT_EQ(Pathvane({"convert", "-", "--lines"}, lines.out).out, lines.out);
        EXPECT_EQ(Pathvane({"convert", "-", "--one-line"}, oneLine.out).out, oneLine.out);
    }
    // The name keeps every byte and its line through both forms.
    const Ran lines =
        Pathvane({"convert", "-", "--lines"}, Pathvane({"convert", "-", "--one-line"}, named).out);
    EXPECT_EQ(lines.out, named);
}

// Pixels are stored row after row without padding, so the pixel at x, y is pixels[y * width + x].
// A width of 0 means that the file could not be read as a PNG.
struct Png {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Png ReadPng(const std::string& path) {
    // On failure cairo returns a surface in an error state rather than null, so the status has to
    // be asked, and the surface is destroyed on both paths.
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    Png png;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        // Cairo requires a flush before the pixel memory is read directly.
        cairo_surface_flush(surface);
        png.width = cairo_image_surface_get_width(surface);
        png.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < png.height; ++y) {
            // The stride counts bytes and may exceed width * 4, so rows are found by stride and
            // copied one at a time. The copy must be made before the surface is destroyed, as the
            // surface owns the memory.
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            png.pixels.insert(png.pixels.end(), row, row + png.width);
        }
    }
    cairo_surface_destroy(surface);
    return png;
}

TEST(CommandLineTest, RenderDrawsTheDiagramCroppedToItsExtent) {
    const std::string file = Saved("diagram", kExample);
    const std::string png = ScratchPath("picture.png");
    const std::string svg = ScratchPath("picture.svg");
    ASSERT_EQ(Pathvane({"render", file, "-o", png}).code, 0);
    ASSERT_EQ(Pathvane({"render", file, "-o", svg}).code, 0);

    // At zoom 6 the diagram spans from the start node's left edge (60) to
    // the task's right edge (258), and from the task's top (30) to its
    // bottom (120); the picture adds 8 pixels on every side.
    const Png picture = ReadPng(png);
    EXPECT_EQ(picture.width, 258 - 60 + 16);
    EXPECT_EQ(picture.height, 120 - 30 + 16);
    const uint32_t white = 0xFFFFFFFF;
    std::size_t drawn = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Covers the left, top and right margins: at a width of 214 the right one is x from
            // 206 to 213. The bottom rows are not held to white, and what is drawn there counts
            // towards drawn.
            const bool inMargin = x < 8 || y < 8 || x >= picture.width - 8;
            const uint32_t pixel = picture.pixels[y * picture.width + x];
            if (inMargin) {
                EXPECT_EQ(pixel, white) << x << ", " << y;
            }
            drawn += pixel != white;
        }
    }
    // A low bar, 500 of 214 * 106 = 22,684 pixels, that a blank picture fails without tying the
    // test to exact shapes or fonts.
    EXPECT_GT(drawn, 500u);

    tinyxml2::XMLDocument document;
    const std::string text = test::ReadWholeFile(svg);
    // An assertion, because the root element used below exists only after a successful parse.
    ASSERT_EQ(document.Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = document.RootElement();
    EXPECT_STREQ(root->Name(), "svg");
    EXPECT_EQ(root->IntAttribute("width"), picture.width);
    EXPECT_EQ(root->IntAttribute("height"), picture.height);
    // The name must stand in the SVG as text, not as drawn outlines.
    EXPECT_NE(text.find(">Task1<"), std::string::npos);
    EXPECT_NE(text.find("<line"), std::string::npos);
    EXPECT_NE(text.find("<polygon"), std::string::npos);
    EXPECT_NE(text.find("<image"), std::string::npos);

    const std::string larger = ScratchPath("larger.png");
    ASSERT_EQ(Pathvane({"render", file, "-o", larger, "--zoom", "12"}).code, 0);
    const Png zoomed = ReadPng(larger);
    // Twice the zoom gives less than twice the size, because the margin does not grow with it: 33
    // * 12 + 16 = 412 against 214. Half as much again, 321, is a bound that a picture still drawn
    // at zoom 6 cannot reach.
    EXPECT_GT(zoomed.width, picture.width * 3 / 2);
    EXPECT_GT(zoomed.height, picture.height * 3 / 2);
}

TEST(CommandLineTest, RenderDrawsEmptyDiagramsAndRefusesUnreadableAndOversizedOnes) {
    const std::string png = ScratchPath("picture.png");
    ASSERT_EQ(Pathvane({"render", Saved("empty", Records("")), "-o", png}).code, 0);
    const Png picture = ReadPng(png);
    // No nodes leave only the margins, 8 + 8 pixels each way.
    EXPECT_EQ(picture.width, 16);
    EXPECT_EQ(picture.height, 16);

    const std::string never = ScratchPath("never.png");
    // A file left by an earlier run would make the checks for a width of 0 fail, so it is removed
    // before the first refused render.
    std::remove(never.c_str());
    const Ran ran = Pathvane({"render", Saved("bad", "4004 1 1\n6\n"), "-o", never});
    EXPECT_EQ(ran.code, 2);
    EXPECT_EQ(ran.err, "-MISSING-\n");
    EXPECT_EQ(ReadPng(never).width, 0);

    // Two nodes 3,000 model units apart are 18,000 pixels apart at zoom 6.
    const std::string far = Records("BEGIN GenericState 1\n1 10\n0 0 13 15\nA\nSEND_DOC\n"
                                    "BEGIN GenericState 2\n2 10\n3000 0 3013 15\nB\nSEND_DOC\n");
    const Ran oversized = Pathvane({"render", Saved("far", far), "-o", never});
    EXPECT_EQ(oversized.code, 3);
    // The width is 3013 * 6 + 16 = 18094 and the height 15 * 6 + 16 = 106. Zoom 5 is the largest
    // that fits, as 3013 * 5 + 16 = 15081 is within 16384.
    EXPECT_EQ(oversized.err, "pathvane render: the picture would be 18094 x 106 pixels, more than "
                             "16384 on a side; the largest zoom that fits is 5 (--zoom 5), or "
                             "give --fit W H\n");
    EXPECT_EQ(ReadPng(never).width, 0);
    // Follows the advice in the message and writes to the same path, so it must come after the
    // check that the refused run left no picture there.
    EXPECT_EQ(Pathvane({"render", Saved("far", far), "-o", never, "--zoom", "5"}).code, 0);
    EXPECT_EQ(ReadPng(never).width, 3013 * 5 + 16);
}

} // namespace
} // namespace pv
