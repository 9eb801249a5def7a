/*
 * Plays the hint menu through real taps and checks what its two buttons do. Tapping a locked
 * button asks the ad manager for a video of the button's reward type; the published reward then
 * unlocks the current topic, saves the record and opens the screen. An unlocked button, or test
 * mode, opens the screen without a video. The tests compare the visible menu, the records in
 * memory and the stored lists. Rewards have to be published while the menu is open, since its
 * buttons listen only for that time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Ads/Admob/AdmobManager.h"
#include "Scripts/Hint/HintManager.h"
#include "Scripts/Hint/HintReleaseManager.h"
#include "Scripts/Test/TestManager.h"
#include "Scripts/Managers/StateManager.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"

// The hint menu's buttons over the fixture's main game (current topic Get_Key_Red, number 14).
// Rewards are published straight through the ad manager's subject; the simulated network's load
// latency is made long so that no real video interferes (the driver scenarios play real videos).
namespace Trevalo::Scripts::UI::MainGame::HintMenu {
namespace {

using Ads::Admob::AdmobManager;
using Ads::Admob::RewardTargetType;
using gametest::GameHarness;
using Scripts::Hint::HintName;
using Scripts::Hint::HintReleaseManager;

// The topic's position in the stored lists, which are ordered by member number.
constexpr size_t kTopic = 14;  // Get_Key_Red

// The framework builds a new fixture object for each test, so each one starts its own game and no
// unlock or open menu carries over.
class OpenHintButtonTest : public ::testing::Test {
protected:
    OpenHintButtonTest() : h("hints") {
        // Only the simulated network has a latency to set. For any other network the cast gives
        // null and the setup goes on without it.
        auto* net = dynamic_cast<eng::SimulatedAdNetwork*>(&h.engine().ads());
        if (net) net->SetLoadLatency(1000);
    }

    // Execute answers with an empty string when the step worked, so any other text is shown as the
    // failure. The ASSERT leaves only Run; the test itself continues with its next line.
    void Run(const std::string& line) { ASSERT_EQ("", h.driver().Execute(line)) << line; }
    // Returns only when input is free again, so that callers can check or tap the menu at once.
    void OpenMenu() {
        Run("tap ToolBar/HintButton");
        Run("wait-input-free 2");
    }
    // Stands in for a video watched to its end. It works without a tap before it, since the
    // buttons react to the published type alone.
    void Publish(RewardTargetType type) {
        AdmobManager::ExistingInstance()->compWatchVideoAdSubject.OnNext(type);
        h.driver().Wait(0.3);  // the screen's entrance
    }
    // False both when the object doesn't exist and when it exists but isn't active in the
    // hierarchy.
    bool Active(const std::string& path) {
        eng::GameObject* go = h.Find(path);
        return go && go->activeInHierarchy();
    }
    // Objects already marked for destruction may still be walked over, so they are left out; a
    // screen that is closing doesn't count.
    int Count(const std::string& name) {
        int n = 0;
        h.engine().ForEachObject([&](eng::GameObject* g) {
            if (g->name() == name && !g->IsDestroyPending()) ++n;
        });
        return n;
    }
    // A missing or unreadable list makes value() throw, which fails the test.
    std::vector<int32_t> Saved(const char* key) { return h.engine().save().LoadIntList(key).value(); }
    HintReleaseManager& Records() { return *HintReleaseManager::ExistingInstance(); }

    GameHarness h;
};

TEST_F(OpenHintButtonTest, ALockedHintOpensOnlyAfterItsVideoReward) {
    OpenMenu();
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/HintButton/AdImage"));
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/AnswerButton/AdImage"));
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/ClearContent"));

    eng::Log::ClearCapture();
    Run("tap HintMenuCanvas/Panel/HintButton");
    EXPECT_EQ(1u, GameHarness::CountLog("Target Hint Name : Get_Key_Red"));
    // No switch in the scenes: test mode is off, and its absence is not logged on every tap.
    EXPECT_EQ(0u, GameHarness::CountLogPrefix("Trevalo.Scripts.Test.TestManager"));
    AdmobManager* ads = AdmobManager::ExistingInstance();
    EXPECT_TRUE(ads->doDisplayLoadingRewardedAd);
    // The tap stores which reward is wanted, so that the finished video can be matched to this
    // button.
    EXPECT_EQ(RewardTargetType::WatchHint, ads->rewardTargetType);
    h.driver().Wait(0.3);
    // Asking for the video is not enough: until the reward comes there must be no screen and no
    // unlock.
    EXPECT_EQ(0, Count("HintCanvas"));
    EXPECT_EQ(0, Records().hintReleaseStates[HintName::Get_Key_Red]);

    Publish(RewardTargetType::WatchHint);
    EXPECT_EQ(1u, GameHarness::CountLog("OpenHintPanel"));
    EXPECT_EQ(1, Count("HintCanvas"));
    EXPECT_NE(nullptr, h.Find("HintCanvas/Panel/Content/Hint_Get_Key_Red"));
    EXPECT_EQ(1, Records().hintReleaseStates[HintName::Get_Key_Red]);
    // Already in the store without a pause or quit, so a player who has watched the video keeps
    // the unlock even if the game is killed.
    EXPECT_EQ(1, Saved("hintReleaseStates")[kTopic]);
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/HintButton/AdImage"));
    // The answer stays locked.
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/AnswerButton/AdImage"));
    EXPECT_EQ(0, Records().answerReleaseStates[HintName::Get_Key_Red]);
    // The whole list is compared, so an unlock written to the wrong set or the wrong topic would
    // show as well.
    EXPECT_EQ(std::vector<int32_t>(41, 0), Saved("answerReleaseStates"));
}

// Every living button hears every reward and acts on its own type only.
TEST_F(OpenHintButtonTest, EachRewardTypeOpensOnlyItsOwnScreen) {
    OpenMenu();
    // A reward that belongs to neither button: both hear it, and both must leave screens, records
    // and ad signs alone.
    Publish(RewardTargetType::ReleaseOmake);
    EXPECT_EQ(0, Count("HintCanvas"));
    EXPECT_EQ(std::vector<int32_t>(41, 0), Saved("hintReleaseStates"));
    EXPECT_EQ(std::vector<int32_t>(41, 0), Saved("answerReleaseStates"));
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/HintButton/AdImage"));

    Publish(RewardTargetType::WatchAnswer);
    // Exactly one screen: had the hint button reacted to this type too, there would be two.
    EXPECT_EQ(1, Count("HintCanvas"));
    EXPECT_NE(nullptr, h.Find("HintCanvas/Panel/Content/Answer_Get_Key_Red"));
    EXPECT_EQ(nullptr, h.Find("Hint_Get_Key_Red"));
    EXPECT_EQ(1, Saved("answerReleaseStates")[kTopic]);
    EXPECT_EQ(0, Saved("hintReleaseStates")[kTopic]);
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/AnswerButton/AdImage"));
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/HintButton/AdImage"));
}

// Rewards reach the buttons only while the menu is open: closing it ends their subscriptions.
TEST_F(OpenHintButtonTest, ARewardWithoutAMenuUnlocksNothing) {
    AdmobManager* ads = AdmobManager::ExistingInstance();
    // Nobody is listening yet. The reward is not kept for later either: the menu opened below
    // starts with nothing unlocked.
    Publish(RewardTargetType::WatchHint);
    EXPECT_EQ(0, Count("HintCanvas"));

    OpenMenu();
    // One subscription for the hint button and one for the answer button.
    EXPECT_EQ(2u, ads->compWatchVideoAdSubject.ObserverCount());
    Run("tap HintMenuCanvas/Panel/CloseButton");
    // The count is read only after the canvas is gone, because the subscriptions end with the
    // menu.
    Run("wait-absent HintMenuCanvas 1");
    EXPECT_EQ(0u, ads->compWatchVideoAdSubject.ObserverCount());
    Publish(RewardTargetType::WatchHint);
    Publish(RewardTargetType::WatchAnswer);
    EXPECT_EQ(0, Count("HintCanvas"));
    EXPECT_EQ(std::vector<int32_t>(41, 0), Saved("hintReleaseStates"));
    EXPECT_EQ(std::vector<int32_t>(41, 0), Saved("answerReleaseStates"));
}

TEST_F(OpenHintButtonTest, AnUnlockedHintOpensAtOnceAndItsScreenCloses) {
    // Set before the menu opens and in memory only; nothing has been saved yet.
    Records().hintReleaseStates[HintName::Get_Key_Red] = 1;
    OpenMenu();
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/HintButton/AdImage"));
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/AnswerButton/AdImage"));

    Run("tap HintMenuCanvas/Panel/HintButton");
    // No video may be requested for a topic that is already unlocked.
    EXPECT_FALSE(AdmobManager::ExistingInstance()->doDisplayLoadingRewardedAd);
    Run("wait-input-free 1");
    EXPECT_NE(nullptr, h.Find("HintCanvas/Panel/Content/Hint_Get_Key_Red"));
    // The unlock above was never saved by the test, so the 1 in the store shows that opening a
    // screen saves the record, even when it was unlocked before.
    EXPECT_EQ(1, Saved("hintReleaseStates")[kTopic]);

    // The screen closes onto the menu, which stays; the menu then closes too.
    Run("tap HintCanvas/Panel/CloseButton");
    Run("wait-absent HintCanvas 1");
    // Closing the screen must take away its own canvas only, leaving the menu's buttons active.
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/HintButton"));
    Run("tap HintMenuCanvas/Panel/CloseButton");
    Run("wait-absent HintMenuCanvas 1");
}

// The switch opens locked screens without a video and still records the unlock.
TEST_F(OpenHintButtonTest, TestModeOpensWithoutAVideoAndRecordsTheUnlock) {
    // The scenes contain no switch, so it is created here, before the menu is opened and a button
    // is tapped.
    eng::GameObject* sw = h.engine().CreateObject("TestManager");
    sw->AddComponent<Scripts::Test::TestManager>()->isTestMode = true;
    OpenMenu();
    // Test mode changes what a tap does, not how the menu looks: the locked answer still shows its
    // ad sign.
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/AnswerButton/AdImage"));
    Run("tap HintMenuCanvas/Panel/AnswerButton");
    AdmobManager* ads = AdmobManager::ExistingInstance();
    EXPECT_FALSE(ads->doDisplayLoadingRewardedAd);
    Run("wait-input-free 1");
    EXPECT_NE(nullptr, h.Find("HintCanvas/Panel/Content/Answer_Get_Key_Red"));
    // Neither the request flag nor the loading screen may appear, since no video is involved.
    EXPECT_EQ(nullptr, h.Find("AdLoadingCanvas"));
    EXPECT_EQ(1, Saved("answerReleaseStates")[kTopic]);
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/AnswerButton/AdImage"));
}

TEST_F(OpenHintButtonTest, WhenEveryStepIsDoneTheMenuShowsTheFinishedGame) {
    // These four states complete the fixture's whole list, so the current topic becomes NoHint and
    // there is nothing left to hint at.
    auto& states = Managers::StateManager::ExistingInstance()->allStates;
    for (auto s : {State::StateName::IsGetPinkKeyForBag, State::StateName::IsGetBlueKeyForBag,
                   State::StateName::IsClearCakeMystery, State::StateName::IsUseOpenedWine})
        states[s] = 1;
    OpenMenu();
    // The finished content takes the place of both buttons and the line, so no tap can ask for a
    // video without a topic.
    EXPECT_TRUE(Active("HintMenuCanvas/Panel/ClearContent"));
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/HintButton"));
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/AnswerButton"));
    EXPECT_FALSE(Active("HintMenuCanvas/Panel/Line"));
}

}  // namespace
}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu
