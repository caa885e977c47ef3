// The model's hit tests, which go through its spatial index, find the shape
// a walk of the whole shape list finds, at every point of a dense grid over
// the view and around it, on random diagrams after random input: moves of
// nodes and selections, handle drags that reshape connectors, scrolls,
// raises, pastes, deletes.

#include "GestureSoak.h"
#include "HitIndexAgreement.h"
#include "support/TestView.h"

#include "model/GenericState.h"
#include "model/Transition.h"

#include <gtest/gtest.h>

#include <vector>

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

// Tasks and connectors made, moved, raised and deleted before anything asks
// the index, which is built at the first question; then moved again, which
// the built index follows.
class ChangesBeforeTheFirstQuery {
public:
    explicit ChangesBeforeTheFirstQuery(uint64_t seed) : random(seed) {}

    void MakeTasksAndConnectors() {
        std::vector<GenericState*> tasks;
        for (int32_t n = 0; n < 8; ++n)
            tasks.push_back(&model.CreateTask({random.Between(0, 400), random.Between(0, 300)}));
        for (int32_t n = 0; n < 10; ++n) {
            GenericState& from = *tasks[random.Below(8)];
            GenericState& to = *tasks[random.Below(8)];
            model.Connect(from, &to, {2, SideRight}, {2, SideLeft}, {});
        }
        model.Connect(*tasks[0], nullptr, {2, SideBottom}, {2, SideLeft}, {300, 330});
    }

    // A random half of the shapes, in list order.
    std::vector<Shape*> SomeShapes() {
        std::vector<Shape*> some;
        for (const auto& slot : model.GetModelData().Shapes()) {
            if (random.Chance(50))
                some.push_back(slot.get());
        }
        return some;
    }

    void MoveSome() {
        model.GetSelection().Clear();
        for (Shape* shape : SomeShapes())
            model.GetSelection().Add(shape);
        model.MoveSelection({random.Between(-20, 20), random.Between(-20, 20)});
        model.GetSelection().Clear();
    }

    void RaiseSome() {
        for (Shape* shape : SomeShapes())
            model.Raise(*shape);
    }

    void DeleteSome() {
        std::vector<Shape*> some = SomeShapes();
        model.GetSelection().Clear();
        for (std::size_t n = 0; n < some.size(); n += 4)
            model.GetSelection().Add(some[n]);
        model.DeleteSelected(Confirm::No);
    }

    ui::headless::HeadlessBackend backend{{1024, 768}};
    TestView view{{480, 360}};
    ModelMgr& model = view.Model();
    SoakRandom random;
};

TEST(HitIndexTest, BuiltAtTheFirstQueryItHoldsEveryChangeMadeBefore) {
    const gfx::Rect area{-40, -40, 520, 400};
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        ChangesBeforeTheFirstQuery changes(2000 + seed);
        changes.MakeTasksAndConnectors();
        changes.MoveSome();
        changes.RaiseSome();
        changes.DeleteSome();
        changes.MoveSome();
        changes.model.CreateTask({200, 150});
        ASSERT_FALSE(changes.model.GetModelData().HitIndexIsBuilt()) << "seed " << 2000 + seed;
        ASSERT_GT(changes.model.GetModelData().Size(), 8u) << "seed " << 2000 + seed;
        EXPECT_EQ(HitIndexDisagreement(changes.model, area, kGridStep), "")
            << "seed " << 2000 + seed;
        ASSERT_TRUE(changes.model.GetModelData().HitIndexIsBuilt());
        changes.MoveSome();
        changes.DeleteSome();
        changes.RaiseSome();
        EXPECT_EQ(HitIndexDisagreement(changes.model, area, kGridStep), "")
            << "seed " << 2000 + seed << " after the build";
    }
}

} // namespace
} // namespace pv::test
