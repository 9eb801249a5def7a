/*
 * Plays sound effects and music through the audio manager and checks the outcome from three sides:
 * the state of its two sources, the audio system's playback records and the captured log. Each
 * test gets its own game from the fixture, so counts start afresh, and time moves on only through
 * the frames and waits a test asks for. The effect source and the music source are checked for
 * what happens on overlap, restart, pause, mute, a scene change and missing sounds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Audio {
namespace {

using gametest::GameHarness;

class AudioManagerTest : public ::testing::Test {
protected:
    GameHarness h{"audio"};
    AudioManager* am() { return AudioManager::Instance(); }
    eng::AudioSource* se() { return am()->SESource.Get(); }
    eng::AudioSource* bgm() { return am()->BGMSource.Get(); }
    eng::AudioClipRef clip(const std::string& path) { return h.engine().assets().LoadClip(path); }
    // Counts starts, not sounding clips: a restart adds a record, while resuming paused music adds
    // none. The path must be the full resource path, even when the sound was played by its short
    // name.
    size_t plays(const std::string& path, bool oneShot) {
        size_t n = 0;
        for (auto& r : h.engine().audio().records())
            if (r.clip == path && r.oneShot == oneShot) ++n;
        return n;
    }
};

TEST_F(AudioManagerTest, OneShotsOverlapAndLeaveTheSourceClip) {
    am()->SEPlay(clip("Audio/SE/se_b"));
    for (int i = 0; i < 3; ++i) {
        am()->SEPlayOneShot(clip("Audio/SE/se_a"));
        h.engine().Frame();
    }
    am()->SEPlayOneShot("se_a");  // the name form plays the same resource
    // Three plays by clip and one by name make 4, under one path.
    EXPECT_EQ(4u, plays("Audio/SE/se_a", true));
    EXPECT_EQ(4u, GameHarness::CountLog("PlayOneShot"));
    EXPECT_EQ("Audio/SE/se_b", se()->clip->path);
    EXPECT_TRUE(se()->isPlaying());
}

TEST_F(AudioManagerTest, PlayDropsWhilePlayingAndOverPlayRestarts) {
    am()->SEPlay(clip("Audio/SE/se_a"));
    // Short enough that se_a is still playing, which is what makes the next two calls drop.
    h.driver().Wait(0.2);
    am()->SEPlay(clip("Audio/SE/se_b"));
    am()->SEPlay("se_b");
    EXPECT_EQ("Audio/SE/se_a", se()->clip->path);
    EXPECT_EQ(0u, plays("Audio/SE/se_b", false));

    am()->SEOverPlay(clip("Audio/SE/se_b"));
    EXPECT_EQ("Audio/SE/se_b", se()->clip->path);
    EXPECT_EQ(1u, plays("Audio/SE/se_b", false));
    // No frame has run since the restart, so the position is still exactly at the start.
    EXPECT_NEAR(0.0, se()->time(), 1e-9);

    h.driver().Wait(0.6);  // the clip has ended: SEPlay plays again
    EXPECT_FALSE(se()->isPlaying());
    am()->SEPlay("se_a");
    // The first start at the top of the test and this one; the calls in between played se_b or
    // nothing.
    EXPECT_EQ(2u, plays("Audio/SE/se_a", false));
}

TEST_F(AudioManagerTest, PauseThenPlayResumesTheMusic) {
    am()->BGMLoadAndPlay("bgm_title");
    h.driver().Wait(0.5);
    am()->BGMPause();
    EXPECT_FALSE(am()->IsPlayBGM());
    // Had the position run on during the pause, it would read about 1.5 below instead of 0.5.
    h.driver().Wait(1.0);
    am()->BGMPlay();
    EXPECT_TRUE(am()->IsPlayBGM());
    EXPECT_NEAR(0.5, bgm()->time(), 0.02);  // where it was paused, not the start
    EXPECT_EQ(1u, plays("Audio/BGM/bgm_title", false));
    EXPECT_EQ(1u, GameHarness::CountLog("BGMPause"));
    EXPECT_EQ(1u, GameHarness::CountLog("BGMPlay"));

    am()->BGMStop();
    am()->BGMPlay();  // not paused: plays from the start
    // Stopping drops the paused position, so this play is a second start and adds a record.
    EXPECT_EQ(2u, plays("Audio/BGM/bgm_title", false));
}

TEST_F(AudioManagerTest, MuteAndMusicSurviveASceneChange) {
    AudioManager* first = am();
    am()->BGMLoadAndPlay(clip("Audio/BGM/bgm_title"));
    am()->BGMMute();
    am()->SEMute();
    h.driver().Wait(0.5);
    h.engine().LoadSceneNow("Next");
    h.engine().Frame();
    EXPECT_EQ(nullptr, h.Find("AudioManagerCopy"));  // the later copy went, with its sources
    ASSERT_EQ(first, am());
    EXPECT_TRUE(bgm()->mute);
    EXPECT_TRUE(se()->mute);
    EXPECT_TRUE(am()->IsPlayBGM());
    EXPECT_GT(bgm()->time(), 0.5);  // played on silently
    am()->SEPlayOneShot(clip("Audio/SE/se_a"));
    EXPECT_TRUE(h.engine().audio().records().back().muted);
    am()->BGMUnMute();
    am()->SEUnMute();
    EXPECT_FALSE(bgm()->mute);
    EXPECT_FALSE(se()->mute);
}

TEST_F(AudioManagerTest, EmptyAndMissingClips) {
    am()->BGMLoadAndPlay(clip("Audio/BGM/bgm_title"));
    // Drops what starting the music logged, so the zero below covers just the three empty-clip
    // calls.
    eng::Log::ClearCapture();
    am()->SEPlay(eng::AudioClipRef());
    am()->SEOverPlay(eng::AudioClipRef());
    am()->SEPlayOneShot(eng::AudioClipRef());
    EXPECT_EQ(0u, GameHarness::CapturedLines());
    EXPECT_EQ(nullptr, se()->clip);

    // A name with no sound behind it is reported and changes nothing.
    am()->BGMLoadAndPlay("no_such_bgm");
    am()->SEOverPlay("no_such_se");
    EXPECT_EQ(1u, GameHarness::CountLogPrefix("AudioManager: no sound 'Audio/BGM/no_such_bgm'"));
    EXPECT_EQ(1u, GameHarness::CountLogPrefix("AudioManager: no sound 'Audio/SE/no_such_se'"));
    // The title music from the top of the test plays on through the failed load.
    EXPECT_TRUE(am()->IsPlayBGM());
    EXPECT_EQ(nullptr, se()->clip);

    // The music's clip form hands an empty clip on: the music stops.
    am()->BGMLoadAndPlay(eng::AudioClipRef());
    EXPECT_FALSE(am()->IsPlayBGM());
}

}  // namespace
}  // namespace Trevalo::Scripts::Audio
