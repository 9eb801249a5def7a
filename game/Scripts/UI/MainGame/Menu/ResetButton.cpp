/*
 * Connects a pointer click to a reset in two stages: OnClick shows the loading canvas and hands it
 * ResetAndReload, which then replaces the saved progress and reloads the main scene.
 */
#include "Scripts/UI/MainGame/Menu/ResetButton.h"

#include "Scripts/Extension/EventTriggerExtension.h"
#include "Scripts/Managers/StateManager.h"
#include "Scripts/UI/Loading/LoadingPanel.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/save/SaveStore.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void ResetButton::Start() {
    ButtonBase::Start();
    eng::Ref<ResetButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void ResetButton::OnClick() {
    // The callback is a static function and captures nothing, so it does not depend on this button
    // when it runs.
    Loading::LoadingPanel::ShowLoadingCanvas(_loadingCanvasPrefab, &ResetAndReload);
}

void ResetButton::ResetAndReload() {
    eng::Engine& engine = eng::Engine::Get();
    if (auto* states = Managers::StateManager::Instance()) {
        states->CreateNewStateData();
        // The flags must go back together with the states; left true, they would keep AddItem from
        // opening detail views in the new game.
        states->CreateNewItemFirstGetData();
    } else {
        eng::Log::Error("ResetButton: no state table is loaded; the saved progress is removed instead");
        engine.save().Delete("AllStates");
        engine.save().Delete("ItemFirstGetStates");
    }
    Managers::StateManager::SaveGameState(State::GameStateName::doWatchHowto, false);
    // Comes last, so the new scene starts from data that has already been reset.
    engine.LoadScene("MainGame");
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::ResetButton,
             "Trevalo.Scripts.UI.MainGame.Menu.ResetButton")
