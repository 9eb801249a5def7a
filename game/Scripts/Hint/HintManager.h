#pragma once
// The hint selection of the main game: the game's steps in walkthrough order (`mysteryInfoList`),
// the choice of the current step, and the hint and answer screens of each topic (`hintAnswerUI`).
// A scene singleton of the main game scene.
//
// The current step is the first record, in list order, one of whose check states holds anything
// but exactly 1 in the state table; a record without check states counts as done. Later records
// are never looked at, so a step finished out of order does not move the topic on. The topic is
// worked out afresh on every call: nothing is cached.
//
// A screen is `_hintCanvasPrefab` (a canvas root; first child the panel with the tween preset that
// starts by itself; that panel's first child the container) with the topic's content template
// created inside the container. NoHint has no screen.
#include <vector>

#include "Scripts/Hint/HintName.h"
#include "Scripts/State/StateName.h"
#include "Scripts/Tools/SingletonSerializedMonoBehaviour.h"
#include "engine/content/Assets.h"
#include "engine/content/Dict.h"
#include "engine/content/Fields.h"

namespace eng {
class GameObject;
}

namespace Trevalo::Scripts::Hint {

class HintManager : public Tools::SingletonSerializedMonoBehaviour<HintManager> {
public:
    // One step of the game: its topic, and the states that must all be 1 once it is done.
    struct MysteryInfo {
        HintName targetHintName = HintName::NoHint;
        std::vector<State::StateName> clearCheckStateNames;

        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("targetHintName", &C::targetHintName)("clearCheckStateNames", &C::clearCheckStateNames);
        }
    };
    // The content of a topic's hint screen and of its answer screen.
    struct HintAnswerPrefabs {
        eng::TemplateRef hintPrefab;
        eng::TemplateRef answerPrefab;

        template <class C>
        static void DeclareFields(eng::Fields<C>& f) {
            f("hintPrefab", &C::hintPrefab)("answerPrefab", &C::answerPrefab);
        }
    };

    // ---- editor fields ----
    eng::TemplateRef _hintCanvasPrefab;
    std::vector<MysteryInfo> mysteryInfoList;
    eng::Dict<HintName, HintAnswerPrefabs> hintAnswerUI;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_hintCanvasPrefab", &C::_hintCanvasPrefab)("mysteryInfoList", &C::mysteryInfoList)(
            "hintAnswerUI", &C::hintAnswerUI);
    }

    // Registers the singleton, then reports (as errors) every topic of mysteryInfoList that could
    // become current without both screens in hintAnswerUI.
    void Awake() override;

    // The topic of the current step; NoHint when every step is done.
    HintName GetCurrenHintName();
    // Position of the current step in mysteryInfoList, or -1 when every step is done. Without a
    // state table nothing can be judged: -1 (the state store's lookup has logged its absence).
    int GetCurrentHintIndex();

    // Open the topic's hint / answer screen on top of whatever is shown; nothing for NoHint. A
    // topic without content, or a screen template without its container, is logged and opens
    // nothing.
    void CreateHintUI(HintName targetHintName);
    void CreateAnswerUI(HintName targetHintName);

private:
    void CreateScreen(HintName targetHintName, bool answer);
};

}  // namespace Trevalo::Scripts::Hint
