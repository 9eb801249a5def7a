// The music box and the light show it leads to (tests/fixtures/scripted, scene "MusicBox"): the
// handle's two turns, the curtain, the saved flag and the music, the twelve light changes and the
// move at 12.9 s, and input blocked from the first turn until the show's view is gone.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/RoomObject/c1/RaindeerAnim.h"
#include "unit/game/RoomObject/ScriptedFixture.h"

namespace Trevalo::Scripts::RoomObject::c1 {
namespace {

using gametest::kAcrossTween;
using gametest::kSameFrame;
using gametest::PlayTimes;
using gametest::StateOf;
using gametest::StepUntil;
using State::StateName;

using OrgelAnimTest = gametest::ScriptedFixture;

float Alpha(eng::SpriteRenderer* r) {
    return r ? r->color.a : -1.0f;
}

// The handle fades through down, left, up, right twice in 2 s and ends on the down picture.
TEST_F(OrgelAnimTest, HandleMakesTwoTurnsAndEndsDown) {
    Open("MusicBox");
    Set(StateName::IsSetOrgelHandle, 1);
    ASSERT_TRUE(h.Tap("MusicBox_Zoom/Crank"));
    EXPECT_TRUE(gametest::Input().IsAnimating());
    EXPECT_EQ(1u, PlayTimes("Audio/SE/se_crank").size());
    ASSERT_NE(nullptr, h.Find("BlackCurtain"));  // created, not shown yet
    // In the middle of each 0.25 s step exactly two pictures show: the one fading out and the next.
    const std::string order[] = {"Down", "Left", "Up", "Right", "Down", "Left", "Up", "Right", "Down"};
    h.driver().Wait(0.125);
    for (int step = 1; step <= 8; ++step) {
        std::set<std::string> visible;
        for (const char* name : {"Down", "Left", "Up", "Right"})
            if (Alpha(Renderer(std::string("MusicBox_Zoom/Crank/Handle_") + name)) > 0.01f)
                visible.insert(name);
        EXPECT_EQ((std::set<std::string>{order[step - 1], order[step]}), visible) << "step " << step;
        h.driver().Wait(0.25);
    }
    EXPECT_NEAR(1.0f, Alpha(Renderer("MusicBox_Zoom/Crank/Handle_Down")), 0.01f);
    EXPECT_NEAR(0.0f, Alpha(Renderer("MusicBox_Zoom/Crank/Handle_Left")), 0.01f);
    EXPECT_NEAR(0.0f, Alpha(Renderer("MusicBox_Zoom/Crank/Handle_Up")), 0.01f);
    EXPECT_NEAR(0.0f, Alpha(Renderer("MusicBox_Zoom/Crank/Handle_Right")), 0.01f);
}

// After the turns the curtain falls; once it covers the view the flag is saved, the music box's
// tune starts (nothing was playing) and the view moves to the show. The show's lights change at
// their times, the sound only when a light comes on; at 12.9 s the show moves on and only then is
// input free again.
TEST_F(OrgelAnimTest, LightShowFollowsAndKeepsInputBlockedUntilItsViewIsGone) {
    Open("MusicBox");
    Set(StateName::IsSetOrgelHandle, 1);
    ASSERT_TRUE(h.Tap("MusicBox_Zoom/Crank"));

    auto showCreated = StepUntil([&] { return h.Find("Reindeer_Show") != nullptr; });
    ASSERT_TRUE(showCreated);
    EXPECT_EQ(1, StateOf(StateName::IsPlayOrgelBgm));
    EXPECT_EQ(1, SavedState(StateName::IsPlayOrgelBgm));
    auto* audio = Audio::AudioManager::ExistingInstance();
    EXPECT_TRUE(audio->IsPlayBGM());
    EXPECT_EQ("Audio/BGM/bgm_orgel", audio->BGMSource->clip->path);

    // The show starts in its first frame; record every change of its sprite from then on.
    auto* anim = h.Find("Reindeer_Show/ShowLights")->GetComponent<RaindeerAnim>();
    ASSERT_TRUE(StepUntil([&] { return anim->started(); }));
    const double start = Now();
    auto* lights = Renderer("Reindeer_Show/ShowLights");
    std::vector<std::pair<double, std::string>> changes;
    eng::SpriteRef last = lights->sprite;
    bool blockedThroughout = true;
    while (h.Find("Reindeer_Show") && Now() < start + 20) {
        h.engine().Frame();
        if (!h.Find("Reindeer_Show/ShowLights")) break;
        if (lights->sprite != last) {
            last = lights->sprite;
            changes.emplace_back(Now() - start, last ? last->path : "none");
        }
        blockedThroughout = blockedThroughout && !gametest::Input().CanInput();
    }
    EXPECT_TRUE(blockedThroughout);
    const std::vector<std::pair<double, std::string>> expected = {
        {2.0, "Sprites/light_right"}, {3.2, "none"},  {3.7, "Sprites/light_left"},   {4.9, "none"},
        {5.4, "Sprites/light_left"},  {6.6, "none"},  {7.1, "Sprites/light_left"},   {8.3, "none"},
        {8.8, "Sprites/light_right"}, {10.0, "none"}, {10.5, "Sprites/light_right"}, {11.7, "none"}};
    ASSERT_EQ(expected.size(), changes.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].first, changes[i].first, kSameFrame) << i;
        EXPECT_EQ(expected[i].second, changes[i].second) << i;
    }
    auto sounds = PlayTimes("Audio/SE/se_light");
    ASSERT_EQ(6u, sounds.size());
    const double lit[] = {2.0, 3.7, 5.4, 7.1, 8.8, 10.5};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(start + lit[i], sounds[i], kSameFrame) << i;

    // The move at 12.9 s: the next view exists, the show's view goes at the end of that frame.
    ASSERT_NE(nullptr, h.Find("Reindeer_Zoom"));
    EXPECT_EQ(1u, gametest::LogCount("Move to Reindeer_Zoom"));
    auto moveLine = gametest::LogTime("Move to Reindeer_Zoom");
    EXPECT_NEAR(start + 12.9, *moveLine, kSameFrame);
    h.engine().Frame();
    EXPECT_FALSE(gametest::Input().IsAnimating());
    EXPECT_TRUE(h.Tap("Reindeer_Zoom/Panel"));
    EXPECT_EQ(1u, PlayTimes("Audio/SE/se_tap").size());
}

// A track already playing is left alone.
TEST_F(OrgelAnimTest, PlayingMusicIsLeftAlone) {
    Open("MusicBox");
    auto* audio = Audio::AudioManager::ExistingInstance();
    audio->BGMLoadAndPlay("bgm_main");
    Set(StateName::IsSetOrgelHandle, 1);
    ASSERT_TRUE(h.Tap("MusicBox_Zoom/Crank"));
    ASSERT_TRUE(StepUntil([&] { return h.Find("Reindeer_Show") != nullptr; }));
    EXPECT_EQ(1, StateOf(StateName::IsPlayOrgelBgm));
    EXPECT_EQ("Audio/BGM/bgm_main", audio->BGMSource->clip->path);
    EXPECT_TRUE(PlayTimes("Audio/BGM/bgm_orgel").empty());
}

// Leaving the show's view early (any destruction) stops the remaining changes and still releases
// input.
TEST_F(OrgelAnimTest, ShowEndedEarlyStopsItsLightsAndReleasesInput) {
    Open("MusicBox");
    Set(StateName::IsSetOrgelHandle, 1);
    ASSERT_TRUE(h.Tap("MusicBox_Zoom/Crank"));
    ASSERT_TRUE(StepUntil([&] { return h.Find("Reindeer_Show") != nullptr; }));
    h.driver().Wait(3);
    size_t soundsSoFar = PlayTimes("Audio/SE/se_light").size();
    h.engine().Destroy(h.Find("Reindeer_Show"));
    h.engine().Frame();
    EXPECT_FALSE(gametest::Input().IsAnimating());
    h.driver().Wait(12);
    EXPECT_EQ(soundsSoFar, PlayTimes("Audio/SE/se_light").size());
    EXPECT_EQ(nullptr, h.Find("Reindeer_Zoom"));
}

// Without the handle set the crank refuses the tap and nothing turns.
TEST_F(OrgelAnimTest, CrankWithoutTheHandleIsRefused) {
    Open("MusicBox");
    ASSERT_TRUE(h.Tap("MusicBox_Zoom/Crank"));
    EXPECT_EQ(1u, gametest::LogCount("Invalid"));
    EXPECT_FALSE(gametest::Input().IsAnimating());
    EXPECT_TRUE(PlayTimes("Audio/SE/se_crank").empty());
}

}  // namespace
}  // namespace Trevalo::Scripts::RoomObject::c1
