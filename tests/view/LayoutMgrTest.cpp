/*
 * Drives a canvas view through painting, scroll bars, mouse input and commands, and checks the
 * positions, pixels, drawing calls and model contents that result. Input goes in at pixel
 * positions; the view divides by the zoom (6 pixels per model unit at first) and the model holds
 * the shapes in those units. Menus, message boxes and dialogs run nested loops, so a test queues
 * its answer with Then before the input that opens them. Parameterised cases cover the zooms,
 * arrow clicks and delete answers, where limits and rounding matter.
 */
#include "view/LayoutMgr.h"

#include "CanvasHarness.h"
#include "model/DrawingResources.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/HiddenWindow.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogResult.h"
#include "platform/ui/InputCodes.h"
#include "platform/ui/MenuWindow.h"
#include "platform/ui/MessageBox.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pv::test {
namespace {

using gfx::Point;
using gfx::Rect;
using gfx::Size;

using LayoutMgrTest = CanvasHarness;

TEST_F(LayoutMgrTest, CreationSetsUpScrollingFontsAndTheMenuOwner) {
    // The total size is the 500 by 500 canvas at the initial zoom: 500 x 6 = 3000 pixels each way.
    EXPECT_EQ(view.GetTotalSize(), Size(3000, 3000));
    EXPECT_EQ(view.GetPageSize(), Size(36, 36));
    EXPECT_EQ(view.GetLineSize(), Size(3, 3));
    EXPECT_EQ(view.GetLabelFont(), gfx::Font("Arial", -9));
    EXPECT_EQ(view.GetNameFont(), gfx::Font("Arial", -9, gfx::Font::kBold));
    EXPECT_EQ(view.GetNameColor(), gfx::Color{0x800000});
    EXPECT_EQ(view.GetZoom(), 6);
    EXPECT_EQ(view.GetCanvasSize(), Size(500, 500));
    EXPECT_EQ(view.GetMenuPoint(), Point(0, 0));
    EXPECT_FALSE(view.GetOverPort());

    ui::Window* hidden = view.GetDlgItem(HiddenWindow::kId);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->HasStyle(ui::Style::Visible));
    EXPECT_EQ(hidden->GetClientRect(), Rect(0, 0, 10, 10));
}

// How the stored zoom and the scroll position set up the painting: the
// origin at the scroll origin in whole model units (the scroll position
// over the zoom, rounded), where the shapes and hit tests put it too; the
// notice in the client rectangle, then 3000 drawing units mapped onto
// 500 x zoom pixels. A zoom of 0 or below paints as 6, never mirrored.
struct DrawCase {
    const char* name;
    int16_t zoom;
    Point scroll;
    // In pixels and a multiple of the effective zoom, since the scroll position is first rounded
    // to whole model units. The viewport origin is its negation.
    Point origin;
    // 500 times the effective zoom, so a stored zoom of 0 or -6 still gives 3000.
    int32_t viewportExt;
};

class LayoutMgrDrawTest : public CanvasHarness, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(LayoutMgrDrawTest, MapsSixDrawingUnitsOntoZoomPixels) {
    const DrawCase& c = GetParam();
    view.SetZoom(c.zoom);
    view.ScrollToPosition(c.scroll);
    // Guards the case itself: a position clamped by the scroll range would make the expected
    // origin wrong for a reason unrelated to painting.
    ASSERT_EQ(view.GetScrollPosition(), c.scroll);

    gfx::RecordingDC dc;
    view.OnDraw(dc);

    const Rect client = view.GetClientRect();
    // The whole dump is compared, so the order of the calls counts and an extra call fails too.
    // The canvas holds no shapes here, which is why nothing follows the viewport extent.
    std::ostringstream expected;
    expected << "SetBkMode Transparent\n"
             << "SetViewportOrg " << -c.origin.x << ' ' << -c.origin.y << '\n'
             << "SetTextColor Rgb(128,128,128)\n"
             << "SelectFont \"Arial\" -9 700\n"
             << "DrawText \"" << NoticeText << "\" 0 0 " << client.right << ' ' << client.bottom
             << " Right|WordBreak\n"
             << "SelectFont \"MS Sans Serif\" -11 400\n"
             << "SetTextColor Rgb(0,0,0)\n"
             << "SetMapMode Isotropic\n"
             << "SetWindowExt 3000 3000\n"
             << "SetViewportExt " << c.viewportExt << ' ' << c.viewportExt << '\n';
    EXPECT_EQ(dc.Dump(), expected.str());
}

// Scrolled: 45 / 6 = 7.5 rounds to 8 units, and 8 x 6 = 48, so the origin lies 3 pixels beyond the
// scroll position. ScrolledDouble: 100 / 12 = 8.33 rounds to 8, giving 96, while 5 / 12 rounds to
// 0. Negative: -6 counts as 6, so 30 stays 30.
INSTANTIATE_TEST_SUITE_P(Zooms, LayoutMgrDrawTest,
                         ::testing::Values(DrawCase{"Default", 6, {0, 0}, {0, 0}, 3000},
                                           DrawCase{"Scrolled", 6, {90, 45}, {90, 48}, 3000},
                                           DrawCase{"ALineDown", 6, {0, 9}, {0, 12}, 3000},
                                           DrawCase{"ScrolledDouble", 12, {100, 5}, {96, 0}, 6000},
                                           DrawCase{"Double", 12, {0, 0}, {0, 0}, 6000},
                                           DrawCase{"Zero", 0, {0, 0}, {0, 0}, 3000},
                                           DrawCase{"Negative", -6, {30, 0}, {30, 0}, 3000}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(LayoutMgrTest, DrawsTheDiagramAfterTheMapping) {
    GenericState& task = CreateTask();
    gfx::RecordingDC dc;
    view.OnDraw(dc);
    const std::string dump = dc.Dump();
    const size_t mapping = dump.find("SetViewportExt 3000 3000");
    // The quotes match the way the dump writes drawn text, so the search finds the task's name as
    // a drawn string. It must come after the mapping, or the shape would be drawn at the wrong
    // scale.
    const size_t name = dump.find("\"" + task.GetName() + "\"");
    ASSERT_NE(mapping, std::string::npos);
    ASSERT_NE(name, std::string::npos);
    EXPECT_LT(mapping, name);
}

TEST_F(LayoutMgrTest, PaintingShowsTheNoticeAtTheTopRight) {
    const gfx::Bitmap shown = backend.CaptureWindow(host);
    const Rect client = view.GetClientRect();
    // Tells whether at least one pixel in a client area has the exact grey of the notice. The
    // capture is indexed by screen position, hence the conversion first.
    auto greyIn = [&](const Rect& area) {
        const Rect onScreen = view.ClientToScreen(area);
        for (int32_t y = onScreen.top; y < onScreen.bottom; ++y)
            for (int32_t x = onScreen.left; x < onScreen.right; ++x)
                if (shown.GetPixel(x, y) == gfx::kGrey)
                    return true;
        return false;
    };
    // The notice must leave grey in the top 14 rows of the rightmost 150 pixels, and none to the
    // left of that or from row 20 down. Rows 14 to 19 are left unchecked.
    EXPECT_TRUE(greyIn({client.right - 150, 0, client.right, 14}));
    EXPECT_FALSE(greyIn({0, 0, client.right - 150, 14}));
    EXPECT_FALSE(greyIn({0, 20, client.right, client.bottom}));
}

// One click on a scroll-bar arrow scrolls the line step (3 pixels) and
// `zoom` pixels more, within the bar's limits.
struct ArrowCase {
    const char* name;
    ui::Bar bar;
    bool forward;
    int16_t zoom;
    // Counted from 0, or from the bar's limit when fromLimit is set; the limit is only known at
    // run time. A start of -4 then means 4 pixels before the end.
    int32_t start;
    int32_t expected;
    // Both positions count back from the bar's limit.
    bool fromLimit = false;
};

class LayoutMgrArrowTest : public CanvasHarness, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // The middle of the bar's first or last arrow, on the screen.
    Point Arrow(ui::Bar bar, bool forward) const {
        // The bar's rectangle is relative to the window's top left corner, so that corner is added
        // to reach the screen. Eight pixels in from the bar's end lands inside the arrow.
        const Rect r = view.GetScrollBarRect(bar);
        const Point origin = view.GetWindowRect().TopLeft();
        const int32_t in = 8;
        if (bar == ui::Bar::Vert)
            return origin + Point(r.Center().x, forward ? r.bottom - in : r.top + in);
        return origin + Point(forward ? r.right - in : r.left + in, r.Center().y);
    }
};

TEST_P(LayoutMgrArrowTest, OneClickMovesZoomPlusTheLineStep) {
    const ArrowCase& c = GetParam();
    view.SetZoom(c.zoom);
    // Read after the zoom is set and before scrolling, so that start and expected positions count
    // from the limit in force during the click.
    const int32_t limit = view.GetScrollLimit(c.bar);
    const int32_t base = c.fromLimit ? limit : 0;
    const int32_t start = base + c.start;
    view.ScrollToPosition(c.bar == ui::Bar::Horz ? Point(start, 0) : Point(0, start));

    backend.Click(Arrow(c.bar, c.forward));
    ui::DispatchPending();

    EXPECT_EQ(view.GetScrollPos(c.bar), base + c.expected);
    // The other bar must stay put, which catches a step applied to both axes.
    EXPECT_EQ(view.GetScrollPos(c.bar == ui::Bar::Horz ? ui::Bar::Vert : ui::Bar::Horz), 0);
}

// A step is 3 + zoom: 9 at zoom 6 and 15 at zoom 12. Near the ends it is cut short: from 5, a step
// of 9 back stops at 0, and from 4 before the limit, a step forward stops at the limit. A stored
// zoom of 0 steps as 6, giving 9 again.
INSTANTIATE_TEST_SUITE_P(
    Arrows, LayoutMgrArrowTest,
    ::testing::Values(ArrowCase{"Down", ui::Bar::Vert, true, 6, 0, 9},
                      ArrowCase{"Right", ui::Bar::Horz, true, 6, 0, 9},
                      ArrowCase{"Up", ui::Bar::Vert, false, 6, 30, 21},
                      ArrowCase{"Left", ui::Bar::Horz, false, 6, 30, 21},
                      ArrowCase{"UpAtTheTop", ui::Bar::Vert, false, 6, 0, 0},
                      ArrowCase{"LeftNearTheStart", ui::Bar::Horz, false, 6, 5, 0},
                      ArrowCase{"DownNearTheLimit", ui::Bar::Vert, true, 6, -4, 0, true},
                      ArrowCase{"RightAtTheLimit", ui::Bar::Horz, true, 6, 0, 0, true},
                      ArrowCase{"DoubleZoom", ui::Bar::Vert, true, 12, 0, 15},
                      ArrowCase{"ZeroZoomStepsAsSix", ui::Bar::Horz, true, 0, 0, 9}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Pixels to model units with halves away from zero at zoom 6, and the
// scroll origin: the scroll position in model units, rounded the same way.
struct ConversionCase {
    int32_t pixels;
    int32_t model;
};

TEST_F(LayoutMgrTest, ConversionsRoundHalvesAwayFromZero) {
    // At zoom 6, 3 pixels are 0.5 units and round to 1, -3 rounds to -1, and 9 pixels are 1.5
    // units and round to 2. The negative inputs catch rounding that always goes upward.
    for (ConversionCase c :
         {ConversionCase{3, 1}, {-3, -1}, {2, 0}, {-2, 0}, {9, 2}, {-9, -2}, {15, 3}, {0, 0}}) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(view.PixelsToModel(c.pixels), c.model);
    }
    // Both coordinates lie on a half: 9 / 6 = 1.5 becomes 2, and 15 / 6 = 2.5 becomes 3.
    view.ScrollToPosition({9, 15});
    EXPECT_EQ(view.ScrollOrigin(), Point(2, 3));
    // The client point is rounded on its own before the scroll origin is added: 3 gives 1 + 2 = 3,
    // and -3 gives -1 + 3 = 2. Adding the pixels first and rounding once would give 3 for y.
    EXPECT_EQ(view.ClientToModel({3, -3}), Point(3, 2));
    // The scroll origin is taken off before scaling: (10 - 2) x 6 = 48 and (10 - 3) x 6 = 42.
    // Drawing units leave the scrolling out, so the next check gives 60 on both axes.
    EXPECT_EQ(view.ModelToClient({10, 10}), Point(48, 42));
    EXPECT_EQ(view.ModelToDrawing(Point(10, 10)), Point(60, 60));
}

TEST_F(LayoutMgrTest, AZoomOfZeroOrBelowConvertsAsSix) {
    // -32768 is included because its negation does not fit in 16 bits, so a conversion that merely
    // flipped the sign would go wrong there.
    for (int16_t zoom : {int16_t{0}, int16_t{-6}, int16_t{-32768}}) {
        SCOPED_TRACE(zoom);
        view.SetZoom(zoom);
        // The stored value is kept as given; the fallback to 6 applies only where the zoom is
        // used.
        EXPECT_EQ(view.GetZoom(), zoom);
        EXPECT_EQ(view.ModelToPixels(10), 60);
        EXPECT_EQ(view.PixelsToModel(-9), -2);
    }
}

TEST_F(LayoutMgrTest, CreateTaskBeforeAnyMenuPlacesTheTaskAtTheOrigin) {
    GenericState& task = CreateTask();
    // With no background menu opened yet the menu point is (0, 0), so the rectangle shows the
    // task's size, 13 by 15 model units, or 78 by 90 pixels at zoom 6. Later tests rely on this
    // when they click at (30, 40) to hit the task.
    EXPECT_EQ(task.GetRect(), Rect(0, 0, 13, 15));
    EXPECT_FALSE(task.IsSelected());
}

TEST_F(LayoutMgrTest, CreateStartAndEndUseTheMenuPointToo) {
    Command(LayoutMgr::ID_CREATE_START);
    Command(LayoutMgr::ID_CREATE_END);
    // Both nodes land on the same spot, so the order of creation, first to last, is what tells
    // them apart.
    const auto& shapes = Model().GetModelData().Shapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes.front()->GetClassName(), "InitialState");
    EXPECT_EQ(shapes.front()->GetBoundingRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(shapes.back()->GetClassName(), "FinalState");
    EXPECT_EQ(shapes.back()->GetBoundingRect(), Rect(0, 0, 4, 4));
}

TEST_F(LayoutMgrTest, BackgroundMenuCreatesTheTaskAtTheClickedPoint) {
    std::vector<std::string> items;
    // Queued before the right click, which runs the menu's own loop. A failed ASSERT inside the
    // step leaves only the step, not the test, so the checks on the recorded items still matter.
    Then([&] {
        ui::MenuWindow* menu = ui::MenuWindow::Open();
        ASSERT_NE(menu, nullptr);
        for (size_t i = 0; i < menu->ItemCount(); ++i)
            items.push_back(menu->ItemText(i));
        backend.Click(menu->ItemScreenRect(menu->FindItem("Create Task")).Center());
    });
    RightClick({120, 60});

    EXPECT_EQ(items, (std::vector<std::string>{"Create Task", "Create Start", "Create End",
                                               "Refresh", "", "About"}));
    EXPECT_EQ(view.GetMenuPoint(), Point(120, 60));
    ASSERT_EQ(Model().GetModelData().Size(), 1u);
    // The menu point (120, 60) divided by zoom 6 gives (20, 10), and the 13 by 15 task extends
    // from there to (33, 25).
    EXPECT_EQ(Model().GetModelData().Shapes().front()->GetBoundingRect(), Rect(20, 10, 33, 25));
    EXPECT_TRUE(backend.Errors().empty());
}

// A right click on a shape adds it to the selection and shows the menu
// that fits it: a task's menu, none for a start node.
TEST_F(LayoutMgrTest, RightClickOnAShapeSelectsItAndShowsItsMenu) {
    GenericState& task = CreateTask();
    // The point is in pixels: 300 / 6 = 50 units, and a node of 4 units covers 300 to 324, so the
    // click at (310, 310) hits it.
    Model().CreateStart({300, 300});
    Shape& start = *Model().GetModelData().Shapes().back();
    std::vector<std::string> items;
    // One step serves two right clicks. The first uses it up; if the start node opened a menu as
    // well, that menu would wait with no answer and leave an error.
    Then([&] {
        ui::MenuWindow* menu = ui::MenuWindow::Open();
        ASSERT_NE(menu, nullptr);
        for (size_t i = 0; i < menu->ItemCount(); ++i)
            items.push_back(menu->ItemText(i));
        backend.Key(ui::Vk::Escape);
    });
    RightClick({30, 40});
    EXPECT_EQ(items, (std::vector<std::string>{"Properties...", "", "Delete"}));
    EXPECT_TRUE(task.IsSelected());

    RightClick({310, 310});
    EXPECT_TRUE(start.IsSelected());
    EXPECT_TRUE(task.IsSelected()) << "the selection grows";
    EXPECT_EQ(view.GetMenuPoint(), Point(0, 0)) << "no background menu was opened";
    EXPECT_EQ(steps.Left(), 0u);
    EXPECT_TRUE(backend.Errors().empty()) << "no menu may have waited for the start node";
}

TEST_F(LayoutMgrTest, ClicksSelectAndDoubleClicksEditWhenEditable) {
    GenericState& task = CreateTask();
    Click({30, 40});
    EXPECT_TRUE(task.IsSelected());
    Click({300, 300});
    EXPECT_FALSE(task.IsSelected());
    // Queued first because the double click opens a modal dialog, whose loop needs the Escape to
    // end.
    Then([this] { backend.Key(ui::Vk::Escape); });
    DoubleClick({30, 40});
    EXPECT_EQ(view.taskDialogs, 1);
    EXPECT_TRUE(backend.Errors().empty()) << "the dialog was answered with Escape";
}

TEST_F(LayoutMgrTest, ReadOnlyIgnoresClicksDoubleClicksAndTheContextMenu) {
    GenericState& task = CreateTask();
    view.SetReadOnly(1);
    Click({30, 40});
    DoubleClick({30, 40});
    // Tried on empty canvas and on the task, since the two open different menus when editing is
    // allowed. No step is queued, so a menu that did open would be reported as an error.
    RightClick({200, 200});
    RightClick({30, 40});
    EXPECT_FALSE(task.IsSelected());
    EXPECT_EQ(view.taskDialogs, 0);
    EXPECT_EQ(view.GetMenuPoint(), Point(0, 0));
    EXPECT_TRUE(Model().GetSelection().IsEmpty());
    EXPECT_TRUE(backend.Errors().empty()) << "no menu may have waited for input";
}

TEST_F(LayoutMgrTest, SwitchingToReadOnlyKeepsTheSelectionAndPaintsNothing) {
    GenericState& task = CreateTask();
    Click({30, 40});
    ASSERT_TRUE(task.IsSelected());
    // Clears the repaint left by the click, so that whatever the update region holds afterwards
    // comes from the read-only switch alone.
    ui::DispatchPending();
    view.SetReadOnly(2);
    EXPECT_TRUE(task.IsSelected());
    EXPECT_TRUE(view.GetUpdateRegion().IsEmpty());
}

TEST_F(LayoutMgrTest, CursorFollowsTheShapesAlsoWhenReadOnly) {
    CreateTask();
    const DrawingResources& resources = DrawingResources::Instance();
    for (int16_t readOnly : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(readOnly);
        view.SetReadOnly(readOnly);
        MoveTo({30, 40});
        EXPECT_EQ(backend.ShownCursor(), resources.shapeCursor);
        MoveTo({300, 300});
        EXPECT_EQ(backend.ShownCursor(), resources.arrowCursor);
    }
}

TEST_F(LayoutMgrTest, ScrollingWorksWhenReadOnly) {
    view.SetReadOnly(1);
    const Rect bar = view.GetScrollBarRect(ui::Bar::Vert);
    backend.Click(view.GetWindowRect().TopLeft() + Point(bar.Center().x, bar.bottom - 8));
    ui::DispatchPending();
    // The same step as in an editable view: 3 + 6 = 9.
    EXPECT_EQ(view.GetScrollPos(ui::Bar::Vert), 9);
}

TEST_F(LayoutMgrTest, OverPortFollowsStartableNodesOnly) {
    CreateTask();
    Model().CreateEnd({300, 300});

    MoveTo({30, 40}); // inside the task
    EXPECT_TRUE(view.GetOverPort());
    MoveTo({200, 150}); // empty canvas keeps the flag
    EXPECT_TRUE(view.GetOverPort());
    // The task ends at 13 x 6 = 78 pixels; 84 is 14 units, one past the edge. That still counts as
    // a hit on the shape but not as being inside it, so the flag drops, whereas empty canvas
    // leaves it alone.
    MoveTo({84, 40}); // the task's hit margin, beside its rectangle
    EXPECT_FALSE(view.GetOverPort());
    MoveTo({30, 40});
    ASSERT_TRUE(view.GetOverPort());
    MoveTo({310, 310}); // the end node, which no connector may leave
    EXPECT_FALSE(view.GetOverPort());

    MoveTo({30, 40});
    ASSERT_TRUE(view.GetOverPort());
    // Read-only freezes the flag: the end node, which cleared it a moment ago, now leaves it set.
    view.SetReadOnly(1);
    MoveTo({310, 310});
    EXPECT_TRUE(view.GetOverPort());
}

TEST_F(LayoutMgrTest, ClearSelectionAndRefreshCommands) {
    GenericState& task = CreateTask();
    Click({30, 40});
    ASSERT_TRUE(task.IsSelected());
    Command(LayoutMgr::ID_CLEAR_SELECTION);
    EXPECT_FALSE(task.IsSelected());

    ui::DispatchPending();
    ASSERT_TRUE(view.GetUpdateRegion().IsEmpty());
    // Sent straight to the window, with nothing dispatched before the checks, so the invalidated
    // region can still be read before a paint empties it.
    ui::SendMessage(view.GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(LayoutMgr::ID_REFRESH));
    EXPECT_EQ(view.GetUpdateRegion().BoundingBox(), view.GetClientRect());
    EXPECT_TRUE(view.GetEraseFlag());
}

// The delete command asks first; only Yes deletes. Meanwhile the view's
// redrawing is off and the wait cursor shows.
struct DeleteCase {
    const char* name;
    int32_t answer;
    // Shapes remaining in the model after the answer, out of the one the test creates.
    size_t left;
};

class LayoutMgrDeleteTest : public CanvasHarness,
                            public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(LayoutMgrDeleteTest, AsksBeforeDeletingTheSelection) {
    const DeleteCase& c = GetParam();
    CreateTask();
    Click({30, 40});
    // Starts at the failing value, so a step that never ran cannot pass for a view with its
    // redrawing off.
    bool repaintsDuringQuestion = true;
    ui::Cursor cursorDuringQuestion;
    std::string question;
    Then([&] {
        ui::MessageBoxWindow* box = ui::MessageBoxWindow::Open();
        ASSERT_NE(box, nullptr);
        question = box->Text();
        cursorDuringQuestion = backend.ShownCursor();
        // With its redrawing off the view takes no invalidation.
        view.Validate();
        view.Invalidate();
        repaintsDuringQuestion = !view.GetUpdateRegion().IsEmpty();
        for (const auto& button : box->Buttons())
            if (button.id == c.answer)
                backend.Click(button.screenRect.Center());
    });
    // Returns only once the question has been answered, so the checks below see the finished
    // command.
    ui::SendMessage(view.GetHandle(), ui::Msg::Command,
                    ui::MakeCommandParam(LayoutMgr::ID_DELETE_SELECTED));

    EXPECT_EQ(question, "This will delete all the selected objects.\n\nDo you want to continue ?");
    EXPECT_FALSE(repaintsDuringQuestion);
    EXPECT_EQ(cursorDuringQuestion, ui::Cursor::Wait());
    // The wait cursor and the suspended redrawing must both be undone after either answer. The
    // whole client area is due for repainting even when No left the model unchanged.
    EXPECT_NE(ui::GetCursor(), ui::Cursor::Wait());
    EXPECT_EQ(view.GetUpdateRegion().BoundingBox(), view.GetClientRect());
    EXPECT_EQ(Model().GetModelData().Size(), c.left);
    EXPECT_EQ(steps.Left(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, LayoutMgrDeleteTest,
                         ::testing::Values(DeleteCase{"Yes", ui::IDYES, 0},
                                           DeleteCase{"No", ui::IDNO, 1}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(LayoutMgrTest, AboutCommandShowsTheAboutBoxModally) {
    std::string caption;
    // The Return key closes the box from inside its modal loop; afterwards no modal dialog may
    // remain.
    Then([&] {
        ui::Dialog* dialog = ui::Dialog::CurrentModal();
        ASSERT_NE(dialog, nullptr);
        caption = dialog->GetWindowText();
        backend.Key(ui::Vk::Return);
    });
    Command(LayoutMgr::ID_ABOUT);
    EXPECT_EQ(caption, "About Pathvane");
    EXPECT_EQ(ui::Dialog::CurrentModal(), nullptr);
}

TEST_F(LayoutMgrTest, TheViewOutlivesItsWindow) {
    GenericState& task = CreateTask();
    // Only the window goes. The view object and its model stay usable, so invalidating an area
    // must cope with having no window, and hit testing must still find the task.
    view.Destroy();
    EXPECT_EQ(view.GetWindow(), nullptr);
    EXPECT_EQ(Model().GetModelData().Size(), 1u);
    view.InvalidateArea(Rect(0, 0, 10, 10));
    EXPECT_EQ(Model().HitTestLayer({30, 40}, 10), &task);
    Command(LayoutMgr::ID_CREATE_TASK);
    EXPECT_EQ(Model().GetModelData().Size(), 1u) << "a command cannot reach a view without window";
}

} // namespace
} // namespace pv::test
