/*
 * Drives an EditorWindow through a test backend with clicks, keys and typed text, then checks its
 * title, status line, diagram text, clipboard and the files it wrote. A test usually calls Start,
 * sends input, queues steps for the menus and dialogs that input will bring up, and lets Run work
 * through them. Run gives true while the editor is still up and false once it has quit. A modal
 * menu or dialog runs a loop of its own, so what happens inside one has to be queued before Run is
 * called. StepsLeft() being 0 afterwards shows that the expected dialogs really came up, since a
 * step whose dialog never opens stays waiting.
 */
#include "EditorWindow.h"

#include "DiagramFile.h"
#include "EditorHarness.h"
#include "FileNameDialog.h"
#include "SaveChangesDialog.h"

#include "model/ModelMgr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/ModalScope.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pv::apps::test {
namespace {

using Mode = EditorWindow::Mode;

// Below the welcome diagram, on empty canvas.
constexpr gfx::Point kEmptyCanvas{200, 540};
// On the name of the welcome diagram's "Welcome" task, away from its
// connection points.
constexpr gfx::Point kWelcomeTask{160, 290};

// A diagram whose export fails: its start node leads nowhere.
const std::string kLoneStart = "4004 1 1\n6\nBEGIN DATA\nBEGIN InitialState 101\n101 10\n"
                               "5 37 9 41\nInitialState\nEND DATA\n";

// The fixture the other fixtures here derive from. Its helpers queue answers as steps, so a test
// lists them in the order in which the dialogs will appear and then calls Run once for the whole
// exchange.
class EditorWindowTest : public EditorHarness {
protected:
    // A right click on empty canvas and "Create Task" from its menu.
    void CreateTask(gfx::Point canvasPoint = kEmptyCanvas) {
        RightClick(OnCanvas(canvasPoint));
        ChooseMenuItem("Create Task");
    }
    // A step: the file name dialog gets `path` typed over its suggestion.
    void GiveFileName(const fs::path& path) {
        // The path is captured by copy because the step runs after this function has returned,
        // when a caller's temporary such as folder / "first.txt" is gone.
        WhenDialog<FileNameDialog>([this, path](FileNameDialog&) {
            backend.Text(path.string());
            backend.Key(ui::Vk::Return);
        });
    }
    // A step: the save-changes question is answered with the button `id`.
    void AnswerSaveChanges(int32_t id) {
        // Clicks the middle of the button with this control id, so the answer goes through the
        // same mouse path as a person's and depends neither on button order nor on which button is
        // the default.
        WhenDialog<SaveChangesDialog>([this, id](SaveChangesDialog& dialog) {
            backend.Click(dialog.GetDlgItem(id)->GetWindowRect().Center());
        });
    }
    std::string Title() const { return editor->GetWindowText(); }
};

TEST_F(EditorWindowTest, StartsWithTheFileNamedInTheTitle) {
    fs::path file = CopyOf("welcome-campaign.pvd");
    Start(file);
    EXPECT_EQ(Title(), "welcome-campaign.pvd - Pathvane");
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(editor->File(), file);
    EXPECT_EQ(editor->StatusText(), "Opened " + file.string());
    // The welcome example holds five tasks. The counts elsewhere start from this: 6 after one task
    // is created or pasted, 5 again after one is cut.
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 5u);
}

TEST_F(EditorWindowTest, AnEditMarksTheTitleAndSaveWritesTheDiagramAndItsDefinition) {
    fs::path file = CopyOf("welcome-campaign.pvd");
    Start(file);
    CreateTask();
    // The edit gets a Run of its own, so that the unsaved state can be checked before the save is
    // sent.
    ASSERT_TRUE(Run());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(Title(), "*welcome-campaign.pvd - Pathvane");
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 5u) << "nothing saved yet";

    Shortcut('S');
    ASSERT_TRUE(Run());
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(Title(), "welcome-campaign.pvd - Pathvane");
    EXPECT_EQ(ReadText(file), Diagram()) << "the multi-line form, as the control writes it";
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 6u);
    fs::path xml = folder / "welcome-campaign.xml";
    EXPECT_EQ(Count(ReadText(xml), "<state name="), 6u);
    EXPECT_EQ(editor->StatusText(), "Saved welcome-campaign.pvd and welcome-campaign.xml");

    // The status line tells of the save until the next change, then of
    // nothing past.
    backend.Click(OnCanvas(kWelcomeTask));
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->StatusText(), "Saved welcome-campaign.pvd and welcome-campaign.xml")
        << "a selection changes no diagram";
    // Another point, 100 pixels to the right of the first, so that the right click again meets
    // empty canvas. A new task's right connection point lies 10 units of 6 pixels from where it
    // was made, about x = 260 for the first one, which leaves 300 clear of it.
    CreateTask({300, 540});
    ASSERT_TRUE(Run());
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(editor->StatusText(), "");
}

TEST_F(EditorWindowTest, WhenTheExportFailsTheDiagramIsSavedAndTheStatusSaysWhy) {
    fs::path file = folder / "lone.txt";
    WriteText(file, kLoneStart);
    // An older definition lies beside the diagram, so that the test can tell a failed export from
    // one that truncates or deletes the previous output. Its presence is also what adds "(lone.xml
    // is out of date)" to the status; the test with two tasks of one name has no such file and
    // expects no such ending.
    WriteText(folder / "lone.xml", "<old/>");
    Start(file);
    CreateTask();
    // Queued rather than sent at once, because CreateTask still has its menu choice waiting. The
    // save has to follow the new task, or the count of 1 below would be 0: the start node is no
    // GenericState.
    Then([this] { Shortcut('S'); });
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 1u);
    EXPECT_EQ(ReadText(folder / "lone.xml"), "<old/>");
    EXPECT_EQ(editor->StatusText(),
              "Saved lone.txt; the process definition was not written: Start node is not "
              "connected to any task (lone.xml is out of date)");
}

// Two tasks of one name fail the export's last check: the diagram is saved,
// the process definition is not, and the status line says why.
TEST_F(EditorWindowTest, ASaveReportsTwoTasksOfOneName) {
    fs::path file = folder / "twins.pvd";
    // Two tasks, 101 and 102, both named "Mail". The task created below makes the edit that is
    // saved and brings the count to 3 without adding a third "Mail".
    WriteText(file, "4004 1 1\n6\nBEGIN DATA\nBEGIN GenericState 101\n101 10\n10 10 23 25\n"
                    "Mail\nSEND_DOC\nBEGIN GenericState 102\n102 10\n40 10 53 25\nMail\n"
                    "MANUAL\nEND DATA\n");
    Start(file);
    CreateTask();
    Then([this] { Shortcut('S'); });
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 3u);
    EXPECT_FALSE(fs::exists(folder / "twins.xml"));
    EXPECT_EQ(editor->StatusText(), "Saved twins.pvd; the process definition was not written: Two "
                                    "tasks are named 'Mail'");
}

TEST_F(EditorWindowTest, AMissingFileStartsANewDiagramThatSaveCreates) {
    fs::path file = folder / "new.txt";
    Start(file);
    EXPECT_EQ(Title(), "new.txt - Pathvane");
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 0u);
    // Saved without any edit: a file that did not exist when the editor started is still written,
    // with the text of the empty diagram.
    Shortcut('S');
    ASSERT_TRUE(Run());
    EXPECT_EQ(ReadText(file), Diagram());
    EXPECT_TRUE(fs::exists(folder / "new.xml")) << "an empty diagram has an empty definition";
}

TEST_F(EditorWindowTest, AFileTheReaderRefusesAtStartIsReportedAndNotTakenOver) {
    fs::path file = folder / "bad.txt";
    WriteText(file, "hello\n");
    // Queued before Start, since the message box opens while Start is still running. StepsLeft()
    // is 0 straight after Start, without a Run, which shows that the box was answered in there.
    AnswerMessageBox("Cannot open " + file.string() +
                     ": Not a valid Strelm Campaign Pathvane Definition");
    Start(file);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(editor->File(), std::nullopt) << "Save must not overwrite the file";
    EXPECT_EQ(Title(), "Untitled - Pathvane");
}

// Neither is read: a FIFO would block the editor until a writer came, and
// /dev/zero never ends.
TEST_F(EditorWindowTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const fs::path fifo = folder / "fifo.pvd";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    AnswerMessageBox("Cannot open " + fifo.string() + ": not a regular file");
    Start(fifo);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(editor->File(), std::nullopt);
    // The same refusal by the other way in, the Open command. The message box gives the whole
    // path, while the status line gives the file name alone, "zero".
    Shortcut('O');
    GiveFileName("/dev/zero");
    AnswerMessageBox("Cannot open /dev/zero: not a regular file");
    ASSERT_TRUE(Run());
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(editor->StatusText(), "zero was not opened: not a regular file");
}

// Save writes the file the editor was given: through a link that names no
// file yet, the file it names; a name as long as a folder takes, that name.
TEST_F(EditorWindowTest, SaveWritesWhereTheFileNameLeads) {
    fs::create_directory(folder / "real");
    // The link is made while its target does not exist, so the editor starts with a new diagram
    // and the save has to create real/made.pvd.
    fs::create_symlink(folder / "real" / "made.pvd", folder / "link.pvd");
    // 250 letters and the 4 of ".pvd" make 254 bytes, one less than the 255 that common Linux file
    // systems take for a name. A save that first wrote to a neighbouring file named by adding a
    // longer suffix would fail here.
    const std::string longest = std::string(250, 'd') + ".pvd";
    const std::pair<fs::path, fs::path> cases[] = {
        {folder / "link.pvd", folder / "real" / "made.pvd"},
        {folder / longest, folder / longest},
    };
    for (const auto& [given, written] : cases) {
        Start(given);
        CreateTask();
        Then([this] { Shortcut('S'); });
        ASSERT_TRUE(Run());
        EXPECT_FALSE(editor->IsModified()) << given;
        EXPECT_EQ(ReadText(written), Diagram()) << given;
    }
    // Replacing the given path by renaming a new file over it would have turned the link into a
    // regular file and left real/made.pvd missing.
    EXPECT_TRUE(fs::is_symlink(folder / "link.pvd"));
    EXPECT_EQ(Count(ReadText(folder / "real" / "made.pvd"), "BEGIN GenericState"), 1u);
}

// Another program's change is not overwritten unasked: No, the default,
// keeps it and the diagram stays unsaved; Yes replaces it.
TEST_F(EditorWindowTest, AFileChangedByAnotherProgramIsReplacedOnlyWhenAgreed) {
    const fs::path file = CopyOf("welcome-campaign.pvd");
    const fs::path missing = folder / "new.pvd";
    // Two ways for the disk to differ from what the editor saw: a file whose text changed after it
    // was opened, and a file that was missing at the start and has been created since. Both have
    // to bring up the question.
    for (const fs::path& path : {file, missing}) {
        Start(path);
        CreateTask();
        // The edit is finished before the other program's text is written, so the change on disk
        // surely comes after the editor looked at the file and before it saves.
        ASSERT_TRUE(Run());
        WriteText(path, "another program's text\n");
        const std::string question =
            path.string() +
            " was changed by another program after it was opened. Replace it with this diagram?";
        Shortcut('S');
        AnswerMessageBox(question);
        ASSERT_TRUE(Run());
        EXPECT_EQ(ReadText(path), "another program's text\n") << path;
        EXPECT_TRUE(editor->IsModified()) << path;
        EXPECT_EQ(editor->StatusText(),
                  "Not saved: " + path.filename().string() + " was changed by another program");
        Shortcut('S');
        // AnswerMessageBox gave the default answer, No, in the first round. This step finds the
        // Yes button by its id and clicks it.
        Then([this, question] {
            ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->Text(), question);
            for (const auto& button : box->Buttons())
                if (button.id == ui::IDYES)
                    backend.Click(button.screenRect.Center());
        });
        ASSERT_TRUE(Run());
        EXPECT_EQ(StepsLeft(), 0u);
        EXPECT_EQ(ReadText(path), Diagram()) << path;
        // The file is the editor's own again: the next save asks nothing.
        CreateTask({kEmptyCanvas.x + 200, kEmptyCanvas.y});
        Then([this] { Shortcut('S'); });
        ASSERT_TRUE(Run());
        EXPECT_FALSE(editor->IsModified()) << path;
    }
}

// One answer to the save-changes question and what must follow from it. Cancel is the case where
// the editor stays, and Save the one where the file changes.
struct QuitCase {
    // Also the suffix of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* what;
    int32_t answer;
    bool quits;
    bool saved;
    // GoogleTest finds this by argument-dependent lookup and prints the label in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.what; }
};

class EditorQuitTest : public EditorWindowTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(EditorQuitTest, QuitAsksToSaveUnsavedChanges) {
    const QuitCase& c = GetParam();
    fs::path file = CopyOf("welcome-campaign.pvd");
    const std::string before = ReadText(file);
    Start(file);
    CreateTask();
    Then([this] { Shortcut('Q'); });
    AnswerSaveChanges(c.answer);
    // Run gives true while the editor is up, the opposite of `quits`: for Cancel, quits is false
    // and Run must give true.
    EXPECT_EQ(Run(), !c.quits);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(ReadText(file) != before, c.saved);
    if (!c.quits) {
        EXPECT_TRUE(editor->IsModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EditorQuitTest,
    ::testing::Values(QuitCase{"Save", SaveChangesDialog::kSave, true, true},
                      QuitCase{"DontSave", SaveChangesDialog::kDiscard, true, false},
                      QuitCase{"Cancel", SaveChangesDialog::kCancel, false, false}),
    [](const ::testing::TestParamInfo<QuitCase>& paramInfo) { return paramInfo.param.what; });

// The window manager's close button, pressed while a modal element of the
// canvas runs: the quit waits until the element has ended and its callers
// have returned, so that nothing under the element's loop is destroyed.
enum class Element { CanvasMenu, TaskDialog, DeleteQuestion };

// Runs one test body over each kind of modal element. The element is opened from a step, so the
// steps queued after it are run by the element's own loop, while the editor's callers are still on
// the stack.
class EditorQuitDuringModalTest : public EditorWindowTest,
                                  public ::testing::WithParamInterface<Element> {
protected:
    // A step that opens the element as a person would; the steps after it
    // run while it shows.
    void Open(Element element) {
        Then([this, element] {
            switch (element) {
            case Element::CanvasMenu:
                RightClick(OnCanvas(kEmptyCanvas));
                break;
            case Element::TaskDialog:
                // Two clicks on one spot with no pause between them make a double click, which
                // opens the task's dialog. A test that wants two single clicks has to pause
                // between them.
                backend.Click(OnCanvas(kWelcomeTask));
                backend.Click(OnCanvas(kWelcomeTask));
                break;
            case Element::DeleteQuestion:
                backend.Click(OnCanvas(kWelcomeTask));
                backend.Key(ui::Vk::Delete);
                break;
            }
        });
    }
};

TEST_P(EditorQuitDuringModalTest, TheQuitWaitsForTheElementToEnd) {
    Start(CopyOf("welcome-campaign.pvd"));
    Open(GetParam());
    // Posted, not called, so the close request is taken from the message queue by the loop that
    // runs then, which is the element's. That is the case the test is after: a quit that arrives
    // inside a nested loop.
    Then([this] { ui::PostMessage(editor->GetHandle(), EditorWindow::kCloseRequest); });
    // Checks the state between the close request and the end of the element: the modal scope is
    // still open and the canvas still exists. Only then is the key sent that ends the element,
    // after which Run must report the quit.
    Then([this] {
        EXPECT_FALSE(ui::ModalScope::Current().empty()) << "the element still runs";
        EXPECT_NE(editor->Canvas(), nullptr) << "the canvas is still there";
        // Escape closes the menu and cancels the dialog; the question's
        // default answer is No.
        backend.Key(GetParam() == Element::DeleteQuestion ? ui::Vk::Return : ui::Vk::Escape);
    });
    EXPECT_FALSE(Run()) << "the editor quits once the element has ended";
    EXPECT_EQ(StepsLeft(), 0u);
}

std::string ElementName(const ::testing::TestParamInfo<Element>& info) {
    // Indexed by the enum's value, so the names must stand in the order in which Element declares
    // them: DeleteQuestion is 2 and takes the third. A new enumerator needs its name added at the
    // same place.
    constexpr const char* kNames[] = {"CanvasMenu", "TaskDialog", "DeleteQuestion"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Elements, EditorQuitDuringModalTest,
                         ::testing::Values(Element::CanvasMenu, Element::TaskDialog,
                                           Element::DeleteQuestion),
                         ElementName);

TEST_F(EditorWindowTest, ClosingThroughTheWindowManagerAsksAsQuitDoes) {
    Start(CopyOf("welcome-campaign.pvd"));
    CreateTask();
    Then([this] { ui::PostMessage(editor->GetHandle(), EditorWindow::kCloseRequest); });
    AnswerSaveChanges(SaveChangesDialog::kCancel);
    EXPECT_TRUE(Run());
    EXPECT_EQ(StepsLeft(), 0u);

    // The cancelled close left the diagram modified, so the second request asks again. Had the
    // first one cleared the unsaved mark, no dialog would come up for this answer.
    Then([this] { ui::PostMessage(editor->GetHandle(), EditorWindow::kCloseRequest); });
    AnswerSaveChanges(SaveChangesDialog::kDiscard);
    EXPECT_FALSE(Run()) << "the editor quit";
}

TEST_F(EditorWindowTest, NewAsksFirstAndThenStartsUntitled) {
    Start(CopyOf("welcome-campaign.pvd"));
    CreateTask();
    Then([this] { Shortcut('N'); });
    AnswerSaveChanges(SaveChangesDialog::kCancel);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 6u) << "cancelled: the diagram stays";

    // Sent directly this time, as no earlier step is waiting. Discard throws away all six tasks,
    // and the file name goes with them, so that a later save cannot land on the welcome file.
    Shortcut('N');
    AnswerSaveChanges(SaveChangesDialog::kDiscard);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 0u);
    EXPECT_EQ(Title(), "Untitled - Pathvane");
    EXPECT_EQ(editor->File(), std::nullopt);
}

TEST_F(EditorWindowTest, OpenMakesAControlForTheFileNamed) {
    fs::path other = CopyOf("support-inbox.pvd");
    Start(CopyOf("welcome-campaign.pvd"));
    Shortcut('O');
    GiveFileName(other);
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->File(), other);
    EXPECT_EQ(Title(), "support-inbox.pvd - Pathvane");
    // Compares the whole text, so the file must come back from the control exactly as it was read.
    EXPECT_EQ(Diagram(), ReadText(other));
    EXPECT_FALSE(editor->IsModified());
}

// One file that Open must refuse, with the two texts that tell of it: the message box, which may
// have several lines, and the status line, which has one.
struct RefusedCase {
    const char* what;
    const char* name;
    std::string content; // none: the file does not exist
    std::string message; // "{}" stands for the file's path
    std::string status;  // what the status line says after it
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }
};

class EditorOpenTest : public EditorWindowTest,
                       public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(EditorOpenTest, AFileThatCannotBeOpenedKeepsTheDiagram) {
    const RefusedCase& c = GetParam();
    fs::path file = CopyOf("welcome-campaign.pvd");
    fs::path refused = folder / c.name;
    if (!c.content.empty())
        WriteText(refused, c.content);
    // The test folder is not known when the parameters are built, so the path is put in here. The
    // first "{}" is replaced; a text without one, such as the status texts, comes back as it was.
    auto named = [&](std::string text) {
        if (size_t at = text.find("{}"); at != std::string::npos)
            text.replace(at, 2, refused.string());
        return text;
    };
    std::string message = named(c.message);
    Start(file);
    // Taken after Start and before the refused open. Together with the check of File(), it shows
    // that the refusal neither swapped the diagram nor moved the save to the refused file.
    const std::string before = Diagram();
    Shortcut('O');
    GiveFileName(refused);
    AnswerMessageBox(message);
    ASSERT_TRUE(Run());
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(editor->File(), file);
    EXPECT_EQ(Diagram(), before);
    EXPECT_EQ(editor->StatusText(), named(c.status));
}

// The cases fail at different stages: the first is not recognised as a diagram, the second breaks
// off inside a task, the third carries version 2.0 in its first line where 1.1 is supported, and
// the last is not there at all, which Open refuses although the same path given at the start would
// begin a new diagram.
INSTANTIATE_TEST_SUITE_P(
    Refused, EditorOpenTest,
    ::testing::Values(
        RefusedCase{"NotADiagram", "bad.txt", "hello\n",
                    "Cannot open {}: Not a valid Strelm Campaign Pathvane Definition",
                    "bad.txt was not opened: Not a valid Strelm Campaign Pathvane Definition"},
        RefusedCase{"Damaged", "cut.pvd", "4004 1 1\n6\nBEGIN DATA\nBEGIN GenericState 102\n",
                    "Cannot open {}: Invalid File", "cut.pvd was not opened: Invalid File"},
        // The status line joins the lines of the reader's message.
        RefusedCase{"Newer", "new.pvd", "4004 2 0\n6\nBEGIN DATA\nEND DATA\n",
                    "Cannot open {}: Version not compatible.\nDocument Version "
                    "Supported:1.1\nDocument Being Opened:2.0",
                    "new.pvd was not opened: Version not compatible. \u2014 Document Version "
                    "Supported:1.1 \u2014 Document Being Opened:2.0"},
        RefusedCase{"Missing", "gone.txt", "", "Cannot open {}: No such file or directory",
                    "gone.txt was not opened: No such file or directory"}),
    [](const ::testing::TestParamInfo<RefusedCase>& paramInfo) { return paramInfo.param.what; });

TEST_F(EditorWindowTest, SaveAsAsksForANameAndBeforeReplacingAnotherFile) {
    Start(std::nullopt);
    CreateTask();
    // The diagram has no file yet, so plain Save has to ask for a name, just as Save As does.
    Then([this] { Shortcut('S'); });
    GiveFileName(folder / "first.txt");
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->File(), folder / "first.txt");
    EXPECT_EQ(Count(ReadText(folder / "first.txt"), "BEGIN GenericState"), 1u);

    // No (the default answer) asks again, where the taken file is; Cancel
    // there saves nothing.
    WriteText(folder / "taken.txt", "keep me\n");
    // The second argument is Ctrl and the third is Shift, so this is Ctrl+Shift+S, Save As.
    Shortcut('S', true, true);
    GiveFileName(folder / "taken.txt");
    AnswerMessageBox((folder / "taken.txt").string() + " exists already. Replace it?");
    // Filled by the step below through a reference, so it has to outlive the Run that executes the
    // step. It stays empty if the name dialog is not shown a second time, and the comparison then
    // fails.
    std::string askedAgainWith;
    WhenDialog<FileNameDialog>([this, &askedAgainWith](FileNameDialog& dialog) {
        askedAgainWith = dialog.GetDlgItem(FileNameDialog::kNameId)->GetWindowText();
        backend.Key(ui::Vk::Escape);
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_EQ(askedAgainWith, (folder / "taken.txt").string());
    EXPECT_EQ(ReadText(folder / "taken.txt"), "keep me\n");
    EXPECT_EQ(editor->File(), folder / "first.txt");

    // No, then another name, saves there; Yes replaces.
    Shortcut('S', true, true);
    GiveFileName(folder / "taken.txt");
    AnswerMessageBox((folder / "taken.txt").string() + " exists already. Replace it?");
    GiveFileName(folder / "second.pvd");
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->File(), folder / "second.pvd");
    EXPECT_EQ(ReadText(folder / "taken.txt"), "keep me\n");
    Shortcut('S', true, true);
    GiveFileName(folder / "taken.txt");
    Then([this] {
        // An ASSERT inside a lambda leaves the lambda and not the test. The check of the file
        // after Run is what fails the test when no box was there to click.
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
        ASSERT_NE(box, nullptr);
        for (const auto& button : box->Buttons())
            if (button.label == "Yes")
                backend.Click(button.screenRect.Center());
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->File(), folder / "taken.txt");
    EXPECT_EQ(Count(ReadText(folder / "taken.txt"), "BEGIN GenericState"), 1u);
}

TEST_F(EditorWindowTest, TheShortcutsSendTheCanvasItsCommands) {
    Start(CopyOf("welcome-campaign.pvd"));
    backend.Click(OnCanvas(kWelcomeTask));
    Shortcut('C');
    Shortcut('V');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 6u) << "copied and pasted";
    EXPECT_FALSE(editor->Canvas()->GetSelection().IsEmpty());
    // Escape without Ctrl, hence the false. The pasted task was left selected, and this clears the
    // selection.
    Shortcut(ui::Vk::Escape, false);
    ASSERT_TRUE(Run());
    EXPECT_TRUE(editor->Canvas()->GetSelection().IsEmpty());

    // Long enough after the first click not to make a double click.
    backend.Pause(1000);
    backend.Click(OnCanvas(kWelcomeTask));
    Shortcut('X');
    ASSERT_TRUE(Run());
    // The paste made six tasks and the cut takes one away, which gives 5.
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 5u) << "cut";
}

// What the clipboard holds under `name`, as text; "" when nothing.
std::string ClipboardText(const char* name) {
    ui::Clipboard::Open(nullptr);
    // The block is a vector of its own, so its bytes can still be read after the clipboard has
    // been closed.
    std::optional<std::vector<uint8_t>> block =
        ui::Clipboard::GetData(ui::Clipboard::RegisterFormat(name));
    ui::Clipboard::Close();
    return block ? std::string(block->begin(), block->end()) : std::string();
}

// The width and height a PNG file's header gives.
gfx::Size PngSize(const std::string& png) {
    // A PNG starts with 8 signature bytes, then the first chunk's length and type with 4 bytes
    // each, then width and height with 4 each: 8 + 4 + 4 + 4 + 4 = 24. Anything shorter, or
    // without the signature, gives the empty size, which no expected picture size equals.
    if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return {};
    // Reads four bytes with the highest first, as PNG stores them. Each goes through uint8_t
    // because char may be signed, and a byte of 0x80 or more would otherwise spread its sign over
    // the higher bits. Example: 00 00 00 5E gives 94.
    auto at = [&](size_t i) {
        return static_cast<int32_t>(
            static_cast<uint8_t>(png[i]) << 24 | static_cast<uint8_t>(png[i + 1]) << 16 |
            static_cast<uint8_t>(png[i + 2]) << 8 | static_cast<uint8_t>(png[i + 3]));
    };
    return {at(16), at(20)};
}

TEST_F(EditorWindowTest, ACopyOffersTheShapesAsDiagramTextAndAsAPictureToo) {
    for (uint32_t key : {'C', 'X'}) {
        SCOPED_TRACE(key == 'C' ? "copy" : "cut");
        Start(CopyOf("welcome-campaign.pvd"));
        backend.Click(OnCanvas(kWelcomeTask));
        Shortcut(key);
        ASSERT_TRUE(Run());
        const std::string text = ClipboardText(ui::Clipboard::kTextFormatName);
        // A whole document of the one task, which any reader takes.
        EXPECT_EQ(text, "4004 1 1\n6\nBEGIN DATA\nBEGIN GenericState 102\n102 10\n20 36 33 51\n"
                        "Welcome\nSEND_DOC\nEND DATA\n");
        EXPECT_EQ(ReaderMessage(text), std::nullopt);
        // The task (13 x 15 units at 6 pixels each) and a margin around it.
        EXPECT_EQ(PngSize(ClipboardText(ui::Clipboard::kPngFormatName)),
                  (gfx::Size{13 * 6 + 16, 15 * 6 + 16}));
        // Pasting still takes the block of shapes.
        Shortcut('V');
        ASSERT_TRUE(Run());
        // A copy leaves the five tasks and the paste adds one, 6. A cut first takes one away, so
        // the paste only restores 5.
        EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), key == 'C' ? 6u : 5u);
        editor.reset();
    }
}

TEST_F(EditorWindowTest, TheMenuBarOffersTheCommands) {
    fs::path file = CopyOf("welcome-campaign.pvd");
    Start(file);
    CreateTask();
    // The click on the menu title is a step as well, because the canvas menu of CreateTask has to
    // be finished first. The next step runs while the File menu is open.
    Then([this] {
        const MenuBar& bar = editor->GetMenuBar();
        backend.Click(bar.ClientToScreen(bar.TitleRect(0).Center()));
    });
    Then([this] {
        ui::MenuWindow* menu = ui::MenuWindow::Open();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> items;
        for (size_t i = 0; i < menu->ItemCount(); ++i)
            items.push_back(menu->ItemText(i));
        EXPECT_EQ(items,
                  (std::vector<std::string>{"New", "Open...", "Open Recent", "Save", "Save As...",
                                            "", "Export process definition...", "", "Quit"}));
        backend.Click(menu->ItemScreenRect(static_cast<size_t>(menu->FindItem("Save"))).Center());
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(ReadText(file), "BEGIN GenericState"), 6u);
}

// View lists the zoom commands with their shortcuts; Zoom In steps the
// canvas up the ladder.
TEST_F(EditorWindowTest, TheViewMenuShowsTheZoomItemsAndTheirShortcuts) {
    Start(CopyOf("welcome-campaign.pvd"));
    Then([this] {
        const MenuBar& bar = editor->GetMenuBar();
        // In the editor, title 0 is File, 1 is Edit and 2 is View. The viewer's bar has no Edit
        // menu, so these positions do not hold there.
        backend.Click(bar.ClientToScreen(bar.TitleRect(2).Center()));
    });
    Then([this] {
        ui::MenuWindow* menu = ui::MenuWindow::Open();
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> items;
        for (size_t i = 0; i < menu->ItemCount(); ++i)
            items.push_back(menu->ItemText(i) + (menu->ItemShortcut(i).empty() ? "" : " = ") +
                            menu->ItemShortcut(i));
        EXPECT_EQ(items, (std::vector<std::string>{"Zoom In = Ctrl++", "Zoom Out = Ctrl+-",
                                                   "Actual Size = Ctrl+0",
                                                   "Fit to Window = Ctrl+Shift+H", "", "Refresh"}));
        backend.Click(
            menu->ItemScreenRect(static_cast<size_t>(menu->FindItem("Zoom In"))).Center());
    });
    ASSERT_TRUE(Run());
    EXPECT_EQ(editor->Canvas()->GetZoom(), 8);
}

// The viewer zooms too: zooming changes only how the diagram is shown.
TEST_F(EditorWindowTest, TheZoomShortcutsWorkInTheViewer) {
    Start(CopyOf("welcome-campaign.pvd"), Mode::View);
    const LayoutMgr& canvas = *editor->Canvas();
    // Each row starts from the zoom the row before it left: 6, 8, 10, 12, then 10, 8 and back to
    // 6. Plus is tried with and without Shift and on the number pad, since keyboard layouts
    // differ. The row before '0' ends at 8, so that Ctrl+0 has something to reset.
    const struct {
        uint32_t vk;
        bool shift;
        int16_t zoom;
    } steps_[] = {{ui::Vk::OemPlus, false, 8},  {ui::Vk::OemPlus, true, 10},
                  {ui::Vk::Add, false, 12},     {ui::Vk::OemMinus, false, 10},
                  {ui::Vk::Subtract, false, 8}, {'0', false, 6}};
    for (const auto& step : steps_) {
        SCOPED_TRACE(step.zoom);
        Shortcut(step.vk, true, step.shift);
        ASSERT_TRUE(Run());
        EXPECT_EQ(canvas.GetZoom(), step.zoom);
    }
    Shortcut('H', true, true);
    ASSERT_TRUE(Run());
    const gfx::Rect diagram = editor->Canvas()->GetModelMgr().GetDiagramBounds();
    // The fitted zoom depends on the size of the window, so no number is expected. Instead the
    // visible area is turned into model units and must contain two opposite corners of the
    // diagram, and so all of it.
    const gfx::Rect shown = canvas.ClientToModel(canvas.GetClientRect());
    EXPECT_TRUE(shown.Contains(diagram.TopLeft()) && shown.Contains(diagram.BottomRight()))
        << "fitted at zoom " << canvas.GetZoom();
    Shortcut('A');
    ASSERT_TRUE(Run());
    EXPECT_TRUE(editor->Canvas()->GetSelection().IsEmpty()) << "the viewer selects nothing";
}

TEST_F(EditorWindowTest, ExportWritesTheProcessDefinitionWhereAsked) {
    Start(CopyOf("welcome-campaign.pvd"));
    const MenuBar& bar = editor->GetMenuBar();
    backend.Click(bar.ClientToScreen(bar.TitleRect(0).Center()));
    ChooseMenuItem("Export process definition...");
    // The diagram's own file is refused, and the chooser asks again.
    GiveFileName(folder / "welcome-campaign.pvd");
    AnswerMessageBox("The process definition cannot replace the diagram itself.");
    GiveFileName(folder / "engine.xml");
    ASSERT_TRUE(Run());
    // The control's own flowxml property is the reference: the exported file must hold exactly the
    // text that a host would get by asking the control.
    ole::Dispatch& dispatch = *editor->Control()->Query<ole::Dispatch>();
    ole::Variant flowxml;
    dispatch.Get("flowxml", flowxml);
    EXPECT_EQ(ReadText(folder / "engine.xml"), flowxml.Text());
    EXPECT_EQ(editor->StatusText(),
              "Exported the process definition to " + (folder / "engine.xml").string());
}

TEST_F(EditorWindowTest, TheViewerTakesNoEdits) {
    fs::path file = CopyOf("welcome-campaign.pvd");
    const std::string before = ReadText(file);
    Start(file, Mode::View);
    EXPECT_EQ(Title(), "welcome-campaign.pvd (read-only) - Pathvane");
    std::vector<std::string> titles;
    for (const ui::MenuPopupTemplate& popup : editor->GetMenuBar().Popups())
        titles.push_back(popup.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&View", "&Help"}));
    // No canvas menu opens (a step would be left waiting), and the keys
    // that change or save the diagram do nothing.
    RightClick(OnCanvas(kEmptyCanvas));
    backend.Click(OnCanvas(kWelcomeTask));
    backend.Key(ui::Vk::Delete);
    Shortcut('S');
    Shortcut('N');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Count(Diagram(), "BEGIN GenericState"), 5u);
    EXPECT_FALSE(editor->IsModified());
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(editor->File(), file);
}

// The Edit menu's first two items as shown: text, shortcut and whether it
// can be chosen ("Undo Move|Ctrl+Z|on").
class EditorUndoTest : public EditorWindowTest {
protected:
    // Opens the Edit menu, reads its first two items from a step while the menu is up, and closes
    // it with Escape so that nothing is chosen. It calls Run itself, so steps queued earlier are
    // worked off too. `items` may be captured by reference because Run is done before the function
    // returns.
    std::vector<std::string> HistoryItems() {
        std::vector<std::string> items;
        Then([this] {
            const MenuBar& bar = editor->GetMenuBar();
            backend.Click(bar.ClientToScreen(bar.TitleRect(1).Center()));
        });
        Then([this, &items] {
            ui::MenuWindow* menu = ui::MenuWindow::Open();
            ASSERT_NE(menu, nullptr);
            for (size_t i = 0; i < 2; ++i)
                items.push_back(menu->ItemText(i) + "|" + menu->ItemShortcut(i) + "|" +
                                (menu->IsEnabled(i) ? "on" : "off"));
            backend.Key(ui::Vk::Escape);
        });
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(Run());
        return items;
    }
};

TEST_F(EditorUndoTest, TheEditMenuNamesTheStepsAndTheMarkFollowsTheDiagram) {
    fs::path file = CopyOf("welcome-campaign.pvd");
    Start(file);
    const std::string opened = Diagram();
    EXPECT_EQ(HistoryItems(), (std::vector<std::string>{"Undo|Ctrl+Z|off", "Redo|Ctrl+Y|off"}));

    CreateTask();
    ASSERT_TRUE(Run());
    EXPECT_EQ(Title(), "*welcome-campaign.pvd - Pathvane");
    EXPECT_EQ(HistoryItems(),
              (std::vector<std::string>{"Undo Create Task|Ctrl+Z|on", "Redo|Ctrl+Y|off"}));

    // Back to the diagram as it was opened: no unsaved changes.
    Shortcut('Z');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Diagram(), opened);
    EXPECT_EQ(Title(), "welcome-campaign.pvd - Pathvane");
    EXPECT_EQ(HistoryItems(),
              (std::vector<std::string>{"Undo|Ctrl+Z|off", "Redo Create Task|Ctrl+Y|on"}));

    // Redo is chosen from the menu here and sent by keys further down, so both ways are covered.
    const MenuBar& bar = editor->GetMenuBar();
    backend.Click(bar.ClientToScreen(bar.TitleRect(1).Center()));
    ChooseMenuItem("Redo Create Task");
    ASSERT_TRUE(Run());
    EXPECT_EQ(Title(), "*welcome-campaign.pvd - Pathvane");
    // The save moves the point the mark is measured from. Undo now leads away from the saved text
    // and sets the mark, where the same undo cleared it before the save. Ctrl+Shift+Z then redoes
    // the task, as Ctrl+Y in the menu would, and the mark goes.
    Shortcut('S');
    Shortcut('Z');
    ASSERT_TRUE(Run());
    EXPECT_EQ(Title(), "*welcome-campaign.pvd - Pathvane") << "the saved diagram has the task";
    Shortcut('Z', true, true);
    ASSERT_TRUE(Run());
    EXPECT_EQ(Title(), "welcome-campaign.pvd - Pathvane");
}

} // namespace
} // namespace pv::apps::test
