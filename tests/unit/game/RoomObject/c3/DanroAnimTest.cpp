// The fireplace (tests/fixtures/scripted, scene "Fireplace"): the match used and saved at once, the
// curtain 1 s later, the melting sound 1 s after it covers, the view rebuilt 2.5 s after it covers.
#include "unit/game/RoomObject/ScriptedFixture.h"

namespace Trevalo::Scripts::RoomObject::c3 {
namespace {

using gametest::kAcrossTween;
using gametest::kSameFrame;
using gametest::PlayTimes;
using gametest::StateOf;
using gametest::StepUntil;
using State::StateName;

using DanroAnimTest = gametest::ScriptedFixture;

TEST_F(DanroAnimTest, LightsTheFireThenRebuildsTheViewUnderTheCurtain) {
    Open("Fireplace");
    eng::GameObject* oldView = h.Find("Fireplace_Zoom");
    const double tap = Now() + 2 * gametest::kFrame;
    ASSERT_TRUE(h.Tap("Fireplace_Zoom/Logs"));
    EXPECT_TRUE(gametest::Input().IsAnimating());
    EXPECT_EQ(1, StateOf(StateName::IsUseMatch));
    EXPECT_EQ(1, SavedState(StateName::IsUseMatch));
    ASSERT_EQ(1u, PlayTimes("Audio/SE/se_fire").size());
    EXPECT_NEAR(tap, PlayTimes("Audio/SE/se_fire")[0], kSameFrame);

    auto curtain = StepUntil([&] { return h.Find("BlackCurtain") != nullptr; });
    ASSERT_TRUE(curtain);
    EXPECT_NEAR(tap + 1.0, *curtain, kSameFrame);
    auto covered = StepUntil(NoLockHeld);
    ASSERT_TRUE(covered);
    EXPECT_NEAR(*curtain + 0.4, *covered, kAcrossTween);

    auto moved =
        StepUntil([&] { return h.Find("Fireplace_Zoom") != oldView || gametest::LogCount("MoveRoom") > 0; });
    ASSERT_TRUE(moved);
    EXPECT_NEAR(*covered + 2.5, *moved, kSameFrame);
    auto melt = PlayTimes("Audio/SE/se_melt");
    ASSERT_EQ(1u, melt.size());
    EXPECT_NEAR(*covered + 1.0, melt[0], kSameFrame);
    auto released = StepUntil([] { return !gametest::Input().IsAnimating(); });
    ASSERT_TRUE(released);
    EXPECT_NEAR(*moved + 0.4, *released, kAcrossTween);
    h.engine().Frame();
    EXPECT_EQ(nullptr, h.Find("BlackCurtain"));
    ASSERT_NE(nullptr, h.Find("Fireplace_Zoom"));
    EXPECT_NE(oldView, h.Find("Fireplace_Zoom"));
}

// The 1 s timer is tied to the fireplace: gone first, no curtain ever falls.
TEST_F(DanroAnimTest, CurtainTimerEndsWithTheFireplace) {
    Open("Fireplace");
    ASSERT_TRUE(h.Tap("Fireplace_Zoom/Logs"));
    h.engine().Destroy(h.Find("Fireplace_Zoom"));
    h.driver().Wait(2);
    EXPECT_EQ(nullptr, h.Find("BlackCurtain"));
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject::c3
