// Santa's scene (tests/fixtures/scripted, scene "Santa"): the cross-fade, the states saved under the
// curtain, the pictures switched off, the move 2 s later and input released once the curtain is up.
#include "unit/game/RoomObject/ScriptedFixture.h"

namespace Trevalo::Scripts::RoomObject::c2 {
namespace {

using gametest::kAcrossTween;
using gametest::kSameFrame;
using gametest::StateOf;
using gametest::StepUntil;
using State::StateName;

using SantaAnimTest = gametest::ScriptedFixture;

TEST_F(SantaAnimTest, CheersUpSavesAndMovesOn) {
    Open("Santa");  // the view has started: the sequence runs from this frame
    const double start = Now();
    EXPECT_TRUE(gametest::Input().IsAnimating());
    auto* sad = Renderer("Santa_Happy/Santa/SadSanta");
    auto* happy = Renderer("Santa_Happy/Santa/HappySanta");
    auto* reindeer = Renderer("Santa_Happy/Santa/SleighReindeer");
    h.driver().Wait(0.9);
    EXPECT_FLOAT_EQ(1.0f, sad->color.a);
    EXPECT_FLOAT_EQ(0.0f, happy->color.a);
    h.driver().Wait(1.2);  // 2.1 s: the fade is over
    EXPECT_NEAR(0.0f, sad->color.a, 0.01f);
    EXPECT_NEAR(1.0f, happy->color.a, 0.01f);
    EXPECT_EQ(nullptr, h.Find("BlackCurtain"));

    auto curtain = StepUntil([&] { return h.Find("BlackCurtain") != nullptr; });
    ASSERT_TRUE(curtain);
    EXPECT_NEAR(start + 3.0, *curtain, kAcrossTween);
    auto covered = StepUntil([] { return StateOf(StateName::IsClearRaindeerSettingMystery) == 1; });
    ASSERT_TRUE(covered);
    EXPECT_NEAR(*curtain + 0.4, *covered, kAcrossTween);
    EXPECT_EQ(1, StateOf(StateName::IsUseRaindeer));
    EXPECT_EQ(1, SavedState(StateName::IsUseRaindeer));
    EXPECT_EQ(1, SavedState(StateName::IsClearRaindeerSettingMystery));
    EXPECT_FALSE(reindeer->enabled());
    EXPECT_FALSE(happy->enabled());
    EXPECT_TRUE(sad->enabled());
    auto happySound = gametest::PlayTimes("Audio/SE/se_happy");
    ASSERT_EQ(1u, happySound.size());
    EXPECT_NEAR(*covered, happySound[0], kSameFrame);

    auto moved = StepUntil([&] { return h.Find("Santa_Zoom") != nullptr; });
    ASSERT_TRUE(moved);
    EXPECT_NEAR(*covered + 2.0, *moved, kSameFrame);
    EXPECT_TRUE(gametest::Input().IsAnimating());
    auto released = StepUntil([] { return !gametest::Input().IsAnimating(); });
    ASSERT_TRUE(released);
    EXPECT_NEAR(*moved + 0.4, *released, kAcrossTween);
    h.engine().Frame();
    EXPECT_EQ(nullptr, h.Find("BlackCurtain"));
    EXPECT_EQ(nullptr, h.Find("Santa_Happy"));
}

// Santa's 2 s timer ends with Santa: a view gone under the curtain never moves on.
TEST_F(SantaAnimTest, MoveTimerEndsWithSanta) {
    Open("Santa");
    ASSERT_TRUE(StepUntil([] { return StateOf(StateName::IsClearRaindeerSettingMystery) == 1; }));
    h.engine().Destroy(h.Find("Santa_Happy"));
    h.driver().Wait(3);
    EXPECT_EQ(nullptr, h.Find("Santa_Zoom"));
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject::c2
