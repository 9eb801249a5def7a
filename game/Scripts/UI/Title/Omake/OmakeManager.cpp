/*
 * Tracks which mistakes of the current level have been found. The level picks one of two
 * dictionaries, and LevelRecords and Lookup hide that choice so the other methods work on plain
 * FindSet pointers. Awake clears the records, OnFind marks them one tap at a time, and the clear
 * screen appears when the last one is marked.
 */
#include "Scripts/UI/Title/Omake/OmakeManager.h"

#include <stdexcept>

#include "Scripts/Audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::Title::Omake {

namespace {
template <class D>
void Collect(D& dict, auto& out) {
    // Taken by reference: the pointers must lead to the records in the dictionary, as callers
    // write through them. They hold only while the dictionary keeps its entries in place.
    for (auto& entry : dict) out.push_back(&entry.second);
}
}  // namespace

void OmakeManager::Awake() {
    // The tap areas reach this object through Instance(), so it registers itself before anything
    // else.
    SetSingleton();
    for (FindSet* set : LevelRecords()) {
        set->isFind = false;
        ShowCheckMarks(*set, false);
    }
}

std::vector<OmakeManager::FindSet*> OmakeManager::LevelRecords() {
    std::vector<FindSet*> out;
    switch (_omakeLevel) {
        case OmakeLevelType::Easy:
            Collect(easyFindSets, out);
            break;
        case OmakeLevelType::Difficult:
            Collect(difficultFindSets, out);
            break;
        default:
            throw std::out_of_range("");
    }
    return out;
}

std::vector<const OmakeManager::FindSet*> OmakeManager::LevelRecords() const {
    // The same walk as the writable form; it changes nothing.
    auto records = const_cast<OmakeManager*>(this)->LevelRecords();
    return {records.begin(), records.end()};
}

OmakeManager::FindSet* OmakeManager::Lookup(int32_t mistakeName, std::string& name, const char*& field) {
    switch (_omakeLevel) {
        case OmakeLevelType::Easy: {
            auto key = static_cast<EasyMistakeName>(mistakeName);
            // Name and field are filled before the search, so OnFind can still report them when
            // Find returns null.
            name = eng::EnumName(key);
            field = "easyFindSets";
            return easyFindSets.Find(key);
        }
        case OmakeLevelType::Difficult: {
            auto key = static_cast<DifficultMistakeName>(mistakeName);
            name = eng::EnumName(key);
            field = "difficultFindSets";
            return difficultFindSets.Find(key);
        }
        default:
            throw std::out_of_range("");
    }
}

void OmakeManager::ShowCheckMarks(FindSet& set, bool show) {
    // Empty slots are skipped, so a record may have unset marks.
    for (auto& mark : set.displayCheckMark)
        if (eng::GameObject* go = mark.Get()) go->SetActive(show);
}

void OmakeManager::OnFind(int32_t mistakeName) {
    std::string name;
    const char* field = "";
    FindSet* set = Lookup(mistakeName, name, field);
    if (!set) {
        eng::Log::Error("OmakeManager on '" + gameObject()->Path() + "': " + field + " has no record for '" + name +
                        "'; the tap finds nothing");
        return;
    }
    // A mistake counts once: a second tap on it, or on its twin area, plays no sound and cannot
    // create another clear screen.
    if (set->isFind) return;
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(_correctClip);
    // Must precede IsClearAnswer: with three records and two found, the third tap marks its own
    // and only then does the check see all three.
    set->isFind = true;
    ShowCheckMarks(*set, true);
    if (IsClearAnswer()) eng::Engine::Get().Instantiate(_omakeClearPrefab, gameObject()->parent());
}

bool OmakeManager::IsClearAnswer() const {
    // An empty level would count as cleared, but OnFind asks only after it has found a record.
    for (const FindSet* set : LevelRecords())
        if (!set->isFind) return false;
    return true;
}

void OmakeManager::DisplayAllAnswer() {
    for (FindSet* set : LevelRecords()) {
        // Marks the records as found without a sound or a clear screen; later taps on them then
        // stop at the isFind check in OnFind.
        set->isFind = true;
        ShowCheckMarks(*set, true);
    }
}

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_COMPONENT(Trevalo::Scripts::UI::Title::Omake::OmakeManager, "Trevalo.Scripts.UI.Title.Omake.OmakeManager")
