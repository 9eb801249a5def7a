/*
 * Moves two keyed tables, the game states and the item flags, between memory and the save store.
 * Awake checks the state table first, because its outcome decides the item flags as well: if it is
 * missing or damaged both tables are rebuilt, otherwise the item flags are judged on their own.
 * Restoring accepts a saved table only when it covers the current members exactly, and rebuilding
 * saves its result at once. The game-wide flags bypass both tables and go straight to the store.
 */
#include "Scripts/Managers/StateManager.h"

#include <string>
#include <unordered_map>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"

namespace Trevalo::Scripts::Managers {

namespace {

constexpr const char* kAllStatesKey = "AllStates";
constexpr const char* kItemFirstGetStatesKey = "ItemFirstGetStates";
constexpr const char* kDamagedStates = "データの破損を確認しました。再作成します。";
constexpr const char* kDamagedItems = "アイテム初取得ステートデータの破損を確認しました。再作成します。";

eng::SaveStore& Store() {
    return eng::Engine::Get().save();
}

// The saved value of every member when each appears exactly once; nothing otherwise (a count
// check alone would accept a table whose members were renumbered).
template <class E, class V>
bool CoversEveryMember(const std::vector<std::pair<int32_t, V>>& saved, const std::vector<E>& members,
                       std::unordered_map<int32_t, V>& out) {
    // Equal size, no repeated key and every member present together prove an exact match. With
    // members 0, 1, 2, the saved keys 0, 1, 5 fail because 2 is missing, and 0, 1, 1 fail on the
    // repeat. After a false result `out` may be partly filled and must not be used.
    if (saved.size() != members.size()) return false;
    out.clear();
    for (const auto& [key, value] : saved)
        if (!out.emplace(key, value).second) return false;  // a key twice
    for (E m : members)
        if (!out.count(static_cast<int32_t>(m))) return false;
    return true;
}

}  // namespace

void StateManager::DeclareMethods(eng::Methods<StateManager>& m) {
    // The strings are the names under which the two developer operations are exposed; renaming a
    // method alone does not change them.
    m("ManualChangeState", &StateManager::ManualChangeState)("StatesLog", &StateManager::StatesLog);
}

void StateManager::Awake() {
    if (!SetSingleton()) return;
    // The state table's key decides for both: without it an existing item record is not read but
    // overwritten with false flags.
    if (!Store().HasKey(kAllStatesKey)) {
        CreateNewStateData();
        CreateNewItemFirstGetData();
        return;
    }
    if (!RestoreStates()) {
        eng::Log::Info(kDamagedStates);
        CreateNewStateData();
        CreateNewItemFirstGetData();
        return;
    }
    RestoreItemFirstGetStates();
}

bool StateManager::RestoreStates() {
    // A value of another shape comes back as nothing (the store logs it): damaged like a table of
    // the wrong size.
    auto saved = Store().LoadIntDict(kAllStatesKey);
    if (!saved) return false;
    const auto& members = State::StateNamesAscending();
    std::unordered_map<int32_t, int32_t> values;
    // The table is cleared only after this check, so a false result leaves allStates as it was.
    if (!CoversEveryMember(*saved, members, values)) return false;
    allStates.Clear();
    // Walking the members instead of the saved pairs gives ascending order whatever order was
    // saved. The check above guarantees that at() finds each key.
    for (StateName m : members) allStates.Add(m, values.at(static_cast<int32_t>(m)));
    return true;
}

void StateManager::RestoreItemFirstGetStates() {
    if (!Store().HasKey(kItemFirstGetStatesKey)) {
        CreateNewItemFirstGetData();
        return;
    }
    auto saved = Store().LoadBoolDict(kItemFirstGetStatesKey);
    std::unordered_map<int32_t, bool> values;
    // `saved` is tested first because an empty optional must not be dereferenced.
    if (!saved || !CoversEveryMember(*saved, Item::ItemNamesAscending(), values)) {
        eng::Log::Info(kDamagedItems);
        CreateNewItemFirstGetData();
        return;
    }
    itemFirstGetStates.clear();
    for (ItemName m : Item::ItemNamesAscending())
        itemFirstGetStates.Set(m, values.at(static_cast<int32_t>(m)));
}

void StateManager::CreateNewStateData() {
    eng::Log::Info("データ初期化開始");
    allStates.Clear();
    for (StateName m : State::StateNamesAscending()) {
        eng::Log::Info("stateName: " + eng::EnumName(m));
        // Find gives a null pointer for a state without a special start value, which then starts
        // at 0; a state listed with 3 starts at 3.
        const int32_t* special = _specialInitStates.Find(m);
        allStates.Add(m, special ? *special : 0);
    }
    // Saving after the loop stores the complete table; a partial one would fail the size check at
    // the next restore and be rebuilt.
    SaveStates();
    eng::Log::Info("データ初期化完了");
}

void StateManager::CreateNewItemFirstGetData() {
    eng::Log::Info("アイテム取得データ初期化開始");
    itemFirstGetStates.clear();
    for (ItemName m : Item::ItemNamesAscending()) {
        eng::Log::Info("itemName: " + eng::EnumName(m));
        itemFirstGetStates.Set(m, false);
    }
    SaveItemFirstGetStates();
    eng::Log::Info("アイテム取得データ初期化完了");
}

bool StateManager::IsRegistered() {
    // False for a duplicate, whose Awake returned before filling its tables; both save methods
    // rely on this test.
    return ExistingInstance() == this;
}

void StateManager::SaveStates() {
    if (!IsRegistered()) return;
    eng::SaveStore::IntDict entries;
    entries.reserve(allStates.Count());
    // Each value is stored with its member's number, so renumbering a member in the enum changes
    // what an existing save means.
    for (const auto& [key, value] : allStates) entries.emplace_back(static_cast<int32_t>(key), value);
    Store().SaveIntDict(kAllStatesKey, entries);
}

void StateManager::SaveItemFirstGetStates() {
    if (!IsRegistered()) return;
    eng::SaveStore::BoolDict entries;
    entries.reserve(itemFirstGetStates.size());
    for (const auto& [key, value] : itemFirstGetStates)
        entries.emplace_back(static_cast<int32_t>(key), value);
    Store().SaveBoolDict(kItemFirstGetStatesKey, entries);
}

void StateManager::OnApplicationPause(bool paused) {
    eng::Log::Info("OnApplicationPause");
    // Only the state table is written here and on quit; within this class the item flags reach the
    // store through SaveItemFirstGetStates alone.
    if (paused) SaveStates();
}

void StateManager::OnApplicationQuit() {
    eng::Log::Info("OnApplicationQuit");
    SaveStates();
}

void StateManager::ManualChangeState() {
    // Uses whatever the two editor fields hold at the time of the call.
    allStates[changeStateName] = changeState;
}

void StateManager::StatesLog() {
    for (const auto& [key, value] : allStates)
        eng::Log::Info(eng::EnumName(key) + ": " + std::to_string(value));
}

bool StateManager::LoadGameState(State::GameStateName name) {
    // Static and independent of the tables, so it works in scenes without a StateManager. The key
    // is the member's name: doWatchHowto is stored under "doWatchHowto", and renaming the member
    // would make the old value unreachable and read as false.
    return eng::Engine::Get().save().LoadBool(eng::EnumName(name), false);
}

void StateManager::SaveGameState(State::GameStateName name, bool value) {
    // Written to the store directly, without the registered-copy test, since no instance is
    // involved.
    eng::Engine::Get().save().SaveBool(eng::EnumName(name), value);
}

}  // namespace Trevalo::Scripts::Managers

XE_COMPONENT(Trevalo::Scripts::Managers::StateManager, "Trevalo.Scripts.Managers.StateManager")
