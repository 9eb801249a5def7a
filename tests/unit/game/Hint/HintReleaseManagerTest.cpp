/*
 * Checks how HintReleaseManager keeps two tables of unlock records, one for hints and one for
 * answers, and stores each as a list of integers under its own key. The tests change the tables or
 * the stored lists, restart or notify the game, and compare memory with the store. They cover the
 * first start, restoring, rebuilding a damaged list, saving on pause and quit, and a second copy
 * of the manager. A list position is the number of a HintName member, so length and order matter
 * throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Hint/HintReleaseManager.h"
#include "engine/save/SaveStore.h"
#include "unit/game/Support/GameHarness.h"

namespace Trevalo::Scripts::Hint {
namespace {

using gametest::GameHarness;
using nlohmann::json;

// Compared with the log as whole text; it is expected once for a set that is found damaged and not
// at all on a first start.
constexpr const char* kDamaged = "データの破損を確認しました。再作成します。";
constexpr const char* kHintKey = "hintReleaseStates";
constexpr const char* kAnswerKey = "answerReleaseStates";

HintReleaseManager* Records() {
    return HintReleaseManager::ExistingInstance();
}

// ADD_FAILURE is used because an ASSERT can't stand in a function that returns a value. The empty
// list returned afterwards lets the test go on, and it can't match a full set of 41.
std::vector<int32_t> Saved(GameHarness& h, const char* key) {
    auto list = h.engine().save().LoadIntList(key);
    if (!list) ADD_FAILURE() << key << " is not stored as a list of integers";
    return list.value_or(std::vector<int32_t>{});
}

// A fully locked set: one element for each member, numbers 0 to 40.
std::vector<int32_t> Zeros() {
    return std::vector<int32_t>(41, 0);
}

// Values in the table's own order. They can be compared with a stored list only because the table
// runs in ascending member order, which ExpectMembersAscending checks.
std::vector<int32_t> Values(const HintReleaseManager::ReleaseTable& t) {
    std::vector<int32_t> v;
    for (auto& [name, value] : t) v.push_back(value);
    return v;
}

// The keys must be exactly 0 to 40 without a gap. The count comes first and is fatal, but it ends
// only this helper, not the test that called it.
void ExpectMembersAscending(const HintReleaseManager::ReleaseTable& t) {
    ASSERT_EQ(41u, t.Count());
    int32_t expected = 0;
    for (auto& [name, value] : t) EXPECT_EQ(expected++, static_cast<int32_t>(name));
}

TEST(HintReleaseManagerTest, FirstStartLocksEverythingAndTheNextStartRestores) {
    GameHarness h("hints");
    // One pair per set, plus the state store's own pair (it logs the same lines).
    EXPECT_EQ(3u, GameHarness::CountLog("データ初期化開始"));
    EXPECT_EQ(3u, GameHarness::CountLog("データ初期化完了"));
    // Having nothing stored yet is a normal first start and must not be reported as damage.
    EXPECT_EQ(0u, GameHarness::CountLog(kDamaged));
    ExpectMembersAscending(Records()->hintReleaseStates);
    ExpectMembersAscending(Records()->answerReleaseStates);
    EXPECT_EQ(Zeros(), Values(Records()->hintReleaseStates));
    EXPECT_EQ(Zeros(), Values(Records()->answerReleaseStates));
    // The locked sets are already in the store after the first start, before any pause or quit.
    EXPECT_EQ(Zeros(), Saved(h, kHintKey));
    EXPECT_EQ(Zeros(), Saved(h, kAnswerKey));

    // An unlock saved at once survives a killed process (no pause, no quit).
    Records()->hintReleaseStates[HintName::Mystery_Cake] = 1;
    Records()->SaveHintReleaseStates();
    eng::Log::ClearCapture();
    h.Relaunch();
    EXPECT_EQ(0u, GameHarness::CountLog("データ初期化開始"));
    EXPECT_EQ(1, Records()->hintReleaseStates[HintName::Mystery_Cake]);
    EXPECT_EQ(0, Records()->answerReleaseStates[HintName::Mystery_Cake]);
}

// Element i is the record of the member numbered i, NoHint at 0; values are taken as stored.
TEST(HintReleaseManagerTest, RestoresEachElementIntoTheMemberOfItsNumber) {
    GameHarness h("hints");
    std::vector<int32_t> hints = Zeros();
    // Positions 0, 18 and 40 are the first, a middle and the last member, so a shift by one or a
    // dropped end would show.
    hints[0] = 1;
    hints[18] = 1;
    std::vector<int32_t> answers = Zeros();
    // A 2 must come back as 2 and not be turned into 0 or 1.
    answers[40] = 2;
    h.engine().save().SaveIntList(kHintKey, hints);
    h.engine().save().SaveIntList(kAnswerKey, answers);
    eng::Log::ClearCapture();
    // The running manager still holds zeros in memory. The lists written above survive because a
    // relaunch passes through neither the pause nor the quit save.
    h.Relaunch();
    EXPECT_EQ(0u, GameHarness::CountLog(kDamaged));
    auto& r = *Records();
    EXPECT_EQ(1, r.hintReleaseStates[HintName::NoHint]);
    EXPECT_EQ(1, r.hintReleaseStates[HintName::Mystery_Cake]);
    EXPECT_EQ(0, r.hintReleaseStates[HintName::Get_Wine]);       // 17
    EXPECT_EQ(0, r.hintReleaseStates[HintName::Mystery_Clock]);  // 19
    EXPECT_EQ(2, r.answerReleaseStates[HintName::Rotate_Hello_Lever]);
    EXPECT_EQ(hints, Values(r.hintReleaseStates));
    EXPECT_EQ(answers, Values(r.answerReleaseStates));
}

// A damaged set is rebuilt locked and saved; the other set is restored from its own key.
TEST(HintReleaseManagerTest, ADamagedSetIsRebuiltAloneTheOtherIsRestored) {
    struct Case {
        const char* what;
        const char* damagedKey;
        json stored;
    };
    // 40 and 42 lie on either side of the required 41. The lists are filled with ones, so elements
    // taken over from a damaged list would stand out against the expected zeros.
    const std::vector<Case> cases = {
        {"hints: 40 elements", kHintKey, json(std::vector<int32_t>(40, 1))},
        {"hints: 42 elements", kHintKey, json(std::vector<int32_t>(42, 1))},
        {"hints: empty list", kHintKey, json::array()},
        {"hints: not a list", kHintKey, json{{"Mystery_Cake", 1}}},
        {"hints: a list of other things", kHintKey, json(std::vector<std::string>(41, "1"))},
        {"answers: 40 elements", kAnswerKey, json(std::vector<int32_t>(40, 1))},
        {"answers: not a list", kAnswerKey, json("unlocked")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h("hints");
        std::vector<int32_t> intact = Zeros();
        intact[18] = 1;
        // This compares addresses, not text. It works because each row takes its key from these
        // same two constants.
        const char* otherKey = c.damagedKey == kHintKey ? kAnswerKey : kHintKey;
        h.engine().save().SaveIntList(otherKey, intact);
        // Stored as raw JSON, since SaveIntList could not write an object, a string or a list of
        // strings.
        h.engine().save().SaveJson(c.damagedKey, c.stored);
        eng::Log::ClearCapture();
        h.Relaunch();

        // One message, and one pair of initialization lines below, means that neither the other
        // set nor the state store was rebuilt along with it.
        EXPECT_EQ(1u, GameHarness::CountLog(kDamaged));
        EXPECT_EQ(1u, GameHarness::CountLog("データ初期化開始"));
        EXPECT_EQ(1u, GameHarness::CountLog("データ初期化完了"));
        auto& damaged = c.damagedKey == kHintKey ? Records()->hintReleaseStates : Records()->answerReleaseStates;
        auto& other = c.damagedKey == kHintKey ? Records()->answerReleaseStates : Records()->hintReleaseStates;
        ExpectMembersAscending(damaged);
        EXPECT_EQ(Zeros(), Values(damaged));
        // The rebuilt set must be back in the store right after the start, so that the next start
        // finds a whole list.
        EXPECT_EQ(Zeros(), Saved(h, c.damagedKey));
        EXPECT_EQ(intact, Values(other));
        EXPECT_EQ(intact, Saved(h, otherKey));
    }
}

TEST(HintReleaseManagerTest, PauseAndQuitSaveBothSetsResumeOnlyLogs) {
    GameHarness h("hints");
    Records()->hintReleaseStates[HintName::Use_Wine] = 1;
    Records()->answerReleaseStates[HintName::Get_Key_Red] = 1;
    std::vector<int32_t> hints = Zeros(), answers = Zeros();
    // Use_Wine is number 36 and Get_Key_Red number 14. Both unlocks exist only in memory so far.
    hints[36] = 1;
    answers[14] = 1;

    eng::Log::ClearCapture();
    // False means resume. Memory and store differ at this point, so a save here would replace the
    // zeros and be seen.
    h.engine().NotifyPause(false);
    EXPECT_GE(GameHarness::CountLog("OnApplicationPause"), 1u);
    EXPECT_EQ(Zeros(), Saved(h, kHintKey));
    EXPECT_EQ(Zeros(), Saved(h, kAnswerKey));

    h.engine().NotifyPause(true);
    EXPECT_EQ(hints, Saved(h, kHintKey));
    EXPECT_EQ(answers, Saved(h, kAnswerKey));

    // A further change after the pause, so that the store can match only if quitting saves again.
    Records()->hintReleaseStates[HintName::NoHint] = 1;
    hints[0] = 1;
    h.engine().NotifyQuit();
    EXPECT_GE(GameHarness::CountLog("OnApplicationQuit"), 1u);
    EXPECT_EQ(hints, Saved(h, kHintKey));
    EXPECT_EQ(answers, Saved(h, kAnswerKey));
}

TEST(HintReleaseManagerTest, ADuplicateCopyNeverOverwritesTheSavedRecords) {
    GameHarness h("hints");
    Records()->hintReleaseStates[HintName::Use_Wine] = 1;
    Records()->SaveHintReleaseStates();
    eng::GameObject* dup = h.engine().CreateObject("SecondHintReleaseManager");
    auto* copy = dup->AddComponent<HintReleaseManager>();
    // The second copy is marked for destruction while being added, but the object lives on for a
    // while and can still be notified.
    EXPECT_TRUE(dup->IsDestroyPending());
    EXPECT_EQ(0u, copy->hintReleaseStates.Count());
    // The duplicate hears the pause before it is gone; its empty tables must not be saved.
    h.engine().NotifyPause(true);
    // Calling the save methods directly must have no effect on a duplicate either; the guard can't
    // sit in the pause handler alone.
    copy->SaveHintReleaseStates();
    copy->SaveAnswerReleaseStates();
    auto saved = Saved(h, kHintKey);
    // An empty table written by the duplicate would leave 0 elements here. The check is fatal
    // because element 36 is read next.
    ASSERT_EQ(41u, saved.size());
    EXPECT_EQ(1, saved[36]);
    EXPECT_EQ(41u, Saved(h, kAnswerKey).size());
}

}  // namespace
}  // namespace Trevalo::Scripts::Hint
