/*
 * Picks the current hint topic by scanning the step list against the state table, and builds hint
 * and answer screens from templates. Awake checks the content once and only logs what it finds;
 * the scan and the screen building repeat their own checks on each call. Both public Create
 * methods go through CreateScreen, which takes the topic from its caller and doesn't consult the
 * scan.
 */
#include "Scripts/Hint/HintManager.h"

#include <cstdint>
#include <string>

#include "Scripts/Managers/StateManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Hint {

namespace {

std::string Where(const HintManager& m) {
    return "HintManager on '" + m.gameObject()->Path() + "'";
}

}  // namespace

void HintManager::Awake() {
    SetSingleton();
    for (size_t i = 0; i < mysteryInfoList.size(); ++i) {
        const MysteryInfo& info = mysteryInfoList[i];
        // A record without check states is always done: its topic never shows.
        if (info.clearCheckStateNames.empty() || info.targetHintName == HintName::NoHint) continue;
        const HintAnswerPrefabs* ui = hintAnswerUI.Find(info.targetHintName);
        const std::string topic = eng::EnumName(info.targetHintName);
        // One message per record at most: when both templates are absent only hintPrefab is named,
        // so answerPrefab is reported once hintPrefab is filled in.
        if (!ui)
            eng::Log::Error(Where(*this) + ": mysteryInfoList[" + std::to_string(i) + "] names " + topic +
                            ", which has no entry in hintAnswerUI");
        else if (!ui->hintPrefab || !ui->answerPrefab)
            eng::Log::Error(Where(*this) + ": hintAnswerUI[" + topic + "] lacks its " +
                            (!ui->hintPrefab ? "hintPrefab" : "answerPrefab"));
    }
}

// With records whose states read {1, 1}, {1, 0} and {0}, the second fails on its 0 and the result
// is 1; the third is not reached.
int HintManager::GetCurrentHintIndex() {
    auto* states = Managers::StateManager::Instance();
    if (!states) return -1;
    for (size_t i = 0; i < mysteryInfoList.size(); ++i) {
        for (State::StateName s : mysteryInfoList[i].clearCheckStateNames) {
            int32_t value = 0;
            // A state the table lacks has no value of 1: not done.
            if (!states->allStates.TryGetValue(s, value) || value != 1) return static_cast<int>(i);
        }
    }
    return -1;
}

HintName HintManager::GetCurrenHintName() {
    int index = GetCurrentHintIndex();
    // Tested before the cast, since -1 as size_t would be a huge index.
    if (index < 0) return HintName::NoHint;
    return mysteryInfoList[static_cast<size_t>(index)].targetHintName;
}

void HintManager::CreateHintUI(HintName targetHintName) {
    CreateScreen(targetHintName, false);
}

void HintManager::CreateAnswerUI(HintName targetHintName) {
    CreateScreen(targetHintName, true);
}

void HintManager::CreateScreen(HintName targetHintName, bool answer) {
    if (targetHintName == HintName::NoHint) return;
    const char* field = answer ? "answerPrefab" : "hintPrefab";
    const std::string topic = eng::EnumName(targetHintName);
    const HintAnswerPrefabs* ui = hintAnswerUI.Find(targetHintName);
    const eng::TemplateRef* content = ui ? (answer ? &ui->answerPrefab : &ui->hintPrefab) : nullptr;
    // Covers both a topic without an entry and an entry whose template is unset. It comes before
    // the canvas is created, so missing content leaves nothing on screen.
    if (!content || !*content) {
        eng::Log::Error(Where(*this) + ": hintAnswerUI has no " + field + " for " + topic);
        return;
    }
    eng::Engine& engine = eng::Engine::Get();
    eng::GameObject* canvas = engine.Instantiate(_hintCanvasPrefab);
    if (!canvas) {
        eng::Log::Error(Where(*this) + ": _hintCanvasPrefab could not be created");
        return;
    }
    // Each level's child count is checked before its first child is taken, so an empty canvas or
    // panel ends as a null container.
    eng::GameObject* panel = canvas->childCount() > 0 ? canvas->GetChild(0) : nullptr;
    eng::GameObject* container = panel && panel->childCount() > 0 ? panel->GetChild(0) : nullptr;
    if (!container) {
        eng::Log::Error(Where(*this) + ": _hintCanvasPrefab '" + _hintCanvasPrefab.path() +
                        "' has no content container (the first child of its first child)");
        // The canvas already exists at this point; without this it would stay open with no
        // content.
        engine.Destroy(canvas);
        return;
    }
    engine.Instantiate(*content, container);
}

}  // namespace Trevalo::Scripts::Hint

XE_COMPONENT(Trevalo::Scripts::Hint::HintManager, "Trevalo.Scripts.Hint.HintManager")
