/*
 * Checks what the nodes paint, in two ways: a RecordingDC gives the calls as text, which fixes
 * their order and coordinates, and a RasterDC gives pixels, which are compared with the loaded
 * pictures. Nodes are made at zoom 6 without scrolling, so one model unit is 6 drawing units. The
 * last tests check the pictures and cursors by themselves, since the node tests take the loaded
 * pictures as their measure.
 */
#include "support/TestView.h"

#include "catalogue/TaskTypes.h"
#include "model/FinalState.h"
#include "model/GenericState.h"
#include "model/InitialState.h"
#include "model/Pictures.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/RasterDC.h"
#include "platform/gfx/RecordingDC.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using test::TestView;

// The pixels of `bitmap` in `area`, row by row.
std::vector<gfx::Color> PixelsIn(const gfx::Bitmap& bitmap, const gfx::Rect& area) {
    // Right and bottom are left out, as in the rectangles, so equal sizes at different places give
    // vectors that compare pixel by pixel.
    std::vector<gfx::Color> pixels;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            pixels.push_back(bitmap.GetPixel(x, y));
    return pixels;
}

class NodeDrawingTest : public ::testing::Test {
protected:
    ui::headless::HeadlessBackend backend;
    TestView view;
    // Bound to the view's model, so it has to be declared after the view.
    ModelMgr& model = view.Model();
};

// The image is 42 wide and centred in the rectangle: the middle of 60 and 138 is 99, so it runs
// from 78 to 120. It starts at the top edge and ends at 162, and the name takes the space from 163
// to the bottom. The last two calls put colour and font back for whatever is drawn next.
TEST_F(NodeDrawingTest, TaskNodeDrawsItsImageThenItsNameCentredBelow) {
    GenericState& task = model.CreateTask({60, 120}); // model (10, 20): drawing (60, 120, 138, 210)
    task.SetName("Mail the offer");
    gfx::RecordingDC dc;
    task.Draw(dc);
    EXPECT_EQ(dc.Dump(), "SetBkMode Transparent\n"
                         "DrawBitmap 78 120 120 162 42x42 0 0 42 42\n"
                         "SelectFont \"Arial\" -9 700\n"
                         "SetTextColor Rgb(0,0,128)\n"
                         "DrawText \"Mail the offer\" 60 163 138 210 Center|VCenter|SingleLine\n"
                         "SetTextColor Rgb(0,0,0)\n"
                         "SelectFont \"MS Sans Serif\" -11 400\n");
}

// The image and the name are drawn whenever any pixel of them can be seen,
// and not at all when none can: the recording's bounds are the clip box.
TEST_F(NodeDrawingTest, TaskNodeDrawsOnlyWhereItCanBeSeen) {
    struct Case {
        const char* name;
        gfx::Rect modelRect;
        gfx::Rect clip;
        bool drawn;
    };
    // The default rectangle at model (10, 20) is drawing (60, 120, 138, 210):
    // image (78, 120, 120, 162), name (60, 163, 138, 210). A node one unit
    // small has its image reach out of its rectangle: (42, 120, 84, 162).
    const gfx::Rect task{10, 20, 23, 35};
    // Its rectangle is (60, 120, 66, 126) in drawing units with its middle at x = 63, so the 42
    // wide image runs from 42 to 84. A visibility test on the rectangle alone would lose it.
    const gfx::Rect small{10, 20, 11, 21};
    const Case cases[] = {
        {"clip around it", task, {0, 0, 300, 300}, true},
        {"the image's last pixel", task, {119, 161, 200, 162}, true},
        {"only the name's corner", task, {137, 209, 300, 300}, true},
        {"left of it", task, {0, 0, 60, 300}, false},
        {"right of it", task, {138, 0, 300, 300}, false},
        {"below it", task, {0, 210, 300, 300}, false},
        {"above it", task, {0, 0, 300, 120}, false},
        {"the small node's image outside its rectangle", small, {42, 150, 50, 160}, true},
        {"beside the small node's image", small, {84, 120, 300, 300}, false},
    };
    // The image and the name are drawn together or not at all: a clip that meets only the name's
    // corner still records the bitmap. The clips beside the node share an edge with it, and as
    // right and bottom edges are outside, that is not an overlap.
    for (const Case& c : cases) {
        GenericState node(500, &view, c.modelRect, "Mail the offer");
        gfx::RecordingDC dc(96, c.clip);
        node.Draw(dc);
        const std::string dump = dc.Dump();
        EXPECT_EQ(dump.find("DrawBitmap") != std::string::npos, c.drawn) << c.name;
        EXPECT_EQ(dump.find("DrawText") != std::string::npos, c.drawn) << c.name;
    }
}

// An unknown type key leaves out only the picture; the node keeps its name and can still be seen.
TEST_F(NodeDrawingTest, TaskOfAnUnknownTypeHasNoImage) {
    GenericState& task = model.CreateTask({0, 0});
    task.SetTaskType("NOT_A_TYPE");
    gfx::RecordingDC dc;
    task.Draw(dc);
    EXPECT_EQ(dc.Dump().find("DrawBitmap"), std::string::npos);
    EXPECT_NE(dc.Dump().find("DrawText"), std::string::npos);
}

TEST_F(NodeDrawingTest, EachTaskTypeShowsItsOwnPicture) {
    GenericState& task = model.CreateTask({60, 120});
    for (const TaskType& type : TaskTypes::Instance().TaskTypesInKeyOrder()) {
        task.SetTaskType(type.key);
        // A new bitmap for each type, large enough for the node's (60, 120, 138, 210), so no
        // pixels of the previous picture remain.
        gfx::Bitmap canvas(200, 240);
        gfx::RasterDC dc(canvas);
        task.Draw(dc);
        // The picture must arrive unscaled at (78, 120), where the recorded DrawBitmap puts it.
        EXPECT_EQ(PixelsIn(canvas, gfx::Rect(78, 120, 120, 162)),
                  PixelsIn(Pictures::Load(type.imageId), gfx::Rect(0, 0, 42, 42)))
            << type.key;
    }
}

// The start and the end node copy their pictures over their rectangles,
// each its own.
TEST_F(NodeDrawingTest, StartAndEndNodesCopyTheirImagesOverTheirRectangles) {
    // Four model units at zoom 6 are 24 drawing units, the size of the picture, so it is copied
    // one to one.
    InitialState& start = model.CreateStart({30, 30}); // model (5, 5, 9, 9)
    FinalState& end = model.CreateEnd({60, 30});       // model (10, 5, 14, 9)
    for (auto [node, drawn] :
         {std::pair<State*, const char*>{&start, "DrawBitmap 30 30 54 54 24x24 0 0 24 24\n"},
          {&end, "DrawBitmap 60 30 84 54 24x24 0 0 24 24\n"}}) {
        gfx::RecordingDC dc;
        node->Draw(dc);
        EXPECT_EQ(dc.Dump(), drawn) << node->GetClassName();
    }
    // Both nodes are drawn on one canvas and compared afterwards, which also shows that neither
    // paints over the other.
    gfx::Bitmap canvas(120, 80, gfx::kWhite);
    {
        gfx::RasterDC dc(canvas);
        start.Draw(dc);
        end.Draw(dc);
    }
    EXPECT_EQ(PixelsIn(canvas, gfx::Rect(30, 30, 54, 54)),
              PixelsIn(Pictures::Load(Pictures::kStartImage), gfx::Rect(0, 0, 24, 24)));
    EXPECT_EQ(PixelsIn(canvas, gfx::Rect(60, 30, 84, 54)),
              PixelsIn(Pictures::Load(Pictures::kEndImage), gfx::Rect(0, 0, 24, 24)));
}

// Task pictures are 42x42, so "24x24" in the recording marks the start node between the two tasks.
TEST_F(NodeDrawingTest, TheModelDrawsNodesInListOrder) {
    model.CreateTask({0, 0}).SetName("first");
    model.CreateStart({300, 0});
    model.CreateTask({0, 300}).SetName("second");
    gfx::RecordingDC dc;
    model.Draw(dc);
    const std::string dump = dc.Dump();
    const size_t first = dump.find("\"first\"");
    const size_t start = dump.find("24x24");
    const size_t second = dump.find("\"second\"");
    // Checking the last position is enough: npos is the largest size_t, so if one of the others
    // were missing, a comparison below would fail.
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, start);
    EXPECT_LT(start, second);
}

// Start and end pictures are 24 square, all others 42 square. More than a tenth of the pixels must
// differ from white, which is more than 176 of the 1764 in a 42 square picture.
TEST(PicturesTest, EveryNumberHasItsOwnPictureOfTheRightSize) {
    std::vector<std::vector<gfx::Color>> seen;
    for (uint16_t number : Pictures::Numbers()) {
        const gfx::Bitmap bitmap = Pictures::Load(number);
        const bool node = number == Pictures::kStartImage || number == Pictures::kEndImage;
        const int32_t size = node ? 24 : 42;
        ASSERT_EQ(bitmap.GetSize(), gfx::Size(size, size)) << number;
        std::vector<gfx::Color> pixels = bitmap.Pixels();
        // Something is drawn: not a blank square.
        EXPECT_GT(std::count_if(pixels.begin(), pixels.end(),
                                [](gfx::Color c) { return c != gfx::kWhite; }),
                  size * size / 10)
            << number;
        for (const auto& other : seen)
            EXPECT_NE(pixels, other) << number;
        // Added after the comparison, so a picture is only compared with those before it; that
        // covers each pair once.
        seen.push_back(std::move(pixels));
    }
    // A number without a picture gives a null bitmap, not an error.
    EXPECT_TRUE(Pictures::Load(204).IsNull());
}

TEST(PicturesTest, EveryTaskTypeHasAPicture) {
    for (const TaskType& type : TaskTypes::Instance().TaskTypesInKeyOrder())
        EXPECT_FALSE(Pictures::Load(type.imageId).IsNull()) << type.key;
}

// The hot spot is the pixel of the image that counts as the pointer's position, so it has to lie
// inside the visible shape for the user to aim with it.
TEST(PicturesTest, CursorsAreDistinctWithTheirHotSpots) {
    struct Case {
        uint16_t number;
        const char* name;
        gfx::Point hotSpot;
    };
    const Case cases[] = {
        {Pictures::kShapeCursor, "shape", {1, 1}},
        {Pictures::kEndHandleCursor, "end-handle", {10, 10}},
        {Pictures::kSelectedShapeCursor, "selected-shape", {1, 1}},
    };
    std::vector<std::vector<gfx::Color>> seen;
    for (const Case& c : cases) {
        const ui::Cursor cursor = Pictures::LoadCursor(c.number);
        EXPECT_EQ(cursor.GetKind(), ui::Cursor::Kind::Custom);
        EXPECT_EQ(cursor.Name(), c.name);
        EXPECT_EQ(cursor.HotSpot(), c.hotSpot);
        // The hot spot is on the drawing, not on the background.
        EXPECT_NE(cursor.Image().GetPixel(c.hotSpot.x, c.hotSpot.y), gfx::kWhite) << c.name;
        std::vector<gfx::Color> pixels = cursor.Image().Pixels();
        for (const auto& other : seen)
            EXPECT_NE(pixels, other) << c.name;
        seen.push_back(std::move(pixels));
    }
    // An unknown cursor number gives a null cursor, as an unknown picture number gives a null
    // bitmap.
    EXPECT_TRUE(Pictures::LoadCursor(157).IsNull());
}

} // namespace
} // namespace pv
