// The model's hit tests, which go through its spatial index, find the shape
// a walk of the whole shape list finds, at every point of a dense grid over
// the view and around it, on random diagrams after random input: moves of
// nodes and selections, handle drags that reshape connectors, scrolls,
// raises, pastes, deletes.

#include "GestureSoak.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

constexpr uint64_t kSeeds = 6;
constexpr int32_t kStepsBetweenChecks = 40;
constexpr int32_t kChecks = 3;
constexpr int32_t kGridStep = 3;

TEST(HitIndexTest, FindsWhatAWalkOfTheShapesFindsAtEveryPointOfADenseGrid) {
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        GestureSoak soak(1000 + seed);
        for (int32_t check = 0; check <= kChecks; ++check) {
            ASSERT_EQ(soak.HitTestsDisagree(kGridStep), "")
                << "seed " << 1000 + seed << " after " << check * kStepsBetweenChecks
                << " steps: " << soak.Summary();
            for (int32_t step = 0; step < kStepsBetweenChecks; ++step)
                soak.Step();
            ASSERT_EQ(soak.Check(), "") << "seed " << 1000 + seed;
        }
    }
}

} // namespace
} // namespace pv::test
