/*
 * Checks undo and redo through the gestures, menus, dialogs and keys a person uses on the canvas.
 * A loaded diagram is written out as text before and after a gesture, and the texts and selected
 * ids are compared again after each step is taken back or made again. A table of edits, each
 * expected to make exactly one named step, feeds one parameterised test, and a second table holds
 * gestures that must record nothing. The other tests cover ids, connector order, scrolling,
 * running gestures, read-only mode and the limits of the history. Replies to menus and dialogs are
 * queued before the gesture that opens them.
 */
#include "view/EditHistory.h"

#include "../soak/ModelInvariants.h"
#include "DiagramRecords.h"
#include "PersonHarness.h"
#include "catalogue/ConnectorType.h"
#include "model/DiagramStream.h"
#include "model/StartableState.h"
#include "model/Transition.h"
#include "persist/DiagramDocument.h"
#include "platform/ui/DialogResult.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace pv::test {
namespace {

using gfx::Point;

// Tasks 201, 202 and 203 on one row (client x 60, 240 and 420, y 60 to
// 150), a start node at their left, connector 301 from 201's right point to
// 202's left point and 302 from 202 to 203.
const std::string kDiagram = Start(100, 2) + Task(201, "SEND_DOC") + Task(202, "SEND_DOC", 40) +
                             Task(203, "CONVERT_LEAD", 70) +
                             Connector(301, 201, 202, "EMAIL_OPENED") +
                             Connector(302, 202, 203, "CONTACT_COMPLETED");

// The middle of task `left`'s picture and its two connection points, in
// client pixels.
Point Inside(int32_t left) {
    // A task is 13 units wide, so its middle is 6.5 units or 39 pixels from its left edge. A task
    // at 10 covers client x 60 to 138 and has its middle at 99; 105 is halfway between 60 and 150.
    return {6 * left + 39, 105};
}
Point RightPoint(int32_t left) {
    // The point lies 10 units from the task's left edge and 3 below its top, at model y 13 or
    // client y 78. A task at 10 has it at (120, 78).
    return {6 * (left + 10), 78};
}
Point LeftPoint(int32_t left) {
    // The left point is 3 units in from the task's left edge, so a task at 40 has it at (258, 78).
    return {6 * (left + 3), 78};
}
Point Centre(const gfx::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class EditHistoryTest : public PersonHarness {
protected:
    void SetUp() override {
        PersonHarness::SetUp();
        Load(kDiagram);
        // The canvas has the keyboard once a person pressed on it.
        Click({500, 400});
    }

    EditHistory& History() { return view.GetHistory(); }
    // The whole document as text stands for the state of the diagram, so one comparison covers
    // every shape, its order and its values. The selection is compared on its own through
    // SelectedIds.
    std::string Written() {
        std::ostringstream out;
        DiagramStream stream(out);
        WriteDocument(stream, Model(), view.GetZoom());
        return out.str();
    }
    std::vector<int32_t> SelectedIds() {
        std::vector<int32_t> ids;
        for (Collectable* member : Model().GetSelection().Snapshot())
            ids.push_back(dynamic_cast<Shape*>(member)->GetId());
        return ids;
    }
    // The id must belong to a connector in the model: a missing id would dereference null, and a
    // node would make the cast throw.
    Transition& Link(int32_t id) { return dynamic_cast<Transition&>(*Model().Lookup(id)); }
    // The handle of the connector's segment n (0: the head).
    Point Handle(int32_t id, size_t n) {
        const Transition& connector = Link(id);
        return Centre(connector.HandleRect(connector.GetRoute().Segments()[n]));
    }
    Point MiddleHandle(int32_t id) { return Centre(Link(id).GetMiddleHandleRect()); }
    // A point of the connector's route where a press finds it and no other
    // shape.
    Point OnlyOn(int32_t id) {
        // Connectors can share parts of their way, so a handle may be covered by another one. This
        // walks along the route pixel by pixel until the connector itself is the top shape.
        const Transition& connector = Link(id);
        for (const RouteRecord& segment : connector.GetRoute().Segments()) {
            const Point from = connector.ToClient(segment.start);
            const Point to = connector.ToClient(segment.end);
            // Each part is -1, 0 or 1, the direction of the segment on that axis. From (120, 78)
            // to (126, 78) the step is (1, 0).
            const Point step{(to.x > from.x) - (to.x < from.x), (to.y > from.y) - (to.y < from.y)};
            // The loop ends when p meets the end exactly, which relies on segments being
            // horizontal or vertical. The end point is not tried here, but it is the start of the
            // next segment.
            for (Point p = from; p != to; p = p + step) {
                if (Model().TopShapeAt(p) == &connector)
                    return p;
            }
        }
        // Records the failure and returns the origin, so the caller goes on with a point that
        // probably finds nothing; look at this message first.
        ADD_FAILURE() << "no point finds connector " << id;
        return {};
    }
    Point TailHandle(int32_t id) {
        const Transition& connector = Link(id);
        return Centre(connector.HandleRect(connector.GetRoute().Tail()));
    }

    // A press after a pause (no double click), moves to `to`, a release.
    void Drag(Point from, Point to) {
        // Without the pause, two presses close together at one place would count as a double click
        // and open a dialog.
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.MoveTo(Screen(from));
        backend.LeftDown();
        backend.MoveTo(Screen({(from.x + to.x) / 2, (from.y + to.y) / 2}));
        backend.MoveTo(Screen(to));
        backend.LeftUp();
        ui::DispatchPending();
    }
    // A drag of no distance is a click, with the pause before it that keeps repeated selections
    // from becoming a double click.
    void Select(Point at) { Drag(at, at); }
    // A press, moves to `to`, then `held` runs while the gesture's loop
    // waits, before the release.
    void Hold(Point from, Point to, std::function<void()> held) {
        backend.Pause(ui::headless::HeadlessBackend::kDoubleClickTime);
        backend.MoveTo(Screen(from));
        backend.LeftDown();
        backend.MoveTo(Screen(to));
        // The step is queued before the messages are dispatched, so it runs inside the gesture's
        // loop. The button goes up after `held`, also when `held` has ended the gesture with
        // Escape.
        Then([this, held] {
            held();
            backend.LeftUp();
        });
        ui::DispatchPending();
    }
    // Hovers over a connection point, so that a press there draws a
    // connector, then drags.
    void Connect(Point from, Point to) {
        // The hover has to come first: without it the same press would take hold of the shape and
        // not start a connector.
        MoveTo(from);
        Drag(from, to);
    }
    // Holds the modifier keys down around the key itself and releases them again, so that they do
    // not affect later input.
    void Keys(uint32_t vk, std::initializer_list<uint32_t> held) {
        for (uint32_t key : held)
            backend.KeyDown(key);
        backend.Key(vk);
        for (uint32_t key : held)
            backend.KeyUp(key);
        ui::DispatchPending();
    }
    void CtrlZ() { Keys('Z', {ui::Vk::Control}); }
    void CtrlY() { Keys('Y', {ui::Vk::Control}); }
    void CtrlShiftZ() { Keys('Z', {ui::Vk::Control, ui::Vk::Shift}); }

    void ExpectModelWhole() { EXPECT_EQ(BrokenInvariant(Model()), ""); }
    // One click on the vertical bar's lower arrow.
    void ScrollDown() {
        const gfx::Rect bar = view.GetScrollBarRect(ui::Bar::Vert);
        // The bar's rectangle is relative to the window, so the window's corner is added to get a
        // screen point. Eight pixels above the bar's lower end is on the arrow.
        backend.Click(view.GetWindowRect().TopLeft() + Point(bar.Center().x, bar.bottom - 8));
        ui::DispatchPending();
    }
    static std::string TypeOf(const Transition& t) {
        // A connector without a type has a null pointer here; it gets the same word that the
        // diagram text uses.
        return t.GetConnectorType() ? t.GetConnectorType()->key : "NONE";
    }
};

// Declared ahead because Edit's functions take the fixture, while the fixture takes Edit as its
// parameter type.
class EditHistoryStepTest;

// A gesture that changes the diagram, from a fresh load of kDiagram:
// `setup` first (selecting, copying: nothing that changes the text), then
// the gesture, which must make one step of that name. Taking it back
// selects what was selected at its first change.
struct Edit {
    // Also ends up in the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // May be left empty. It must record no step, as the test expects a single one after the
    // gesture.
    std::function<void(EditHistoryStepTest&)> setup;
    std::function<void(EditHistoryStepTest&)> gesture;
    const char* step;
    // In selection order. A right click or double click selects its shape before the change, so
    // such cases list that shape although `setup` selected nothing.
    std::vector<int32_t> selectedBefore;
};

// GoogleTest finds this function by argument type and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Edit& edit, std::ostream* out) {
    *out << edit.name;
}

// The helpers are protected in the bases, and the using declarations make them public so that the
// lambdas in the tables can call them. The same fixture also serves plain TEST_F tests, which must
// not call GetParam, as they have no parameter.
class EditHistoryStepTest : public EditHistoryTest, public ::testing::WithParamInterface<Edit> {
public:
    // For the cases, which are written outside the fixture.
    using EditHistoryTest::Answer;
    using EditHistoryTest::backend;
    using EditHistoryTest::Choose;
    using EditHistoryTest::Command;
    using EditHistoryTest::Connect;
    using EditHistoryTest::CtrlY;
    using EditHistoryTest::CtrlZ;
    using EditHistoryTest::DoubleClick;
    using EditHistoryTest::Drag;
    using EditHistoryTest::Handle;
    using EditHistoryTest::Hold;
    using EditHistoryTest::MiddleHandle;
    using EditHistoryTest::MoveTo;
    using EditHistoryTest::OnlyOn;
    using EditHistoryTest::Pick;
    using EditHistoryTest::Press;
    using EditHistoryTest::RightClick;
    using EditHistoryTest::Select;
    using EditHistoryTest::Set;
    using EditHistoryTest::TailHandle;
    using EditHistoryTest::Then;
};

TEST_P(EditHistoryStepTest, IsTakenBackToTheTextItHadAndMadeAgain) {
    const Edit& c = GetParam();
    if (c.setup)
        c.setup(*this);
    // Taken after `setup`, which may change the selection but not the text.
    const std::string before = Written();
    c.gesture(*this);
    ExpectAllAnswered();
    const std::string after = Written();
    // Guards against a gesture that missed its target, for which the comparisons after undo would
    // prove nothing.
    ASSERT_NE(after, before);
    // A gesture that changes several shapes, such as a node and its connectors, must still be one
    // step, so that one undo takes all of it back.
    ASSERT_EQ(History().UndoCount(), 1u);
    EXPECT_EQ(History().UndoName(), c.step);
    const std::vector<int32_t> selectedAfter = SelectedIds();

    CtrlZ();
    EXPECT_EQ(Written(), before);
    // The selection is not part of the text, so it is compared separately, here with the one from
    // before the change and after redo with the one the gesture left.
    EXPECT_EQ(SelectedIds(), c.selectedBefore);
    EXPECT_FALSE(History().CanUndo());
    EXPECT_EQ(History().RedoName(), c.step);
    ExpectModelWhole();

    CtrlY();
    EXPECT_EQ(Written(), after);
    EXPECT_EQ(SelectedIds(), selectedAfter);
    ExpectModelWhole();

    // Goes round a second time, now with the other redo keys, to show that a step can still be
    // taken back after it has been made again.
    CtrlZ();
    CtrlShiftZ();
    EXPECT_EQ(Written(), after);
    CtrlZ();
    EXPECT_EQ(Written(), before);
    ExpectModelWhole();
}

using Person = EditHistoryStepTest;

// Captures `left` by value because the function is stored in the table and runs long after this
// call has returned.
auto SelectTask(int32_t left) {
    return [left](Person& t) { t.Select(Inside(left)); };
}

// Shapes made and shapes deleted.
std::vector<Edit> Additions() {
    // In each case the menu choice and the answers come before the click or command that needs
    // them, since that call does not return until they are used up.
    return {
        {"CreateTaskFromTheCanvasMenu",
         {},
         [](Person& t) {
             t.Choose("Create Task");
             t.RightClick({300, 300});
         },
         "Create Task",
         {}},
        {"CreateStart",
         {},
         [](Person& t) { t.Command(LayoutMgr::ID_CREATE_START); },
         "Create Start",
         {}},
        {"CreateEnd", {}, [](Person& t) { t.Command(LayoutMgr::ID_CREATE_END); }, "Create End", {}},
        {"ConnectTwoTasks",
         {},
         [](Person& t) { t.Connect(RightPoint(70), LeftPoint(40)); },
         "Connect",
         {}},
        {"ConnectToANewTask",
         {},
         [](Person& t) {
             // Ends on empty canvas, which makes a new task at the end of the connector. Both
             // belong to one step named "Connect".
             t.Connect(RightPoint(70), {480, 400});
         },
         "Connect",
         {}},
        {"DeleteSelectedNodeWithItsConnectors",
         SelectTask(40),
         [](Person& t) {
             // The delete command asks first, so Yes has to be waiting; the cut below asks nothing
             // and needs no answer.
             t.Answer(ui::IDYES);
             t.Command(LayoutMgr::ID_DELETE_SELECTED);
         },
         "Delete",
         {202}},
        {"DeleteFromTheTaskMenu",
         {},
         [](Person& t) {
             t.Choose("Delete");
             t.Answer(ui::IDYES);
             t.RightClick(Inside(10));
         },
         "Delete",
         {201}},
        {"DeleteFromTheConnectorMenu",
         {},
         [](Person& t) {
             t.Choose("Delete");
             t.Answer(ui::IDYES);
             t.RightClick(t.MiddleHandle(301));
         },
         "Delete",
         {301}},
        {"Cut", SelectTask(40), [](Person& t) { t.Command(LayoutMgr::ID_EDIT_CUT); }, "Cut", {202}},
        {"Paste",
         [](Person& t) {
             // The copied task stays selected until the paste selects the new shapes, hence 202 is
             // the selection that undo brings back.
             t.Select(Inside(40));
             t.Command(LayoutMgr::ID_EDIT_COPY);
         },
         [](Person& t) { t.Command(LayoutMgr::ID_EDIT_PASTE); },
         "Paste",
         {202}},
    };
}

// Moves, drags of a connector's parts and the properties dialogs.
std::vector<Edit> Changes() {
    return {
        {"MoveANode",
         SelectTask(70),
         [](Person& t) {
             // 60 and 90 pixels are exactly 10 and 15 units, so rounding plays no part.
             t.Drag(Inside(70), Inside(70) + Point{60, 90});
         },
         "Move",
         {203}},
        {"MoveANodeWithAConnectorWhoseEndComesLoose",
         [](Person& t) {
             t.Select(Inside(10));
             // Adds the connector to the selection by a right click and closes its menu. Task 202
             // is not selected, so the connector's end comes loose when the two are moved.
             t.Then([&t] { t.backend.Key(ui::Vk::Escape); });
             t.RightClick(t.MiddleHandle(301));
         },
         [](Person& t) {
             t.Drag(Inside(10), Inside(10) + Point{30, 120});
         },
         "Move",
         {201, 301}},
        {"DragASegment",
         [](Person& t) { t.Select(t.MiddleHandle(301)); },
         [](Person& t) {
             // Moves 4 units on both axes. Only the one across the segment counts, so the drag
             // works whichever way the segment runs.
             const Point from = t.Handle(301, 1);
             t.Drag(from, from + Point{24, 24});
         },
         "Move Segment",
         {301}},
        {"ReattachTheEnd",
         [](Person& t) { t.Select(t.MiddleHandle(301)); },
         [](Person& t) { t.Drag(t.TailHandle(301), LeftPoint(70)); },
         "Reconnect",
         {301}},
        {"RenameATask",
         {},
         [](Person& t) {
             // The new name and the OK press are queued first and are used when the double click
             // opens the dialog.
             t.Set(IDC_TASK_NAME, "Welcome");
             t.Press(ui::IDOK);
             t.DoubleClick(Inside(70));
         },
         "Task Properties",
         {203}},
        {"RetypeATaskResettingItsConnectors",
         {},
         [](Person& t) {
             // Picks another task type, presses OK and then says Yes to the question about the
             // connectors, in the order in which the dialog asks for them.
             t.Pick("Manual (custom) task");
             t.Press(ui::IDOK);
             t.Answer(ui::IDYES);
             t.DoubleClick(Inside(10));
         },
         "Task Properties",
         {201}},
        {"RetypeAConnector",
         {},
         [](Person& t) {
             t.Pick("Task Failure");
             t.Press(ui::IDOK);
             t.DoubleClick(t.MiddleHandle(301));
         },
         "Connector Properties",
         {301}},
    };
}

std::vector<Edit> Edits() {
    std::vector<Edit> edits = Additions();
    // The list returned by Changes() lives as long as the loop, so its entries can be moved out
    // instead of copied.
    for (Edit& edit : Changes())
        edits.push_back(std::move(edit));
    return edits;
}

// Names each test after its case instead of giving it a number, so that a single gesture can be
// run or found by name.
INSTANTIATE_TEST_SUITE_P(Gestures, EditHistoryStepTest, ::testing::ValuesIn(Edits()),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Gestures that leave the diagram as it was record nothing, whatever they
// did to the selection or on the screen.
struct NoEdit {
    const char* name;
    std::function<void(EditHistoryStepTest&)> gesture;
};

class EditHistoryNoStepTest : public EditHistoryStepTest {};

TEST_F(EditHistoryNoStepTest, GesturesThatChangeNothingRecordNothing) {
    // Each gesture comes close to an edit but ends where it began: too small a move, an Escape, a
    // cancelled dialog, a No, or values saved unchanged.
    const NoEdit cases[] = {
        {"click on a task", [](Person& t) { t.Select(Inside(10)); }},
        {"press and release on a selected task",
         [](Person& t) {
             t.Select(Inside(10));
             t.Select(Inside(10));
         }},
        {"drag a selected task back where it was",
         [](Person& t) {
             t.Select(Inside(10));
             // Two pixels are a third of a model unit and round to no movement, so the drag ends
             // with the node in its old place.
             t.Drag(Inside(10), Inside(10) + Point{0, 2});
         }},
        {"Escape during a drag",
         [](Person& t) {
             t.Select(Inside(40));
             // Escape comes while the button is held and the release follows it, so neither of the
             // two may leave a step.
             t.Hold(Inside(40), Inside(40) + Point{90, 90},
                    [&t] { t.backend.Key(ui::Vk::Escape); });
         }},
        {"Escape during a connect gesture",
         [](Person& t) {
             t.MoveTo(RightPoint(70));
             t.Hold(RightPoint(70), {400, 400}, [&t] { t.backend.Key(ui::Vk::Escape); });
         }},
        {"task dialog cancelled",
         [](Person& t) {
             t.Set(IDC_TASK_NAME, "Not kept");
             t.Press(ui::IDCANCEL);
             t.DoubleClick(Inside(40));
         }},
        {"task dialog saved as it was",
         [](Person& t) {
             t.Press(ui::IDOK);
             t.DoubleClick(Inside(40));
         }},
        {"connector dialog cancelled",
         [](Person& t) {
             t.Pick("Task Failure");
             t.Press(ui::IDCANCEL);
             t.DoubleClick(t.MiddleHandle(301));
         }},
        {"delete answered No",
         [](Person& t) {
             t.Select(Inside(40));
             t.Answer(ui::IDNO);
             t.Command(LayoutMgr::ID_DELETE_SELECTED);
         }},
        {"a task's menu closed with Escape",
         [](Person& t) {
             t.Then([&t] { t.backend.Key(ui::Vk::Escape); });
             t.RightClick(Inside(70));
         }},
        {"copy, clear the selection, refresh",
         [](Person& t) {
             t.Select(Inside(40));
             t.Command(LayoutMgr::ID_EDIT_COPY);
             t.Command(LayoutMgr::ID_CLEAR_SELECTION);
             t.Command(LayoutMgr::ID_REFRESH);
         }},
        {"undo and redo with nothing to take",
         [](Person& t) {
             // The history is empty after the load, so both keys must do nothing, and must not
             // fail.
             t.CtrlZ();
             t.CtrlY();
         }},
    };
    for (const NoEdit& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the diagram again so that no case inherits the selection or the shapes of the one
        // before.
        Load(kDiagram);
        const std::string before = Written();
        c.gesture(*this);
        ExpectAllAnswered();
        // Removes replies that are still queued, so that they cannot answer a dialog of the next
        // case.
        steps.Clear();
        EXPECT_EQ(Written(), before);
        EXPECT_FALSE(History().CanUndo());
        EXPECT_FALSE(History().CanRedo());
    }
}

TEST_F(EditHistoryStepTest, UndoOfATypeChangeGivesBackTheConnectorTypesItReset) {
    ASSERT_EQ(TypeOf(Link(301)), "EMAIL_OPENED");
    Pick("Manual (custom) task");
    Press(ui::IDOK);
    Answer(ui::IDYES);
    DoubleClick(Inside(10));
    // The new task type does not keep the connector's old type, so it was reset as part of the
    // same step. One undo must bring back both the task's type and the connector's.
    ASSERT_EQ(TypeOf(Link(301)), "TASK_COMPLETED");

    CtrlZ();
    EXPECT_EQ(TypeOf(Link(301)), "EMAIL_OPENED");
    EXPECT_EQ(dynamic_cast<GenericState&>(*Model().Lookup(201)).GetTaskType(), "SEND_DOC");
    CtrlY();
    EXPECT_EQ(TypeOf(Link(301)), "TASK_COMPLETED");
}

TEST_F(EditHistoryStepTest, ANewTaskAfterUndoingAPasteGetsAnIdNoShapeHasHad) {
    Select(Inside(10));
    Command(LayoutMgr::ID_EDIT_COPY);
    Command(LayoutMgr::ID_EDIT_PASTE);
    const std::vector<int32_t> pasted = SelectedIds();
    ASSERT_EQ(pasted.size(), 1u);
    CtrlZ();
    ASSERT_EQ(Model().Lookup(pasted[0]), nullptr);

    const int32_t made = CreateTask().GetId();
    // Taking the paste back does not free its id. If the new task got the same id, a step that
    // refers to a shape by its id could reach the wrong one.
    EXPECT_GT(made, pasted[0]);
    // The new task dropped the paste that was taken back.
    EXPECT_FALSE(History().CanRedo());
    // There is nothing left to make again, so the pasted task must not come back.
    CtrlY();
    EXPECT_EQ(Model().Lookup(pasted[0]), nullptr);
    CtrlZ();
    EXPECT_EQ(Model().Lookup(made), nullptr);
    // Making the step again gives the task the id it had before, not another new one.
    CtrlY();
    EXPECT_NE(Model().Lookup(made), nullptr);
}

// Connector 303 from task 201 to task 203, running below the row.
const std::string kBelow = "BEGIN Transition 303\n303 40\n20 9 20 17\n201 203\n2 2 4 2\n"
                           "2 20 13 21 13 \n0 21 13 21 40 \n1 21 40 72 40 \n0 72 40 72 13 \n"
                           "3 72 13 73 13 \nTASK_FAILED\n";

// The export takes a node's connectors in the order of its list, which is
// the order of the diagram's list; a step taken back keeps it so.
TEST_F(EditHistoryStepTest, TheConnectorsLeavingANodeKeepTheirOrder) {
    // NoEdit serves here just as a name with a gesture; unlike the cases above, these do change
    // the diagram.
    const NoEdit cases[] = {
        {"delete the first from its menu",
         [](Person& t) {
             t.Choose("Delete");
             t.Answer(ui::IDYES);
             // Connectors 301 and 303 leave task 201 from the same point and share the start of
             // their way, so the click needs a place where 301 alone is on top.
             t.RightClick(t.OnlyOn(301));
         }},
        {"move the node they leave",
         [](Person& t) {
             t.Select(Inside(10));
             t.Drag(Inside(10), Inside(10) + Point{0, 120});
         }},
        {"take the first's end to another node",
         [](Person& t) {
             t.Select(t.OnlyOn(301));
             t.Drag(t.TailHandle(301), LeftPoint(70));
         }},
    };
    auto leaving = [this] {
        std::vector<int32_t> ids;
        for (const Transition* t :
             dynamic_cast<const StartableState&>(*Model().Lookup(201)).GetOutgoing())
            ids.push_back(t->GetId());
        return ids;
    };
    for (const NoEdit& c : cases) {
        SCOPED_TRACE(c.name);
        Load(kDiagram + kBelow);
        ASSERT_EQ(leaving(), (std::vector<int32_t>{301, 303}));
        c.gesture(*this);
        ASSERT_TRUE(History().CanUndo());
        // 303 has to survive each gesture, or the order of the two could not be checked.
        ASSERT_NE(Model().Lookup(303), nullptr);
        CtrlZ();
        EXPECT_EQ(leaving(), (std::vector<int32_t>{301, 303}));
        // Repeats redo and undo, since putting a connector back at the end of the list would give
        // 303, 301.
        CtrlY();
        CtrlZ();
        EXPECT_EQ(leaving(), (std::vector<int32_t>{301, 303}));
    }
}

TEST_F(EditHistoryStepTest, ANewEditDropsTheStepsTakenBack) {
    CreateTask();
    CreateTask();
    const std::string two = Written();
    CtrlZ();
    CtrlZ();
    ASSERT_EQ(History().RedoCount(), 2u);
    // One of the two tasks is made again, so the history holds one step to take back and one to
    // make again when the move comes.
    CtrlY();
    Select(Inside(70));
    Drag(Inside(70), Inside(70) + Point{0, 60});
    // The two are the first task and the move; the second task's step has been dropped, and the
    // redo below must not bring it back.
    EXPECT_EQ(History().UndoCount(), 2u);
    EXPECT_FALSE(History().CanRedo());
    CtrlY();
    EXPECT_NE(Written(), two);
}

TEST_F(EditHistoryStepTest, EachStepTakesBackTheScrollPositionOfItsMoment) {
    // Scrolls before the task is made, so the step belongs to a position other than the origin.
    // The view is then sent back to the origin before undo and before redo, which shows that each
    // one restores the position itself.
    ScrollDown();
    const Point scrolled = view.GetScrollPosition();
    ASSERT_NE(scrolled, Point(0, 0));
    CreateTask();
    view.ScrollToPosition({0, 0});
    CtrlZ();
    EXPECT_EQ(view.GetScrollPosition(), scrolled);
    view.ScrollToPosition({0, 0});
    CtrlY();
    EXPECT_EQ(view.GetScrollPosition(), scrolled);
}

TEST_F(EditHistoryStepTest, NothingIsTakenBackWhileAGestureRuns) {
    CreateTask();
    Select(Inside(40));
    bool refusedInADrag = false;
    Hold(Inside(40), Inside(40) + Point{60, 60}, [&] {
        // Undo is tried in two ways while the button is held: by a direct call, which must return
        // false, and by the keys.
        refusedInADrag = !History().Undo();
        backend.KeyDown(ui::Vk::Control);
        backend.Key('Z');
        backend.KeyUp(ui::Vk::Control);
    });
    EXPECT_TRUE(refusedInADrag);
    // The two steps are the new task and the move. Had the keys got through, the task's step would
    // be missing.
    EXPECT_EQ(History().UndoCount(), 2u);
    EXPECT_EQ(History().UndoName(), "Move");

    bool refusedInADialog = false;
    // Runs while the dialog waits. It tries the undo and then runs the next queued step, the
    // Cancel press below, so that the dialog closes.
    Then([&] {
        refusedInADialog = !History().Undo();
        steps.RunNext();
    });
    Press(ui::IDCANCEL);
    const auto& moved = dynamic_cast<const RectShape&>(*Model().Lookup(202));
    // Task 202 has moved by 60 pixels each way, so its place is worked out from its present
    // rectangle and not from the helper for the row.
    DoubleClick(Centre(view.ModelToClient(moved.GetRect())));
    EXPECT_TRUE(refusedInADialog);
    EXPECT_EQ(History().UndoCount(), 2u);
    ExpectAllAnswered();
}

TEST_F(EditHistoryStepTest, AReadOnlyCanvasKeepsNoHistory) {
    CreateTask();
    ASSERT_TRUE(History().CanUndo());
    view.SetReadOnly(1);
    // Switching to read-only drops the step that was already there, not just those to come.
    EXPECT_FALSE(History().CanUndo());
    const std::string before = Written();
    // The create commands are not gated by read-only; their tasks are not
    // recorded.
    CreateTask();
    CtrlZ();
    EXPECT_FALSE(History().CanUndo());
    // The task was made, so the text differs, but the undo keys had nothing to take back.
    EXPECT_NE(Written(), before);
}

TEST_F(EditHistoryStepTest, AChangeMadeOutsideAnyGestureForgetsEveryStep) {
    CreateTask();
    ASSERT_TRUE(History().CanUndo());
    // Calls the model directly, with no gesture around it, so no step records the change. The
    // earlier steps no longer fit the diagram and must go as well.
    Model().CreateTask({300, 300});
    EXPECT_FALSE(History().CanUndo());
}

// The reader gives the later of two shapes with one id a fresh id, so a
// diagram read with a repeated id keeps its steps like any other.
TEST_F(EditHistoryStepTest, ADiagramReadWithARepeatedIdKeepsItsSteps) {
    Load(Task(201, "SEND_DOC") + Task(201, "MANUAL", 40));
    const std::string before = Written();
    // Picks the second task by its place and not by its id, because its id is the one that the
    // reader replaced.
    Select(Inside(40));
    Drag(Inside(40), Inside(40) + Point{60, 60});
    ASSERT_TRUE(History().CanUndo());
    EXPECT_NE(Written(), before);
    CtrlZ();
    EXPECT_EQ(Written(), before);
}

TEST_F(EditHistoryStepTest, TheNewestStepsAreKeptAndTheOldestGo) {
    const std::size_t kept = EditHistory::kMaxSteps;
    // Entry i is the text after i new tasks, entry 0 being the loaded diagram.
    std::vector<std::string> texts{Written()};
    for (std::size_t i = 0; i < kept + 5; ++i) {
        CreateTask();
        texts.push_back(Written());
    }
    EXPECT_EQ(History().UndoCount(), kept);
    while (History().CanUndo())
        CtrlZ();
    // Five more steps are made than are kept, so the first five are gone. Undoing all that remain
    // ends at the text after five tasks, not at the loaded one.
    EXPECT_EQ(Written(), texts[5]);
    while (History().CanRedo())
        CtrlY();
    EXPECT_EQ(Written(), texts.back());
}

TEST_F(EditHistoryStepTest, TheStepsHoldNoMoreThanTheBoundInMemory) {
    CreateTask();
    const std::size_t one = History().Bytes();
    ASSERT_GT(one, 0u);
    // Leaves room for three and a half steps of this size. Three fit and a fourth does not, so the
    // memory bound is reached long before the number of steps matters.
    History().SetBounds(EditHistory::kMaxSteps, 3 * one + one / 2);
    for (int i = 0; i < 6; ++i)
        CreateTask();
    EXPECT_LE(History().Bytes(), 3 * one + one / 2);
    // The oldest steps go until the rest fit. The count must be exactly three, since an empty
    // history would also stay under the bound.
    EXPECT_EQ(History().UndoCount(), 3u);
}

} // namespace
} // namespace pv::test
