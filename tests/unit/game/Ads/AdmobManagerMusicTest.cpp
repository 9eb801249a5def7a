// The music around full-screen ads: what was playing before an ad resumes where it was, and
// where nothing was playing (the rooms before the music box is turned) nothing starts.
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Audio/AudioManager.h"
#include "engine/audio/AudioSystem.h"
#include "unit/game/Ads/AdsHarness.h"

namespace Trevalo::Scripts::Ads::Admob::test {
namespace {

using Audio::AudioManager;

enum class Ad { Interstitial, Rewarded };
enum class Music { Playing, Stopped, Muted };

eng::AudioSource& Bgm(AdsHarness& a) {
    return *a.engine().FindByPath("AudioManager/BGM")->GetComponent<eng::AudioSource>();
}

// Plays of the music source's own clip so far (a resume is not a play; a restart is).
size_t MusicPlays(AdsHarness& a) {
    size_t n = 0;
    for (const eng::PlayRecord& r : a.engine().audio().records())
        if (r.source == Bgm(a).GetInstanceID() && !r.oneShot) ++n;
    return n;
}

// Shows the ad, lets `during` act while it is up, and closes it once it may be closed. A trip out
// of the app during a video uses up the return that would end it, so the video's own return
// then brings the interstitial: that one is watched and closed too.
template <class During>
void ShowAndClose(AdsHarness& a, Ad ad, During during) {
    if (ad == Ad::Interstitial)
        a.m->InterstitialShow();
    else
        a.m->RewardBasedVideoShow(RewardTargetType::WatchHint);
    a.Frames(30);
    ASSERT_TRUE(a.Exists("AdOverlay"));
    during();
    a.Frames(300);
    for (int ads = 0; ads < 2 && a.Exists("AdOverlay"); ++ads) {
        ASSERT_TRUE(a.Tap("AdOverlay/CloseButton"));
        a.Frames(2);
        if (a.Exists("AdOverlay")) a.Frames(200);
    }
    ASSERT_FALSE(a.Exists("AdOverlay"));
}

TEST(AdmobManagerMusicTest, AfterAnAdOnlyTheMusicPlayingBeforeItResumes) {
    struct Case {
        Ad ad;
        Music music;
        bool tripsOut;  // the player leaves the app twice while the ad shows
    };
    for (Ad ad : {Ad::Interstitial, Ad::Rewarded})
        for (Music music : {Music::Playing, Music::Stopped, Music::Muted})
            for (bool tripsOut : {false, true}) {
                const Case c{ad, music, tripsOut};
                SCOPED_TRACE(std::string(c.ad == Ad::Interstitial ? "interstitial" : "rewarded video") +
                             ", music " +
                             (c.music == Music::Playing   ? "playing"
                              : c.music == Music::Stopped ? "stopped"
                                                          : "playing muted") +
                             (c.tripsOut ? ", two trips out of the app during the ad" : ""));
                AdsHarness a;
                a.Wait(1);
                AudioManager* audio = AudioManager::Instance();
                if (c.music == Music::Stopped) audio->BGMStop();
                if (c.music == Music::Muted) audio->BGMMute();
                const size_t plays = MusicPlays(a);
                ShowAndClose(a, c.ad, [&] {
                    EXPECT_FALSE(audio->IsPlayBGM());
                    if (!c.tripsOut) return;
                    // The first return ends the ad's own trip out; the second asks for an
                    // interstitial, which cannot show over the ad.
                    for (int i = 0; i < 2; ++i) {
                        a.engine().NotifyPause(true);
                        a.engine().NotifyPause(false);
                        a.Frames(2);
                    }
                });
                const bool before = c.music != Music::Stopped;
                EXPECT_EQ(before, audio->IsPlayBGM());
                EXPECT_EQ(c.music == Music::Muted, Bgm(a).mute);
                EXPECT_EQ(plays, MusicPlays(a));  // resumed where it was, never restarted
            }
}

// The game may set the music itself while an ad shows (a scene that starts or stops its own):
// that stands when the ad ends.
TEST(AdmobManagerMusicTest, MusicTheGameChangedDuringTheAdIsLeftAsTheGameSetIt) {
    for (bool startsOwn : {false, true}) {
        SCOPED_TRACE(startsOwn ? "the game starts its own music during the ad" : "the game stops the music");
        AdsHarness a;
        a.Wait(1);
        AudioManager* audio = AudioManager::Instance();
        size_t plays = 0;
        ShowAndClose(a, Ad::Rewarded, [&] {
            if (startsOwn)
                audio->BGMLoadAndPlay("bgm_test");
            else
                audio->BGMStop();
            plays = MusicPlays(a);
        });
        EXPECT_EQ(startsOwn, audio->IsPlayBGM());
        EXPECT_EQ(plays, MusicPlays(a));
    }
}

// One game's worth of ads: the answer of one ad does not carry over to the next.
TEST(AdmobManagerMusicTest, EachAdResumesWhatPlayedBeforeItAcrossMuteAndTheMusicBoxTune) {
    AdsHarness a;
    a.Wait(1);
    AudioManager* audio = AudioManager::Instance();
    audio->BGMStop();  // the rooms before the music box
    ShowAndClose(a, Ad::Interstitial, [] {});
    EXPECT_FALSE(audio->IsPlayBGM());
    a.Wait(1);

    audio->BGMLoadAndPlay("bgm_test");  // the music box's tune starts: nothing counts as playing
    audio->BGMMute();                   // then the player switches the sound off
    audio->SEMute();
    const size_t plays = MusicPlays(a);
    ShowAndClose(a, Ad::Rewarded, [] {});
    EXPECT_TRUE(audio->IsPlayBGM());
    EXPECT_TRUE(Bgm(a).mute);
    audio->BGMUnMute();  // and on again: the tune goes on where it was
    audio->SEUnMute();
    EXPECT_TRUE(a.MusicPlaying());
    EXPECT_EQ(plays, MusicPlays(a));
    a.Wait(1);

    audio->BGMStop();
    ShowAndClose(a, Ad::Interstitial, [] {});
    EXPECT_FALSE(audio->IsPlayBGM());
}

}  // namespace
}  // namespace Trevalo::Scripts::Ads::Admob::test
