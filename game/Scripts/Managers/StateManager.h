#pragma once
// The game's progress: one integer per StateName in `allStates`, and one "ever obtained" flag per
// item in `itemFirstGetStates`. A scene singleton of the main game scene: it is created anew with
// each load of that scene, restores both tables from the save store in its creation step, and
// saves them at the game's save points (SaveStates) and when the application pauses or quits.
//
// Writes that should reach the room objects, the item panel and the movement go through the
// notifying indexer: `StateManager::Instance()->allStates[StateName::IsGetMatch] = 1;`. Ordinary
// writes stay in memory until the next save point.
//
// After the creation step both tables hold exactly one entry per member, in ascending member
// order; no operation adds or removes keys later. A saved table that is missing, of the wrong
// shape, of the wrong size or lacking a member is rebuilt from defaults (see Awake).
//
// Save store records: "AllStates" = [[StateName value, int], ...] (SaveIntDict),
// "ItemFirstGetStates" = [[ItemName value, bool], ...] (SaveBoolDict), both in table order; the
// game-wide flags of GameStateName are booleans under the member's name.
#include <cstdint>

#include "Scripts/Item/ItemName.h"
#include "Scripts/State/GameStateName.h"
#include "Scripts/State/StateName.h"
#include "Scripts/Tools/NotifyDictionary.h"
#include "Scripts/Tools/SingletonSerializedMonoBehaviour.h"
#include "engine/content/Dict.h"
#include "engine/content/Fields.h"

namespace Trevalo::Scripts::Managers {

class StateManager : public Tools::SingletonSerializedMonoBehaviour<StateManager> {
public:
    using StateName = State::StateName;
    using ItemName = Item::ItemName;
    using StateTable = Tools::NotifyDictionary<StateName, int32_t>;
    // What RegistCallback on allStates returns; subscribers keep these and dispose them.
    using NotifyDisposer = StateTable::NotifyDisposer;
    using NotifyDisposerPtr = StateTable::NotifyDisposerPtr;

    // ---- editor fields ----
    // Initial value of every state that does not start at 0.
    eng::Dict<StateName, int32_t> _specialInitStates;
    // Target and value of the developer operation ManualChangeState.
    StateName changeStateName = StateName::NoSet;
    int32_t changeState = 0;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_specialInitStates", &C::_specialInitStates)("changeStateName", &C::changeStateName)(
            "changeState", &C::changeState);
    }
    static void DeclareMethods(eng::Methods<StateManager>& m);

    // ---- run-time tables ----
    StateTable allStates;
    eng::Dict<ItemName, bool> itemFirstGetStates;

    // Creation step: registers the singleton (a duplicate stops here), then restores:
    //  - no "AllStates" key: both tables are built from defaults, silently;
    //  - "AllStates" unreadable, not 96 entries, or lacking a member: "データの破損を確認しました。
    //    再作成します。", and both tables are rebuilt from defaults;
    //  - otherwise the table is filled (no subscriber is called), then the item records: no key →
    //    rebuilt silently; unreadable, not 19 entries or lacking a member →
    //    "アイテム初取得ステートデータの破損を確認しました。再作成します。" and rebuilt (the state table
    //    stays as loaded).
    void Awake() override;
    // Logs "OnApplicationPause" on every notice; saves the state table when pausing.
    void OnApplicationPause(bool paused) override;
    // Logs "OnApplicationQuit" and saves the state table.
    void OnApplicationQuit() override;

    // Saves a snapshot of allStates under "AllStates". Only the registered copy writes: a
    // duplicate (about to be destroyed) holds an empty table that must never replace the saved one.
    void SaveStates();
    // Saves itemFirstGetStates under "ItemFirstGetStates" (same rule).
    void SaveItemFirstGetStates();
    // Rebuilds allStates from _specialInitStates and zeros, in ascending member order, logging
    // every member, and saves it. Notifies nobody.
    void CreateNewStateData();
    // Rebuilds itemFirstGetStates with false for every item, logging every member, and saves it.
    void CreateNewItemFirstGetData();

    // Developer operations: write changeState into changeStateName through the indexer (every
    // subscriber reacts as to a game write); log every entry as "<member>: <value>".
    void ManualChangeState();
    void StatesLog();

    // Game-wide flags kept in the save store under the member's name; false while missing.
    static bool LoadGameState(State::GameStateName name);
    static void SaveGameState(State::GameStateName name, bool value);

private:
    bool IsRegistered();
    bool RestoreStates();
    void RestoreItemFirstGetStates();
};

}  // namespace Trevalo::Scripts::Managers
