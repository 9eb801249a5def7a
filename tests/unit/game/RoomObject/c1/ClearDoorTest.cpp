// The exit door (tests/fixtures/scripted, scene "Door"): saving before anything else, the music
// stopped, the loading canvas, and "Clear" loading 2 s after the canvas fully covers the screen.
#include "Scripts/Audio/AudioManager.h"
#include "unit/game/RoomObject/ScriptedFixture.h"

namespace Trevalo::Scripts::RoomObject::c1 {
namespace {

using gametest::kSameFrame;
using gametest::StepUntil;
using State::StateName;

using ClearDoorTest = gametest::ScriptedFixture;

TEST_F(ClearDoorTest, SavesFirstThenLoadsClearTwoSecondsAfterTheCover) {
    Open("Door");
    auto* audio = Audio::AudioManager::ExistingInstance();
    audio->BGMLoadAndPlay("bgm_main");
    Set(StateName::IsGetMatch, 1);  // in memory only until a save point
    ASSERT_EQ(0, SavedState(StateName::IsGetMatch));

    ASSERT_TRUE(h.Tap("Door_Open/ExitDoor"));
    EXPECT_EQ(1u, gametest::LogCount("Change To Clear Scene"));
    EXPECT_EQ(1, SavedState(StateName::IsGetMatch));
    EXPECT_FALSE(audio->IsPlayBGM());
    EXPECT_EQ(1u, gametest::PlayTimes("Audio/SE/se_exit").size());
    EXPECT_TRUE(gametest::Input().IsLoadingScene());
    EXPECT_NE(nullptr, h.Find("LoadingCanvas"));
    EXPECT_FALSE(h.Tap("Door_Open/ExitDoor"));  // input stays blocked until the next scene

    auto covered = StepUntil(NoLockHeld);
    ASSERT_TRUE(covered);
    auto loaded = StepUntil([&] { return h.engine().currentScene()->name() == "Clear"; });
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(*covered + 2.0, *loaded, kSameFrame);
    EXPECT_EQ(1u, gametest::LogCount("Change To Clear Scene"));
}

// The load timer is tied to the door.
TEST_F(ClearDoorTest, LoadTimerEndsWithTheDoor) {
    Open("Door");
    ASSERT_TRUE(h.Tap("Door_Open/ExitDoor"));
    ASSERT_TRUE(StepUntil(NoLockHeld));
    h.engine().Destroy(h.Find("Door_Open"));
    h.driver().Wait(3);
    EXPECT_EQ("Door", h.engine().currentScene()->name());
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject::c1
