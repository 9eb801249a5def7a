/*
 * Checks how the state table and the item records are built, saved, validated and restored, using
 * a harness whose save store outlives a relaunch. The usual path is to make progress, alter what
 * is stored, clear the log and relaunch. The log lines then tell whether a record was loaded or
 * rebuilt, and the live and saved values are compared. Clearing the log first matters, because the
 * first start has already logged a rebuild. Other tests cover change notices, the points at which
 * a save happens and a second manager in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/Managers/StateManager.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Managers {
namespace {

using gametest::GameHarness;
using Item::ItemName;
using nlohmann::json;
using State::StateName;

// This text is also the tail end of the item message below. The counts must therefore match whole
// lines, or damaged item records would be counted as a damaged state table too.
constexpr const char* kDamaged = "データの破損を確認しました。再作成します。";
constexpr const char* kItemsDamaged = "アイテム初取得ステートデータの破損を確認しました。再作成します。";

StateManager* Manager() {
    return StateManager::ExistingInstance();
}

// Returned by value, so a test can alter the result without touching the store. The table must
// exist, since value() is taken without a check.
eng::SaveStore::IntDict SavedStates(GameHarness& h) {
    return h.engine().save().LoadIntDict("AllStates").value();
}
eng::SaveStore::BoolDict SavedItems(GameHarness& h) {
    return h.engine().save().LoadBoolDict("ItemFirstGetStates").value();
}
int32_t SavedState(GameHarness& h, StateName s) {
    for (auto& [k, v] : SavedStates(h))
        if (k == static_cast<int32_t>(s)) return v;
    // A missing entry is recorded as a failure here, and -1 lets the caller continue with a value
    // that matches none of the expected ones.
    ADD_FAILURE() << "no saved entry for " << eng::EnumName(s);
    return -1;
}

// The game's own progress after a first start: two states and one item record changed and saved.
void MakeProgress(GameHarness& h) {
    // Both values differ from their default of 0, and the item below from false, so a later
    // rebuild can be told apart from a restore.
    Manager()->allStates[StateName::IsGetMatch] = 1;
    Manager()->allStates[StateName::IsPlayOrgelBgm] = 1;
    Manager()->itemFirstGetStates.Set(ItemName::Match, true);
    // The two records are saved by separate calls; leaving one out would keep its old contents in
    // the store.
    Manager()->SaveStates();
    Manager()->SaveItemFirstGetStates();
}

void ExpectDefaults(GameHarness& h) {
    StateManager* sm = Manager();
    ASSERT_NE(nullptr, sm);
    ASSERT_EQ(96u, sm->allStates.Count());
    for (auto& [k, v] : sm->allStates) {
        // Two states do not start at 0: ClockChoshin starts at 3 and WineInputLeft at 1.
        int32_t want = k == StateName::ClockChoshin ? 3 : k == StateName::WineInputLeft ? 1 : 0;
        EXPECT_EQ(want, v) << eng::EnumName(k);
    }
    ASSERT_EQ(19u, sm->itemFirstGetStates.size());
    for (auto& [k, v] : sm->itemFirstGetStates) EXPECT_FALSE(v) << eng::EnumName(k);
    // Both records are saved at once, complete and in ascending member order.
    auto states = SavedStates(h);
    auto items = SavedItems(h);
    ASSERT_EQ(96u, states.size());
    ASSERT_EQ(19u, items.size());
    // Pairs compare by key first, so a sorted list means ascending member numbers.
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(3, SavedState(h, StateName::ClockChoshin));
}

TEST(StateManagerTest, FirstStartBuildsLogsAndSavesBothRecords) {
    GameHarness h("state_store");
    ExpectDefaults(h);
    // A rebuild logs one line for each entry, so 96 and 19 lines mean one full build of each
    // record. After a plain restore both counts are 0.
    EXPECT_EQ(96u, GameHarness::CountLogPrefix("stateName: "));
    EXPECT_EQ(19u, GameHarness::CountLogPrefix("itemName: "));
    EXPECT_EQ(1u, GameHarness::CountLog("stateName: NoSet"));
    EXPECT_EQ(1u, GameHarness::CountLog("stateName: IsPlayOrgelBgm"));
    EXPECT_EQ(1u, GameHarness::CountLog("itemName: Cockscrew"));
    EXPECT_EQ(1u, GameHarness::CountLog("データ初期化完了"));
    EXPECT_EQ(1u, GameHarness::CountLog("アイテム取得データ初期化完了"));
    EXPECT_EQ(0u, GameHarness::CountLog(kDamaged));

    // The next start restores what was saved, without rebuilding.
    MakeProgress(h);
    // Without this the 96 lines of the first start would still be counted after the relaunch.
    eng::Log::ClearCapture();
    h.Relaunch();
    EXPECT_EQ(0u, GameHarness::CountLogPrefix("stateName: "));
    EXPECT_EQ(1, Manager()->allStates[StateName::IsGetMatch]);
    EXPECT_EQ(3, Manager()->allStates[StateName::ClockChoshin]);
    EXPECT_TRUE(Manager()->itemFirstGetStates.At(ItemName::Match));
}

// Saved tables that fail validation: both records are rebuilt, even though the item records
// were intact.
TEST(StateManagerTest, DamagedStateTableRebuildsBothRecords) {
    // Each case receives a copy of the valid saved table and returns the JSON to be stored in its
    // place.
    struct Case {
        const char* what;
        std::function<json(eng::SaveStore::IntDict)> damage;
    };
    const std::vector<Case> cases = {
        {"95 entries",
         [](auto t) {
             // The saved table is in ascending order, so this drops the entry with the highest
             // number.
             t.pop_back();
             return json(t);
         }},
        {"97 entries",
         [](auto t) {
             t.push_back({7000, 1});
             return json(t);
         }},
        // Right count, but a member is missing: renumbered, or another key given twice.
        {"96 entries, one renumbered",
         [](auto t) {
             t.back().first = 7000;
             return json(t);
         }},
        {"96 entries, one key twice",
         [](auto t) {
             // The count stays at 96, but the first key now appears twice and the last is missing.
             // A check of the size alone would accept this table.
             t.back().first = t.front().first;
             return json(t);
         }},
        {"a value of another shape",
         [](auto) {
             // An object keyed by name, where the table is stored as a list of number pairs.
             return json{{"IsGetMatch", 1}};
         }},
        {"pairs of another shape",
         [](auto t) {
             json j = json(t);
             // Only the fourth pair is spoiled, by text in place of its number; the other 95
             // remain valid, and the whole table is still rejected.
             j[3] = json::array({10, "x"});
             return j;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case, so that damage done in one does not reach the next.
        GameHarness h("state_store");
        MakeProgress(h);
        ASSERT_TRUE(h.engine().save().SaveJson("AllStates", c.damage(SavedStates(h))));
        eng::Log::ClearCapture();
        h.Relaunch();
        EXPECT_EQ(1u, GameHarness::CountLog(kDamaged));
        // The item records are rebuilt along with the states but were not damaged themselves, so
        // their own message must not appear.
        EXPECT_EQ(0u, GameHarness::CountLog(kItemsDamaged));
        EXPECT_EQ(96u, GameHarness::CountLogPrefix("stateName: "));
        EXPECT_EQ(19u, GameHarness::CountLogPrefix("itemName: "));
        // Progress had set a state to 1 and an item to true, so finding defaults again shows that
        // both were replaced, live and in the store.
        ExpectDefaults(h);
    }
}

TEST(StateManagerTest, DamagedItemRecordsRebuildOnlyTheItemRecords) {
    struct Case {
        const char* what;
        std::function<json(eng::SaveStore::BoolDict)> damage;
    };
    const std::vector<Case> cases = {
        {"18 entries",
         [](auto t) {
             // The result is stored under the item key alone; the state table in the store keeps
             // the saved progress.
             t.pop_back();
             return json(t);
         }},
        {"20 entries",
         [](auto t) {
             t.push_back({19, true});
             return json(t);
         }},
        {"19 entries, one renumbered",
         [](auto t) {
             // The count is still 19, so this is caught only by looking at the members themselves.
             t.front().first = 99;
             return json(t);
         }},
        {"a value of another shape", [](auto) { return json("Match"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h("state_store");
        MakeProgress(h);
        ASSERT_TRUE(h.engine().save().SaveJson("ItemFirstGetStates", c.damage(SavedItems(h))));
        eng::Log::ClearCapture();
        h.Relaunch();
        EXPECT_EQ(0u, GameHarness::CountLog(kDamaged));
        EXPECT_EQ(1u, GameHarness::CountLog(kItemsDamaged));
        EXPECT_EQ(0u, GameHarness::CountLogPrefix("stateName: "));
        EXPECT_EQ(19u, GameHarness::CountLogPrefix("itemName: "));
        // The state table stays as loaded; the item records are all false again.
        EXPECT_EQ(1, Manager()->allStates[StateName::IsGetMatch]);
        EXPECT_FALSE(Manager()->itemFirstGetStates.At(ItemName::Match));
        EXPECT_EQ(19u, SavedItems(h).size());
        // The saved state table must keep its 1 as well, so the item rebuild has not written over
        // it.
        EXPECT_EQ(1, SavedState(h, StateName::IsGetMatch));
    }

    // Missing item records are rebuilt silently.
    GameHarness h("state_store");
    MakeProgress(h);
    // Absent records count as new and not as damaged: the 19 build lines appear, but the damage
    // message does not.
    h.engine().save().Delete("ItemFirstGetStates");
    eng::Log::ClearCapture();
    h.Relaunch();
    EXPECT_EQ(0u, GameHarness::CountLog(kItemsDamaged));
    EXPECT_EQ(19u, GameHarness::CountLogPrefix("itemName: "));
    EXPECT_EQ(1, Manager()->allStates[StateName::IsGetMatch]);
    EXPECT_EQ(19u, SavedItems(h).size());
}

TEST(StateManagerTest, WritesNotifyAndReachTheStoreOnlyAtSavePoints) {
    GameHarness h("state_store");
    StateManager* sm = Manager();
    std::vector<int> heard;
    // The callback writes into a local list by reference, so it is disposed at the end of the
    // test, while that list still exists.
    auto disposer = sm->allStates.RegistCallback(StateName::IsGetMatch, [&](int v) { heard.push_back(v); });

    sm->ManualChangeState();  // the content sets IsGetMatch = 1
    EXPECT_EQ(std::vector<int>{1}, heard);
    // The listener has already heard the 1 while the store still holds 0: a notice goes out on the
    // write, not on the save.
    EXPECT_EQ(0, SavedState(h, StateName::IsGetMatch));

    eng::Log::ClearCapture();
    h.engine().NotifyPause(false);  // resuming saves nothing
    EXPECT_EQ(1u, GameHarness::CountLog("OnApplicationPause"));
    EXPECT_EQ(0, SavedState(h, StateName::IsGetMatch));
    // The log line appears for pausing and resuming alike, which makes two by now, but only the
    // pause saves.
    h.engine().NotifyPause(true);
    EXPECT_EQ(2u, GameHarness::CountLog("OnApplicationPause"));
    EXPECT_EQ(1, SavedState(h, StateName::IsGetMatch));

    sm->allStates[StateName::IsGetMatch] = 2;
    h.engine().NotifyQuit();
    EXPECT_EQ(1u, GameHarness::CountLog("OnApplicationQuit"));
    EXPECT_EQ(2, SavedState(h, StateName::IsGetMatch));
    // Exactly one notice for each write, so neither the pause nor the quit added any of its own.
    EXPECT_EQ((std::vector<int>{1, 2}), heard);
    disposer->Dispose();
}

TEST(StateManagerTest, RestoringAndRebuildingNotifyNobody) {
    GameHarness h("state_store");
    MakeProgress(h);
    h.engine().LoadSceneNow("Title");  // the scene's manager goes; a new one is made below

    eng::GameObject* go = h.engine().CreateObject("LateStateManager");
    // The object is inactive while the component is added, which delays its creation step. That
    // leaves time to register the callbacks before the saved table is restored.
    go->SetActive(false);
    auto* sm = go->AddComponent<StateManager>();
    int calls = 0;
    for (StateName s : State::StateNamesAscending()) sm->allStates.RegistCallback(s, [&](int) { ++calls; });
    go->SetActive(true);  // the creation step restores the saved table
    ASSERT_EQ(sm, Manager());
    EXPECT_EQ(1, sm->allStates[StateName::IsGetMatch]);
    sm->CreateNewStateData();
    // The rebuild took this value from 1 back to 0, a real change, and still no callback may run.
    EXPECT_EQ(0, sm->allStates[StateName::IsGetMatch]);
    EXPECT_EQ(0, calls);
}

TEST(StateManagerTest, ADuplicateCopyNeverOverwritesTheSavedTable) {
    GameHarness h("state_store");
    MakeProgress(h);
    eng::GameObject* dup = h.engine().CreateObject("SecondStateManager");
    // The first manager is still alive, so this one must give way to it.
    dup->AddComponent<StateManager>();  // registers as a duplicate: destroyed at the end of the frame
    EXPECT_TRUE(dup->IsDestroyPending());
    // A pause notice reaching the duplicate before it is gone must not save its empty table.
    h.engine().NotifyPause(true);
    EXPECT_EQ(96u, SavedStates(h).size());
    EXPECT_EQ(1, SavedState(h, StateName::IsGetMatch));
    // The frame completes the destruction. The first manager must remain the one in use, with its
    // progress intact.
    h.engine().Frame();
    EXPECT_EQ(nullptr, h.Find("SecondStateManager"));
    EXPECT_EQ(1, Manager()->allStates[StateName::IsGetMatch]);
}

TEST(StateManagerTest, GameStateFlagsLiveUnderTheMemberName) {
    GameHarness h("state_store");
    using State::GameStateName;
    EXPECT_FALSE(StateManager::LoadGameState(GameStateName::doWatchHowto));
    StateManager::SaveGameState(GameStateName::IsUnlockedOmake, true);
    // Read directly from the store, to pin the member's name as the key. Renaming the member would
    // lose flags already saved.
    EXPECT_TRUE(h.engine().save().LoadBool("IsUnlockedOmake", false));
    EXPECT_TRUE(StateManager::LoadGameState(GameStateName::IsUnlockedOmake));
    // Saving one flag must leave the other unset, and an unset flag reads as false.
    EXPECT_FALSE(StateManager::LoadGameState(GameStateName::doWatchHowto));
}

}  // namespace
}  // namespace Trevalo::Scripts::Managers
