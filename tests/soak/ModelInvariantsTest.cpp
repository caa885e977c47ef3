// The soak and the fuzz targets trust BrokenInvariant to notice a broken
// model: each row breaks one invariant through the model's own interface
// and expects it named.

#include "ModelInvariants.h"

#include "model/GenericState.h"
#include "model/Transition.h"
#include "view/CanvasHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace pv::test {
namespace {

// Starts with two tasks joined by one connector. The texts expected in the rows carry the ids 101,
// 102 and 103, so SetUp has to make first, second and connector in this order, before any other
// shape.
class ModelInvariantsTest : public CanvasHarness {
protected:
    void SetUp() override {
        CanvasHarness::SetUp();
        first = &Model().CreateTask({60, 60});
        second = &Model().CreateTask({300, 60});
        // A task can both start and end a connector, so the qualified calls pick its key as a
        // source for first and its key as a target for second.
        connector = Model().Connect(*first, second, first->StartableState::GetConnectionPointKey(),
                                    second->EndableState::GetConnectionPointKey(), {});
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use connector
        // without a null check.
        ASSERT_NE(connector, nullptr);
    }

    // The connector back in the outgoing list of its source alone.
    void Reattach() {
        // Both nodes are searched because one row lists the connector twice in first and another
        // lists it in second too. Removal repeats until the count is 0, and AttachSource then puts
        // the single entry back.
        for (GenericState* node : {first, second})
            while (std::ranges::count(node->GetOutgoing(), connector) > 0)
                node->StartableState::RemoveTransition(connector);
        connector->AttachSource(*first, connector->GetSourceKey());
    }

    GenericState* first = nullptr;
    GenericState* second = nullptr;
    Transition* connector = nullptr;
    // A node of no model.
    GenericState stray{900, nullptr, {1, 1, 14, 16}, "stray"};
};

TEST_F(ModelInvariantsTest, AModelMadeByItsOwnOperationsKeepsThemAll) {
    EXPECT_EQ(BrokenInvariant(Model()), "");
    Model().GetSelection().Add(connector);
    Model().GetSelection().Add(first);
    EXPECT_EQ(BrokenInvariant(Model()), "");
}

// The rows share one model, so each mend has to undo its break completely: a leftover could be
// reported in place of the next row's fault.
TEST_F(ModelInvariantsTest, EachBrokenInvariantIsNamed) {
    const struct {
        const char* broken;
        std::function<void()> breakIt;
        std::function<void()> mendIt;
    } rows[] = {
        {"paste list not empty",
         [&] { Model().GetPasteList().push_back(std::make_unique<GenericState>()); },
         [&] { Model().GetPasteList().clear(); }},
        {"selection holds something the model does not",
         [&] { Model().GetSelection().Add(&stray); },
         [&] { Model().GetSelection().Remove(&stray); }},
        {"menu target is not a shape of the model",
         [&] { Model().GetHiddenWindow().SetTarget(&stray); },
         [&] { Model().GetHiddenWindow().SetTarget(nullptr); }},
        {"GenericState 101 lists Transition 103 twice",
         [&] { first->StartableState::AddTransition(connector); }, [&] { Reattach(); }},
        {"GenericState 102 lists Transition 103, which leaves another node",
         [&] { second->StartableState::AddTransition(connector); }, [&] { Reattach(); }},
        {"registry holds ids the model does not", [&] { Model().Register(&stray, 900); },
         [&] { Model().Unregister(900, stray); }},
        {"GenericState 101 not registered under its id", [&] { Model().Register(second, 101); },
         [&] { Model().Register(first, 101); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.broken);
        row.breakIt();
        EXPECT_EQ(BrokenInvariant(Model()), row.broken);
        // stray is destroyed before the view in the base fixture, so a mend also has to take its
        // pointer out of the model.
        row.mendIt();
        EXPECT_EQ(BrokenInvariant(Model()), "");
    }
}

} // namespace
} // namespace pv::test
