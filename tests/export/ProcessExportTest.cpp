/*
 * Checks the XML made from a diagram, together with the message that reports why an export failed.
 * A builder writes diagram text record by record, the fixture reads that text into the view's
 * model, and the export runs on the model, so Load has to come between building and exporting.
 * Connectors name their ends by the ids the builder hands out. Expected XML is compared byte for
 * byte, spaces included, and each export made through the fixture must also be well formed.
 */
#include "export/WellFormed.h"
#include "support/TestView.h"

#include "export/ProcessExport.h"
#include "model/DiagramStream.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/Transition.h"
#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pv {
namespace {

using test::IsWellFormed;
using test::TestView;

// Diagram text made record by record, ids counted from 101.
class DiagramText {
public:
    // Start and end nodes pass no type, so their records end with the name. The name given here,
    // "InitialState", is the one that messages quote, while the exported element is named 'Start'.
    int32_t Start() { return Node("InitialState", "InitialState", nullptr); }
    // Returns the id for use in connectors. The type is written as it is given, so a test can use
    // a key that needs escaping.
    int32_t Task(const std::string& name, const char* type = "SEND_DOC") {
        return Node("GenericState", name, type);
    }
    int32_t End(const std::string& name = "FinalState") {
        return Node("FinalState", name, nullptr);
    }
    // A connector with the type key (NONE for none); 0 leaves an end loose.
    int32_t Connector(int32_t from, int32_t to, const std::string& type) {
        // The two ids follow the first line of numbers and the type key closes the record; the
        // other numbers are the same for each connector. Ids are not checked, so a test can write
        // 0 or an id that no node has.
        const int32_t id = Open("Transition");
        records += "0 0 0 0\n" + std::to_string(from) + " " + std::to_string(to) + "\n2 1 4 2\n" +
                   "2 20 20 21 20 \n3 29 20 30 20 \n" + type + "\n";
        // Connectors draw their ids from the same count as nodes: a connector made after three
        // nodes gets 104, and the next node 105.
        return id;
    }
    // The records of a DATA block and its closing line.
    std::string Text() const { return records + "END DATA\n"; }

private:
    // Starts a record and returns its id, which stands both in the BEGIN line and at the head of
    // the next one. Counting up before use makes the first id 101.
    int32_t Open(const char* className) {
        const std::string id = std::to_string(++lastId);
        // The class name is compared as a std::string, since comparing two char pointers would
        // compare addresses and not text.
        records += std::string("BEGIN ") + className + " " + id + "\n" + id + " " +
                   (className == std::string("Transition") ? "40" : "10") + "\n";
        return lastId;
    }
    int32_t Node(const char* className, const std::string& name, const char* type) {
        const int32_t id = Open(className);
        // Each id has a place of its own, 20 apart and 13 wide: 101 spans 10 to 23, 102 spans 30
        // to 43. Nodes therefore do not overlap, and ids used by connectors merely leave gaps.
        const int32_t x = 10 + 20 * (id - 101);
        // An empty name still gets its line, so the lines after it keep their places in the
        // record.
        records += std::to_string(x) + " 10 " + std::to_string(x + 13) + " 25\n" + name + "\n";
        if (type)
            records += std::string(type) + "\n";
        return id;
    }

    // Text appends the closing line to a copy, so a diagram can be loaded, extended and loaded
    // again.
    std::string records;
    int32_t lastId = 100;
};

class ProcessExportTest : public ::testing::Test {
protected:
    // Replaces the model's content with the diagram. The order matters: the old shapes go first,
    // because a diagram loaded a second time brings the same ids again, and attaching comes last,
    // when the new shapes exist.
    void Load(const DiagramText& diagram_) {
        std::istringstream in(diagram_.Text());
        DiagramStream stream(in);
        view.Model().GetModelData().DeleteAll();
        view.Model().GetModelData().Read(stream);
        view.Model().AttachAll();
    }

    // Exports with a message that starts out as a marker, so that a test
    // sees whether the export set it.
    std::string Export() {
        message = "untouched";
        // The qualification is needed because the fixture's own Export hides the function of the
        // namespace.
        const std::string xml = pv::Export(view.Model(), message);
        // The result may hold several top elements or, after a failed check, no text at all; the
        // checker has to accept both.
        EXPECT_TRUE(IsWellFormed(xml));
        return xml;
    }

    // Declared before the view so that it is built first and destroyed last, since the view's
    // window lives on the headless screen.
    ui::headless::HeadlessBackend backend;
    TestView view{{640, 480}};
    DiagramText diagram;
    std::string message;
};

// Task1 has two targets for TASK_COMPLETED and one for TASK_FAILED. The pair goes through a fork
// named Task1_fork, the single one is addressed directly, and the end node appears as a target
// without an element of its own.
TEST_F(ProcessExportTest, TheWorkedExampleExportsElementByElement) {
    const int32_t start = diagram.Start();
    const int32_t task1 = diagram.Task("Task1", "SEND_DOC");
    const int32_t task2 = diagram.Task("Task2", "MANUAL");
    const int32_t task3 = diagram.Task("Task3", "RECV");
    const int32_t end = diagram.End();
    diagram.Connector(start, task1, "NONE");
    diagram.Connector(task1, task2, "TASK_COMPLETED");
    diagram.Connector(task1, end, "TASK_FAILED");
    // Added after the TASK_FAILED connector on purpose: both TASK_COMPLETED targets must land in
    // one fork although they do not follow each other.
    diagram.Connector(task1, task3, "TASK_COMPLETED");
    Load(diagram);
    EXPECT_EQ(Export(), "<start-state name='Start'><transition  name='start'  to='Task1'/>"
                        "</start-state>"
                        "<state name='Task1' type='SEND_DOC'>"
                        "<transition  name='TASK_COMPLETED'  to='Task1_fork'/>"
                        "<transition  name='TASK_FAILED'  to='FinalState'/></state>"
                        " <fork name='Task1_fork'><transition name='name_Task2' to='Task2'/>"
                        "<transition name='name_Task3' to='Task3'/> </fork>"
                        "<state name='Task2' type='MANUAL'></state>"
                        "<state name='Task3' type='RECV'></state>");
    EXPECT_EQ(message, "");
}

// The message tells two empty results apart: with neither start node nor task it keeps the marker,
// and as soon as there is a task to export it is set to empty text.
TEST_F(ProcessExportTest, ModelsWithoutStartNodeOrTasksExportWithoutMessage) {
    // Nothing has been loaded yet, so this is the model as the view creates it.
    EXPECT_EQ(Export(), "");
    EXPECT_EQ(message, "untouched");
    diagram.End();
    Load(diagram);
    EXPECT_EQ(Export(), "");
    EXPECT_EQ(message, "untouched");
    // The builder still holds the end node, so this model has an end node and a task, and only the
    // task is exported.
    diagram.Task("Lonely");
    Load(diagram);
    EXPECT_EQ(Export(), "<state name='Lonely' type='SEND_DOC'></state>");
    EXPECT_EQ(message, "");
}

// Each check, with what comes before and after it in the model; the first
// failure ends the export with empty text.
TEST_F(ProcessExportTest, TheFirstFailingCheckEndsTheExportWithItsMessage) {
    // The builders are plain function pointers, which works because the lambdas capture nothing;
    // each gets its diagram as an argument.
    struct Case {
        const char* name;
        void (*build)(DiagramText&);
        const char* message;
    };
    const Case cases[] = {
        {"start node without connectors",
         [](DiagramText& d) {
             d.Start();
             const int32_t a = d.Task("A");
             // The inner Task call is finished before Connector opens its record, so the new task
             // has the lower id and stands before its connector in the text.
             d.Connector(a, d.Task("B"), "TASK_COMPLETED");
         },
         "Start node is not connected to any task"},
        {"start connector with a loose end",
         [](DiagramText& d) {
             const int32_t s = d.Start();
             d.Connector(s, d.Task("A"), "NONE");
             // One loose end is enough to fail, even though the connector before it reaches a
             // task.
             d.Connector(s, 0, "NONE");
         },
         "Transition(s) from 'InitialState' is not connected to any task"},
        {"loose end on the third task",
         [](DiagramText& d) {
             const int32_t s = d.Start();
             const int32_t a = d.Task("A");
             const int32_t b = d.Task("B");
             const int32_t c = d.Task("Third one");
             d.Connector(s, a, "NONE");
             d.Connector(a, b, "TASK_COMPLETED");
             d.Connector(b, c, "TASK_COMPLETED");
             d.Connector(c, 0, "TASK_FAILED");
             // A second loose end, on a later task: the message must name 'Third one', since the
             // checks end at the first failure in list order.
             d.Connector(d.Task("D"), 0, "TASK_FAILED");
         },
         "Transition(s) from 'Third one' is not connected to any task"},
        {"target id naming a start node",
         [](DiagramText& d) {
             const int32_t s = d.Start();
             const int32_t a = d.Task("A");
             d.Connector(s, a, "NONE");
             // The target exists, but a start node does not count as one, so the connector is
             // reported like a loose end.
             d.Connector(a, s, "TASK_COMPLETED");
         },
         "Transition(s) from 'A' is not connected to any task"},
        {"target id naming no node",
         [](DiagramText& d) { d.Connector(d.Task("A&B"), 999, "TASK_COMPLETED"); },
         "Transition(s) from 'A&B' is not connected to any task"},
        {"two tasks of one name",
         [](DiagramText& d) {
             const int32_t s = d.Start();
             const int32_t a = d.Task("Mail");
             d.Connector(s, a, "NONE");
             // A different type does not make the second 'Mail' another task; the name alone
             // decides.
             d.Connector(a, d.Task("Mail", "MANUAL"), "TASK_COMPLETED");
         },
         "Two tasks are named 'Mail'"},
        {"a task without a name",
         [](DiagramText& d) {
             d.Task("A");
             d.Task("");
         },
         "A task has no name"},
        {"the first failing task in list order",
         [](DiagramText& d) {
             // Going through the list, the empty name of the second task is met before the third
             // repeats 'A', so the missing name is what gets reported.
             d.Task("A");
             d.Task("");
             d.Task("A");
         },
         "A task has no name"},
        {"a loose end comes before a name used twice",
         [](DiagramText& d) {
             // The connectors of all tasks are checked before any names are compared: B comes last
             // in the model, yet its loose end wins over the repeated 'A'.
             d.Task("A");
             d.Task("A");
             d.Connector(d.Task("B"), 0, "TASK_FAILED");
         },
         "Transition(s) from 'B' is not connected to any task"},
    };
    // Each case starts from a fresh builder, so its ids begin at 101 again, and Load removes the
    // shapes of the case before.
    for (const Case& c : cases) {
        DiagramText d;
        c.build(d);
        Load(d);
        EXPECT_EQ(Export(), "") << c.name;
        // The message is plain text, not XML: the task 'A&B' is quoted in it without escaping.
        EXPECT_EQ(message, c.message) << c.name;
    }
}

// Names must be the tasks' own: end nodes and the start node may share a
// name with each other or with a task, and names differing only in case
// or spaces are two names.
TEST_F(ProcessExportTest, OnlyTasksNeedNamesOfTheirOwn) {
    const int32_t start = diagram.Start();
    // The task shares its name with both end nodes added below, and the next two tasks differ from
    // it only in case or in a trailing space. None of this may count as a repeated name.
    const int32_t task = diagram.Task("FinalState");
    diagram.Task("finalstate");
    diagram.Task("FinalState ");
    diagram.Connector(start, task, "NONE");
    diagram.Connector(task, diagram.End(), "TASK_COMPLETED");
    diagram.End();
    Load(diagram);
    EXPECT_NE(Export(), "");
    EXPECT_EQ(message, "");
}

// Only the first start node counts: the second is neither exported nor
// checked, even without connectors.
TEST_F(ProcessExportTest, ASecondStartNodeIsIgnored) {
    const int32_t first = diagram.Start();
    // On its own, a start node without connectors fails the export; as the second one it must have
    // no effect.
    diagram.Start();
    diagram.Connector(first, diagram.Task("A"), "NONE");
    Load(diagram);
    EXPECT_EQ(Export(), "<start-state name='Start'><transition  name='start'  to='A'/>"
                        "</start-state><state name='A' type='SEND_DOC'></state>");
    EXPECT_EQ(message, "");
}

TEST_F(ProcessExportTest, TargetsAreGroupedByTransitionNameInByteOrder) {
    // The builder receives the id of the node under test, a task named N, and adds targets and
    // connectors to it.
    struct Case {
        const char* name;
        void (*build)(DiagramText&, int32_t from);
        const char* transitions;
    };
    const Case cases[] = {
        {"one name, two targets",
         [](DiagramText& d, int32_t from) {
             // Two targets under one transition name turn into a single transition to N_fork, and
             // the fork lists them in the order of their connectors.
             d.Connector(from, d.Task("X"), "TASK_COMPLETED");
             d.Connector(from, d.Task("Y"), "TASK_COMPLETED");
         },
         "<transition  name='TASK_COMPLETED'  to='N_fork'/></state>"
         " <fork name='N_fork'><transition name='name_X' to='X'/>"
         "<transition name='name_Y' to='Y'/> </fork>"},
        {"the same target twice",
         [](DiagramText& d, int32_t from) {
             // Equal targets are not merged: two connectors to X give a fork with two identical
             // entries.
             const int32_t x = d.Task("X");
             d.Connector(from, x, "TASK_FAILED");
             d.Connector(from, x, "TASK_FAILED");
         },
         "<transition  name='TASK_FAILED'  to='N_fork'/></state>"
         " <fork name='N_fork'><transition name='name_X' to='X'/>"
         "<transition name='name_X' to='X'/> </fork>"},
        {"two names with two targets each",
         [](DiagramText& d, int32_t from) {
             // The connectors alternate between the two names. In the output TASK_COMPLETED comes
             // first, as 'C' sorts before 'F', and within each name the order of adding is kept:
             // C1 before C2, F1 before F2.
             d.Connector(from, d.Task("F1"), "TASK_FAILED");
             d.Connector(from, d.Task("C1"), "TASK_COMPLETED");
             d.Connector(from, d.Task("F2"), "TASK_FAILED");
             d.Connector(from, d.Task("C2"), "TASK_COMPLETED");
         },
         "<transition  name='TASK_COMPLETED'  to='N_fork'/>"
         "<transition  name='TASK_FAILED'  to='N_fork'/></state>"
         " <fork name='N_fork'><transition name='name_C1' to='C1'/>"
         "<transition name='name_C2' to='C2'/> </fork>"
         " <fork name='N_fork'><transition name='name_F1' to='F1'/>"
         "<transition name='name_F2' to='F2'/> </fork>"},
        {"untyped connectors after every typed name",
         [](DiagramText& d, int32_t from) {
             // An untyped connector is exported under the name 'start'. In byte order small
             // letters come after capitals, so it follows EMAIL_OPENED and WEB_VISITED although it
             // was added first.
             d.Connector(from, d.Task("S"), "NONE");
             d.Connector(from, d.Task("W"), "WEB_VISITED");
             d.Connector(from, d.Task("E"), "EMAIL_OPENED");
         },
         "<transition  name='EMAIL_OPENED'  to='E'/>"
         "<transition  name='WEB_VISITED'  to='W'/>"
         "<transition  name='start'  to='S'/></state>"},
        {"a key the catalogue lacks counts as no type",
         [](DiagramText& d, int32_t from) {
             // The unknown key falls back to 'start' and thereby shares a name with the untyped
             // connector, so the two targets meet in a fork.
             d.Connector(from, d.Task("U"), "NOT_A_TYPE");
             d.Connector(from, d.Task("S"), "NONE");
         },
         "<transition  name='start'  to='N_fork'/></state>"
         " <fork name='N_fork'><transition name='name_U' to='U'/>"
         "<transition name='name_S' to='S'/> </fork>"},
        {"an end node as target",
         [](DiagramText& d, int32_t from) { d.Connector(from, d.End("Done"), "TASK_COMPLETED"); },
         "<transition  name='TASK_COMPLETED'  to='Done'/></state>"},
    };
    for (const Case& c : cases) {
        DiagramText d;
        // Made before the case adds its targets and with no start node in the model, so the
        // element of N opens the exported text.
        const int32_t from = d.Task("N", "MANUAL");
        c.build(d, from);
        Load(d);
        // The node's element and its forks come first; its targets follow.
        const std::string expected = std::string("<state name='N' type='MANUAL'>") + c.transitions;
        const std::string xml = Export();
        // Only the beginning is compared, because the elements of the targets follow and differ
        // from case to case.
        EXPECT_EQ(xml.substr(0, expected.size()), expected) << c.name;
        // Searching from position 1 skips the element at the very start; another match would mean
        // that N was exported twice.
        EXPECT_EQ(xml.find("<state name='N'", 1), std::string::npos) << c.name;
    }
}

TEST_F(ProcessExportTest, NamesAndKeysAreEscapedInEveryAttribute) {
    const int32_t start = diagram.Start();
    // The type key is escaped in the same way as the name, so it carries special characters as
    // well.
    const int32_t from = diagram.Task("Tom's <list> & co", "ODD'&<KEY");
    diagram.Connector(start, from, "NONE");
    diagram.Connector(from, diagram.Task("a&b"), "TASK_COMPLETED");
    diagram.Connector(from, diagram.Task("it's"), "TASK_COMPLETED");
    diagram.Connector(from, diagram.Task("x > \"y\""), "TASK_FAILED");
    Load(diagram);
    const std::string xml = Export();
    // Compares everything up to the element of the first target. Attributes are set in single
    // quotes, so the apostrophe, '<' and '&' are escaped while '>' and the double quote stay as
    // they are.
    EXPECT_EQ(xml.substr(0, xml.find("<state name='a&amp;b'")),
              "<start-state name='Start'>"
              "<transition  name='start'  to='Tom&apos;s &lt;list> &amp; co'/></start-state>"
              "<state name='Tom&apos;s &lt;list> &amp; co' type='ODD&apos;&amp;&lt;KEY'>"
              "<transition  name='TASK_COMPLETED'  to='Tom&apos;s &lt;list> &amp; co_fork'/>"
              "<transition  name='TASK_FAILED'  to='x > \"y\"'/></state>"
              " <fork name='Tom&apos;s &lt;list> &amp; co_fork'>"
              "<transition name='name_a&amp;b' to='a&amp;b'/>"
              "<transition name='name_it&apos;s' to='it&apos;s'/> </fork>");
}

TEST_F(ProcessExportTest, NamesWithCharactersXmlCannotHoldStillExportWellFormed) {
    const int32_t start = diagram.Start();
    // Four kinds in one name: the bell and the 0x01 are dropped, the tab stays, and the lone lead
    // byte 0xC3 becomes the replacement character. "end" is a separate literal because its 'e'
    // would otherwise be read as a further hex digit of the escape.
    const int32_t a = diagram.Task(std::string("bell\a\x01tab\t") + "\xC3" + "end");
    diagram.Connector(start, a, "NONE");
    // These three bytes are valid UTF-8 for U+FFFF, a character XML does not allow; the whole
    // sequence becomes one replacement character, not three.
    diagram.Connector(a, diagram.Task("\xEF\xBF\xBF"), "TASK_COMPLETED");
    Load(diagram);
    const std::string xml = Export();
    EXPECT_NE(xml.find("<state name='belltab\t\xEF\xBF\xBD"
                       "end' type='SEND_DOC'>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("to='\xEF\xBF\xBD'"), std::string::npos) << xml;
}

// The fork's name is the node's name and "_fork": a sequence cut off at the
// end of the name is replaced byte by byte there too.
TEST_F(ProcessExportTest, AForkNamedAfterANameEndingInACutOffSequenceIsReplacedAlike) {
    // The name ends with the first two bytes of a three-byte sequence.
    const int32_t from = diagram.Task("cut\xE2\x82");
    diagram.Connector(from, diagram.Task("X"), "TASK_COMPLETED");
    diagram.Connector(from, diagram.Task("Y"), "TASK_COMPLETED");
    Load(diagram);
    // One replacement character for each of the two stray bytes. The same text must appear in the
    // state's name, in the transition's target and in the fork's name, or the transition would
    // point to a fork that does not exist.
    const std::string replaced = "cut\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_EQ(Export(), "<state name='" + replaced + "' type='SEND_DOC'>" +
                            "<transition  name='TASK_COMPLETED'  to='" + replaced +
                            "_fork'/></state>" + " <fork name='" + replaced +
                            "_fork'><transition name='name_X' to='X'/>" +
                            "<transition name='name_Y' to='Y'/> </fork>" +
                            "<state name='X' type='SEND_DOC'></state>" +
                            "<state name='Y' type='SEND_DOC'></state>");
}

// Calls the collecting step directly, since the finished export shows only the message and not how
// far the table was filled.
TEST_F(ProcessExportTest, CollectingStopsAtTheFirstConnectorWithoutTarget) {
    const int32_t from = diagram.Task("From");
    diagram.Connector(from, diagram.Task("B"), "TASK_FAILED");
    diagram.Connector(from, diagram.Task("A"), "NONE");
    diagram.Connector(from, 0, "TASK_COMPLETED");
    diagram.Connector(from, diagram.Task("C"), "TASK_COMPLETED");
    Load(diagram);
    // The cast to a reference throws if the id led to another kind of shape, so the test fails
    // there instead of going on with a wrong node.
    const auto& node = dynamic_cast<const GenericState&>(*view.Model().Lookup(from));
    TargetTable table;
    EXPECT_FALSE(CollectTargets(node.GetOutgoing(), table, node, message));
    EXPECT_EQ(message, "Transition(s) from 'From' is not connected to any task");
    // The targets found before the loose end stay in the table, while C, whose connector comes
    // after it, was not reached. A caller must therefore go by the returned false and not by an
    // empty table.
    EXPECT_EQ(table, (TargetTable{{"TASK_FAILED", "B"}, {"start", "A"}}));
    // Building the element runs into the same loose end and gives empty text instead of a partial
    // element.
    EXPECT_EQ(StateXml(node, message), "");
    // The outgoing connectors keep the order in which they were added, so index 0 is the typed one
    // and index 1 the untyped one, named 'start'.
    EXPECT_EQ(TransitionName(*node.GetOutgoing()[0]), "TASK_FAILED");
    EXPECT_EQ(TransitionName(*node.GetOutgoing()[1]), "start");
}

// Writes the model out as diagram text before and after two exports; equal texts show that nothing
// the format stores was changed.
TEST_F(ProcessExportTest, TheExportChangesNothingInTheModel) {
    const int32_t start = diagram.Start();
    const int32_t a = diagram.Task("A");
    diagram.Connector(start, a, "NONE");
    diagram.Connector(a, diagram.End(), "TASK_COMPLETED");
    Load(diagram);
    std::ostringstream before;
    // Despite its name this stream writes: it puts the model's text into the string stream it was
    // built on.
    DiagramStream in(before);
    view.Model().GetModelData().Write(in);
    const std::string first = Export();
    // The second export must give the same XML, which also rules out anything carried over from
    // the first.
    EXPECT_EQ(Export(), first);
    std::ostringstream after;
    DiagramStream out(after);
    view.Model().GetModelData().Write(out);
    EXPECT_EQ(after.str(), before.str());
}

} // namespace
} // namespace pv
