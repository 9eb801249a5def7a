#pragma once
// Which hints and which answers the player has unlocked: one record per HintName in each of
// `hintReleaseStates` and `answerReleaseStates` (0 locked, anything else unlocked). A scene
// singleton of the main game: created anew with each load of that scene, it restores both tables
// from the save store in its creation step, before any hint button can read them.
//
// Save store records: "hintReleaseStates" and "answerReleaseStates", each a list of 41 integers in
// ascending HintName order (element i is the record of the member numbered i). A list of another
// length, or a value that is not a list of integers, is damaged: "データの破損を確認しました。
// 再作成します。" and that one set is rebuilt locked; the other set is restored on its own.
//
// Whoever unlocks a record saves it at once (SaveHintReleaseStates / SaveAnswerReleaseStates), so an
// unlock survives a killed process; both sets are also saved when the application pauses or quits.
// The game reset leaves the records alone: unlocked hints stay unlocked.
#include <cstdint>
#include <vector>

#include "Scripts/Hint/HintName.h"
#include "Scripts/Tools/NotifyDictionary.h"
#include "Scripts/Tools/SingletonMonoBehaviour.h"

namespace Trevalo::Scripts::Hint {

class HintReleaseManager : public Tools::SingletonMonoBehaviour<HintReleaseManager> {
public:
    using ReleaseTable = Tools::NotifyDictionary<HintName, int32_t>;

    ReleaseTable hintReleaseStates;
    ReleaseTable answerReleaseStates;

    // Registers the singleton (a duplicate stops here), then restores or rebuilds the hint set and
    // then, whatever the hint set held, the answer set. Restoring and rebuilding notify nobody.
    void Awake() override;
    // Logs "OnApplicationPause" on every notice; saves both sets when pausing, not on resume.
    void OnApplicationPause(bool paused) override;
    // Logs "OnApplicationQuit" and saves both sets.
    void OnApplicationQuit() override;

    // Save the set's values, in entry order, under its key. Only the registered copy writes: a
    // duplicate (about to be destroyed) holds empty tables that must never replace the saved ones.
    void SaveHintReleaseStates();
    void SaveAnswerReleaseStates();
    // Rebuild one set with every record locked, logging "データ初期化開始" / "データ初期化完了",
    // and save it.
    void CreateNewHintStateData();
    void CreateNewAnswerStateData();

private:
    void Restore(ReleaseTable& table, const char* key, void (HintReleaseManager::*rebuild)());
    void Save(const ReleaseTable& table, const char* key);
    void Rebuild(ReleaseTable& table, const char* key);
};

}  // namespace Trevalo::Scripts::Hint
