#include "ModelHarness.h"
#include "ProbeShape.h"

#include "platform/ui/Message.h"

#include <gtest/gtest.h>

namespace pv {
namespace {

using test::ModelHarness;
using test::ProbeShape;

class HiddenWindowTest : public ::testing::Test {
protected:
    void Command(uint32_t id) { hidden.Send(ui::Msg::Command, ui::MakeCommandParam(id)); }

    ModelHarness harness;
    HiddenWindow& hidden = harness.model.GetHiddenWindow();
    ProbeShape probe{500, &harness.view, Shape::kNodeLayer, {}};
};

TEST_F(HiddenWindowTest, IsAnInvisibleChildOfTheCanvasMadeOnAttach) {
    ASSERT_TRUE(hidden.IsCreated());
    EXPECT_EQ(hidden.GetParent(), &harness.view);
    EXPECT_TRUE(hidden.IsChild());
    EXPECT_FALSE(hidden.HasStyle(ui::Style::Visible));
    EXPECT_EQ(hidden.GetDlgCtrlID(), 1234);
    EXPECT_EQ(hidden.GetWindowRect(), harness.view.ClientToScreen(gfx::Rect(0, 0, 10, 10)));
    EXPECT_EQ(hidden.GetWindowText(), "");
    EXPECT_EQ(harness.view.GetDlgItem(1234), &hidden);
    // Attaching again keeps the one window.
    harness.model.AttachAll();
    EXPECT_EQ(harness.view.Children().size(), 1u);
}

TEST_F(HiddenWindowTest, PassesShapeMenuCommandsToItsTarget) {
    struct Case {
        uint32_t sent;
        std::vector<uint32_t> received;
    };
    const Case cases[] = {
        {32837, {32837}}, {32768, {32837}}, {32793, {32793}},
        {32791, {32791}}, {32769, {}},      {32873, {}},
    };
    hidden.SetTarget(&probe);
    for (const Case& c : cases) {
        probe.commands.clear();
        Command(c.sent);
        EXPECT_EQ(probe.commands, c.received) << c.sent;
    }
}

TEST_F(HiddenWindowTest, WithoutATargetCommandsGoNowhere) {
    Command(32793);
    hidden.SetTarget(&probe);
    hidden.ForgetTarget(probe);
    Command(32837);
    EXPECT_TRUE(probe.commands.empty());
    EXPECT_EQ(hidden.GetTarget(), nullptr);
}

TEST_F(HiddenWindowTest, ForgettingAnotherShapeKeepsTheTarget) {
    ProbeShape other{501, &harness.view, Shape::kNodeLayer, {}};
    hidden.SetTarget(&probe);
    hidden.ForgetTarget(other);
    EXPECT_EQ(hidden.GetTarget(), &probe);
}

} // namespace
} // namespace pv
