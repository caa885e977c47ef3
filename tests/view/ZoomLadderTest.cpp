#include "view/ZoomLadder.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

// From a zoom, one step in and one step out; off the ladder a step goes to
// the nearest value that way, and the ends of the ladder hold.
struct StepCase {
    int32_t from;
    int16_t in;
    int16_t out;
};

TEST(ZoomLadderTest, StepsInAndOut) {
    for (StepCase c : {StepCase{1, 2, 1},
                       {2, 3, 1},
                       {4, 6, 3},
                       {6, 8, 4},
                       {12, 16, 10},
                       {20, 24, 16},
                       {24, 24, 20},
                       {5, 6, 4},
                       {7, 8, 6},
                       {30, 24, 24}}) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(ZoomInFrom(c.from), c.in);
        EXPECT_EQ(ZoomOutFrom(c.from), c.out);
    }
}

TEST(ZoomLadderTest, KeepsAZoomWithinItsRange) {
    for (auto [zoom, kept] :
         {std::pair{0, 1}, {-5, 1}, {1, 1}, {5, 5}, {24, 24}, {25, 24}, {32767, 24}}) {
        SCOPED_TRACE(zoom);
        EXPECT_EQ(WithinLadder(zoom), kept);
    }
}

// The largest value at which the size fits the room on both axes.
struct FitCase {
    const char* name;
    gfx::Size size;
    gfx::Size room;
    int16_t zoom;
};

TEST(ZoomLadderTest, FitsTheLargestZoomThatFits) {
    for (const FitCase& c : {
             FitCase{"Tiny", {10, 10}, {800, 600}, 24},
             FitCase{"ExactlyAtTwelve", {50, 50}, {600, 600}, 12},
             FitCase{"OnePixelShortOfTwelve", {50, 50}, {599, 600}, 10},
             FitCase{"TheNarrowerAxisDecides", {100, 10}, {800, 600}, 8},
             FitCase{"TooLargeForAnyGetsTheBottom", {5000, 5000}, {800, 600}, 1},
             FitCase{"NoRoomGetsTheBottom", {1, 1}, {0, 0}, 1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitZoom(c.size, c.room), c.zoom);
    }
}

} // namespace
} // namespace pv::test
