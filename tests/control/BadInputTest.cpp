// Damaged input from outside, row by row: what the user is shown and what
// the control holds afterwards. Diagram texts come in as a host gives them
// (`schema` put before the control's window exists); clipboard blocks as
// another program leaves them, pasted with the canvas's paste command.

#include "ControlHarness.h"

#include "soak/ModelInvariants.h"

#include "model/ClipboardChannel.h"
#include "model/GenericState.h"
#include "model/Link.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/Clipboard.h"
#include "view/LayoutMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace pv::test {
namespace {

// Lines joined in the one-line form.
std::string OneLine(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "-br-";
    return text;
}

const std::string kHeader = OneLine({"4004 1 1", "6", "BEGIN DATA"});
const std::string kEnd = OneLine({"END DATA"});
const std::string kStart =
    OneLine({"BEGIN InitialState 100", "100 10", "2 8 6 12", "InitialState"});
const std::string kTask =
    OneLine({"BEGIN GenericState 101", "101 10", "10 5 23 20", "Welcome", "SEND_DOC"});
const std::string kOffer =
    OneLine({"BEGIN GenericState 102", "102 10", "40 5 53 20", "Offer", "WEB_PUBLISH"});

// A connector from the task to the offer with its route; `ends` and
// `route` replace the end-node line and the segment lines.
std::string Connector(const std::string& ends = "101 102",
                      std::initializer_list<std::string> route = {"2 23 8 24 8 ", "1 24 8 39 8 ",
                                                                  "3 39 8 40 8 "},
                      const std::string& keys = "2 2 4 2") {
    std::string text = OneLine({"BEGIN Transition 103", "103 40", "23 4 23 12", ends, keys});
    for (const std::string& segment : route)
        text += segment + "-br-";
    return text + OneLine({"TASK_COMPLETED"});
}

std::string Diagram(const std::string& records) {
    return kHeader + records + kEnd;
}

// The first `what` replaced.
std::string Replaced(std::string text, const std::string& what, const std::string& by) {
    text.replace(text.find(what), what.size(), by);
    return text;
}

// Every `what` replaced.
std::string ReplacedAll(std::string text, const std::string& what, const std::string& by) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

class BadInputTest : public ControlHarness {
protected:
    // A fresh control created with `schema`, the message box answered.
    // Returns the messages shown, "title: text" each.
    std::vector<std::string> Create(const std::string& schema) {
        ctrl.reset();
        ctrl = std::make_unique<CPathvaneCtrl>();
        messages.clear();
        steps.Clear();
        backend.ClearErrors();
        AnswerMessage();
        Put("schema", ole::Variant(schema));
        Open();
        EXPECT_TRUE(backend.Errors().empty()) << backend.Errors().front();
        steps.Clear();
        return messages;
    }
    std::string Written() {
        Update();
        return GetText("schema");
    }
    // The text that a second control, created with `schema` beside the one
    // under test, writes; a message shown while it reads is a failure.
    std::string ReadBack(const std::string& schema) {
        CPathvaneCtrl fresh;
        ole::Dispatch& script = *fresh.Query<ole::Dispatch>();
        script.Put("schema", ole::Variant(schema));
        backend.ClearErrors();
        fresh.CreateControlWindow(host, {0, 0, 800, 600});
        EXPECT_TRUE(backend.Errors().empty()) << "reading back showed a message";
        script.Call("updateSchema");
        ole::Variant written;
        script.Get("schema", written);
        return written.Text();
    }
    // The first connector leaving the node with that id.
    Transition& OnlyConnectorFrom(int32_t sourceId) {
        for (const auto& shape : Model().GetModelData().Shapes())
            if (auto* t = dynamic_cast<Transition*>(shape.get());
                t && t->GetSource() && dynamic_cast<Shape&>(*t->GetSource()).GetId() == sourceId)
                return *t;
        ADD_FAILURE() << "no connector leaves " << sourceId;
        static Transition none;
        return none;
    }
    const GenericState& NodeNamed(const std::string& name) {
        for (const auto& shape : Model().GetModelData().Shapes())
            if (auto* node = dynamic_cast<GenericState*>(shape.get());
                node && node->GetName() == name)
                return *node;
        ADD_FAILURE() << "no task " << name;
        static GenericState none;
        return none;
    }
    // The process definition a second control exports for `schema`.
    std::string ExportOf(const std::string& schema) {
        CPathvaneCtrl fresh;
        ole::Dispatch& script = *fresh.Query<ole::Dispatch>();
        script.Put("schema", ole::Variant(schema));
        fresh.CreateControlWindow(host, {0, 0, 800, 600});
        script.Call("updateSchema");
        ole::Variant xml;
        script.Get("flowxml", xml);
        return xml.Text();
    }
    Transition& OnlyConnector() {
        for (const auto& shape : Model().GetModelData().Shapes())
            if (auto* t = dynamic_cast<Transition*>(shape.get()))
                return *t;
        ADD_FAILURE() << "no connector";
        static Transition none;
        return none;
    }
    // Another program puts a block under our format on the clipboard; the
    // host sends the paste command.
    void PasteBlock(const std::string& bytes) {
        ui::Clipboard::Open(nullptr);
        ui::Clipboard::Empty();
        ui::Clipboard::SetData(ui::Clipboard::RegisterFormat(ClipboardChannel::kFormatName),
                               {bytes.begin(), bytes.end()});
        ui::Clipboard::Close();
        messages.clear();
        AnswerMessage();
        Command(LayoutMgr::ID_EDIT_PASTE);
        steps.Clear();
    }
};

// Texts the control refuses: the reader's message in an OK box titled
// "Pathvane", then an empty canvas, which updateSchema writes as the empty
// diagram.
TEST_F(BadInputTest, RefusedTextsShowTheReadersMessageAndLeaveAnEmptyCanvas) {
    const std::string kNotADiagram = "Not a valid Strelm Campaign Pathvane Definition";
    const std::string longLine = "101 10" + std::string(300, ' ');
    const struct {
        const char* kind;
        std::string schema;
        std::string message;
    } rows[] = {
        {"no signature", "Hello, world", kNotADiagram},
        {"another signature", Replaced(Diagram(kTask), "4004", "4005"), kNotADiagram},
        {"a newer version", Replaced(Diagram(kTask), "4004 1 1", "4004 2 0"),
         "Version not compatible.\nDocument Version Supported:1.1\nDocument Being Opened:2.0"},
        {"no DATA block", OneLine({"4004 1 1", "6"}) + kTask, "-MISSING-"},
        {"an unreadable zoom", Replaced(Diagram(kTask), "-br-6-br-", "-br-six-br-"), "-MISSING-"},
        {"a zoom beyond 16 bits", Replaced(Diagram(kTask), "-br-6-br-", "-br-40000-br-"),
         "-MISSING-"},
        {"an empty line", Diagram(kTask + "-br-" + kOffer), "Invalid File"},
        {"an unknown class", Diagram(kTask + OneLine({"BEGIN Ellipse 104", "104 10"})),
         "Invalid File"},
        {"no END DATA", kHeader + kTask, "Invalid File"},
        {"a truncated connector",
         kHeader + kTask + kOffer + OneLine({"BEGIN Transition 103", "103 40", "23 4 23 12"}),
         "Invalid File"},
        {"a connector without its tail",
         Diagram(kTask + kOffer + Connector("101 102", {"2 23 8 24 8 "})), "Invalid File"},
        {"an unreadable number in a node", Diagram(Replaced(kTask, "10 5 23 20", "10 5 x 20")),
         "Invalid File"},
        {"an unreadable number in a connector", Diagram(kTask + kOffer + Connector("101 x")),
         "Invalid File"},
        {"a number line beyond 253 characters",
         Diagram(Replaced(kTask, "101 10-br-", longLine + "-br-")), "Invalid File"},
        {"an id beyond 32 bits", Diagram(Replaced(kTask, "101 10-br-", "99999999999 10-br-")),
         "Invalid File"},
        {"a coordinate beyond a million", Diagram(Replaced(kTask, "10 5 23 20", "10 5 2000000 20")),
         "Invalid File"},
        {"a layer the model does not have", Diagram(Replaced(kTask, "101 10-br-", "101 7-br-")),
         "Invalid File"},
        {"a connector end on no side",
         Diagram(kTask + kOffer +
                 Connector("101 102", {"2 23 8 24 8 ", "3 24 8 25 8 "}, "2 2 9 2")),
         "Invalid File"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(Create(row.schema), std::vector<std::string>{"Pathvane: " + row.message});
        EXPECT_TRUE(Model().GetModelData().IsEmpty());
        EXPECT_EQ(Model().RegisteredCount(), 0u);
        EXPECT_EQ(Written(), kEmptyDiagram);
    }
}

// Texts the control reads although they are not as this system writes
// them: no message; the diagram is shown whole and written back as the
// control holds it.
TEST_F(BadInputTest, DamagedTextsThatAreReadGiveAWholeDiagram) {
    const std::string name = "Caf\xE9 \xFF\xFE na\xC3me";
    const std::string longName(5000, 'n');
    const struct {
        const char* kind;
        std::string schema;
        std::string written;
    } rows[] = {
        {"zoom 0", Replaced(Diagram(kTask), "-br-6-br-", "-br-0-br-"), Diagram(kTask)},
        {"a negative zoom", Replaced(Diagram(kTask), "-br-6-br-", "-br--3-br-"), Diagram(kTask)},
        {"a source id naming no node", Diagram(kTask + kOffer + Connector("999 102")),
         Diagram(kTask + kOffer + Connector("0 102"))},
        {"a target id naming a start node", Diagram(kStart + kTask + Connector("101 100")),
         Diagram(kStart + kTask + Connector("101 0"))},
        {"an end id naming a connector", Diagram(kTask + kOffer + Connector("103 103")),
         Diagram(kTask + kOffer + Connector("0 0"))},
        {"bytes that are not UTF-8 in a name", Diagram(Replaced(kTask, "Welcome", name)),
         Diagram(Replaced(kTask, "Welcome", name))},
        {"a name of 5,000 characters", Diagram(Replaced(kTask, "Welcome", longName)),
         Diagram(Replaced(kTask, "Welcome", longName))},
        {"the largest id", Diagram(ReplacedAll(kTask, "101", "2147483647")),
         Diagram(ReplacedAll(kTask, "101", "2147483647"))},
        // The later task gets a fresh id; the connector leaves the task its
        // route starts on and enters the one it ends on.
        {"one id twice", Diagram(kTask + ReplacedAll(kOffer, "102", "101") + Connector("101 101")),
         Diagram(kTask + ReplacedAll(kOffer, "102", "104") + Connector("101 104"))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(Create(row.schema), std::vector<std::string>{});
        EXPECT_EQ(BrokenInvariant(Model(), Ids::AsRead), "");
        EXPECT_EQ(Written(), row.written);
        EXPECT_EQ(View().GetZoom(), 6);
        // A task made now gets an id no shape has.
        Command(LayoutMgr::ID_CREATE_TASK);
        const int32_t id = Model().GetModelData().Shapes().back()->GetId();
        EXPECT_GT(id, 0);
        EXPECT_EQ(std::ranges::count_if(Model().GetModelData().Shapes(),
                                        [id](const auto& shape) { return shape->GetId() == id; }),
                  1);
        EXPECT_EQ(Model().Lookup(id), Model().GetModelData().Shapes().back().get());
    }
}

// Shapes that share an id: the later one gets a fresh id, and a connector
// that names the id takes the node its stored route touches there, so the
// canvas, the export and the text read back are one diagram, also after a
// connector is drawn from the node.
TEST_F(BadInputTest, ARepeatedIdNamesTheNodeTheRouteTouches) {
    const std::string kA = kTask;                                  // 101 at (10, 5)
    const std::string kB = ReplacedAll(kOffer, "102", "101");      // 101 at (40, 5)
    const std::string kFreshB = ReplacedAll(kOffer, "102", "104"); // what B becomes
    const std::string kReply =
        OneLine({"BEGIN GenericState 102", "102 10", "70 5 83 20", "Reply", "MANUAL"});
    auto fromStart = [](const std::string& target, const std::string& across) {
        return Replaced(
            Connector("100 " + target,
                      {"2 6 10 7 10 ", "0 7 10 7 8 ", "1 7 8 " + across + " 8 ",
                       "3 " + across + " 8 " + std::to_string(std::stoi(across) + 1) + " 8 "},
                      "2 1 4 2"),
            "TASK_COMPLETED", "NONE");
    };
    const struct {
        const char* kind;
        std::string records;
        std::string written;
        const char* startsTo;
    } rows[] = {
        {"the route ends at the first", kStart + kA + kB + fromStart("101", "12"),
         kStart + kA + kFreshB + fromStart("101", "12"), "Welcome"},
        {"the route ends at the later", kStart + kA + kB + fromStart("101", "42"),
         kStart + kA + kFreshB + fromStart("104", "42"), "Offer"},
        {"the route ends at neither", kStart + kA + kB + fromStart("101", "62"),
         kStart + kA + kFreshB + fromStart("101", "62"), "Welcome"},
        {"a connector holds the id first",
         ReplacedAll(Connector("0 0"), "103", "101") + kA + kStart + fromStart("101", "12"),
         ReplacedAll(Connector("0 0"), "103", "101") + ReplacedAll(kA, "101", "104") + kStart +
             fromStart("104", "12"),
         "Welcome"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(Create(Diagram(row.records + kReply)), std::vector<std::string>{});
        EXPECT_EQ(BrokenInvariant(Model()), "");
        const std::string written = Written();
        EXPECT_EQ(written, Diagram(row.written + kReply));
        EXPECT_NE(GetText("flowxml").find(std::string("name='start'  to='") + row.startsTo + "'"),
                  std::string::npos)
            << GetText("flowxml");
        EXPECT_EQ(ReadBack(written), written);

        // A connector drawn from the task named Welcome to empty canvas.
        Transition& fromStartNode = OnlyConnectorFrom(100);
        const auto& welcome = NodeNamed("Welcome");
        const gfx::Point port = View().ModelToClient(
            welcome.GetConnectionPoint(welcome.StartableState::GetConnectionPointKey()));
        backend.MoveTo(View().ClientToScreen(port));
        backend.LeftDown();
        backend.MoveTo(View().ClientToScreen({port.x + 60, port.y + 200}));
        backend.LeftUp();
        ui::DispatchPending();
        EXPECT_EQ(BrokenInvariant(Model()), "");
        EXPECT_EQ(Model().GetModelData().Size(), 7u);
        EXPECT_EQ(fromStartNode.GetTarget(), &NodeNamed(row.startsTo));
        const std::string edited = Written();
        const std::string exported = GetText("flowxml");
        EXPECT_EQ(ReadBack(edited), edited);
        EXPECT_EQ(ExportOf(edited), exported);
    }
}

// A stored route the segment rules cannot work on is replaced by the route
// a connector drawn between the same connection points gets.
TEST_F(BadInputTest, ABrokenRouteIsRoutedAfresh) {
    const struct {
        const char* kind;
        std::initializer_list<std::string> route;
    } rows[] = {
        {"segments that do not join", {"2 23 8 24 8 ", "1 30 8 39 8 ", "3 39 8 40 8 "}},
        {"a slanted middle segment", {"2 23 8 24 8 ", "1 24 8 39 9 ", "3 39 9 40 9 "}},
        {"a zero-length segment", {"2 23 8 24 8 ", "0 24 8 24 8 ", "3 24 8 25 8 "}},
        {"no head", {"1 24 8 39 8 ", "3 39 8 40 8 "}},
        {"two heads", {"2 23 8 24 8 ", "2 24 8 25 8 ", "3 25 8 26 8 "}},
        {"an unknown segment kind", {"2 23 8 24 8 ", "7 24 8 39 8 ", "3 39 8 40 8 "}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(Create(Diagram(kTask + kOffer + Connector("101 102", row.route))),
                  std::vector<std::string>{});
        EXPECT_EQ(BrokenInvariant(Model()), "");
        Transition& t = OnlyConnector();
        ASSERT_NE(t.GetSource(), nullptr);
        ASSERT_NE(t.GetTarget(), nullptr);
        const auto& source = dynamic_cast<const GenericState&>(*t.GetSource());
        const auto& target = dynamic_cast<const GenericState&>(*t.GetTarget());
        EXPECT_EQ(t.GetRoute().Head().start, source.GetConnectionPoint(t.GetSourceKey()));
        EXPECT_EQ(t.GetRoute().Tail().end, target.GetConnectionPoint(t.GetTargetKey()));
        // The new route is the one written, and it reads back as it is.
        const std::string written = Written();
        EXPECT_EQ(Create(written), std::vector<std::string>{});
        EXPECT_EQ(Written(), written);
    }
}

// Clipboard blocks under our format as another program may leave them.
TEST_F(BadInputTest, ClipboardBlocksPasteTheWholeRecordsBeforeTheDamage) {
    const std::string kCannotPaste =
        "Pathvane: The data from clipboard cannot be pasted. May be that dependant objects are "
        "not copied.";
    auto lines = [](const std::string& oneLine) { return FromOneLine(oneLine); };
    const std::string task = lines(kTask);
    const std::string offer = lines(kOffer);
    const struct {
        const char* kind;
        std::string block;
        std::vector<std::string> messages;
        size_t pasted;
    } rows[] = {
        {"two records and a zero byte", task + offer + '\0', {}, 2},
        {"no terminating zero", task + offer, {}, 2},
        {"text after the zero byte", task + '\0' + offer, {}, 1},
        {"a record cut off", task + offer.substr(0, offer.size() / 2), {}, 1},
        {"an unknown class first", "BEGIN Ellipse 5\n5 10\n" + task, {kCannotPaste}, 0},
        {"an end node between",
         task + lines(OneLine({"BEGIN FinalState 7", "7 10", "1 1 5 5", "FinalState"})) + offer,
         {},
         3},
        {"an unreadable number",
         Replaced(task, "10 5 23 20", "10 5 x 20") + offer,
         {kCannotPaste},
         0},
        {"one id twice", task + task, {}, 1},
        {"nothing but a zero byte", std::string(1, '\0'), {kCannotPaste}, 0},
        {"bytes that are not text", "\xFF\xFE\x01\x02", {kCannotPaste}, 0},
        {"shapes two million units apart",
         Replaced(task, "10 5 23 20", "-999990 5 -999977 20") +
             Replaced(offer, "40 5 53 20", "999980 5 999993 20") +
             lines(Connector("0 0", {"2 999990 8 999991 8 ", "3 999991 8 999992 8 "})),
         {},
         3},
    };
    Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        Model().GetModelData().DeleteAll();
        PasteBlock(row.block);
        EXPECT_EQ(messages, row.messages);
        EXPECT_EQ(Model().GetModelData().Size(), row.pasted);
        EXPECT_EQ(Model().GetSelection().Size(), row.pasted);
        EXPECT_EQ(BrokenInvariant(Model()), "");
        const std::string written = Written();
        EXPECT_EQ(ReadBack(written), written);
    }

    // Only another program's text on the clipboard: nothing of ours to paste.
    Model().GetModelData().DeleteAll();
    const std::string text = "plain text";
    ui::Clipboard::Open(nullptr);
    ui::Clipboard::Empty();
    ui::Clipboard::SetData(ui::Clipboard::RegisterFormat("TEXT"), {text.begin(), text.end()});
    ui::Clipboard::Close();
    messages.clear();
    AnswerMessage();
    Command(LayoutMgr::ID_EDIT_PASTE);
    EXPECT_EQ(messages,
              std::vector<std::string>{"Pathvane: The clipboard holds no Pathvane shapes."});
    EXPECT_TRUE(Model().GetModelData().IsEmpty());

    // A holder of the clipboard that never answers.
    ui::Clipboard::SetFailure(ui::ClipboardOperation::GetData, ui::Clipboard::Failing::Yes);
    messages.clear();
    AnswerMessage();
    Command(LayoutMgr::ID_EDIT_PASTE);
    ui::Clipboard::SetFailure(ui::ClipboardOperation::GetData, ui::Clipboard::Failing::No);
    EXPECT_EQ(messages, std::vector<std::string>{"Pathvane: The clipboard could not be used. Try "
                                                 "again, or copy the objects again."});
    EXPECT_TRUE(Model().GetModelData().IsEmpty());
}

} // namespace
} // namespace pv::test
