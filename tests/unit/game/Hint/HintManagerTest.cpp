/*
 * Checks how HintManager picks the topic to hint at and opens its screens. The small "hints"
 * fixture covers the choice: states are written into StateManager's table, then the manager is
 * asked for the current record and topic. Further tests cover screens for a topic, for NoHint and
 * for a topic that has no content. The last test loads the built game content and plays its whole
 * list through, so it depends on the order of the records as well as on what they hold.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Hint/HintManager.h"
#include "Scripts/Managers/StateManager.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Hint {
namespace {

using gametest::GameHarness;
using State::StateName;

// Looked up anew on each call, since the instance belongs to the harness that is running at that
// moment.
HintManager* Hints() {
    return HintManager::ExistingInstance();
}

// Writes straight into the live table; states that are not named keep their values, so a second
// call in the same test adds to the first.
void SetStates(const std::vector<std::pair<StateName, int>>& values) {
    auto& states = Managers::StateManager::ExistingInstance()->allStates;
    for (auto& [s, v] : values) states[s] = v;
}

// The fixture's list: Get_Key_Red needs A and B; Mystery_Ornament has no states; Mystery_Cake
// needs C; Use_Wine needs D.
TEST(HintManagerTest, TheCurrentStepIsTheFirstRecordNotAllOne) {
    constexpr StateName A = StateName::IsGetPinkKeyForBag, B = StateName::IsGetBlueKeyForBag,
                        C = StateName::IsClearCakeMystery, D = StateName::IsUseOpenedWine;
    struct Case {
        const char* what;
        std::vector<std::pair<StateName, int>> states;
        int index;
        HintName topic;
    };
    // The index counts the empty record too: with A and B at 1, record 0 is done, record 1 has no
    // states, and the answer is 2, not 1. When no record is left the index is -1 and the topic is
    // NoHint.
    const std::vector<Case> cases = {
        {"nothing done", {}, 0, HintName::Get_Key_Red},
        {"A=1, B=0", {{A, 1}}, 0, HintName::Get_Key_Red},
        {"B=1, A=0", {{B, 1}}, 0, HintName::Get_Key_Red},
        {"a later record done first changes nothing", {{A, 1}, {C, 1}, {D, 1}}, 0, HintName::Get_Key_Red},
        {"A=1, B=1: the empty record is skipped", {{A, 1}, {B, 1}}, 2, HintName::Mystery_Cake},
        {"a value of 2 is not done", {{A, 1}, {B, 1}, {C, 2}}, 2, HintName::Mystery_Cake},
        {"the last record", {{A, 1}, {B, 1}, {C, 1}}, 3, HintName::Use_Wine},
        {"every record done", {{A, 1}, {B, 1}, {C, 1}, {D, 1}}, -1, HintName::NoHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each row, so that states set to 1 by one row can't finish records in the
        // next.
        GameHarness h("hints");
        SetStates(c.states);
        EXPECT_EQ(c.index, Hints()->GetCurrentHintIndex());
        EXPECT_EQ(c.topic, Hints()->GetCurrenHintName());
    }
}

TEST(HintManagerTest, TheTopicFollowsLaterStateChanges) {
    GameHarness h("hints");
    SetStates({{StateName::IsGetPinkKeyForBag, 1}, {StateName::IsGetBlueKeyForBag, 1}});
    EXPECT_EQ(HintName::Mystery_Cake, Hints()->GetCurrenHintName());
    // Taking back one state of record 0 must move the topic back from record 2, so the answer has
    // to follow the table as it is now and not a remembered position.
    SetStates({{StateName::IsGetBlueKeyForBag, 0}});
    EXPECT_EQ(HintName::Get_Key_Red, Hints()->GetCurrenHintName());
}

TEST(HintManagerTest, ScreensOpenInTheContainerAndNeverForNoHint) {
    GameHarness h("hints");
    Hints()->CreateHintUI(HintName::NoHint);
    Hints()->CreateAnswerUI(HintName::NoHint);
    // Some time passes before the look, so that a canvas appearing a little late would be noticed
    // too.
    h.driver().Wait(0.1);
    EXPECT_EQ(nullptr, h.Find("HintCanvas"));

    Hints()->CreateAnswerUI(HintName::Use_Wine);
    Hints()->CreateAnswerUI(HintName::Use_Wine);  // each opening is a canvas of its own
    h.driver().Wait(0.1);
    int canvases = 0;
    // Find returns a single object, so two canvases with the same name have to be counted by
    // walking over the objects.
    h.engine().ForEachObject([&](eng::GameObject* g) {
        if (g->name() == "HintCanvas") ++canvases;
    });
    EXPECT_EQ(2, canvases);
    EXPECT_NE(nullptr, h.Find("HintCanvas/Panel/Content/Answer_Use_Wine"));
    EXPECT_EQ(nullptr, h.Find("Hint_Use_Wine"));
}

TEST(HintManagerTest, ATopicWithoutContentIsReportedAndOpensNothing) {
    GameHarness h("hints");
    // Drops what was logged during startup; the count below then covers this one call only.
    eng::Log::ClearCapture();
    Hints()->CreateHintUI(HintName::Use_Match);
    h.driver().Wait(0.1);
    EXPECT_EQ(nullptr, h.Find("HintCanvas"));
    EXPECT_EQ(1u, GameHarness::CountLog("HintManager on 'HintManager': hintAnswerUI has no hintPrefab for Use_Match",
                                        eng::LogLevel::Error));
}

// The game's own list: every topic but NoHint once, both screens for each, and played in list
// order each record's states move the topic on to the next record.
TEST(HintManagerTest, TheGamesListCoversEveryTopicAndWalksInOrder) {
    GameHarness h(XE_BUILD_CONTENT);
    // The walk needs the main game's own HintManager, so that scene is loaded before the instance
    // is fetched.
    h.engine().LoadSceneNow("MainGame");
    HintManager* hints = Hints();
    ASSERT_NE(nullptr, hints);
    // The manager must have had nothing to report about its list or its screens while the scene
    // loaded.
    EXPECT_EQ(0u, GameHarness::CountLogPrefix("HintManager on "));
    // HintName has 41 members, NoHint included. Forty records without NoHint and without a repeat
    // therefore name every other member once.
    ASSERT_EQ(40u, hints->mysteryInfoList.size());
    std::set<HintName> seen;
    for (const auto& info : hints->mysteryInfoList) {
        SCOPED_TRACE(eng::EnumName(info.targetHintName));
        EXPECT_NE(HintName::NoHint, info.targetHintName);
        EXPECT_TRUE(seen.insert(info.targetHintName).second) << "listed twice";
        // A record without states would be skipped when the current step is chosen, so its topic
        // would never come up.
        EXPECT_FALSE(info.clearCheckStateNames.empty());
        const auto* ui = hints->hintAnswerUI.Find(info.targetHintName);
        // Fatal, because the lines below read through the pointer.
        ASSERT_NE(nullptr, ui);
        EXPECT_EQ("Templates/Hints/Hint_" + eng::EnumName(info.targetHintName), ui->hintPrefab.path());
        EXPECT_EQ("Templates/Hints/Answer_" + eng::EnumName(info.targetHintName), ui->answerPrefab.path());
    }
    EXPECT_EQ(HintName::Get_Key_Red, hints->mysteryInfoList.front().targetHintName);
    EXPECT_EQ(HintName::Use_Raindeer, hints->mysteryInfoList.back().targetHintName);

    auto& states = Managers::StateManager::ExistingInstance()->allStates;
    for (size_t i = 0; i < hints->mysteryInfoList.size(); ++i) {
        const auto& info = hints->mysteryInfoList[i];
        // Checked before the record's own states are set. This fails if earlier records already
        // finish record i, or if one of them is still open; stopping at the first mismatch keeps
        // one wrong record from failing all those after it.
        ASSERT_EQ(info.targetHintName, hints->GetCurrenHintName()) << "at record " << i + 1;
        for (StateName s : info.clearCheckStateNames) states[s] = 1;
    }
    EXPECT_EQ(HintName::NoHint, hints->GetCurrenHintName());
}

}  // namespace
}  // namespace Trevalo::Scripts::Hint
