// The bonus mode's screens on the game's own content, frame by frame: the unlock by a rewarded
// video, the fade through black into a game screen, the way back to the explanation screen, and
// the errors of levels outside the enumeration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/UI/Title/ExplainForOmake/StartOmakeButton.h"
#include "Scripts/UI/Title/Omake/OmakeManager.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::UI::Title::Omake {
// Returns references, not copies, so a test can overwrite the running manager's level or its find
// records in place and put them back later.
struct OmakeManagerTestAccess {
    static OmakeLevelType& Level(OmakeManager& m) { return m._omakeLevel; }
    static eng::Dict<OmakeManager::EasyMistakeName, OmakeManager::FindSet>& Easy(OmakeManager& m) {
        return m.easyFindSets;
    }
};
}  // namespace Trevalo::Scripts::UI::Title::Omake

namespace Trevalo::Scripts::UI::Title::ExplainForOmake {
// Gives the same direct access to the start button, so that OnClick can be run with a level no
// enumerator names.
struct StartOmakeButtonTestAccess {
    static Omake::OmakeLevelType& Level(StartOmakeButton& b) { return b._omakeLevel; }
};
}  // namespace Trevalo::Scripts::UI::Title::ExplainForOmake

namespace Trevalo::Scripts::UI::Title::Omake {
namespace {

using Ads::Admob::AdmobManager;
using Ads::Admob::RewardTargetType;
using gametest::GameHarness;

// Bounds the frame-by-frame loops to 4 s at 60 frames a second. If the awaited screen never comes,
// the loop ends and a later assertion fails instead of the test hanging.
constexpr int kMaxFrames = 240;

class OmakeScreensTest : public ::testing::Test {
protected:
    GameHarness h{XE_BUILD_CONTENT};

    eng::SaveStore& save() { return h.engine().save(); }
    // Execute answers with an empty string on success, so this comparison prints the driver's own
    // message when it fails. A failed ASSERT leaves only this helper, not the test that called it.
    void WaitInputFree() { ASSERT_EQ("", h.driver().Execute("wait-input-free 3")); }
    // Which screen this tap leads to depends on the saved unlock flag: the ad offer without it,
    // the explanation with it.
    void OpenFromTitle() {
        ASSERT_TRUE(h.Tap("Title/SpotTheMistakesButton"));
        WaitInputFree();
    }
    // The flag has to be saved before the tap, because a locked bonus mode would open the offer
    // instead.
    void OpenExplanation() {
        save().SaveBool("IsUnlockedOmake", true);
        OpenFromTitle();
        ASSERT_NE(nullptr, h.Find("OmakeExplainCanvas"));
    }
    // Two waits are needed: the game screen already exists while the black in front of it is still
    // fading, so its existence alone does not mean that taps are accepted.
    void StartLevel(const std::string& button, const std::string& screen) {
        ASSERT_TRUE(h.Tap("OmakeExplainCanvas/Panel/" + button));
        ASSERT_EQ("", h.driver().Execute("wait-exists " + screen + " 2"));
        WaitInputFree();
    }
    // Looks the canvas up on each call and does not check for null, so call it only while the
    // black canvas exists.
    float BlackAlpha() { return h.Find("OmakeBlackCanvas/Black")->GetComponent<eng::Image>()->color.a; }
    float ExplainAlpha() { return h.Find("OmakeExplainCanvas/Panel")->GetComponent<eng::CanvasGroup>()->alpha; }
};

TEST_F(OmakeScreensTest, OnlyTheBonusModesRewardUnlocksAndItIsSavedBeforeTheOfferHasHidden) {
    OpenFromTitle();
    ASSERT_NE(nullptr, h.Find("OmakeAdOfferCanvas"));
    EXPECT_EQ(nullptr, h.Find("OmakeExplainCanvas"));
    AdmobManager* ads = AdmobManager::Instance();
    ASSERT_NE(nullptr, ads);

    // Videos watched for a hint or an answer elsewhere reach this screen too and change nothing.
    ads->compWatchVideoAdSubject.OnNext(RewardTargetType::WatchHint);
    ads->compWatchVideoAdSubject.OnNext(RewardTargetType::WatchAnswer);
    // One second is far longer than the offer's 0.2 s exit, so a change wrongly started by either
    // reward would be visible by now.
    h.driver().Wait(1.0);
    EXPECT_FALSE(save().HasKey("IsUnlockedOmake"));
    EXPECT_NE(nullptr, h.Find("OmakeAdOfferCanvas"));
    EXPECT_EQ(nullptr, h.Find("OmakeExplainCanvas"));

    ads->compWatchVideoAdSubject.OnNext(RewardTargetType::ReleaseOmake);
    // No frame is stepped between the reward and this check: the flag must be in the save store by
    // the time OnNext returns, not after the exit animation.
    EXPECT_TRUE(save().LoadBool("IsUnlockedOmake", false)) << "saved at once";
    int hidingFrames = 0;
    while (!h.Find("OmakeExplainCanvas") && hidingFrames < kMaxFrames) {
        // Checked before every step, so there can be no frame in which neither the offer nor the
        // explanation exists.
        ASSERT_NE(nullptr, h.Find("OmakeAdOfferCanvas")) << "the offer went before the explanation came";
        h.engine().Frame();
        // A second reward while the offer hides must not open a second explanation screen.
        if (++hidingFrames == 3) ads->compWatchVideoAdSubject.OnNext(RewardTargetType::ReleaseOmake);
    }
    ASSERT_NE(nullptr, h.Find("OmakeExplainCanvas"));
    // An exit of 0.2 s is 12 frames at 60 frames a second; the bound of 10 leaves a little slack
    // for rounding.
    EXPECT_GE(hidingFrames, 10) << "the explanation came before the offer's 0.2 s exit had played";
    EXPECT_EQ(nullptr, h.Find("OmakeAdOfferCanvas")) << "destroyed in the step that created the explanation";

    WaitInputFree();
    // The reward repeated at frame 3 would show up here as a second canvas.
    ASSERT_EQ("", h.driver().Execute("expect-count OmakeExplainCanvas 1"));
}

TEST_F(OmakeScreensTest, StartFadesToBlackThenSwapsTheScreensBehindItInOneStep) {
    OpenExplanation();
    ASSERT_TRUE(h.Tap("OmakeExplainCanvas/Panel/DifficultButton"));
    ASSERT_NE(nullptr, h.Find("OmakeBlackCanvas"));
    // Starts below any possible alpha, so the first sample passes the rising check.
    float last = -1;
    int frames = 0;
    while (!h.Find("OmakeDifficultCanvas") && frames < kMaxFrames) {
        ASSERT_NE(nullptr, h.Find("OmakeExplainCanvas")) << "the explanation went before black was reached";
        float a = BlackAlpha();
        EXPECT_GE(a, last);
        // As long as the game screen is missing, black must not be full yet. Together with the
        // check for 1.0 after the loop, this ties the swap to the very frame in which black
        // becomes opaque.
        EXPECT_LT(a, 1.0f);
        last = a;
        h.engine().Frame();
        ++frames;
    }
    ASSERT_NE(nullptr, h.Find("OmakeDifficultCanvas"));
    // A fade of 0.3 s is 18 frames; 15 allows for rounding but still catches a swap that comes
    // early.
    EXPECT_GE(frames, 15) << "black is shown over 0.3 s";
    // The step that created the game screen also took the explanation away, under full black.
    EXPECT_EQ(nullptr, h.Find("OmakeExplainCanvas"));
    EXPECT_FLOAT_EQ(1.0f, BlackAlpha());
    EXPECT_EQ(nullptr, h.Find("OmakeEasyCanvas"));
    // The black canvas must remove itself after the swap and leave the new game screen in place.
    ASSERT_EQ("", h.driver().Execute("wait-absent OmakeBlackCanvas 1"));
    EXPECT_NE(nullptr, h.Find("OmakeDifficultCanvas"));
    WaitInputFree();
}

TEST_F(OmakeScreensTest, BackPlaysTheExplanationsEntranceOnceAndOnlyThenDropsTheGameScreen) {
    OpenExplanation();
    StartLevel("EasyButton", "OmakeEasyCanvas");
    ASSERT_TRUE(h.Tap("OmakeEasyCanvas/BackButton"));
    // The explanation is created within the tap itself, so both screens exist together while the
    // entrance plays.
    ASSERT_NE(nullptr, h.Find("OmakeExplainCanvas"));
    float last = -1;
    int frames = 0;
    while (h.Find("OmakeEasyCanvas") && frames < kMaxFrames) {
        float a = ExplainAlpha();
        // Alpha may only rise or hold. A drop, say from 0.6 back to 0, would mean that the
        // entrance had been started again.
        EXPECT_GE(a, last) << "the entrance started over at frame " << frames;
        last = a;
        h.engine().Frame();
        ++frames;
    }
    EXPECT_EQ(nullptr, h.Find("OmakeEasyCanvas"));
    EXPECT_GE(frames, 10) << "the game screen went before the 0.25 s entrance had played";
    EXPECT_FLOAT_EQ(1.0f, ExplainAlpha());
    // No second entrance afterwards.
    for (int i = 0; i < 30; ++i) {
        // Thirty frames are half a second, twice the length of the entrance, so a late second run
        // would pull alpha below 1 within this loop.
        h.engine().Frame();
        EXPECT_FLOAT_EQ(1.0f, ExplainAlpha()) << "frame " << i;
    }
    WaitInputFree();
}

TEST_F(OmakeScreensTest, ALevelOutsideTheEnumerationIsAnErrorEverywhere) {
    OpenExplanation();
    StartLevel("EasyButton", "OmakeEasyCanvas");
    OmakeManager* m = OmakeManager::Instance();
    ASSERT_NE(nullptr, m);
    // The cast forces in a value without an enumerator, so each of the three calls below has to
    // reject it by itself.
    OmakeManagerTestAccess::Level(*m) = static_cast<OmakeLevelType>(7);
    EXPECT_THROW(m->OnFind(OmakeManager::EasyMistakeName::Santa), std::out_of_range);
    EXPECT_THROW(m->IsClearAnswer(), std::out_of_range);
    EXPECT_THROW(m->DisplayAllAnswer(), std::out_of_range);
    // The valid level goes back before the screens are used again, which leaves the start button's
    // level as the only wrong value in the second half.
    OmakeManagerTestAccess::Level(*m) = OmakeLevelType::Easy;

    ASSERT_TRUE(h.Tap("OmakeEasyCanvas/BackButton"));
    WaitInputFree();
    auto* start = h.Find("OmakeExplainCanvas/Panel/DifficultButton")->GetComponent<ExplainForOmake::StartOmakeButton>();
    ExplainForOmake::StartOmakeButtonTestAccess::Level(*start) = static_cast<OmakeLevelType>(-1);
    // Called directly and expected to return normally, since it only begins the fade. The
    // exception comes later, out of a frame that Wait runs, once the 0.3 s to black are over.
    start->OnClick();
    // Nothing fails before black is reached; then the game screen cannot be chosen.
    EXPECT_THROW(h.driver().Wait(1.0), std::out_of_range);
}

TEST_F(OmakeScreensTest, AMistakeWithoutARecordIsLoggedAndChangesNothing) {
    OpenExplanation();
    StartLevel("EasyButton", "OmakeEasyCanvas");
    OmakeManager* m = OmakeManager::Instance();
    ASSERT_NE(nullptr, m);
    auto& sets = OmakeManagerTestAccess::Easy(*m);
    eng::Dict<OmakeManager::EasyMistakeName, OmakeManager::FindSet> withoutHouse;
    // Copies every record except House, then assigns the result through the reference, so the
    // manager itself loses that entry while the House object stays on screen and can be tapped.
    for (auto& [name, set] : sets)
        if (name != OmakeManager::EasyMistakeName::House) withoutHouse.Set(name, set);
    sets = withoutHouse;
    // The result is dropped on purpose: the call only uses up the sounds played so far, such as
    // those of opening the level, so that the later check sees the tap's alone.
    h.driver().Execute("expect-sounds");  // from here on
    ASSERT_TRUE(h.Tap("OmakeEasyCanvas/Mistakes/House"));
    EXPECT_EQ(1u, GameHarness::CountLog("OmakeManager on 'OmakeEasyCanvas/OmakeManager': easyFindSets has no record "
                                        "for 'House'; the tap finds nothing",
                                        eng::LogLevel::Error));
    // With no names given, the command expects that nothing was played since the previous call.
    EXPECT_EQ("", h.driver().Execute("expect-sounds"));
    EXPECT_FALSE(m->IsClearAnswer());
    EXPECT_EQ(nullptr, h.Find("OmakeClearPanel"));
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::Title::Omake
