/*
 * Keeps two unlock tables in step with two integer lists in the save store. Awake fills each table
 * through Restore, which either takes over a list of the right length or falls back to Rebuild,
 * which writes zeros and saves them at once. The lists carry no keys: a value's position is its
 * only link to its member, so Restore, Rebuild and Save all depend on the same ascending member
 * order.
 */
#include "Scripts/Hint/HintReleaseManager.h"

#include <optional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"

namespace Trevalo::Scripts::Hint {

namespace {

constexpr const char* kHintKey = "hintReleaseStates";
constexpr const char* kAnswerKey = "answerReleaseStates";
constexpr const char* kDamaged = "データの破損を確認しました。再作成します。";

eng::SaveStore& Store() {
    return eng::Engine::Get().save();
}

}  // namespace

void HintReleaseManager::Awake() {
    if (!SetSingleton()) return;
    Restore(hintReleaseStates, kHintKey, &HintReleaseManager::CreateNewHintStateData);
    Restore(answerReleaseStates, kAnswerKey, &HintReleaseManager::CreateNewAnswerStateData);
}

// `rebuild` has to be the step that belongs to `table` and `key`: a mismatched one would zero the
// other set and leave this table unfilled.
void HintReleaseManager::Restore(ReleaseTable& table, const char* key, void (HintReleaseManager::*rebuild)()) {
    if (!Store().HasKey(key)) {  // the first start
        (this->*rebuild)();
        return;
    }
    // A stored value of another shape comes back as nothing (the store logs why): as damaged as a
    // list of the wrong length.
    std::optional<std::vector<int32_t>> saved = Store().LoadIntList(key);
    const auto& members = HintNamesAscending();
    if (!saved || saved->size() != members.size()) {
        eng::Log::Info(kDamaged);
        (this->*rebuild)();
        return;
    }
    // Only the length is checked; the values are taken as they are (readers treat any value but
    // 0 as unlocked).
    table.Clear();
    // The member's number serves as the list index, so members must be numbered from 0 without
    // gaps: with 41 of them the last valid index is 40, and a member numbered 41 would read past
    // the end.
    for (HintName m : members) table.Add(m, (*saved)[static_cast<size_t>(m)]);
}

void HintReleaseManager::Rebuild(ReleaseTable& table, const char* key) {
    eng::Log::Info("データ初期化開始");
    table.Clear();
    // Adding in ascending order is what later puts each value at its member's position, since Save
    // writes bare values in entry order.
    for (HintName m : HintNamesAscending()) table.Add(m, 0);
    Save(table, key);
    eng::Log::Info("データ初期化完了");
}

void HintReleaseManager::Save(const ReleaseTable& table, const char* key) {
    // Rebuild passes through this check too, so on an unregistered copy it changes only that
    // copy's table.
    if (ExistingInstance() != this) return;
    std::vector<int32_t> values;
    values.reserve(table.Count());
    for (const auto& [name, value] : table) values.push_back(value);
    Store().SaveIntList(key, values);
}

void HintReleaseManager::CreateNewHintStateData() {
    Rebuild(hintReleaseStates, kHintKey);
}

void HintReleaseManager::CreateNewAnswerStateData() {
    Rebuild(answerReleaseStates, kAnswerKey);
}

void HintReleaseManager::SaveHintReleaseStates() {
    Save(hintReleaseStates, kHintKey);
}

void HintReleaseManager::SaveAnswerReleaseStates() {
    Save(answerReleaseStates, kAnswerKey);
}

void HintReleaseManager::OnApplicationPause(bool paused) {
    eng::Log::Info("OnApplicationPause");
    if (!paused) return;
    SaveHintReleaseStates();
    SaveAnswerReleaseStates();
}

void HintReleaseManager::OnApplicationQuit() {
    eng::Log::Info("OnApplicationQuit");
    SaveHintReleaseStates();
    SaveAnswerReleaseStates();
}

}  // namespace Trevalo::Scripts::Hint

XE_COMPONENT(Trevalo::Scripts::Hint::HintReleaseManager, "Trevalo.Scripts.Hint.HintReleaseManager")
