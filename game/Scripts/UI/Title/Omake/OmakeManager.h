#pragma once
// The spot-the-mistakes game screen's service. One manager sits on each game screen (its object
// tagged "OmakeManager") and keeps, for the screen's level only, which mistakes have been found
// and the check marks that show them. Nothing is saved: a new game screen starts with nothing
// found and every check mark hidden.
//
// A newly found mistake plays _correctClip and shows its check marks; a found one does nothing
// when tapped again. The tap that finds the last mistake creates _omakeClearPrefab under the
// manager's parent; afterwards nothing more can be found, so the clear display comes once.
// DisplayAllAnswer reveals everything silently and without a clear display.
//
// Only the dictionary of _omakeLevel is read or written. A _omakeLevel outside the enumeration is
// a programming error: every operation throws std::out_of_range(""). A mistake without a record
// in the level's dictionary is a content error: logged, and nothing changes.
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Tools/SingletonSerializedMonoBehaviour.h"
#include "Scripts/UI/Title/Omake/OmakeLevelType.h"
#include "engine/content/Assets.h"
#include "engine/content/Dict.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::UI::Title::Omake {

class OmakeManager : public Tools::SingletonSerializedMonoBehaviour<OmakeManager> {
public:
    enum class EasyMistakeName : int32_t { Raindeer = 0, Santa = 1, House = 2 };
    enum class DifficultMistakeName : int32_t {
        Wine = 0,
        RobotEye = 1,
        RobotFoot = 2,
        TreeBottom = 3,
        Star = 4,
        table = 5,
    };

    // One mistake: found (or revealed) yet, and the check marks that show it.
    struct FindSet {
        bool isFind = false;
        std::vector<eng::Ref<eng::GameObject>> displayCheckMark;

        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("isFind", &C::isFind)("displayCheckMark", &C::displayCheckMark);
        }
    };

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_omakeClearPrefab", &C::_omakeClearPrefab)("_correctClip", &C::_correctClip)(
            "_omakeLevel", &C::_omakeLevel)("easyFindSets", &C::easyFindSets)("difficultFindSets",
                                                                              &C::difficultFindSets);
    }

    // Registers the instance, then marks every mistake of the level as not found and hides its
    // check marks (a duplicate manager, whose object is on its way out, does the same).
    void Awake() override;

    // A tap on the mistake numbered `mistakeName` in the level's own enumeration.
    void OnFind(int32_t mistakeName);
    void OnFind(EasyMistakeName mistakeName) { OnFind(static_cast<int32_t>(mistakeName)); }
    void OnFind(DifficultMistakeName mistakeName) { OnFind(static_cast<int32_t>(mistakeName)); }
    // Every mistake of the level is found (true when the level has none).
    bool IsClearAnswer() const;
    // Marks every mistake of the level found and shows all check marks: no sound, no clear display.
    void DisplayAllAnswer();

    OmakeLevelType omakeLevel() const { return _omakeLevel; }

private:
    friend struct OmakeManagerTestAccess;

    eng::TemplateRef _omakeClearPrefab;
    eng::AudioClipRef _correctClip;
    OmakeLevelType _omakeLevel = OmakeLevelType::Easy;
    eng::Dict<EasyMistakeName, FindSet> easyFindSets;
    eng::Dict<DifficultMistakeName, FindSet> difficultFindSets;

    // The level's records in content order; std::out_of_range("") for a level outside the enumeration.
    std::vector<FindSet*> LevelRecords();
    std::vector<const FindSet*> LevelRecords() const;
    // The level's record of the mistake numbered `mistakeName`, or nullptr; `name` receives the
    // member's name and `field` the dictionary's, for the log line.
    FindSet* Lookup(int32_t mistakeName, std::string& name, const char*& field);
    static void ShowCheckMarks(FindSet& set, bool show);
};

}  // namespace Trevalo::Scripts::UI::Title::Omake

XE_ENUM(Trevalo::Scripts::UI::Title::Omake::OmakeManager::EasyMistakeName,
        {"Raindeer", Trevalo::Scripts::UI::Title::Omake::OmakeManager::EasyMistakeName::Raindeer},
        {"Santa", Trevalo::Scripts::UI::Title::Omake::OmakeManager::EasyMistakeName::Santa},
        {"House", Trevalo::Scripts::UI::Title::Omake::OmakeManager::EasyMistakeName::House})
XE_ENUM(Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName,
        {"Wine", Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName::Wine},
        {"RobotEye", Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName::RobotEye},
        {"RobotFoot", Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName::RobotFoot},
        {"TreeBottom", Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName::TreeBottom},
        {"Star", Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName::Star},
        {"table", Trevalo::Scripts::UI::Title::Omake::OmakeManager::DifficultMistakeName::table})
