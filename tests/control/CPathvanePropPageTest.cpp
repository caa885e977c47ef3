/*
 * Drives a container dialog and the canvas view inside it on a headless screen, checking window
 * geometry, painting, diagram text going in and out, message boxes and undo history. A diagram
 * travels as one line of text with "-br-" standing for line breaks: LoadSchema reads it into the
 * view's model and SaveSchema writes the model out again. When a text is refused, a message box
 * opens in a nested loop, and the fixture's input source records its text and dismisses it, so
 * LoadSchema can return to the test. The fixture needs its host window before the container, and
 * the container before it touches the view.
 */
#include "control/CPathvanePropPage.h"

#include "model/ModelMgr.h"
#include "model/OneLineForm.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>
#include <string>

namespace pv::test {
namespace {

using gfx::Rect;

// The container as the control makes it: a child dialog of a window,
// shown. Message boxes are answered with Enter and their texts noted.
class CPathvanePropPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the first window exists, so that a box opened at a later point finds an
        // answer waiting; without one its nested loop would have no input to end on.
        backend.SetInputSource([this] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            // False tells the backend that no input was supplied, so a loop that waits without a
            // box gets no stray Enter.
            if (!box)
                return false;
            // Title and text are read while the box is still open, because the Return queued next
            // is what dismisses it.
            messages.push_back(box->GetWindowText() + ": " + box->Text());
            backend.Key(ui::Vk::Return);
            return true;
        });
        ASSERT_TRUE(host.Create(nullptr, {0, 0, 800, 600}, ui::Style::Visible));
        ASSERT_TRUE(container.CreateModeless(&host));
        container.Show();
        // Handles what creation and showing have posted, so that each test starts from settled
        // windows.
        ui::DispatchPending();
    }

    ModelMgr& Model() { return container.GetView().GetModelMgr(); }

    // Members are destroyed in reverse order: the container goes before its host, and both go
    // before the backend they are shown on.
    ui::headless::HeadlessBackend backend{{1024, 768}};
    std::vector<std::string> messages;
    ui::Window host;
    CPathvanePropPage container;
};

TEST_F(CPathvanePropPageTest, CreationMakesTheCanvasViewWindow) {
    LayoutMgr& view = container.GetView();
    EXPECT_EQ(container.GetDlgItem(CPathvanePropPage::kCanvasViewId), &view);
    EXPECT_EQ(view.GetWindowText(), "QLFlow");
    // The mask keeps the upper sixteen style bits and ignores the rest. The comparison is exact,
    // so an extra bit in the upper half fails as surely as a missing one.
    EXPECT_EQ(ui::BitsOf(view.GetStyle()) & 0xFFFF0000u, 0x50340000u);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_EQ(CPathvanePropPage::Caption(), "General");
}

TEST_F(CPathvanePropPageTest, TheViewFillsTheContainer) {
    LayoutMgr& view = container.GetView();
    EXPECT_EQ(view.GetWindowRect(), container.GetWindowRect());
    container.MoveWindow({20, 10, 420, 310});
    // The rectangle holds edges, not a size: 420 - 20 gives the width 400 and 310 - 10 the height
    // 300, and the view must follow the move to match.
    EXPECT_EQ(container.ScreenToClient(view.GetWindowRect()), Rect(0, 0, 400, 300));
}

TEST_F(CPathvanePropPageTest, ErasingFillsWithTheWindowColour) {
    gfx::RecordingDC dc;
    // The message carries the drawing context as a pointer in its parameter. A result other than
    // zero says that the background has been erased.
    EXPECT_NE(container.Send(ui::Msg::EraseBkgnd, reinterpret_cast<uintptr_t>(&dc)), 0);
    const Rect client = container.GetClientRect();
    // The whole recording is compared, so a second drawing call would fail the test too.
    EXPECT_EQ(dc.Dump(), "FillSolidRect 0 0 " + std::to_string(client.right) + ' ' +
                             std::to_string(client.bottom) + " Rgb(255,255,255)\n");
}

TEST_F(CPathvanePropPageTest, SavingAnEmptyCanvasGivesTheEmptyDiagramOnOneLine) {
    EXPECT_EQ(container.SaveSchema(), "4004 1 1-br-6-br-BEGIN DATA-br-END DATA-br-");
    EXPECT_TRUE(messages.empty());
}

// Text that the reader accepts comes back from the canvas character for
// character: the container changes nothing but the line breaks.
TEST_F(CPathvanePropPageTest, LoadThenSaveGivesTheSameText) {
    // The second line, 12, is the zoom, chosen to differ from the 6 of a new canvas. The last name
    // has two spaces at each end, which trimming would lose.
    const std::string text =
        "4004 1 1-br-12-br-BEGIN DATA-br-BEGIN InitialState 101-br-101 10-br-5 10 9 14-br-"
        "InitialState-br-BEGIN GenericState 102-br-102 10-br-20 5 33 20-br-"
        "  Send the \"#1\" offer: 50% & more  -br-SEND_DOC-br-END DATA-br-";
    ASSERT_EQ(container.LoadSchema(text), CPathvanePropPage::kLoaded);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Model().GetModelData().Size(), 2u);
    EXPECT_EQ(container.GetView().GetZoom(), 12);
    EXPECT_EQ(container.GetView().GetTotalSize(), gfx::Size(3000, 3000))
        << "the scroll sizes are those of creation";
    const std::string saved = container.SaveSchema();
    EXPECT_EQ(saved, text);
    EXPECT_EQ(saved.find('\n'), std::string::npos);
}

// Names made of the characters of break marks and their guards, short and
// longer than a line of the writer, save as the one-line form of the
// diagram's lines and load back as they were.
TEST_F(CPathvanePropPageTest, NamesOfBreakMarkCharactersSaveAsTheOneLineFormOfTheLines) {
    // The pieces can join into a full mark: "-br" followed by "-" puts "-br-" inside a name. The
    // escaped bytes are U+200B, the zero width space, in UTF-8.
    const std::string letters[] = {
        "-", "b", "r", "-br", "x", " ", "\xE2\x80\x8B", std::string(200, 'n')};
    // The standard fixes the output of mt19937 for a given seed, so a failing round comes back on
    // each run.
    std::mt19937 random(25);
    auto randomName = [&] {
        std::string name;
        // Draws 1 to 12 pieces, so a name is never empty and reaches at most 12 * 200 = 2400
        // bytes.
        for (std::size_t n = 1 + random() % 12; n > 0; --n)
            name += letters[random() % std::size(letters)];
        return name;
    };
    for (int round = 0; round < 200; ++round) {
        const std::string first = randomName();
        const std::string second = randomName();
        const std::string lines = "4004 1 1\n6\nBEGIN DATA\nBEGIN GenericState 102\n102 10\n"
                                  "20 5 33 20\n" +
                                  first +
                                  "\nSEND_DOC\nBEGIN GenericState 103\n103 10\n40 5 53 20\n" +
                                  second + "\nMANUAL\nEND DATA\n";
        ASSERT_EQ(container.LoadSchema(ToOneLine(lines)), CPathvanePropPage::kLoaded) << lines;
        ASSERT_EQ(container.SaveSchema(), ToOneLine(lines)) << lines;
    }
    EXPECT_TRUE(messages.empty());
}

// What the reader reports reaches the user word for word, in an OK box
// titled "Pathvane"; the load then answers 1.
struct LoadCase {
    // Becomes part of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there.
    const char* name;
    const char* text;
    const char* message;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class LoadSchemaFailureTest : public CPathvanePropPageTest,
                              public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadSchemaFailureTest, ShowsTheReadersMessage) {
    const LoadCase& c = GetParam();
    EXPECT_EQ(container.LoadSchema(c.text), CPathvanePropPage::kReaderMessage);
    // Comparing the whole list also proves that just one box was shown.
    EXPECT_EQ(messages, std::vector<std::string>{std::string("Pathvane: ") + c.message});
    EXPECT_TRUE(Model().GetModelData().IsEmpty());
    EXPECT_TRUE(backend.Errors().empty());
}

// The texts fail at different stages, from the first line to the end of the DATA block. In the
// version case "4004 2 0" is reported as 2.0 against the supported 1.1.
INSTANTIATE_TEST_SUITE_P(
    Texts, LoadSchemaFailureTest,
    ::testing::Values(
        LoadCase{"NotADiagram", "Hello", "Not a valid Strelm Campaign Pathvane Definition"},
        LoadCase{"Empty", "", "Not a valid Strelm Campaign Pathvane Definition"},
        LoadCase{"NewerVersion", "4004 2 0-br-6-br-BEGIN DATA-br-END DATA-br-",
                 "Version not compatible.\nDocument Version Supported:1.1\n"
                 "Document Being Opened:2.0"},
        // Without "-br-" the whole text is one line: the rest of the zoom
        // line is skipped and no DATA block follows.
        LoadCase{"OneLineWithoutBreaks", "4004 1 1 6 BEGIN DATA END DATA", "-MISSING-"},
        LoadCase{"UnknownClass", "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN Nonsense 5-br-END DATA-br-",
                 "Invalid File"},
        LoadCase{"NoEnd", "4004 1 1-br-6-br-BEGIN DATA-br-", "Invalid File"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(CPathvanePropPageTest, LineFeedsAndLineBreakMarksBothReadAsLines) {
    EXPECT_EQ(container.LoadSchema("4004 1 1\n7-br-BEGIN DATA\nEND DATA-br-"),
              CPathvanePropPage::kLoaded);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(container.GetView().GetZoom(), 7);
}

TEST_F(CPathvanePropPageTest, AZoomOfZeroOrBelowReadsAsSix) {
    for (const char* text : {"4004 1 1-br-0-br-BEGIN DATA-br-END DATA-br-",
                             "4004 1 1-br--12-br-BEGIN DATA-br-END DATA-br-"}) {
        SCOPED_TRACE(text);
        // Six is also the zoom of a new canvas, so it is moved away first; otherwise a load that
        // left the zoom alone would pass.
        container.GetView().SetZoom(9);
        EXPECT_EQ(container.LoadSchema(text), CPathvanePropPage::kLoaded);
        EXPECT_EQ(container.GetView().GetZoom(), 6);
    }
}

TEST_F(CPathvanePropPageTest, ReadOnlyReachesTheCanvas) {
    // Five rather than one shows that the value arrives as given and is not reduced to a flag.
    container.SetReadOnly(5);
    EXPECT_EQ(container.GetView().GetReadOnly(), 5);
    container.SetReadOnly(0);
    EXPECT_EQ(container.GetView().GetReadOnly(), 0);
}

TEST_F(CPathvanePropPageTest, FlowXmlComesFromTheExportWithItsMessage) {
    std::string message;
    EXPECT_EQ(container.GetFlowXml(message), "");
    EXPECT_EQ(message, "");
    ASSERT_EQ(container.LoadSchema("4004 1 1-br-6-br-BEGIN DATA-br-BEGIN InitialState 101-br-101 "
                                   "10-br-5 10 9 14-br-InitialState-br-END DATA-br-"),
              CPathvanePropPage::kLoaded);
    // The result stays empty as for the empty canvas, so only the message tells the two apart.
    EXPECT_EQ(container.GetFlowXml(message), "");
    EXPECT_EQ(message, "Start node is not connected to any task");
}

// Every read starts an empty edit history: one the reader refuses, one
// whose DATA block fails half-way and one that succeeds.
TEST_F(CPathvanePropPageTest, EveryReadStartsAnEmptyHistory) {
    // The text that succeeds has to stay last: it leaves a task on the canvas, and a further round
    // would then fail the check that undoing leaves the model empty.
    const char* texts[] = {
        "4005 1 1-br-6-br-",
        "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN GenericState 102-br-102 10-br-20 5",
        "4004 1 1-br-6-br-BEGIN DATA-br-BEGIN GenericState 102-br-102 10-br-20 5 33 20-br-"
        "Offer-br-SEND_DOC-br-END DATA-br-",
    };
    LayoutMgr& view = container.GetView();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A task made and taken back leaves an empty canvas that a read
        // refused changes in nothing.
        ui::SendMessage(view.GetHandle(), ui::Msg::Command,
                        ui::MakeCommandParam(LayoutMgr::ID_CREATE_TASK));
        ASSERT_TRUE(view.GetHistory().Undo());
        ASSERT_TRUE(view.GetHistory().CanRedo());
        ASSERT_TRUE(Model().GetModelData().IsEmpty());
        // The result differs between the texts and is not checked here; boxes raised by the
        // refused ones are answered by the fixture.
        container.LoadSchema(text);
        ui::DispatchPending();
        EXPECT_FALSE(view.GetHistory().CanUndo());
        EXPECT_FALSE(view.GetHistory().CanRedo());
    }
}

} // namespace
} // namespace pv::test
