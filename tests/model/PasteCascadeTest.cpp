/*
 * Checks the shift given to repeated pastes, so that copies do not cover each other. A repeat is
 * the same block at the same origin as the paste just before; each one adds (2, 2), and any change
 * starts again at (0, 0).
 */
#include "model/PasteCascade.h"

#include <gtest/gtest.h>

namespace pv::test {
namespace {

using gfx::Point;

// Each paste in turn, and where it lands beyond the first paste's place.
struct PasteCase {
    const char* what;
    const char* block;
    Point origin;
    Point shift;
};

TEST(PasteCascadeTest, RepeatsOfOneBlockStepTwoUnitsEach) {
    PasteCascade cascade;
    const PasteCase pastes[] = {
        {"a first paste", "A", {0, 0}, {0, 0}},
        {"the same block", "A", {0, 0}, {2, 2}},
        {"and again", "A", {0, 0}, {4, 4}},
        {"after a scroll", "A", {0, 3}, {0, 0}},
        {"again there", "A", {0, 3}, {2, 2}},
        {"another block", "B", {0, 3}, {0, 0}},
        {"the first block again", "A", {0, 3}, {0, 0}},
        {"a block as long", "C", {0, 3}, {0, 0}},
        {"an empty block", "", {0, 3}, {0, 0}},
        {"an empty block again", "", {0, 3}, {2, 2}},
    };
    // One cascade goes through all rows, so their order matters. "A" returns after "B" with no
    // shift, as only the latest paste is remembered.
    for (const PasteCase& p : pastes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(cascade.Next(p.block, p.origin), p.shift);
    }
}

} // namespace
} // namespace pv::test
