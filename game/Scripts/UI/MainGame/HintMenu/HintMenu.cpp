/*
 * Turns the current hint topic into one flag and applies it to two object lists in opposite
 * senses.
 */
#include "Scripts/UI/MainGame/HintMenu/HintMenu.h"

#include "Scripts/Hint/HintManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::UI::MainGame::HintMenu {

void HintMenu::Start() {
    auto* hints = Scripts::Hint::HintManager::Instance();
    if (!hints) return;
    // NoHint is the value that means no topic is left: then clearHideObjects go inactive and
    // clearDisplayObjects active. Empty entries in either list are skipped.
    const bool finished = hints->GetCurrenHintName() == Scripts::Hint::HintName::NoHint;
    for (auto& obj : clearHideObjects)
        if (obj) obj->SetActive(!finished);
    for (auto& obj : clearDisplayObjects)
        if (obj) obj->SetActive(finished);
}

}  // namespace Trevalo::Scripts::UI::MainGame::HintMenu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::HintMenu::HintMenu, "Trevalo.Scripts.UI.MainGame.HintMenu.HintMenu")
