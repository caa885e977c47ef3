/*
 * Checks how diagram text is read into a model and written back, and how damaged text is refused
 * with a known message and an empty model. Small builder functions compose record text; the
 * fixture's Read passes it through a stream into the view's model and turns a ReadError into its
 * message, and Write produces text again from the same model and zoom. A Read replaces what the
 * model held, so tables of cases can share one view. The last part covers the one-line form, in
 * which line feeds become "-br-" marks, first on plain strings and then with whole diagrams.
 */
#include "support/TestView.h"

#include "catalogue/ConnectorType.h"

#include "model/DiagramStream.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/ReadError.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace pv {
namespace {

using test::TestView;

constexpr const char* kEmptyDiagram = "4004 1 1\n6\nBEGIN DATA\nEND DATA\n";
constexpr const char* kNotADiagram = "Not a valid Strelm Campaign Pathvane Definition";

// Each record passed in must end with its own line feed, because END DATA follows it directly and
// has to start a line.
std::string Header(const std::string& records) {
    return "4004 1 1\n6\nBEGIN DATA\n" + records + "END DATA\n";
}

// The name goes in raw, which lets tests use names with blanks, with break marks or with nothing
// in them.
std::string TaskRecord(int32_t id, const std::string& name, const std::string& type = "SEND_DOC") {
    const std::string n = std::to_string(id);
    return "BEGIN GenericState " + n + "\n" + n + " 10\n30 5 43 20\n" + name + "\n" + type + "\n";
}

// The example document: a start node, a task node and one connector from
// the start node's right-hand point to the task's left-hand point.
constexpr const char* kExample = "4004 1 1\n6\nBEGIN DATA\n"
                                 "BEGIN InitialState 101\n101 10\n10 10 14 14\nInitialState\n"
                                 "BEGIN GenericState 102\n102 10\n30 5 43 20\nTask1\nSEND_DOC\n"
                                 "BEGIN Transition 103\n103 40\n14 8 14 16\n101 102\n2 1 4 2\n"
                                 "2 14 12 15 12 \n1 15 12 23 12 \n0 23 12 23 8 \n"
                                 "1 23 8 32 8 \n3 32 8 33 8 \nNONE\n"
                                 "END DATA\n";

// After the id and layer come the creation points, the ids of the end nodes (0 for a loose end)
// and the connection points, side before number: "2 1 4 2" leaves from point 1 on side 2 and
// arrives at point 2 on side 4. Each segment line begins with its kind and ends with a blank; kind
// 3 closes the route, and the type key follows.
std::string ConnectorRecord(int32_t id, int32_t from, int32_t to, const std::string& type) {
    const std::string n = std::to_string(id);
    return "BEGIN Transition " + n + "\n" + n + " 40\n14 8 14 16\n" + std::to_string(from) + " " +
           std::to_string(to) + "\n2 1 4 2\n2 14 12 15 12 \n1 15 12 23 12 \n0 23 12 23 8 \n" +
           "1 23 8 32 8 \n3 32 8 33 8 \n" + type + "\n";
}

class DiagramDocumentTest : public ::testing::Test {
protected:
    // The reader's message, or "" when the text was read.
    std::string Read(const std::string& text) {
        std::istringstream in(text);
        DiagramStream stream(in);
        try {
            // Only a ReadError is turned into text; another exception would escape and fail the
            // test. The reader also gets the view's zoom and changes it, which the zoom tests rely
            // on.
            ReadDocument(stream, view.Model(), view.zoom);
        } catch (const ReadError& error) {
            return error.what();
        }
        return {};
    }

    std::string Write() {
        std::ostringstream out;
        DiagramStream stream(out);
        WriteDocument(stream, view.Model(), view.zoom);
        return out.str();
    }

    const ModelData& Data() { return view.Model().GetModelData(); }

    // The index counts in model order, which after a read is the order of the records. It must be
    // below Data().Size(), as the iterator is advanced unchecked, and the reference must not be
    // used after another Read.
    template <class Node> const Node& ShapeAt(std::size_t index) {
        auto it = Data().Shapes().begin();
        std::advance(it, index);
        const auto* node = dynamic_cast<const Node*>(it->get());
        EXPECT_NE(node, nullptr) << "shape " << index;
        return *node;
    }

    ui::headless::HeadlessBackend backend;
    TestView view{{640, 480}};
};

TEST_F(DiagramDocumentTest, AnEmptyModelIsWrittenAsFourLines) {
    EXPECT_EQ(Write(), kEmptyDiagram);
    view.zoom = 9;
    EXPECT_EQ(Write(), "4004 1 1\n9\nBEGIN DATA\nEND DATA\n");
}

TEST_F(DiagramDocumentTest, NodesAreWrittenInModelOrderFieldByField) {
    // Positions given here are written divided by 6, the zoom: 180,30 becomes 30 5, and the end
    // node's 300,60 becomes 50 10.
    view.Model().CreateStart({60, 60});
    GenericState& task = view.Model().CreateTask({180, 30});
    task.SetName("Welcome mail");
    view.Model().CreateEnd({300, 60});
    // The ids are taken relative to the task's, so the test needs them to be consecutive but not
    // to start at a certain number.
    const std::string id1 = std::to_string(task.GetId() - 1);
    const std::string id2 = std::to_string(task.GetId());
    const std::string id3 = std::to_string(task.GetId() + 1);
    EXPECT_EQ(Write(), "4004 1 1\n6\nBEGIN DATA\n"
                       "BEGIN InitialState " +
                           id1 + "\n" + id1 +
                           " 10\n10 10 14 14\nInitialState\n"
                           "BEGIN GenericState " +
                           id2 + "\n" + id2 +
                           " 10\n30 5 43 20\nWelcome mail\nSEND_DOC\n"
                           "BEGIN FinalState " +
                           id3 + "\n" + id3 +
                           " 10\n50 10 54 14\nFinalState\n"
                           "END DATA\n");
}

TEST_F(DiagramDocumentTest, NodesWrittenAreReadBackAndWrittenTheSame) {
    // Record 104 stands before 103: shapes keep the order of the records, not of the ids, and a
    // lookup by id must still find the right one.
    const std::string text = Header("BEGIN InitialState 101\n101 10\n10 10 14 14\nInitialState\n" +
                                    TaskRecord(102, "Task1") + TaskRecord(104, "Task3", "MANUAL") +
                                    "BEGIN FinalState 103\n103 10\n60 12 64 16\nFinalState\n");
    ASSERT_EQ(Read(text), "");
    ASSERT_EQ(Data().Size(), 4u);
    EXPECT_EQ(ShapeAt<InitialState>(0).GetRect(), gfx::Rect(10, 10, 14, 14));
    EXPECT_EQ(ShapeAt<GenericState>(1).GetName(), "Task1");
    EXPECT_EQ(ShapeAt<GenericState>(2).GetTaskType(), "MANUAL");
    EXPECT_EQ(ShapeAt<FinalState>(3).GetId(), 103);
    EXPECT_EQ(view.Model().Lookup(104), &ShapeAt<GenericState>(2));
    EXPECT_EQ(Write(), text);
}

TEST_F(DiagramDocumentTest, TheExampleDocumentIsReadAndWrittenBackUnchanged) {
    ASSERT_EQ(Read(kExample), "");
    ASSERT_EQ(Data().Size(), 3u);
    const auto& start = ShapeAt<InitialState>(0);
    const auto& task = ShapeAt<GenericState>(1);
    const auto& connector = ShapeAt<Transition>(2);
    EXPECT_EQ(connector.GetSource(), &start);
    EXPECT_EQ(connector.GetTarget(), &task);
    // The text has the side first and the key has the number first, so "2 1" is read as {1,
    // SideRight} and "4 2" as {2, SideLeft}.
    EXPECT_EQ(connector.GetSourceKey(), (ConnectionPointKey{1, SideRight}));
    EXPECT_EQ(connector.GetTargetKey(), (ConnectionPointKey{2, SideLeft}));
    EXPECT_EQ(connector.GetCreationStart(), gfx::Point(14, 8));
    EXPECT_EQ(connector.GetCreationEnd(), gfx::Point(14, 16));
    EXPECT_EQ(connector.GetConnectorType(), nullptr);
    EXPECT_EQ(connector.GetRoute().Count(), 5u);
    EXPECT_EQ(start.GetOutgoing(), std::vector<Transition*>{const_cast<Transition*>(&connector)});
    EXPECT_EQ(Write(), kExample);
}

// A connector names its nodes by id only, so its record may come before
// theirs; the ids are resolved once every node is registered.
TEST_F(DiagramDocumentTest, AConnectorMayReferToNodesWhoseRecordsFollow) {
    const std::string text = Header(ConnectorRecord(103, 101, 102, "TASK_COMPLETED") +
                                    TaskRecord(101, "First") + TaskRecord(102, "Second"));
    ASSERT_EQ(Read(text), "");
    const auto& connector = ShapeAt<Transition>(0);
    EXPECT_EQ(connector.GetSource(), &ShapeAt<GenericState>(1));
    EXPECT_EQ(connector.GetTarget(), &ShapeAt<GenericState>(2));
    ASSERT_NE(connector.GetConnectorType(), nullptr);
    EXPECT_EQ(connector.GetConnectorType()->key, "TASK_COMPLETED");
    EXPECT_EQ(Write(), text);
}

TEST_F(DiagramDocumentTest, ConnectorTypesAndEndsAreWrittenAsTheyAreNow) {
    struct Case {
        const char* name;
        int32_t from, to;
        std::string type;
        std::string endsLine;
        std::string typeLine;
    };
    // An end that does not resolve to a node is written as 0, whether the id is unknown (555) or
    // belongs to a connector (103, the record's own id), and the read still succeeds. Type keys
    // are matched with their case, and one without a match becomes NONE, so the key that was read
    // is lost on writing.
    const Case cases[] = {
        {"known type", 101, 102, "TASK_FAILED", "101 102", "TASK_FAILED"},
        {"unknown key", 101, 102, "NO_SUCH_EVENT", "101 102", "NONE"},
        {"lower-case key", 101, 102, "task_failed", "101 102", "NONE"},
        {"no type", 101, 102, "NONE", "101 102", "NONE"},
        {"loose ends", 0, 0, "TASK_FAILED", "0 0", "TASK_FAILED"},
        {"loose target", 101, 0, "NONE", "101 0", "NONE"},
        {"an id naming no node", 101, 555, "NONE", "101 0", "NONE"},
        {"a target naming a connector", 101, 103, "NONE", "101 0", "NONE"},
    };
    for (const Case& c : cases) {
        const std::string text = Header(TaskRecord(101, "A") + TaskRecord(102, "B") +
                                        ConnectorRecord(103, c.from, c.to, c.type));
        ASSERT_EQ(Read(text), "") << c.name;
        // The record is built with loose ends, and its "0 0", three characters right after the
        // first three lines, is then swapped for the expected ends line.
        const std::string expected =
            Header(TaskRecord(101, "A") + TaskRecord(102, "B") +
                   ConnectorRecord(103, 0, 0, c.typeLine)
                       .replace(std::string("BEGIN Transition 103\n103 40\n14 8 14 16\n").size(), 3,
                                c.endsLine));
        const std::string written = Write();
        // The route follows its nodes once attached; the other lines stay.
        const auto lines = [](const std::string& t) {
            std::vector<std::string> kept;
            std::istringstream in(t);
            for (std::string line; std::getline(in, line);) {
                // Segment lines are the ones that end in a blank, so this drops the route from
                // both texts before they are compared.
                if (!line.ends_with(" "))
                    kept.push_back(line);
            }
            return kept;
        };
        EXPECT_EQ(lines(written), lines(expected)) << c.name << "\n" << written;
    }
}

TEST_F(DiagramDocumentTest, DamagedConnectorRecordsAreInvalid) {
    const std::string nodes = TaskRecord(101, "A") + TaskRecord(102, "B");
    const std::string good = ConnectorRecord(103, 101, 102, "NONE");
    // This helper and the next change the first match in the record. A text that does not occur
    // makes find return npos, and erase or replace then throws, so a mistyped case cannot pass as
    // an undamaged record.
    auto without = [&](const std::string& line) {
        std::string damaged = good;
        damaged.erase(damaged.find(line), line.size());
        return damaged;
    };
    auto replaced = [&](const std::string& line, const std::string& by) {
        std::string damaged = good;
        damaged.replace(damaged.find(line), line.size(), by);
        return damaged;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // The text holds no segment count, so without the kind 3 line nothing marks the end of the
    // route. The ends line is damaged on its side numbers: 0 and 5 name no side, -4 is negative,
    // and 65536 is one more than 16 bits can hold.
    const Case cases[] = {
        {"no tail segment", "4004 1 1\n6\nBEGIN DATA\n" + nodes + without("3 32 8 33 8 \nNONE\n")},
        {"tail missing before END DATA", Header(nodes + without("3 32 8 33 8 \n"))},
        {"text ends after the tail", "4004 1 1\n6\nBEGIN DATA\n" + nodes + without("NONE\n")},
        {"a letter in the reference points", Header(nodes + replaced("14 8 14 16", "14 8 x 16"))},
        {"a letter in the end nodes", Header(nodes + replaced("101 102", "101 B"))},
        {"a negative connection point", Header(nodes + replaced("2 1 4 2", "2 1 -4 2"))},
        {"a connection point beyond 16 bits", Header(nodes + replaced("2 1 4 2", "2 1 65536 2"))},
        {"a source end on no side", Header(nodes + replaced("2 1 4 2", "0 1 4 2"))},
        {"a target end on no side", Header(nodes + replaced("2 1 4 2", "2 1 5 2"))},
        {"a letter in a segment", Header(nodes + replaced("0 23 12 23 8", "0 23 12 2x 8"))},
        {"a segment kind beyond 16 bits",
         Header(nodes + replaced("0 23 12 23 8", "99999 23 12 23 8"))},
        {"a long segment line",
         Header(nodes + replaced("0 23 12 23 8 ", "0 23 12 23 8 " + std::string(300, ' ')))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), "Invalid File") << c.name;
        EXPECT_TRUE(Data().IsEmpty()) << c.name;
    }
}

TEST_F(DiagramDocumentTest, VersionsUpTo11AreAcceptedAndLaterOnesRejected) {
    struct Case {
        const char* signatureLine;
        const char* message;
    };
    // The major number decides before the minor one, so 0.99 passes and 2.0 does not. Both numbers
    // must be readable before they are compared: "4004 2 x" gives -MISSING-, not the version
    // message. A number has to end at white space, which makes 1.0 an unreadable minor number and
    // 4004.0 an unreadable signature.
    const Case cases[] = {
        {"4004 1 1", ""},
        {"4004 1 0", ""},
        {"4004 0 9", ""},
        {"4004 0 99", ""},
        {"4004 1 -3", ""},
        {"4004    1\t1", ""},
        {"4004 1 2", "Version not compatible.\nDocument Version Supported:1.1\n"
                     "Document Being Opened:1.2"},
        {"4004 2 0", "Version not compatible.\nDocument Version Supported:1.1\n"
                     "Document Being Opened:2.0"},
        {"4004 12 5", "Version not compatible.\nDocument Version Supported:1.1\n"
                      "Document Being Opened:12.5"},
        {"4003 1 1", kNotADiagram},
        {"-4004 1 1", kNotADiagram},
        {"4004", "-MISSING-"},
        {"4004 1 x", "-MISSING-"},
        {"4004 x 1", "-MISSING-"},
        {"4004 2 x", "-MISSING-"},
        {"40040 1 1", kNotADiagram},
        {"4004 1 1.0", "-MISSING-"},
        {"4004.0 1 1", kNotADiagram},
        {"", kNotADiagram},
        {"BEGIN DATA", kNotADiagram},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(c.signatureLine) + "\n6\nBEGIN DATA\nEND DATA\n";
        EXPECT_EQ(Read(text), c.message) << c.signatureLine;
    }
}

TEST_F(DiagramDocumentTest, TheZoomIsTakenAsReadAndZeroOrBelowBecomesSix) {
    struct Case {
        const char* zoomLine;
        int16_t zoom;
    };
    const Case cases[] = {{"6", 6}, {"9", 9},  {"1", 1},      {"32767", 32767},
                          {"0", 6}, {"-4", 6}, {"-32768", 6}, {"12 and more", 12}};
    for (const Case& c : cases) {
        // 3 is none of the expected values, so a zoom left untouched by the read would be noticed.
        view.zoom = 3;
        EXPECT_EQ(Read(std::string("4004 1 1\n") + c.zoomLine + "\nBEGIN DATA\nEND DATA\n"), "")
            << c.zoomLine;
        EXPECT_EQ(view.zoom, c.zoom) << c.zoomLine;
    }
}

// A header number that cannot be read ends the text: the search for the
// DATA block finds nothing, and the zoom stays as it was.
TEST_F(DiagramDocumentTest, AnUnreadableZoomLineReportsTheMissingDataBlock) {
    // SkipLine takes at most 253 characters after the zoom: a space and
    // 252 more.
    const std::string longRest(253, 'x');
    const char* zoomLines[] = {"six", "32768", "-32769", "", "6x"};
    for (const char* zoomLine : zoomLines) {
        view.zoom = 3;
        EXPECT_EQ(Read(std::string("4004 1 1\n") + zoomLine + "\nBEGIN DATA\nEND DATA\n"),
                  "-MISSING-")
            << zoomLine;
        EXPECT_EQ(view.zoom, 3) << zoomLine;
    }
    // A space and 253 characters make 254, one too many to skip; with one character less the rest
    // of the line is 253 long and is skipped.
    EXPECT_EQ(Read("4004 1 1\n6 " + longRest + "\nBEGIN DATA\nEND DATA\n"), "-MISSING-");
    EXPECT_EQ(Read("4004 1 1\n6 " + longRest.substr(1) + "\nBEGIN DATA\nEND DATA\n"), "");
}

TEST_F(DiagramDocumentTest, LinesBeforeTheDataBlockAreIgnored) {
    struct Case {
        const char* between;
        const char* message;
    };
    // The block opens only at a line whose first two words are BEGIN and DATA. Split over two
    // lines, run together or with a longer word they do not count, and a GenericState line before
    // the block creates no shape, as the size of 1 shows.
    const Case cases[] = {
        {"", ""},
        {"a comment\n", ""},
        {"\n\n   \n", ""},
        {"BEGIN\nDATA\nBEGIN DATAS\nBEGINDATA\nEND DATA\n", ""},
        {"BEGIN GenericState 5\n5 10\n", ""},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("4004 1 1\n6\n") + c.between + "BEGIN DATA\n" +
                                 TaskRecord(102, "Task1") + "END DATA\n";
        EXPECT_EQ(Read(text), c.message) << c.between;
        EXPECT_EQ(Data().Size(), 1u) << c.between;
    }
    EXPECT_EQ(
        Read("4004 1 1\n6\n  BEGIN \t DATA trailing words\n" + TaskRecord(102, "T") + "END DATA\n"),
        "");
    EXPECT_EQ(Read("4004 1 1\n6\nno data here\n"), "-MISSING-");
    EXPECT_EQ(Read("4004 1 1\n6\n"), "-MISSING-");
    EXPECT_EQ(Read("4004 1 1\n6"), "-MISSING-");
    EXPECT_EQ(Read("4004 1 1"), "-MISSING-");
}

TEST_F(DiagramDocumentTest, TheDataBlockFailsOnEmptyLinesUnknownClassesAndAMissingEnd) {
    struct Case {
        std::string records;
        const char* message;
        std::size_t shapes;
    };
    const std::string task = TaskRecord(102, "Task1");
    // Between records, a line of other words is passed over, even END DATUM, but an empty or blank
    // line is an error. After BEGIN a class name the reader accepts must follow. The layer, the
    // second number of a record, is checked as well: a task on 20 is accepted and one on 1 is
    // refused.
    const Case cases[] = {
        {task, "", 1},
        {"some words\n" + task + "END\nEND DATUM\n7 8 9\n", "", 1},
        {"\n" + task, "Invalid File", 0},
        {task + "\n", "Invalid File", 0},
        {task + "   \t\n", "Invalid File", 0},
        {task + "BEGIN Transitions 103\n103 40\n", "Invalid File", 0},
        {task + "BEGIN\n", "Invalid File", 0},
        {task + "BEGIN ComplexShape 103\n103 40\n", "Invalid File", 0},
        {"BEGIN GenericState 102\n102 10\n30 5 43 x\nTask1\nSEND_DOC\n", "Invalid File", 0},
        {"BEGIN GenericState 102\n102 99999\n30 5 43 20\nTask1\nSEND_DOC\n", "Invalid File", 0},
        {"BEGIN GenericState 102\n102 1\n30 5 43 20\nTask1\nSEND_DOC\n", "Invalid File", 0},
        {"BEGIN GenericState 102\n102 20\n30 5 43 20\nTask1\nSEND_DOC\n", "", 1},
        {task + "BEGIN Transition 103\n103 45\n14 8 14 16\n102 0\n2 1 4 2\n2 14 12 15 12 \n"
                "3 15 12 16 12 \nNONE\n",
         "Invalid File", 0},
        {"BEGIN GenericState 102\n102 10\n30 5 43 20 " + std::string(300, '0') + "\nT\nSEND_DOC\n",
         "Invalid File", 0},
    };
    for (const Case& c : cases) {
        const std::string text = Header(c.records);
        EXPECT_EQ(Read(text), c.message) << c.records;
        EXPECT_EQ(Data().Size(), c.shapes) << c.records;
        EXPECT_EQ(view.Model().RegisteredCount(), c.shapes) << c.records;
    }
    const char* unfinished[] = {"4004 1 1\n6\nBEGIN DATA\n", "4004 1 1\n6\nBEGIN DATA\nEND",
                                "4004 1 1\n6\nBEGIN DATA\nBEGIN GenericState 1\n1 10\n"};
    for (const char* text : unfinished) {
        EXPECT_EQ(Read(text), "Invalid File") << text;
        EXPECT_TRUE(Data().IsEmpty()) << text;
    }
}

TEST_F(DiagramDocumentTest, AFailedReadLeavesTheModelEmpty) {
    // The task is there when the first text is read. That text fails on its version, before its
    // records matter, and the old content must be gone all the same.
    view.Model().CreateTask({0, 0});
    const std::string good = TaskRecord(102, "Task1") + TaskRecord(103, "Task2");
    const std::string texts[] = {
        "4004 3 0\n6\nBEGIN DATA\n" + good + "END DATA\n",
        "4004 1 1\n6\nBEGIN DATA\n" + good,
        "4004 1 1\n6\nBEGIN DATA\n" + good + "BEGIN Nothing 5\nEND DATA\n",
    };
    for (const std::string& text : texts) {
        EXPECT_NE(Read(text), "") << text;
        EXPECT_TRUE(Data().IsEmpty()) << text;
        EXPECT_EQ(view.Model().RegisteredCount(), 0u) << text;
        EXPECT_TRUE(Data().IsComplete()) << text;
    }
}

TEST_F(DiagramDocumentTest, NameLinesAreReadWholeWithTheirSpaces) {
    // A name is taken by its place in the record, not by its content, so BEGIN DATA, END DATA or
    // an empty line is a valid name here, although an empty line between records is an error.
    const char* names[] = {
        "Task1", "Welcome mail", "  leading",  "trailing  ", "  both  ", "",
        " ",     "tab\tinside",  "BEGIN DATA", "END DATA",   "4004 1 1", "Caf\xC3\xA9 & <b>'",
        "a-br-b"};
    for (const char* name : names) {
        const std::string text = Header(TaskRecord(102, name));
        ASSERT_EQ(Read(text), "") << name;
        EXPECT_EQ(ShapeAt<GenericState>(0).GetName(), name);
        EXPECT_EQ(Write(), text) << name;
    }
}

// Unlike a connector type, which turns into NONE when its key is unknown, a task type is kept as
// text and written back; just the catalogue lookup gives null.
TEST_F(DiagramDocumentTest, ATaskTypeTheCatalogueLacksIsKeptAsItIs) {
    const std::string text = Header(TaskRecord(102, "Task1", "NO_SUCH_TYPE"));
    ASSERT_EQ(Read(text), "");
    EXPECT_EQ(ShapeAt<GenericState>(0).GetTaskType(), "NO_SUCH_TYPE");
    EXPECT_EQ(ShapeAt<GenericState>(0).FindTaskType(), nullptr);
    EXPECT_EQ(Write(), text);
}

// The line feed of the last line may be missing; a carriage return is part
// of a name line, as every other character is.
TEST_F(DiagramDocumentTest, LineEndsAreLineFeedsOnly) {
    EXPECT_EQ(Read("4004 1 1\n6\nBEGIN DATA\n" + TaskRecord(102, "Task1") + "END DATA"), "");
    EXPECT_EQ(Data().Size(), 1u);
    // A carriage return after numbers and the DATA marks counts as white space and goes unnoticed;
    // the name line is taken whole and keeps it.
    ASSERT_EQ(Read("4004 1 1\r\n6\r\nBEGIN DATA\r\nBEGIN GenericState 102\r\n102 10\r\n"
                   "30 5 43 20\r\nTask1\r\nSEND_DOC\r\nEND DATA\r\n"),
              "");
    EXPECT_EQ(ShapeAt<GenericState>(0).GetName(), "Task1\r");
}

// Every prefix of a good document, and every single-byte change to it,
// is either read or refused with one of the reader's messages, and a
// refused text leaves nothing behind.
TEST_F(DiagramDocumentTest, DamagedTextIsReadOrRefusedWithAReaderMessage) {
    std::string good = kExample;
    good.insert(good.find("END DATA"), "BEGIN FinalState 104\n104 10\n60 12 64 16\nFinalState\n" +
                                           ConnectorRecord(105, 102, 104, "TASK_COMPLETED"));
    const std::vector<std::string> known = {
        "", kNotADiagram, "-MISSING-", "Invalid File", "Unknown Error reading",
    };
    auto check = [&](const std::string& text) {
        const std::string message = Read(text);
        // The version message carries the numbers that were read, which vary with the damaged
        // byte, so it is matched by its beginning.
        const bool isKnown = std::find(known.begin(), known.end(), message) != known.end() ||
                             message.starts_with("Version not compatible.\n");
        EXPECT_TRUE(isKnown) << message << " for\n" << text;
        if (!message.empty()) {
            EXPECT_TRUE(Data().IsEmpty()) << text;
        }
    };
    // Lengths run from the empty text to one character short of the whole; the longest prefix
    // lacks just the final line feed and can still be read.
    for (std::size_t length = 0; length < good.size(); ++length)
        check(good.substr(0, length));
    const char replacements[] = {'\n', ' ', '\0', '-', '9', 'x', '\xFF'};
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (char c : replacements) {
            std::string damaged = good;
            damaged[at] = c;
            check(damaged);
        }
    }
}

// UTF-8 for the zero-width space U+200B, three bytes long, which is the count WithoutZwsp erases.
// The one-line form puts it in as a guard.
constexpr const char* kZwsp = "\xE2\x80\x8B";

std::string WithoutZwsp(std::string text) {
    for (std::size_t at; (at = text.find(kZwsp)) != std::string::npos;)
        text.erase(at, 3);
    return text;
}

// How one-line text was read before the guard was dropped again: every
// "-br-" a line feed, and nothing else.
std::string PlainReplacement(std::string_view text) {
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find("-br-", from);
        // When no mark is left, at is npos and the length exceeds what remains; substr cuts it
        // down, so the tail is appended before the return.
        out.append(text.substr(from, at - from));
        if (at == std::string_view::npos)
            return out;
        out += '\n';
        // Continuing behind the four characters keeps marks from overlapping: "-br-br-" gives a
        // line feed and "br-".
        from = at + 4;
    }
}

TEST(OneLineFormTest, LineFeedsBecomeBreakMarksAndBack) {
    struct Case {
        std::string lines;
        std::string oneLine;
    };
    const std::string z = kZwsp;
    // A "-br" in the text would be misread if a dash followed it in the one-line form, and a line
    // feed also becomes a mark that starts with a dash. Unguarded, "-br\n" would turn into
    // "-br-br-" and come back as a line feed and "br-". ToOneLine therefore puts one zero-width
    // space after such a "-br", and FromOneLine takes one away. Where the text has its own there,
    // their number grows by one and shrinks again: one becomes two and comes back as one.
    const Case cases[] = {
        {"", ""},
        {"no line feed", "no line feed"},
        {"4004 1 1\n6\n", "4004 1 1-br-6-br-"},
        {"a\nb", "a-br-b"},
        {"\n\n", "-br--br-"},
        {"a -b r- -br\n", "a -b r- -br" + z + "-br-"},
        {"x-br-y\n", "x-br" + z + "-y-br-"},
        {"-br--br-", "-br" + z + "--br" + z + "-"},
        {"-br-br-\n", "-br" + z + "-br" + z + "--br-"},
        {"ends in -br", "ends in -br"},
        {"-br\nbr-\n", "-br" + z + "-br-br--br-"},
        {"a\n-br", "a-br--br"},
        {"a\nbr-x", "a-br-br-x"},
        {"a-\n-b\n", "a--br--b-br-"},
        // Zero-width spaces of the text's own between a -br and a dash or
        // a line break get one more; elsewhere they stay as they are.
        {"a-br" + z + "-b", "a-br" + z + z + "-b"},
        {"-br" + z + z + "\nx", "-br" + z + z + z + "-br-x"},
        {"-br" + z + "x-br" + z, "-br" + z + "x-br" + z},
        {z + "-br-" + z, z + "-br" + z + "-" + z},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToOneLine(c.lines), c.oneLine) << c.lines;
        EXPECT_EQ(FromOneLine(c.oneLine), c.lines) << c.oneLine;
        // Once broken up, a text passes through both forms unchanged.
        EXPECT_EQ(ToOneLine(FromOneLine(c.oneLine)), c.oneLine) << c.oneLine;
    }
}

// Every text of the characters that make break marks comes back from the
// one-line form exactly; every one-line text is the form of the text it
// reads as, so no two texts share one; and the lines it reads as are the
// lines a plain replacement of "-br-" gives, with the same visible
// characters.
TEST(OneLineFormTest, TheRoundTripIsExactAndTheFormUnambiguous) {
    const std::string alphabet[] = {"-", "b", "r", "\n", "x", kZwsp};
    std::mt19937 random(4004);
    auto randomText = [&](std::size_t letters) {
        std::string text;
        // Texts have 0 to 15 pieces; with so few different ones to draw from, "-br" next to a
        // dash, a line feed or a guard can come up often in 40000 rounds.
        for (std::size_t n = random() % 16; n > 0; --n)
            text += alphabet[random() % letters];
        return text;
    };
    for (int round = 0; round < 40000; ++round) {
        const std::string text = randomText(std::size(alphabet));
        const std::string oneLine = ToOneLine(text);
        ASSERT_EQ(oneLine.find('\n'), std::string::npos) << text;
        ASSERT_EQ(FromOneLine(oneLine), text) << text;
        // Guards go in only after a "-br", so without one in the text the plain replacement must
        // be enough to undo the form.
        if (text.find("-br") == std::string::npos) {
            ASSERT_EQ(PlainReplacement(oneLine), text) << "only line feeds change in " << text;
        }
        std::string stored = randomText(std::size(alphabet));
        std::erase(stored, '\n');
        ASSERT_EQ(ToOneLine(FromOneLine(stored)), stored) << stored;
        // FromOneLine removes a guard that the plain replacement leaves in place. For "-br",
        // guard, "-" one gives "-br-" and the other the text unchanged, which are equal once
        // zero-width spaces are stripped.
        ASSERT_EQ(WithoutZwsp(FromOneLine(stored)), WithoutZwsp(PlainReplacement(stored)))
            << stored;
    }
}

TEST(OneLineFormTest, EveryBreakMarkOfAPropertyTextIsALineFeed) {
    struct Case {
        const char* oneLine;
        const char* lines;
    };
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"-br-", "\n"},
        {"a-br--br-b", "a\n\nb"},
        {"-br-br-", "\nbr-"},
        {"-b-br-r-", "-b\nr-"},
        {"-BR-", "-BR-"},
        {"-br", "-br"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromOneLine(c.oneLine), c.lines) << c.oneLine;
}

// A name typed with "-br-" in it, ending in "-br" or holding zero-width
// spaces after a "-br" keeps every byte and its line when the diagram
// passes through the property text.
TEST_F(DiagramDocumentTest, NamesHoldingBreakMarksSurviveTheOneLineForm) {
    const std::string z = kZwsp;
    const std::string names[] = {"a-br-b",  "-br-",        "ends -br",   "-br-br-",
                                 "br-",     "-b",          "x-br--br-y", "a-br" + z + "-b",
                                 "-br" + z, "Call-br-back"};
    for (const std::string& name : names) {
        // Each name is followed by a line feed, so a name ending in "-br" needs a guard even
        // without a dash of its own: "ends -br" and its line feed become "ends -br", guard,
        // "-br-".
        const std::string text = Header(TaskRecord(102, name, "MANUAL") + TaskRecord(103, name));
        const std::string oneLine = ToOneLine(text);
        ASSERT_EQ(Read(FromOneLine(oneLine)), "") << name;
        ASSERT_EQ(Data().Size(), 2u) << name;
        EXPECT_EQ(ShapeAt<GenericState>(0).GetName(), name);
        // The type sits on the line after the name, so it comes out wrong if the line feed between
        // them was lost or moved.
        EXPECT_EQ(ShapeAt<GenericState>(0).GetTaskType(), "MANUAL") << name;
        EXPECT_EQ(ShapeAt<GenericState>(1).GetName(), name);
        EXPECT_EQ(Write(), text) << name;
        EXPECT_EQ(ToOneLine(Write()), oneLine) << name;
    }
}

} // namespace
} // namespace pv
